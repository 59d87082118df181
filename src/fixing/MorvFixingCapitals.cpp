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
  Fixing::GemenerResult result = Fixing::GemenerResult::Renamed;
  const bool journalled = Journalled(QStringLiteral("Fixa Gemener"), [&](ChangeLog* log, QString& error) {
    result = Fixing::FixaGemener(FolderShown(), *E, log, error);
  });
  switch (journalled ? result : Fixing::GemenerResult::Renamed) {
    case Fixing::GemenerResult::Renamed: break;
    case Fixing::GemenerResult::NameTaken:
      Dialogs::instance().message(QStringLiteral("Det fanns redan en fil med namnet: ") + ShownName(*E));
      break;
    case Fixing::GemenerResult::WriteProtected:
      Dialogs::instance().message(QStringLiteral("Filen: ") + ShownName(*E) +
                                  QStringLiteral(" är skrivskyddad och jag kan inte få bort det (CD-ROM)"));
      break;
    case Fixing::GemenerResult::NameTooLong:
      Dialogs::instance().message(QStringLiteral("Det nya namnet för filen: ") + ShownName(*E) +
                                  QStringLiteral(" blir för långt (mer än 255 byte)."));
      break;
  }
  RefreshKeepingTopRow(top);
}

void TMorvForm::FixaGemenerna1Click() {
  lastReport_ = FailureReport{};
  // No progress bar and no hourglass here: renames are quick.
  FailureReport report;
  Journalled(QStringLiteral("Fixa gemenerna"), [&](ChangeLog* log, QString& error) {
    report = Fixing::CapitalisationBatch(FolderShown(), AllEntries(), log, error);
  });
  DirectoryListBox1Change();
  FLB->viewport()->update();
  VisaFelRapport(report);
}
