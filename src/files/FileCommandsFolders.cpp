// New folders: "Skapa Mapp..." in the folder shown, "Skapa mapp..." inside the
// folder right-clicked in the tree.
#include <QDir>
#include <QTreeWidget>

#include "FileCommands.h"
#include "NewFolder.h"
#include "core/Paths.h"
#include "dialogs/CommandHost.h"
#include "dialogs/FolderTree.h"
#include "platform/Dialogs.h"

namespace {

const QString kCaption = QStringLiteral("Skapa en mapp i katalogen: ");

// Asks for the name and creates the folder; the tree shows it afterwards.
void SkapaMappI(const QString& D, FolderTree& tree) {
  const std::optional<QString> name = Dialogs::Instance().Input(kCaption + D, QStringLiteral("Mappnamn:"), QString());
  if (!name || name->isEmpty()) return;
  if (!CreateFolderIn(D, *name)) {
    Dialogs::Instance().MessageBox(QString::fromUtf8(DialogText::Warning),
                                   QStringLiteral("Det gick inte att skapa mappen!"));
    return;
  }
  tree.ReloadFolders();
}

}  // namespace

void FileCommands::SkapaMapp1Click() { SkapaMappI(host_.FolderShown(), DirectoryListBox1); }

void FileCommands::Skapamapp2Click() {
  // The folder the right button highlighted; with none, the folder shown.
  const QList<QTreeWidgetItem*> highlighted = DirectoryListBox1.selectedItems();
  const QString folder = highlighted.isEmpty() ? host_.FolderShown() : FolderTree::ItemPath(highlighted.front());
  SkapaMappI(WithTrailingSeparator(folder), DirectoryListBox1);
}

void FileCommands::DirectoryListBox1MouseDown(Qt::MouseButton Button, const QPoint& pos) {
  if (Button != Qt::RightButton) return;
  // Highlights without opening, so that the tree's menu acts on that folder.
  QTreeWidgetItem* item = DirectoryListBox1.itemAt(pos);
  DirectoryListBox1.setCurrentItem(item);
  if (!item) DirectoryListBox1.clearSelection();
}
