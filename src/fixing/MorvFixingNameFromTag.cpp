// Name from tag: the single-file command and the batch over the file list.
#include <QAction>
#include <QListWidget>

#include "BatchProgress.h"
#include "NameFromTag.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/Dialogs.h"

void TMorvForm::Fixanamnet1Click() {
  const std::optional<QString> E = SelectedEntry();
  if (!E) return;
  const int top = FirstVisibleRow();
  const QString Folder = FolderShown();
  std::optional<FileState> state;
  QString why;
  const QString NewName = Fixing::WithoutNul(Fixing::FixaNamnet(Folder, *E, &state, KeepID3v2InStep(), &why));
  switch (Fixing::SingleFileNameAction(Folder, *E, NewName)) {
    case Fixing::NameAction::NoTag:
      // A file with only an ID3v2 tag has one: the message says what stood in the way.
      Dialogs::Instance().Message(why.isEmpty()
                                      ? QStringLiteral("Filen innehåller ingen ID3Tag v1!")
                                      : QStringLiteral("Filen innehåller ingen ID3Tag v1, och ") + why + u'!');
      break;
    case Fixing::NameAction::Exists:
      Dialogs::Instance().Message(QStringLiteral("En fil med namnet \"") + NewName + QStringLiteral("\" finns redan!"));
      break;
    case Fixing::NameAction::Rename:
      // A name the file system refuses leaves the file as it is; the
      // refreshed list shows it.
      Journalled(QStringLiteral("Fixa namnet"), [&](ChangeLog* log, QString& error) {
        JournalledRun(log).Run(
            1, [&](int) { return PlannedRename(Folder, *E, Fixing::Mp3Name(NewName), state); }, [](int, bool) {},
            error);
      });
      break;
  }
  RefreshKeepingTopRow(top);
}

void TMorvForm::SpeedButton2Click() {
  RensaID3Form(ID3Info1->isChecked());
  const QStringList entries = AllEntries();
  BatchProgress progress(PB, int(entries.size()));
  Journalled(QStringLiteral("Fixa namnen"), [&](ChangeLog* log, QString& error) {
    Fixing::NameFromTagBatch(
        FolderShown(), entries, log, [&progress] { progress.Step(); }, error, KeepID3v2InStep());
  });
  progress.RestoreCursor();
  FLB->viewport()->update();
  DirectoryListBox1Change();
}
