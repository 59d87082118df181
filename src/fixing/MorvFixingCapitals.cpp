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
  switch (Fixing::FixaGemener(FolderShown(), *E)) {
    case Fixing::GemenerResult::Renamed: break;
    case Fixing::GemenerResult::NameTaken:
      Dialogs::instance().message(QStringLiteral("Det fanns redan en fil med namnet: ") + ShownName(*E));
      break;
    case Fixing::GemenerResult::WriteProtected:
      Dialogs::instance().message(QStringLiteral("Filen: ") + ShownName(*E) +
                                  QStringLiteral(" är skrivskyddad och jag kan inte få bort det (CD-ROM)"));
      break;
  }
  RefreshKeepingTopRow(top);
}

void TMorvForm::FixaGemenerna1Click() {
  AntNamnfel = AntSkrivfel = AntID3Skrivskydd = 0;
  FelLista.clear();
  // No progress bar and no hourglass here: renames are quick.
  const FailureReport report = Fixing::CapitalisationBatch(FolderShown(), AllEntries());
  DirectoryListBox1Change();
  FLB->viewport()->update();
  VisaFelRapport(report);
}
