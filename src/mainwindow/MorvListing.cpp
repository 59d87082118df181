// The folder listing, the view filters and the refresh.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QSignalBlocker>

#include "MorvMP3Unit.h"
#include "core/HanteraFel.h"
#include "core/Paths.h"
#include "core/SwedishOrder.h"
#include "dialogs/FolderTree.h"
#include "platform/Drives.h"
#include "platform/NativeNames.h"

namespace {

// Keeps the busy cursor up for as long as it lives, also when the scan ends
// by an error.
class ScanGuard {
 public:
  ScanGuard() = default;
  ~ScanGuard() {
    if (busy_) QApplication::restoreOverrideCursor();
  }
  ScanGuard(const ScanGuard&) = delete;
  ScanGuard& operator=(const ScanGuard&) = delete;
  void Busy() {
    if (!busy_) QApplication::setOverrideCursor(Qt::BusyCursor);
    busy_ = true;
  }

 private:
  bool busy_ = false;
};

}  // namespace

void TMorvForm::DirectoryListBox1Change() {
  FLB->setToolTip(QString());
  RensaID3Form(Menus.ID3Info1->isChecked());
  const int remembered = FLB->currentRow();
  ScanGuard guard;
  {
    const QSignalBlocker quiet(FLB);
    FLB->clear();
  }
  Lists.AllFiles.clear();
  SyncDrivePicker();

  const QString Folder = WithTrailingSeparator(DirectoryListBox1->Directory());
  Lists.AllFiles = ListAudioFiles(Folder);
  Lists.ClearFilterLists();

  if (ViewFilter != FilterAll) {
    const int count = int(Lists.AllFiles.size());
    PB->setMaximum(std::max(count, 1));
    if (count > 0) {
      guard.Busy();
      // One step per file; the bar is drawn only when its value has moved a
      // visible amount, so a large folder is not held up by painting.
      const int stride = std::max(1, count / 200);
      ClassifyFiles(Lists, [&](int i) {
        if ((i + 1) % stride == 0 || i + 1 == count) PB->setValue(i + 1);
      });
      PB->setValue(0);
    }
  }
  UppdateraListan(ViewFilter);

  {
    const QSignalBlocker quiet(FLB);
    if (remembered >= 0 && remembered < FLB->count()) FLB->setCurrentRow(remembered);
  }
  FLBClick();
}

void TMorvForm::UppdateraListan(int Filter) {
  // A row shows the name as the user reads it and carries the name as the
  // folder gave it, which is what every command works on.
  const QStringList names = FilterEntries(Lists, Filter);
  QStringList shown;
  shown.reserve(names.size());
  for (const QString& name : names) shown << ShownName(name);
  const std::vector<qsizetype> order = SwedishOrder(shown);
  QStringList rows;
  rows.reserve(shown.size());
  for (const qsizetype i : order) rows << shown[i];
  {
    const QSignalBlocker quiet(FLB);
    FLB->clear();
    FLB->addItems(rows);  // at once: a folder of thousands is one insertion
    for (int row = 0; row < int(order.size()); ++row) {
      const qsizetype i = order[std::size_t(row)];
      if (shown[i] != names[i]) FLB->item(row)->setData(kEntryNameRole, names[i]);
    }
    FLB->setCurrentRow(-1);
  }
  AntFiler->setText(QString::number(FLB->count()));
  AntFiler->adjustSize();
  UpdateInfoTxtPosition();
}

void TMorvForm::UpdateInfoTxtPosition() {
  InfoTxt->adjustSize();
  InfoTxt->move(AntFiler->x() + AntFiler->width() + 5, InfoTxt->y());
}

void TMorvForm::SelectFilter(QAction* item, int value) {
  if (ViewFilter != value) {
    item->setChecked(true);
    ViewFilter = value;
    InfoTxt->setText(FilterInfoText(value));
  }
  if (value == FilterAll) {
    UppdateraListan(ViewFilter);
    return;
  }
  DirectoryListBox1Change();
  UppdateraListan(ViewFilter);
}

void TMorvForm::Id3allaClick() { SelectFilter(Menus.Id3alla, FilterAll); }
void TMorvForm::Id3v1Click() { SelectFilter(Menus.Id3v1, FilterWithId3v1); }
void TMorvForm::Id3v1inteClick() { SelectFilter(Menus.Id3v1inte, FilterWithoutId3v1); }
void TMorvForm::Id3v2Click() { SelectFilter(Menus.Id3v2, FilterWithId3v2); }
void TMorvForm::id3felnamnClick() { SelectFilter(Menus.id3felnamn, FilterBadName); }

void TMorvForm::Uppdatera1Click() {
  DirectoryListBox1->Refresh();  // reports a change, which scans
  DirectoryListBox1Change();
}

void TMorvForm::DriveComboBox1Change() {
  const QString path = DriveComboBox1->currentData().toString();
  // A drive without a medium cannot be shown: the device is not ready.
  if (!Drives::IsReady(path)) {
    SyncDrivePicker();
    throw IoError(kIoNoDisk);
  }
  DirectoryListBox1->SetDirectory(path);
}

void TMorvForm::SyncDrivePicker() { SelectDriveOf(DriveComboBox1, DirectoryListBox1->Directory()); }
