// "Byt namn...": the selected file gets a name composed in the rename dialog.
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include "ChangeName.h"
#include "ChangeNameRules.h"
#include "FileCommands.h"
#include "core/JournalledRun.h"
#include "core/Paths.h"
#include "dialogs/CommandHost.h"
#include "dialogs/FolderTree.h"
#include "platform/Dialogs.h"
#include "platform/NativeNames.h"
#include "platform/RenameNoReplace.h"

void FileCommands::Bytnamn1Click() {
  const std::optional<QString> E = host_.SelectedEntry();
  if (!E) return;  // the list's pop-up menu is only there for a selected file
  const int top = host_.FirstVisibleRow();
  const int selected = host_.SelectedRow();
  const QString Folder = WithTrailingSeparator(host_.FolderShown());

  // The new name is composed from the name as the user reads it, so that
  // renaming a name that is not valid UTF-8 gives it a valid one.
  const QString Old = NameWithoutExtension(ShownName(*E));
  const std::optional<QString> typed = renameDialog_->AskNewName(Folder + *E, Old);
  if (!typed) return;

  const NewFileName New = NewNameFor(*typed, Old);
  if (New.unchanged) {
    Dialogs::Instance().Message(NameTakenText(New.name));
    return;
  }
  // Never over another file; a name holding "/" is refused, so the file
  // cannot end up in another folder. Other failures are silent.
  RenameError error = RenameError::None;
  host_.Journalled(QStringLiteral("Byt namn"), [&](ChangeLog* log, QString& journalError) {
    JournalledRun(log).Run(
        1, [&](int) { return PlannedRename(Folder, *E, New.name, std::nullopt, &error); }, [](int, bool) {},
        journalError);
  });
  if (error == RenameError::Exists) Dialogs::Instance().Message(NameTakenText(New.name));

  host_.Refresh();
  // The row, not the file: the list is sorted, so it may now be another one.
  host_.SelectRowQuietly(selected);
  host_.ShowSelectedFile();
  host_.ScrollRowToTop(top);
}
