#pragma once
// How a command changes files under the journal: its entries are planned in
// groups (planning may ask the user and may refuse an entry), the planned
// changes of a group are written to the journal and flushed to the disk once,
// and only then are they made, each with its outcome recorded. A group that
// cannot be journalled is not made, nor anything after it.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Journal.h"
#include "platform/RenameNoReplace.h"

// A change a command has decided on: what the journal keeps, and how it is made.
struct PlannedChange {
  JournalChange Change;
  std::function<bool()> Make;  // true when the file now is as planned
  bool NewFile = false;        // the change gives another file (a move across file systems)
};

// Runs one command under the journal, named label (the undo item names it):
// the record is begun, run(log, error) makes the changes, the record is
// ended. When the journal cannot be written the user is told why and false
// is returned: the command then changed nothing (or nothing more).
// The files it moved or renamed go to *moved when given.
bool RunJournalled(Journal& journal, const QString& label, const std::function<void(ChangeLog*, QString&)>& run,
                   std::vector<FileMove>* moved = nullptr);

// How a command's entries are run when a plan comes into it: planned only
// (nothing made, nothing journalled: the plan is what the command would
// do), or made for the entries a person ticked, each only when the file is
// still as the plan read it.
struct PlanOptions {
  // Plan only: every planned change goes to Planned with its entry, and none
  // is made. The command's own outcome (its report) tells the rest.
  bool PlanOnly = false;
  std::vector<std::pair<int, PlannedChange>>* Planned = nullptr;
  // The entries to run; the others are left as they are, unreported.
  std::function<bool(int)> Ticked;
  // What the plan shown for an entry would change; a change planned now that
  // differs (the file was changed or replaced since) is not made, and
  // ChangedSince hears of it.
  std::function<const JournalChange*(int)> Shown;
  std::function<void(int)> ChangedSince;
};

// True when two planned changes do the same to the same file as it was:
// same kind, names, file, size and last bytes (and ID3v2 tag).
bool SamePlannedChange(const JournalChange& a, const JournalChange& b);

// log may be null: the changes are then made without a record (what the
// journal costs is measured against that).
class JournalledRun {
 public:
  explicit JournalledRun(ChangeLog* log, const PlanOptions* options = nullptr) : log_(log), options_(options) {}

  // Plans and makes entries 0..count-1 in list order. plan(i) gives the change
  // for entry i or nullopt (nothing to change, or refused: plan notes why);
  // made(i, ok) hears how each planned change went. False, with the reason,
  // when the journal could not be written: the entries from the group that
  // failed on were not changed.
  bool Run(int count, const std::function<std::optional<PlannedChange>(int)>& plan,
           const std::function<void(int, bool)>& made, QString& error);

 private:
  ChangeLog* log_;
  const PlanOptions* options_;
};

// The journal's view of planned changes.
// A new name (or folder) for the file at from; nullopt when it cannot be read.
JournalChange RenameChange(const QString& from, const QString& to, const std::optional<FileState>& state);
// A new last 128 bytes: replaced (append false) or appended.
JournalChange TagChange(const QString& path, const FileState& state, const QByteArray& block, bool append);

// The rename of Name in Folder to NewName, never replacing another file;
// state is the file as last read, or nullopt to read it here. The rename's
// own answer goes to *error when given.
PlannedChange PlannedRename(const QString& Folder, const QString& Name, const QString& NewName,
                            std::optional<FileState> state = {}, RenameError* error = nullptr);
// The move of the file Source to the full path Target (FileMover: it may ask
// before it replaces a file, and tells the user itself when it fails).
PlannedChange PlannedMove(const QString& Source, const QString& Target);
