// Capitalisation: the single-file command and the batch over the file list.
#include <QListWidget>

#include "Capitalisation.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/Dialogs.h"
#include "platform/NativeNames.h"

void TMorvForm::Fixanamnetspeciell1Click() {
  const std::optional<QString> E = SelectedEntry();
  if (!E) return;
  const int top = FirstVisibleRow();
  // result starts as Renamed so that, when Journalled returns false and FixaGemener never ran, the
  // switch shows no message.
  Fixing::CapitalisationResult result = Fixing::CapitalisationResult::Renamed;
  const bool journalled = Journalled(QStringLiteral("Fixa Gemener"), [&](ChangeLog* log, QString& error) {
    result = Fixing::FixaGemener(FolderShown(), *E, log, error);
  });
  switch (journalled ? result : Fixing::CapitalisationResult::Renamed) {
    case Fixing::CapitalisationResult::Renamed: break;
    case Fixing::CapitalisationResult::NameTaken:
      Dialogs::Instance().Message(QStringLiteral("Det fanns redan en fil med namnet: ") + ShownName(*E));
      break;
    case Fixing::CapitalisationResult::WriteProtected:
      Dialogs::Instance().Message(QStringLiteral("Filen: ") + ShownName(*E) +
                                  QStringLiteral(" är skrivskyddad och jag kan inte få bort det (CD-ROM)"));
      break;
    case Fixing::CapitalisationResult::NameTooLong:
      Dialogs::Instance().Message(QStringLiteral("Det nya namnet för filen: ") + ShownName(*E) +
                                  QStringLiteral(" blir för långt (mer än 255 byte)."));
      break;
  }
  RefreshKeepingTopRow(top);
}

void TMorvForm::FixaGemenerna1Click() {
  // Cleared before the batch, so a batch that reports nothing leaves no earlier lines behind.
  lastReport_ = FailureReport{};
  // No progress bar and no hourglass here: renames are quick.
  FailureReport report;
  Journalled(QStringLiteral("Fixa gemenerna"), [&](ChangeLog* log, QString& error) {
    report = Fixing::CapitalisationBatch(FolderShown(), AllEntries(), log, error);
  });
  // The folder is read again before the report appears, so the list already shows the new names;
  // the viewport update repaints the rows that stayed in place.
  DirectoryListBox1Change();
  FLB->viewport()->update();
  ShowFailureReport(report);
}
