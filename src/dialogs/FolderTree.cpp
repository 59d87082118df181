/*
 * Shows the folder tree for one folder. SetDirectory first checks that the folder can be opened
 * and made the process's current directory, then stores it. Rebuild then replaces every item with
 * the chain of folders from the root down to that folder, plus the folder's subfolders, and each
 * item keeps its full path under kPathRole. Refresh repeats SetDirectory and so emits Changed,
 * while ReloadFolders only rebuilds. The two free functions fill a drive picker and select in it
 * the drive that holds a folder, and neither emits signals while doing so.
 */
#include "FolderTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>
#include <memory>
#include <stdexcept>

#include "RowRoom.h"
#include "core/Paths.h"
#include "core/SwedishOrder.h"
#include "platform/CurrentFolder.h"
#include "platform/Drives.h"
#include "platform/NativeNames.h"

namespace {

// The full path of the folder an item stands for, stored in column 0; ItemPath reads it back and
// gives an empty string for a null item.
constexpr int kPathRole = Qt::UserRole;

// The folders inside folder (links to folders too), hidden ones left out as
// file managers do; names as the folder gives them.
QStringList Subfolders(const QString& folder) {
  QStringList names;
  const QByteArray native = EncodeName(folder);
  // closedir runs when the pointer goes, on every return path; a folder that cannot be opened
  // yields an empty list.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(native.constData()), ::closedir);
  if (!dir) return names;
  while (const dirent* e = ::readdir(dir.get())) {
    // A leading dot skips "." and ".." as well as hidden folders.
    if (e->d_name[0] == '.') continue;
    bool isFolder = e->d_type == DT_DIR;
    // When readdir cannot tell the type, or the entry is a link, fstatat follows it relative to
    // the open directory: a link to a folder counts, a broken link does not.
    if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st {};
      isFolder = ::fstatat(::dirfd(dir.get()), e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    if (isFolder) names << DecodeName(std::string_view(e->d_name));
  }
  return names;
}

}  // namespace

FolderTree::FolderTree(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(false);
  setIndentation(10);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  GiveRowsRoomForAccents(this, "QTreeView::item");
}

QString FolderTree::ItemPath(const QTreeWidgetItem* item) {
  return item ? item->data(0, kPathRole).toString() : QString();
}

void FolderTree::SetDirectory(const QString& path) {
  // "/music/../a/" becomes "/a"; the root stays "/".
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  const QByteArray native = EncodeName(clean);
  // Both checks come before directory_ changes, so a failure leaves the tree and the folder shown
  // as they were.
  const std::unique_ptr<DIR, int (*)(DIR*)> readable(::opendir(native.constData()), ::closedir);
  if (!readable)
    throw std::runtime_error(QStringLiteral("Kan inte läsa katalogen %1").arg(ShownName(clean)).toStdString());
  if (!SetCurrentFolder(clean))
    throw std::runtime_error(QStringLiteral("Kan inte öppna katalogen %1").arg(ShownName(clean)).toStdString());
  directory_ = clean;
  Rebuild();
  emit Changed();
}

void FolderTree::Refresh() {
  // Nothing has been shown yet, so there is nothing to list again.
  if (directory_.isEmpty()) return;
  SetDirectory(directory_);
}

void FolderTree::ReloadFolders() {
  if (!directory_.isEmpty()) Rebuild();
}

void FolderTree::Rebuild() {
  clear();
  const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
  // The chain from the root down to the folder shown, each one level deeper.
  QStringList parts = directory_.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  auto* item = new QTreeWidgetItem(this, QStringList{QStringLiteral("/")});
  item->setData(0, kPathRole, QStringLiteral("/"));
  item->setIcon(0, openIcon);
  QString path;
  for (const QString& part : parts) {
    path += QLatin1Char('/') + part;
    auto* child = new QTreeWidgetItem(item, QStringList{ShownName(part)});
    child->setData(0, kPathRole, path);
    child->setIcon(0, openIcon);
    item->setExpanded(true);
    item = child;
  }
  QTreeWidgetItem* current = item;
  current->setExpanded(true);
  // Its subfolders, sorted as they are shown.
  const QStringList subfolders = Subfolders(directory_);
  QStringList shown;
  shown.reserve(subfolders.size());
  for (const QString& name : subfolders) shown << ShownName(name);
  // Without this, a subfolder of the root would get the path "//x".
  const QString prefix = directory_ == QLatin1String("/") ? QString() : directory_;
  // SwedishOrder gives indexes into shown, so the same index picks the name as the folder gave it
  // for the stored path.
  for (const qsizetype i : SwedishOrder(shown)) {
    auto* child = new QTreeWidgetItem(current, QStringList{shown[i]});
    child->setData(0, kPathRole, prefix + QLatin1Char('/') + subfolders[i]);
    child->setIcon(0, closedIcon);
  }
  setCurrentItem(current);
  scrollToItem(current);
}

void FillDrivePicker(QComboBox* picker) {
  const QSignalBlocker quiet(picker);
  picker->clear();
  for (const Drive& drive : Drives::List()) picker->addItem(drive.name, drive.path);
}

void SelectDriveOf(QComboBox* picker, const QString& folder) {
  // The trailing separator keeps a drive "/media/disk" from matching the folder "/media/disk2".
  const QString shown = WithTrailingSeparator(folder);
  int best = -1;
  qsizetype bestLength = -1;
  for (int i = 0; i < picker->count(); ++i) {
    const QString drive = WithTrailingSeparator(picker->itemData(i).toString());
    // The longest match wins: with "/" and "/media/usb" both listed, "/media/usb/songs" selects
    // "/media/usb".
    if (shown.startsWith(drive) && drive.size() > bestLength) {
      best = i;
      bestLength = drive.size();
    }
  }
  const QSignalBlocker quiet(picker);
  // best stays -1 when no drive fits, which leaves no item selected.
  picker->setCurrentIndex(best);
}
