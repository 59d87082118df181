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

// The options with which a player puts files at the end of its playlist, by
// the player's name (its program's file name, any letter case): "/ADD" for
// Winamp, "-e" for Audacious and qmmp, "--one-instance --playlist-enqueue"
// for VLC (which enqueues only in its one-instance mode, off by default), "-a"
// for Strawberry and Clementine, "--queue" for DeaDBeeF, "-add-to-playlist"
// for SMPlayer. Empty for any other player.
QStringList EnqueueOptions(const QString& player);

// Where the player stands among the words of a command line (program first):
// the program itself, or the program a known launcher starts: "env" (after
// its options and VAR=value words), "flatpak run" (the application, named by
// --command= or by the last part of its id: org.videolan.VLC is "vlc"),
// "snap run" (the last part of NAME.APP). index: the word after which the
// player's own options go; name: the player's name in lower case.
struct PlayerWord {
  qsizetype index = 0;
  QString name;
};
std::optional<PlayerWord> FindPlayer(const QStringList& words);

// The words (program first) that play or enqueue file (a full path) with
// the player's command line, the desktop entry's whole Exec line as
// FileAssociation gives it. To enqueue, the player's options follow its own
// word; a player with no known option plays the file instead. The file goes
// where the line's field code puts it, always whole (a path or a file: URL),
// so that a name beginning with "-" is never taken for an option. Empty
// when the line has no words.
QStringList PlayerStartWords(const QString& commandLine, PlayerAction action, const QString& file);

// Starts the player for file with folder as the working folder. A player
// started through a launcher counts as started only once the launcher has
// handed over to it. False when it could not be started.
bool PlayFile(const QString& commandLine, PlayerAction action, const QString& folder, const QString& file);

// Starts player with no arguments, in its own folder.
bool StartPlayer(const QString& player);

// The companion status program: "lyssnix" in folder (the folder of this
// program's executable).
QString CompanionProgram(const QString& folder);
// Its arguments: x, the screen's width less 358, and y, the main window's
// top edge, in decimal; a place left of or above the screen is its edge (0),
// since a number with a minus sign reads as an option.
QStringList CompanionArguments(int screenWidth, int windowTop);
// Starts the companion in folder for that screen and window, without a
// working folder of its own. nullopt when it could not be started; the
// handle's Pid is 0 when the shell cannot tell which process it is.
std::optional<ProcessHandle> StartCompanion(const QString& folder, int screenWidth, int windowTop);
