// "Sök...": the main window opens the search window and, when it closes,
// comes back to its own folder (the folder chooser moves the current folder
// while the user browses).
#include "SearchCommands.h"

#include <QDir>

#include "Find.h"
#include "dialogs/CommandHost.h"
#include "dialogs/FolderTree.h"
#include "platform/CurrentFolder.h"
#include "platform/Dialogs.h"

SearchCommands::SearchCommands(CommandHost& host, QWidget* window, FolderTree& tree, TFolderForm& chooser)
    : QObject(window),
      host_(host),
      DirectoryListBox1(tree),
      SearchForm(new TSearchForm(window, &chooser, host.ProgramFolder())) {
  setObjectName(QStringLiteral("SearchCommands"));
}

void SearchCommands::Sk1Click() {
  host_.ClearTagEditor(false);
  SearchForm->exec();
  if (!SetCurrentFolder(DirectoryListBox1.Directory())) {
    Dialogs::Instance().Message(QStringLiteral("Katalogen som du var i innan du valde Sök finns inte kvar längre!"));
    const QString current = CurrentFolder();
    DirectoryListBox1.SetDirectory(current.isEmpty() ? QDir::rootPath() : current);
  }
  host_.ClearTagEditor(host_.TagEditorWanted());
  DirectoryListBox1.ReloadFolders();
}
