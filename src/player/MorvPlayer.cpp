// The playback commands of the main window: the current action on the file
// selected in the file list (play, enqueue, add to the MP3 list), the
// one-off actions of the list's pop-up menu, choosing the current action,
// and playing every file of the list or every one by the selected file's
// artist.
#include <QListWidget>

#include "PlayerAccess.h"
#include "SameArtist.h"
#include "core/FindFile.h"
#include "core/Paths.h"
#include "core/Playlist.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/Dialogs.h"

namespace {

// Puts the current action back when a one-off action is done, however it ends.
class KeepActionMode {
 public:
  explicit KeepActionMode(int& mode) : mode_(mode), saved_(mode) {}
  ~KeepActionMode() { mode_ = saved_; }
  KeepActionMode(const KeepActionMode&) = delete;
  KeepActionMode& operator=(const KeepActionMode&) = delete;

 private:
  int& mode_;
  int saved_;
};

}  // namespace

void TMorvForm::FLBDblClick() {
  if (FLB->count() == 0) return;
  const std::optional<QString> entry = SelectedEntry();
  if (!entry) return;
  DragFile = FolderShown() + u'/' + *entry;
  if (Settings.ActionMode == 0 || Settings.ActionMode == 1)
    Spelupp1Click();
  else if (Settings.ActionMode == 2)
    MP3ListBoxEndDrag(MP3ListView(), {});
  DragFile.clear();
}

void TMorvForm::Spelupp1Click() {
  if (Settings.ActionMode == 2) {
    FLBDblClick();
    return;
  }
  const PlayerAction action = Settings.ActionMode == 1 ? PlayerAction::Enqueue : PlayerAction::Play;
  if (WinampExe.isEmpty()) return;
  const std::optional<QString> entry = SelectedEntry();
  if (!entry) return;
  // The whole path (a name beginning with "-" is no option then), with the
  // folder shown as the player's working folder.
  if (!PlayFile(PlayerCommandLine, action, FolderShown(), WithTrailingSeparator(FolderShown()) + *entry))
    Dialogs::Instance().Message(QStringLiteral("Det gick inte att öppna filen!"));
}

void TMorvForm::Lggpk2Click() {
  const KeepActionMode keep(Settings.ActionMode);
  Settings.ActionMode = 1;
  FLBDblClick();
}

void TMorvForm::Lggtillilistan1Click() {
  const KeepActionMode keep(Settings.ActionMode);
  Settings.ActionMode = 2;
  FLBDblClick();
}

void TMorvForm::Spelaupp1Click() { SetActionMode(0); }

void TMorvForm::Lggpk1Click() { SetActionMode(1); }

void TMorvForm::LggtilliMP3Listan1Click() { SetActionMode(2); }

void TMorvForm::Allailistan1Click() {
  if (FLB->count() == 0) return;
  const QString Folder = WithTrailingSeparator(FolderShown());
  QStringList lines;
  lines.reserve(FLB->count());
  for (const QString& entry : AllEntries()) lines << Folder + entry;
  SortPaths(lines);
  PlayTempList(lines, ProgramFolder());
}

void TMorvForm::PlaySameArtist() {
  const std::optional<QString> selected = SelectedEntry();
  if (!selected) return;
  QStringList lines = SameArtistPaths(FolderShown(), AllEntries(), *selected);
  if (lines.isEmpty()) return;
  SortPaths(lines);
  PlayTempList(lines, ProgramFolder());
}
