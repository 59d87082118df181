// "Ta bort" (also Del on the file list and the tool button): the selected
// file is deleted for good after a question.
#include <unistd.h>

#include <QListWidget>

#include "core/Paths.h"
#include "dialogs/FolderTree.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/Dialogs.h"
#include "platform/NativeNames.h"

void TMorvForm::Tabort2Click() {
  const std::optional<QString> E = SelectedEntry();
  if (!E) return;  // Del on a list without a selection asks nothing
  const int top = FirstVisibleRow();
  if (Dialogs::Instance().Question(
          QString::fromUtf8(DialogText::Confirm),
          QStringLiteral("Är du säker på att du vill ta bort filen: ") + ShownName(*E) + u'?')) {
    // No recycle bin; a failed deletion shows in the refreshed list.
    ::unlink(EncodeName(WithTrailingSeparator(FolderShown()) + *E).constData());
    DirectoryListBox1Change();
    FLB->repaint();
  }
  ScrollRowToTop(top);
}
