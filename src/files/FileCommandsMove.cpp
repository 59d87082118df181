// Moving a file: "Flytta till..." with the folder chooser, and the move
// itself with its small window, which drops on the folder tree use too.
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

#include "FileCommands.h"
#include "core/JournalledRun.h"
#include "core/MorvSettings.h"
#include "core/Paths.h"
#include "dialogs/ChooseFldr.h"
#include "dialogs/CommandHost.h"
#include "dialogs/FolderTree.h"
#include "dialogs/MoveFrm.h"
#include "platform/CurrentFolder.h"
#include "platform/NativeNames.h"

bool FileCommands::FlyttaFil(const QString& Source, const QString& Target, bool Refresh) {
  // Wide enough for both paths, centred on the screen.
  FlyttFrm->ShowPaths(ShownName(Source), ShownName(Target));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    FlyttFrm->move(area.width() / 2 - FlyttFrm->width() / 2, area.height() / 2 - FlyttFrm->height() / 2);
  }
  FlyttFrm->show();
  FlyttFrm->activateWindow();
  FlyttFrm->repaint();

  bool Result = false;
  host_.Journalled(QStringLiteral("Flytta"), [&](ChangeLog* log, QString& error) {
    JournalledRun(log).Run(
        1, [&](int) { return PlannedMove(Source, Target); }, [&](int, bool ok) { Result = ok; }, error);
  });

  FlyttFrm->repaint();
  if (Refresh) host_.Refresh();
  FlyttFrm->close();
  window_->activateWindow();
  window_->repaint();
  return Result;
}

void FileCommands::Flyttatill1Click() {
  const std::optional<QString> E = host_.SelectedEntry();
  if (!E) return;
  const int top = host_.FirstVisibleRow();
  const QString Folder = WithTrailingSeparator(host_.FolderShown());

  MorvSettings& Settings = host_.Settings();
  FolderForm.SetMessage(QStringLiteral("Fil att flytta: ") + ShownName(Folder + *E));
  if (!Settings.MoveFolder.isEmpty()) FolderForm.SetFolder(Settings.MoveFolder);
  if (FolderForm.exec() != QDialog::Accepted) {
    // The chooser's tree made its own folder current.
    SetCurrentFolder(Folder);
    return;
  }
  Settings.MoveFolder = FolderForm.Folder();
  const QString T = WithTrailingSeparator(Settings.MoveFolder);

  FlyttaFil(Folder + *E, T + *E, false);

  // Showing the folder again makes it current and scans it.
  DirectoryListBox1.SetDirectory(Folder);
  host_.ScrollRowToTop(top);
}
