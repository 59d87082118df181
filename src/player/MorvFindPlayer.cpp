// The player the program hands files to: the desktop's player for MP3 files.
#include <QFileInfo>
#include <QMenu>

#include "mainwindow/MorvMP3Unit.h"
#include "platform/FileAssociation.h"

namespace {

// The program path of a registered command line: the text between its first
// character and the next double quote ("/usr/bin/player" %U gives
// /usr/bin/player); empty when the line does not start that way.
QString ProgramOfCommandLine(const QString& commandLine) {
  const qsizetype quote = commandLine.indexOf(QLatin1Char('"'), 1);
  if (commandLine.isEmpty() || quote < 0) return {};
  return commandLine.mid(1, quote - 1);
}

}  // namespace

void TMorvForm::FindPlayer() {
  // The desktop's player for MP3 files; the "Winamp" menu serves only Winamp.
  const QString command = FileAssociation::CommandLine(QStringLiteral(".mp3"));
  const QString program = ProgramOfCommandLine(command);
  if (!program.isEmpty() && QFileInfo(program).isFile()) {
    WinampExe = program;
    PlayerCommandLine = command;
  }
  const QString exeName = QFileInfo(WinampExe).fileName().toLower();
  Winamp1->setEnabled(exeName == QLatin1String("winamp.exe") || exeName == QLatin1String("winamp"));
}
