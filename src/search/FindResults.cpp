// What the search window does with its results: open one, play them all,
// clear them.
#include <QListWidget>
#include <QStatusBar>

#include "Find.h"
#include "core/Playlist.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

QString TSearchForm::FoundPath(int row) const {
  const QListWidgetItem* item = MP3FoundList->item(row);
  if (!item) return {};
  const QVariant path = item->data(kPathRole);
  return path.isValid() ? path.toString() : item->text();
}

QStringList TSearchForm::FoundPaths() const {
  QStringList paths;
  paths.reserve(MP3FoundList->count());
  for (int i = 0; i < MP3FoundList->count(); ++i) paths << FoundPath(i);
  return paths;
}

void TSearchForm::MP3FoundListDblClick() {
  FlushFound();
  const int row = MP3FoundList->currentRow();
  if (row < 0) return;
  if (!Shell::Instance().Open(FoundPath(row)))
    Dialogs::Instance().Message(QStringLiteral("Det verkar inte finns något program som är associerat med MP3-filer!"));
}

void TSearchForm::Button2Click() {
  FlushFound();
  if (MP3FoundList->count() == 0) return;
  // Written afresh as a plain list of the paths, then played; a failure is told there.
  PlayTempList(FoundPaths(), programFolder_);
}

void TSearchForm::Button4Click() {
  pendingFound_.clear();
  MP3FoundList->clear();
  SetStatus(QStringLiteral("Listan rensad"));
}
