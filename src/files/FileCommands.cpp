#include "FileCommands.h"

#include "ChangeName.h"
#include "dialogs/MoveFrm.h"

FileCommands::FileCommands(CommandHost& host, QWidget* window, QWidget* fileList, FolderTree& tree,
                           TFolderForm& chooser)
    : QObject(window),
      host_(host),
      window_(window),
      fileList_(fileList),
      DirectoryListBox1(tree),
      FolderForm(chooser),
      // Made once and reused: the rename dialog keeps its artist and track.
      renameDialog_(new TBytNamnDLG(window)),
      FlyttFrm(new TFlyttFrm(window)) {
  setObjectName(QStringLiteral("FileCommands"));
}
