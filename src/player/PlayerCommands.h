#pragma once
// The playback commands of the main window, apart from it: the current
// action on the selected file (play, enqueue, add to the MP3 list), the
// one-off actions of the file list's menu, choosing the current action,
// playing the whole list or every file by the selected file's artist, and the
// "Winamp" menu. They own the player the files are handed to and the
// companion program started beside it, and reach the window only through
// CommandHost.
#include <QObject>
#include <QString>

#include "core/Morv.h"
#include "platform/ProcessHandle.h"

class CommandHost;
class QWidget;

class PlayerCommands : public QObject {
  Q_OBJECT
 public:
  // window: where the companion is placed beside.
  PlayerCommands(CommandHost& host, QWidget* window);

  // The current action on the selected file: play, enqueue, or add to the
  // MP3 list.
  void FLBDblClick();
  void Spelupp1Click();
  // Enqueue, or add to the MP3 list, once; the current action stays.
  void Lggpk2Click();
  void Lggtillilistan1Click();
  // Plays every file of the list through the temporary playlist.
  void Allailistan1Click();
  // Plays the list's MP3 files by the selected file's artist, sorted as
  // above ("Alla låtar med samma artist").
  void PlaySameArtist();
  // The status bar's choice of the current action.
  void Spelaupp1Click();
  void Lggpk1Click();
  void LggtilliMP3Listan1Click();
  // "Status...": the player check, and the companion started beside it.
  void Winamp1Click();
  void CheckWinamp(Morv::WinampSvar& Svar);
  void StartaWinamp1Click();

  // At start: the desktop's player for MP3 files becomes the player. True
  // when it is Winamp, the only player the "Winamp" menu serves.
  bool FindPlayer();
  // The player: its program and its whole command line, which plays and enqueues.
  const QString& PlayerProgram() const { return WinampExe; }
  const QString& PlayerCommandLine() const { return CommandLine; }
  void SetPlayer(const QString& program, const QString& commandLine);
  // Where the companion "lyssnix" is installed: the folder of the program's
  // executable unless set otherwise.
  void SetCompanionFolder(const QString& folder) { ExeFolder = folder; }
  // The companion's process from the last "Status..."; none when it was not started.
  const ProcessHandle& Companion() const { return CompanionHandle; }
  // At shutdown: the companion this program started is asked to end.
  void CloseCompanion();

 private:
  CommandHost& host_;
  QWidget* window_;
  QString WinampExe;
  QString CommandLine;
  QString ExeFolder;
  ProcessHandle CompanionHandle;
};
