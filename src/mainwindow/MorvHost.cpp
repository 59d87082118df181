// What the area commands and the MP3 list see of the main window: the folder
// shown and its entries, the refresh, the report window, the journal, the
// progress bar, the settings and the modes, the tag editor, the status line.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStatusBar>

#include "BatchProgress.h"
#include "MorvMP3Unit.h"
#include "core/Paths.h"
#include "dialogs/ErrFrm.h"
#include "dialogs/FolderTree.h"
#include "platform/NativeNames.h"
#include "settings/SettingsCommands.h"
#include "tageditor/Id3Frm.h"

// Reads the folder straight from the tree, so it can be ahead of FLB's rows until the next rescan
// rebuilds them.
QString TMorvForm::FolderShown() const { return DirectoryListBox1->Directory(); }

// UppdateraListan stores the role only on rows whose shown text differs from the folder's name, so
// a row without it falls back to its text, which is then the name itself.
QString TMorvForm::EntryName(const QListWidgetItem* row) {
  const QVariant name = row->data(kEntryNameRole);
  return name.isValid() ? name.toString() : row->text();
}

// The names come in the list's row order, which is the sorted order of the shown names, and are
// given as the folder gave them.
QStringList TMorvForm::AllEntries() const {
  QStringList entries;
  entries.reserve(FLB->count());
  for (int i = 0; i < FLB->count(); ++i) entries.append(EntryName(FLB->item(i)));
  return entries;
}

// A current row can exist without being selected, so both are required; a current row of -1, as
// UppdateraListan leaves it, gives no entry.
std::optional<QString> TMorvForm::SelectedEntry() const {
  const int row = FLB->currentRow();
  const QListWidgetItem* item = row >= 0 ? FLB->item(row) : nullptr;
  if (!item || !item->isSelected()) return std::nullopt;
  return EntryName(item);
}

// Probes one pixel inside the viewport's top-left corner; a list with rows but nothing under that
// point answers 0, and an empty list answers -1.
int TMorvForm::FirstVisibleRow() const {
  const QModelIndex top = FLB->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : (FLB->count() > 0 ? 0 : -1);
}

// An out-of-range row, such as the -1 that FirstVisibleRow gives for an empty list, leaves the
// view as it is.
void TMorvForm::ScrollRowToTop(int row) {
  if (row < 0 || row >= FLB->count()) return;
  FLB->scrollToItem(FLB->item(row), QAbstractItemView::PositionAtTop);
}

// The rescan rebuilds every row, so the caller must take top before the change; if the folder now
// has fewer rows than top, no scroll happens.
void TMorvForm::RefreshKeepingTopRow(int top) {
  DirectoryListBox1Change();
  FLB->viewport()->update();
  ScrollRowToTop(top);
}

int TMorvForm::SelectedRow() const { return FLB->currentRow(); }

void TMorvForm::Refresh() {
  DirectoryListBox1Change();
  FLB->viewport()->update();
}

// FLB's signals are blocked so that handlers tied to a change of the current row do not run.
void TMorvForm::SelectRowQuietly(int row) {
  const QSignalBlocker quiet(FLB);
  FLB->setCurrentRow(row);
}

// Rows hold the shown name as text, so the search converts first; two names that show the same
// text give two matches and the call fails.
bool TMorvForm::SelectEntry(const QString& name) {
  const QList<QListWidgetItem*> rows = FLB->findItems(ShownName(name), Qt::MatchExactly);
  if (rows.size() != 1) return false;
  FLB->setCurrentItem(rows.front());
  return true;
}

// The lines and status text are set even when there are no lines, but the modal dialog opens only
// when there is something to report.
void TMorvForm::ShowReport(const QStringList& lines, const std::function<QString(qsizetype)>& statusText) {
  ErrForm->SetLines(lines);
  ErrForm->SetStatusText(statusText);
  if (!lines.isEmpty()) ErrForm->exec();
}

std::unique_ptr<CommandProgress> TMorvForm::Progress(int count) { return std::make_unique<BatchProgress>(PB, count); }

MorvSettings& TMorvForm::Settings() { return settings_->Current(); }

void TMorvForm::SetActionMode(int mode) { settings_->SetActionMode(mode); }

void TMorvForm::SetKeepID3v2InStep(bool on) { settings_->SetKeepID3v2InStep(on); }

void TMorvForm::ShowProbeInTagEditor(const ProbeResult& probe) { ShowProbeInEditor(probe, *ID3Form); }

// The check mark of the ID3Info menu item decides it, the same state the rescan passes to
// RensaID3Form.
bool TMorvForm::TagEditorWanted() const { return Menus.ID3Info1->isChecked(); }

void TMorvForm::ShowStatus(const QString& text) { SBPanel0->setText(text); }
