// The player the program hands files to: the desktop's player for MP3 files.
#include <QFileInfo>
#include <QMenu>

#include "PlayerCommands.h"
#include "core/MorvSettings.h"
#include "dialogs/CommandHost.h"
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

bool PlayerCommands::FindPlayer() {
  // The desktop's player for MP3 files; the "Winamp" menu serves only Winamp.
  WinampExe.clear();
  CommandLine.clear();
  const QString command = FileAssociation::CommandLine(QStringLiteral(".mp3"));
  const QString program = ProgramOfCommandLine(command);
  if (!program.isEmpty() && QFileInfo(program).isFile()) SetPlayer(program, command);
  const QString exeName = QFileInfo(WinampExe).fileName().toLower();
  return exeName == QLatin1String("winamp.exe") || exeName == QLatin1String("winamp");
}
