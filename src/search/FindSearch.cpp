// The search: collecting the files of the folder tree, testing each by name
// or tag, and listing the ones that match; cancelling it.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

#include "Find.h"
#include "HittaFiler.h"
#include "SearchTest.h"
#include "core/Paths.h"
#include "platform/Dialogs.h"
#include "platform/NativeNames.h"

SearchCriteria TSearchForm::Criteria() const {
  auto given = [](const QCheckBox* box, const QString& text) { return box->isChecked() ? text : QString(); };
  return {given(ArtCB, SokArtist->text()), given(TitCB, SokTitel->text()), given(AlbCB, SokAlbum->text()),
          given(GenreCB, GenreCombo->currentText())};
}

void TSearchForm::SokBTNClick() {
  SokBTN->hide();
  Avbryt->setText(QStringLiteral("Avbryt"));
  Avbryt->show();

  const QString Folder = SearchFolder();
  if (!IsFolderPath(Folder)) {
    SetStatus(QStringLiteral("Det finns ingen sådan katalog..."));
    ShowSearchButton();
    return;
  }

  MP3FoundList->clear();
  pendingFound_.clear();
  sinceFlush_.start();
  Searching = true;
  closed_ = false;
  SokID3->setEnabled(false);

  const QString Pattern = WithTrailingSeparator(Folder) + QStringLiteral("*.mp3");
  FindFileProgress progress;
  progress.matchIn = [this](const QString& dir) { SetStatus(ShownName(dir)); };
  progress.entry = [this] { Pump(); };
  // A closed window ends the collection too; "Avbryt" lets it finish.
  progress.stop = [this] { return closed_; };
  const SearchCriteria criteria = Criteria();
  // Without a criterion the search lists every file, after asking.
  const bool judged = criteria.AnyGiven();
  if (!judged && !Dialogs::Instance().Question(
                     QString::fromUtf8(DialogText::Confirm),
                     QStringLiteral("Vill du se alla MP3-filer i den aktuella katalogen (inkl. underkataloger)?"))) {
    Searching = false;
    ShowSearchButton();
    SokID3->setEnabled(true);
    return;
  }

  SetStatus(QStringLiteral("Sökning pågår..."));
  setCursor(Qt::WaitCursor);
  QStringList Files = HittaFiler(Pattern, progress);
  if (!judged) SortPaths(Files);
  const SearchTest test(criteria);
  // The files are read and judged ahead; the loop takes the verdicts in order.
  const auto verdicts = judged ? JudgeFilesAhead(test, SearchTagIndex(), Files) : nullptr;
  for (const QString& file : Files) {
    if (!Searching) break;
    if (!verdicts || HittaID3(file, *verdicts->Next()) == 1) {
      AddFound(file);
      Pump();
    }
  }
  FlushFound();
  SokID3->setEnabled(true);
  unsetCursor();
  // A stop before the first file was tested (the window closed while the
  // tree was still being collected, so no file or none at all) is a
  // cancelled search as much as one in the middle of the files.
  if (Searching)
    SetStatus(QStringLiteral("Sökning klar. Hittade ") + QString::number(MP3FoundList->count()) +
              QStringLiteral(" filer!"));
  else
    SearchCancelled();
  Searching = false;
  ShowSearchButton();
}

int TSearchForm::HittaID3(const QString& FileName, const FileVerdict& Verdict) {
  if (Verdict.Examined) {
    ShowExamined(FileName);
    Pump();
  }
  return Verdict.Matches ? 1 : 0;
}

void TSearchForm::AvbrytClick() {
  Avbryt->setText(QStringLiteral("Avbryter"));
  Searching = false;
}

void TSearchForm::SearchCancelled() {
  SetStatus(QStringLiteral("Sökningen avbruten!"));
  SokID3->setEnabled(true);
  ShowSearchButton();
}

void TSearchForm::ShowSearchButton() {
  Avbryt->hide();
  Avbryt->setText(QStringLiteral("Avbryt"));
  SokBTN->show();
}

void TSearchForm::AddFound(const QString& path) { pendingFound_ << path; }

void TSearchForm::FlushFound() {
  sinceFlush_.start();
  if (pendingFound_.isEmpty()) return;
  QStringList shown;
  shown.reserve(pendingFound_.size());
  for (const QString& path : pendingFound_) shown << ShownName(path);
  const int first = MP3FoundList->count();
  MP3FoundList->insertItems(first, shown);
  for (qsizetype i = 0; i < pendingFound_.size(); ++i)
    if (shown[i] != pendingFound_[i]) MP3FoundList->item(first + int(i))->setData(kPathRole, pendingFound_[i]);
  pendingFound_.clear();
}

void TSearchForm::Pump() {
  if (!isVisible() || !pump_.Due()) return;
  // Drawing the rows costs more than finding them: the list takes in the
  // rows found only every kRowsIntervalMs (every command of the window takes
  // them in first).
  if (sinceFlush_.elapsed() >= kRowsIntervalMs) FlushFound();
  if (!examined_.isEmpty()) {
    SB->showMessage(QStringLiteral("Söker igenom ID3Taggen i \"") + ShownName(examined_) + u'"');
    examined_.clear();
  }
  pump_.Process();
}

void TSearchForm::SetStatus(const QString& text) {
  examined_.clear();
  SB->showMessage(text);
}

void TSearchForm::ShowExamined(const QString& path) { examined_ = path; }
