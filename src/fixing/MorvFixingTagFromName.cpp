// Tag from name: the single-file command and the batch over the file list.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include "BatchProgress.h"
#include "TagFromName.h"
#include "core/NameRules.h"
#include "core/Paths.h"
#include "dialogs/FolderTree.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/Dialogs.h"
#include "platform/NativeNames.h"

Fixing::TagDefaults TMorvForm::PanelDefaults() const {
  Fixing::TagDefaults defaults;
  if (StdAlbumCB->isChecked()) defaults.Album = StdAlbum->text();
  if (StdArCB->isChecked()) defaults.Year = StdAr->text();
  if (GenreDo->isChecked() && GenreList->currentIndex() >= 0) defaults.Genre = GenreList->currentText();
  return defaults;
}

void TMorvForm::SkrivId3Tag(const QString& path, bool Overwrite, bool WithID3v2,
                            const std::optional<FileState>& state) {
  QString failure;
  Journalled(QStringLiteral("Fixa ID3Tag"), [&](ChangeLog* log, QString& error) {
    JournalledRun(log).Run(
        1, [&](int) { return Fixing::SkrivId3Tag(path, Overwrite, PanelDefaults(), state, WithID3v2, &failure); },
        [](int, bool) {}, error);
  });
  // The file was left as it was; unlike a refused write, this one says why.
  if (!failure.isEmpty())
    Dialogs::Instance().Message(QStringLiteral("ID3v2-taggen kunde inte ändras: ") + failure +
                                QStringLiteral(".\r\nFilen lämnades orörd."));
}

void TMorvForm::FixaID3Tag1Click() {
  const std::optional<QString> E = SelectedEntry();
  if (!E) return;
  const int top = FirstVisibleRow();
  const QString path = WithTrailingSeparator(FolderShown()) + *E;
  // The tag editor shows the file's current tag.
  const ProbeResult probe = ProbeTags(NativePath(path), 0);
  ShowProbeInTagEditor(probe);
  const Morv::TID3Svar& svar = probe.Svar;
  // Whether the write succeeded is not reported: the refreshed list shows it.
  const bool keep = KeepID3v2InStep();
  const bool withID3v2 = keep && (svar.TagKind == Morv::TagKindV2 || svar.TagKind == Morv::TagKindBoth);
  switch (Fixing::SingleFileAction(svar.TagKind, HarID3Namn(path), OWID3->isChecked(), keep)) {
    case Fixing::TagAction::Append: SkrivId3Tag(path, false, withID3v2, probe.State()); break;
    case Fixing::TagAction::Overwrite: SkrivId3Tag(path, true, withID3v2, probe.State()); break;
    case Fixing::TagAction::Refuse:
      Dialogs::Instance().Message(
          QStringLiteral("Filen har inte alla krav uppfyllda eller så innehöll den redan en ID3Tag v1!"));
      break;
  }
  RefreshKeepingTopRow(top);
}

void TMorvForm::SpeedButton1Click() {
  const QStringList entries = AllEntries();
  FailureReport report;
  {
    BatchProgress progress(PB, int(entries.size()));
    lastReport_ = FailureReport{};
    // The panel cannot change while the batch runs (its questions are modal).
    const Fixing::TagDefaults defaults = PanelDefaults();
    Journalled(QStringLiteral("Fixa ID3Tagarna"), [&](ChangeLog* log, QString& error) {
      report = Fixing::TagFromNameBatch(
          FolderShown(), entries, OWID3->isChecked(), defaults, log, [&progress] { progress.Step(); }, error,
          KeepID3v2InStep());
    });
    progress.RestoreCursor();
    DirectoryListBox1Change();
  }
  ShowFailureReport(report);
}
