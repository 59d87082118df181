// The "Winamp" menu: the player's status through the companion program and
// starting the player; and the companion's closing step at shutdown.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include "PlayerAccess.h"
#include "PlayerCommands.h"
#include "core/Morv.h"
#include "core/MorvSettings.h"
#include "dialogs/CommandHost.h"
#include "platform/Dialogs.h"
#include "platform/PlayerWindow.h"

namespace {

// How long the companion is given to end when the program ends.
constexpr int kCompanionEndMs = 1000;

}  // namespace

void PlayerCommands::CheckWinamp(Morv::WinampSvar& Svar) { Svar.Running = PlayerWindow::Exists(WinampExe); }

void PlayerCommands::Winamp1Click() {
  Morv::WinampSvar Svar;
  CheckWinamp(Svar);
  if (!Svar.Running) {
    CompanionHandle = {};
    host_.ShowStatus(QStringLiteral("Winamp är avstängt!"));
    return;
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->geometry().width() : 0;
  const std::optional<ProcessHandle> started = StartCompanion(ExeFolder, screenWidth, window_->y());
  CompanionHandle = started.value_or(ProcessHandle{});
  if (!started)
    Dialogs::Instance().MessageBox(QString::fromUtf8(DialogText::Error),
                                   QStringLiteral("Gick inte att starta LYSSNIX.EXE!"));
}

void PlayerCommands::StartaWinamp1Click() {
  if (!IsWinamp(WinampExe)) return;
  if (!StartPlayer(WinampExe))
    Dialogs::Instance().MessageBox(QString::fromUtf8(DialogText::Error),
                                   QStringLiteral("Gick inte att starta Winamp!"));
}

void PlayerCommands::CloseCompanion() {
  // The companion this program started is asked to end; one that stays is
  // left to the user, and the program ends either way.
  if (!CompanionHandle.AskToEnd()) return;
  if (!CompanionHandle.WaitForEnd(kCompanionEndMs))
    Dialogs::Instance().MessageBox(QString::fromUtf8(DialogText::Information),
                                   QStringLiteral("Winamp-statusfönstret är förtfarande öppet, stäng det!"));
  CompanionHandle = {};
}
