// Adding to the MP3 list (a file from the main window, a folder), removing
// and clearing.

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QStatusBar>
#include <QTreeView>

#include "AddKatFrm.h"
#include "ListOwner.h"
#include "LstFrm.h"
#include "core/FindFile.h"
#include "core/InputPump.h"
#include "core/Paths.h"
#include "platform/Dialogs.h"
#include "platform/NativeNames.h"

namespace {

// An empty path is rejected here before IsFolderPath is asked.
bool IsFolder(const QString& path) { return !path.isEmpty() && IsFolderPath(path); }

}  // namespace

// Reads with the window's shared Mpeg. A false result only adds the message, and the caller still
// adds a row from R.
void TListForm::HId3v2(const QString& FileName, LstFrm::TID3Svar& R) {
  if (!LstFrm::HId3v2(Mpeg, FileName, R)) ReportUnreadable(FileName);
}

void TListForm::ReportUnreadable(const QString& FileName) {
  Dialogs::Instance().Message(QStringLiteral("Fel vid läsning ifrån filen: ") + ShownName(FileName));
}

// Rows go to pending_, not to the model, so a caller must call FlushRows before the row shows.
// Only non-VBR reads count toward TotalSeconds. A VBR file from a playlist stays ListCells::None
// (name and folder only), while other sources show "VBR".
void TListForm::AddRead(const QString& Path, const LstFrm::TID3Svar& R, Source source) {
  TListEntry entry{Path};
  if (!R.VbrFlag) {
    entry.Cells = ListCells::Full;
    entry.BitRate = R.BitRate;
    entry.Seconds = R.Seconds;
    entry.SampleRate = R.SampleRate;
    entry.ChannelMode = R.ChannelMode;
    TotalSeconds += R.Seconds;
  } else if (source != Source::Playlist) {
    entry.Cells = ListCells::Vbr;
  }
  pending_.push_back(std::move(entry));
}

// Append empties pending_, and the timer restarts so the next periodic flush waits a full
// kRowsIntervalMs.
void TListForm::FlushRows() {
  Entries->Append(std::move(pending_));
  sinceFlush_.start();
}

// Once ListingActive has been cleared, the rows read so far are flushed so the list shows them,
// then the cancel text follows. left = N-i-1: with N=10, stopping after i=3 leaves 6 files unread.
bool TListForm::ListingStep(qsizetype i, qsizetype N, InputPump& pump) {
  if (!ListingActive) {
    FlushRows();
    ListingCancelled(N - i - 1);
    return false;
  }
  if (pump.Due()) {
    // Drawing the rows costs more than reading them: the view gets the new
    // rows only every kRowsIntervalMs (every command of the window takes
    // them in first, so none of them works on a list that lags behind).
    if (sinceFlush_.elapsed() >= kRowsIntervalMs) FlushRows();
    SetStatus(LstFrm::ProgressText(i, N));
    pump.Process();
    // The cursor is set only when it is not already the wait cursor.
    if (MP3ListView->cursor().shape() != Qt::WaitCursor) MP3ListView->setCursor(Qt::WaitCursor);
  }
  return true;
}

void TListForm::MP3ListBoxEndDrag(QObject* Sender, QObject* Target, const QPoint& /*pos*/) {
  const QString DragFile = owner_.DraggedFile();
  // All three must hold: the drag came from a QListWidget, it ended on this view, and the owner's
  // dragged file has a name part. The row is flushed at once, since no listing is running.
  if (qobject_cast<QListWidget*>(Sender) && Target == MP3ListView && !FileNamePart(DragFile).isEmpty()) {
    LstFrm::TID3Svar R;
    HId3v2(DragFile, R);
    AddRead(DragFile, R, Source::MainWindow);
    FlushRows();
    owner_.ClearDraggedFile();
    Spara1->setEnabled(true);
    Spelaupp1->setEnabled(true);
  }
  // Totals are shown for a non-empty list even when no file was added by this drag.
  if (Entries->Count() > 0) ShowTotals();
}

void TListForm::Katalog1Click() {
  const bool confirmed = addFolderDialog_->exec() == QDialog::Accepted;
  const QString folder = addFolderDialog_->Folder();
  if (confirmed && IsFolder(folder)) {
    // A cancelled listing returns here so its cancel text stays in the status line.
    if (!AddFolder(WithTrailingSeparator(folder), addFolderDialog_->SubCB->isChecked(),
                   addFolderDialog_->RensaCB->isChecked()))
      return;
  }
  // Also reached when the dialog was rejected or the chosen path is not a folder.
  if (Entries->Count() == 0) {
    SetStatus(QStringLiteral("Katalogen innehöll inga MP3-filer"));
    Tabort1->setEnabled(false);
  } else {
    ShowTotals();
  }
}

void TListForm::Lggtillkatalog1Click() { Katalog1Click(); }

// Clearing first also resets TotalSeconds, so the totals cover only the new rows. Folder must end
// with the separator, since the mask "*.mp3" is appended directly.
bool TListForm::AddFolder(const QString& Folder, bool Recursive, bool clearFirst) {
  MP3ListView->setCursor(Qt::BusyCursor);
  if (clearFirst) {
    Entries->Clear();
    TotalSeconds = 0;
  }
  SetStatus(QStringLiteral("Letar igenom enheten efter MP3-låtar..."));
  ListingActive = true;

  InputPump pump;
  sinceFlush_.start();
  FindFileProgress progress;
  progress.searching = [this](const QString& folder) { SetStatus(ShownName(folder)); };
  progress.entry = [&pump] { pump.Tick(); };
  QStringList Files = FindFile(Folder + QStringLiteral("*.mp3"), Recursive, progress);
  SortPaths(Files);

  const qsizetype N = Files.size();
  // The files are read ahead; the rows are added here, in order, as a
  // one-by-one read would add them.
  const auto reads = LstFrm::ReadFilesAhead(Files);
  for (qsizetype i = 0; i < N; ++i) {
    // One read is taken per file, in the same order as Files. An unopened file is still added as a
    // row, with whatever R the read holds.
    const LstFrm::ListRead read = *reads->Next();
    if (!read.Opened) ReportUnreadable(Files[i]);
    AddRead(Files[i], read.R, Source::Folder);
    if (!ListingStep(i, N, pump)) return false;
  }
  FlushRows();

  // Tabort1 is enabled only here; the cancel path enables just Spara1 and Spelaupp1.
  ListingActive = false;
  if (Entries->Count() > 0) {
    Spara1->setEnabled(true);
    Spelaupp1->setEnabled(true);
    Tabort1->setEnabled(true);
  }
  MP3ListView->unsetCursor();
  return true;
}

void TListForm::ListingCancelled(qsizetype left) {
  SetStatus(QStringLiteral("Listningen avbruten med ") + QString::number(left) + QStringLiteral(" MP3-filer kvar"));
  if (Entries->Count() > 0) {
    Spara1->setEnabled(true);
    Spelaupp1->setEnabled(true);
  }
  MP3ListView->unsetCursor();
}

void TListForm::Tabort1Click() {
  const QModelIndexList selected = MP3ListView->selectionModel()->selectedRows();
  if (selected.isEmpty()) return;
  const int k = selected.first().row();
  // The seconds are parsed back from the row's shown Tid text, so this must run before Remove.
  TotalSeconds -= LstFrm::TidSeconds(Entries->Cell(k, Mp3ListModel::Tid));
  Entries->Remove(k);
  if (Entries->Count() > 0) {
    // The focus mark, not the selection, goes to the row now at k (or the last).
    const int focus = std::min(k, Entries->Count() - 1);
    // QItemSelectionModel::Clear drops the selection while moving the current index. For example,
    // removing row 4 of 5 leaves 4 rows, so focus = min(4, 3) = 3.
    MP3ListView->selectionModel()->setCurrentIndex(Entries->index(focus, 0), QItemSelectionModel::Clear);
  } else {
    Spara1->setEnabled(false);
    Spelaupp1->setEnabled(false);
    Tabort1->setEnabled(false);
    SetPopupAttached(false);
  }
  if (Entries->Count() == 0) {
    SetStatus(QStringLiteral("MP3Listan är tom."));
    ShowCount(0);
  } else {
    ShowTotals();
  }
}

// The popup is detached as well, like when Tabort1Click empties the list.
void TListForm::Rensa1Click() {
  Entries->Clear();
  TotalSeconds = 0;
  Spara1->setEnabled(false);
  Spelaupp1->setEnabled(false);
  SetStatus(QStringLiteral("Inga MP3-filer i listan"));
  ShowCount(0);
  SetPopupAttached(false);
}

void TListForm::Rensa2Click() { Rensa1Click(); }
