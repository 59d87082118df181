/*
 * Builds the commands as a QObject child of window, so they are deleted with it, with the
 * companion folder set to the executable's folder.
 */
#include "PlayerCommands.h"

#include <QCoreApplication>
#include <QWidget>

PlayerCommands::PlayerCommands(CommandHost& host, QWidget* window)
    : QObject(window), host_(host), window_(window), ExeFolder(QCoreApplication::applicationDirPath()) {
  setObjectName(QStringLiteral("PlayerCommands"));
}

void PlayerCommands::SetPlayer(const QString& program, const QString& commandLine) {
  WinampExe = program;
  CommandLine = commandLine;
}
