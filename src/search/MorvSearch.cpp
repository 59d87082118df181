// "Sök...": the main window opens the search window and, when it closes,
// comes back to its own folder (the folder chooser moves the current folder
// while the user browses).
#include <QAction>
#include <QDir>
#include <QListWidget>

#include "Find.h"
#include "dialogs/FolderTree.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/CurrentFolder.h"
#include "platform/Dialogs.h"

void TMorvForm::Sk1Click() {
  RensaID3Form(false);
  SearchForm->exec();
  if (!SetCurrentFolder(DirectoryListBox1->Directory())) {
    Dialogs::Instance().Message(QStringLiteral("Katalogen som du var i innan du valde Sök finns inte kvar längre!"));
    const QString current = CurrentFolder();
    DirectoryListBox1->SetDirectory(current.isEmpty() ? QDir::rootPath() : current);
  }
  RensaID3Form(ID3Info1->isChecked());
  DirectoryListBox1->ReloadFolders();
  FLB->update();
}
