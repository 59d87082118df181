// "Ta bort" (also Del on the file list and the tool button): the selected
// file is deleted for good after a question.
#include <unistd.h>

#include <QListWidget>

#include "FileCommands.h"
#include "core/Paths.h"
#include "dialogs/CommandHost.h"
#include "dialogs/FolderTree.h"
#include "platform/Dialogs.h"
#include "platform/NativeNames.h"

void FileCommands::Tabort2Click() {
  const std::optional<QString> E = host_.SelectedEntry();
  if (!E) return;  // Del on a list without a selection asks nothing
  const int top = host_.FirstVisibleRow();
  if (Dialogs::Instance().Question(
          QString::fromUtf8(DialogText::Confirm),
          QStringLiteral("Är du säker på att du vill ta bort filen: ") + ShownName(*E) + u'?')) {
    // No recycle bin; a failed deletion shows in the refreshed list.
    ::unlink(EncodeName(WithTrailingSeparator(host_.FolderShown()) + *E).constData());
    host_.Refresh();
  }
  host_.ScrollRowToTop(top);
}
