#pragma once
// The outside player and the companion status program, as the playback
// commands use them: what each is started with, and whether the player runs.
// Every start goes through the platform's Shell and tells whether it worked.
// No widgets here.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/ProcessHandle.h"

// What the player is asked to do with one file.
enum class PlayerAction { Play, Enqueue };

// True when player (a path) is Winamp: its file name, letter case aside, is
// "winamp.exe" (or "winamp").
bool IsWinamp(const QString& player);

// The option with which player puts a file at the end of its playlist, by
// the player's file name: "/ADD" for Winamp, "-e" for Audacious and qmmp,
// "--playlist-enqueue" for VLC, "-a" for Strawberry and Clementine, "--queue"
// for DeaDBeeF, "-add-to-playlist" for SMPlayer. Empty for any other player.
QString EnqueueOption(const QString& player);

// The arguments for one file: its bare name, after the enqueue option when
// it is to be enqueued; a player with no known option plays it instead.
QStringList PlayerArguments(const QString& player, PlayerAction action, const QString& name);

// Starts player for the file name (a bare name) with folder as the working
// folder, where the player finds it. False when it could not be started.
bool PlayFile(const QString& player, PlayerAction action, const QString& folder, const QString& name);

// Starts player with no arguments, in its own folder.
bool StartPlayer(const QString& player);

// The companion status program: "lyssnix" in folder (the folder of this
// program's executable).
QString CompanionProgram(const QString& folder);
// Its arguments: x, the screen's width less 358, and y, the main window's
// top edge, in decimal.
QStringList CompanionArguments(int screenWidth, int windowTop);
// Starts the companion in folder for that screen and window, without a
// working folder of its own. nullopt when it could not be started; the
// handle's Pid is 0 when the shell cannot tell which process it is.
std::optional<ProcessHandle> StartCompanion(const QString& folder, int screenWidth, int windowTop);
