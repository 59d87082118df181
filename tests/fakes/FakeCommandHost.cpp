/*
 * Implements the fake host. The entries are the file-name parts of the folder's audio files,
 * sorted. The selection is an index into them. Progress steps are counted into the public
 * progressSteps. Journalled runs go through RunJournalled on the host's own Journal.
 */
#include "FakeCommandHost.h"

#include <algorithm>

#include "core/FolderScan.h"
#include "core/Journal.h"
#include "core/JournalledRun.h"
#include "core/Paths.h"

namespace {

// Holds a reference to the host's progressSteps counter, so the progress object must not outlive
// the host.
class CountingProgress final : public CommandProgress {
 public:
  explicit CountingProgress(int& steps) : steps_(steps) {}
  void Step() override { ++steps_; }
  void RestoreCursor() override {}

 private:
  int& steps_;
};

}  // namespace

FakeCommandHost::FakeCommandHost(const QString& folder, const QString& journalFolder)
    : folder_(folder), programFolder_(journalFolder), journal_(std::make_unique<Journal>(journalFolder)) {
  // Fills the entries, then zeroes the counter so that tests count only the refreshes made by
  // commands.
  Refresh();
  refreshes = 0;
}

FakeCommandHost::~FakeCommandHost() = default;

bool FakeCommandHost::Select(const QString& entry) {
  const qsizetype at = entries_.indexOf(entry);
  // A name that is not found sets the selection to -1, clearing any earlier one.
  selected_ = int(at);
  return at >= 0;
}

std::optional<QString> FakeCommandHost::SelectedEntry() const {
  if (selected_ < 0 || selected_ >= entries_.size()) return std::nullopt;
  return entries_[selected_];
}

void FakeCommandHost::Refresh() {
  ++refreshes;
  entries_.clear();
  for (const QString& path : ListAudioFiles(folder_)) entries_ << FileNamePart(path);
  // QString's operator< compares UTF-16 code units, not the Swedish collation.
  std::sort(entries_.begin(), entries_.end());
  // A selected row past the end of the new list is dropped.
  if (selected_ >= entries_.size()) selected_ = -1;
}

void FakeCommandHost::ShowReport(const QStringList& lines, const std::function<QString(qsizetype)>&) {
  // Reports with no lines are not recorded.
  if (!lines.isEmpty()) reports << lines;
}

bool FakeCommandHost::Journalled(const QString& label, const std::function<void(ChangeLog*, QString&)>& run) {
  return RunJournalled(*journal_, label, run);
}

std::unique_ptr<CommandProgress> FakeCommandHost::Progress(int) {
  return std::make_unique<CountingProgress>(progressSteps);
}
