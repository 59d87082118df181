// The playback commands of the main window: the current action on the file
// selected in the file list (play, enqueue, add to the MP3 list), the
// one-off actions of the list's pop-up menu, choosing the current action,
// and playing every file of the list or every one by the selected file's
// artist.
#include <QListWidget>

#include "PlayerAccess.h"
#include "PlayerCommands.h"
#include "SameArtist.h"
#include "core/FindFile.h"
#include "core/MorvSettings.h"
#include "core/Paths.h"
#include "core/Playlist.h"
#include "dialogs/CommandHost.h"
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

void PlayerCommands::FLBDblClick() {
  const std::optional<QString> entry = host_.SelectedEntry();
  if (!entry) return;
  const int mode = host_.Settings().ActionMode;
  if (mode == 0 || mode == 1)
    Spelupp1Click();
  else if (mode == 2)
    host_.AddToMP3List(host_.FolderShown() + u'/' + *entry);
}

void PlayerCommands::Spelupp1Click() {
  if (host_.Settings().ActionMode == 2) {
    FLBDblClick();
    return;
  }
  const PlayerAction action = host_.Settings().ActionMode == 1 ? PlayerAction::Enqueue : PlayerAction::Play;
  if (WinampExe.isEmpty()) return;
  const std::optional<QString> entry = host_.SelectedEntry();
  if (!entry) return;
  // The whole path (a name beginning with "-" is no option then), with the
  // folder shown as the player's working folder.
  if (!PlayFile(CommandLine, action, host_.FolderShown(), WithTrailingSeparator(host_.FolderShown()) + *entry))
    Dialogs::Instance().Message(QStringLiteral("Det gick inte att öppna filen!"));
}

void PlayerCommands::Lggpk2Click() {
  const KeepActionMode keep(host_.Settings().ActionMode);
  host_.Settings().ActionMode = 1;
  FLBDblClick();
}

void PlayerCommands::Lggtillilistan1Click() {
  const KeepActionMode keep(host_.Settings().ActionMode);
  host_.Settings().ActionMode = 2;
  FLBDblClick();
}

void PlayerCommands::Spelaupp1Click() { host_.SetActionMode(0); }

void PlayerCommands::Lggpk1Click() { host_.SetActionMode(1); }

void PlayerCommands::LggtilliMP3Listan1Click() { host_.SetActionMode(2); }

void PlayerCommands::Allailistan1Click() {
  const QStringList entries = host_.AllEntries();
  if (entries.isEmpty()) return;
  const QString Folder = WithTrailingSeparator(host_.FolderShown());
  QStringList lines;
  lines.reserve(entries.size());
  for (const QString& entry : entries) lines << Folder + entry;
  SortPaths(lines);
  PlayTempList(lines, host_.ProgramFolder());
}

void PlayerCommands::PlaySameArtist() {
  const std::optional<QString> selected = host_.SelectedEntry();
  if (!selected) return;
  QStringList lines = SameArtistPaths(host_.FolderShown(), host_.AllEntries(), *selected);
  if (lines.isEmpty()) return;
  SortPaths(lines);
  PlayTempList(lines, host_.ProgramFolder());
}
