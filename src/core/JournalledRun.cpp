/*
 * Runs a list of file changes under the journal. Each entry is planned by a callback, a group's
 * planned changes are written to the log before any of them is made, and each is then made,
 * recorded as done or failed, and reported through made. With options, PlanOnly only collects
 * plans; otherwise only ticked entries whose fresh plan matches what was shown are made. The
 * remaining functions build the journal record and Make closure for a rename, a tag block or a
 * move, and RunJournalled wraps one command in one log.
 */
#include "JournalledRun.h"

#include "Paths.h"
#include "platform/Dialogs.h"
#include "platform/FileMover.h"
#include "platform/NativeNames.h"

#include <QRandomGenerator>
#include <algorithm>
#include <vector>

namespace {

// One flush per group: a list of up to a thousand files is one group, and a
// longer one flushes a handful of times, its groups growing as it goes.
constexpr int kFirstGroup = 1024;
// Groups double up to this size: 20000 entries give groups of 1024, 2048, 4096, 8192 and then the
// last 4640.
constexpr int kLargestGroup = 8192;

}  // namespace

// Compares everything that fixes what a change does, but not its Seq or outcome; head records are
// compared by their two hashes only.
bool SamePlannedChange(const JournalChange& a, const JournalChange& b) {
  const auto sameHead = [](const JournalChange& x, const JournalChange& y) {
    if (!x.HeadRecord || !y.HeadRecord) return !x.HeadRecord && !y.HeadRecord;
    return x.HeadRecord->HashBefore == y.HeadRecord->HashBefore && x.HeadRecord->HashAfter == y.HeadRecord->HashAfter;
  };
  return a.kind == b.kind && a.PathBefore == b.PathBefore && a.PathAfter == b.PathAfter && a.Device == b.Device &&
         a.Inode == b.Inode && a.SizeBefore == b.SizeBefore && a.SizeAfter == b.SizeAfter &&
         a.TailBefore == b.TailBefore && a.TailAfter == b.TailAfter && sameHead(a, b);
}

bool JournalledRun::Run(int count, const std::function<std::optional<PlannedChange>(int)>& plan,
                        const std::function<void(int, bool)>& made, QString& error) {
  if (options_) {
    const PlanOptions& o = *options_;
    // Nothing is journalled or made; Planned may be null, in which case the plans are dropped.
    if (o.PlanOnly) {
      for (int i = 0; i < count; ++i)
        if (!o.Ticked || o.Ticked(i))
          if (std::optional<PlannedChange> p = plan(i); p && o.Planned) o.Planned->emplace_back(i, std::move(*p));
      return true;
    }
    // The ticked entries, each made only as it was shown.
    return JournalledRun(log_).Run(
        count,
        [&](int i) -> std::optional<PlannedChange> {
          if (o.Ticked && !o.Ticked(i)) return std::nullopt;
          std::optional<PlannedChange> p = plan(i);
          const JournalChange* shown = p && o.Shown ? o.Shown(i) : nullptr;
          // An entry whose shown change is missing or no longer matches, for example a file
          // renamed since it was shown, is skipped and reported through ChangedSince.
          if (p && o.Shown && (!shown || !SamePlannedChange(*shown, p->Change))) {
            if (o.ChangedSince) o.ChangedSince(i);
            return std::nullopt;
          }
          return p;
        },
        made, error);
  }
  int groupSize = kFirstGroup;
  std::vector<PlannedChange> planned;
  std::vector<int> entries;
  std::vector<JournalChange> changes;
  for (int first = 0; first < count; first += groupSize, groupSize = std::min(2 * groupSize, kLargestGroup)) {
    const int end = std::min(count, first + groupSize);
    planned.clear();
    entries.clear();
    for (int i = first; i < end; ++i) {
      if (std::optional<PlannedChange> p = plan(i)) {
        planned.push_back(std::move(*p));
        entries.push_back(i);
      }
    }
    if (planned.empty()) continue;
    if (log_) {
      changes.clear();
      for (const PlannedChange& p : planned) changes.push_back(p.Change);
      // The records go to the log before any Make, so a stop in the middle of a group leaves them
      // planned; on failure no change of the group is made.
      if (!log_->Plan(changes, error)) return false;
      // Plan assigns the Seq numbers, and Done and Failed name the record by them.
      for (std::size_t k = 0; k < planned.size(); ++k) planned[k].Change.Seq = changes[k].Seq;
    }
    for (std::size_t k = 0; k < planned.size(); ++k) {
      PlannedChange& p = planned[k];
      const bool ok = p.Make();
      if (log_) {
        if (ok) {
          // A move gives the target a new file, so its state is read back after the move for the
          // journal.
          log_->Done(p.Change, p.NewFile ? ReadFileState(p.Change.PathAfter) : std::nullopt);
        } else {
          log_->Failed(p.Change);
        }
      }
      // Reports by the caller's entry index, not the position in the group.
      made(entries[k], ok);
    }
  }
  return true;
}

JournalChange RenameChange(const QString& from, const QString& to, const std::optional<FileState>& state) {
  JournalChange c;
  c.kind = JournalChange::Rename;
  c.PathBefore = from;
  c.PathAfter = to;
  if (state) {
    c.Device = state->Device;
    c.Inode = state->Inode;
    c.SizeBefore = c.SizeAfter = state->Size;
    c.TailBefore = c.TailAfter = state->Tail;
  } else {
    // Not readable: an undo will find it unlike what was recorded and leave it.
    c.SizeBefore = c.SizeAfter = -1;
  }
  return c;
}

JournalChange TagChange(const QString& path, const FileState& state, const QByteArray& block, bool append) {
  JournalChange c;
  c.kind = JournalChange::Tag;
  c.PathBefore = c.PathAfter = path;
  c.Device = state.Device;
  c.Inode = state.Inode;
  c.SizeBefore = state.Size;
  c.SizeAfter = append ? state.Size + block.size() : state.Size;
  if (!append) c.TailBefore = state.Tail;
  c.TailAfter =
      append ? (state.Tail + block).right(kTailSize) : state.Tail.left(state.Tail.size() - block.size()) + block;
  return c;
}

PlannedChange PlannedRename(const QString& Folder, const QString& Name, const QString& NewName,
                            std::optional<FileState> state, RenameError* error) {
  const QString folder = WithTrailingSeparator(Folder);
  if (!state) state = ReadFileState(folder + Name);
  PlannedChange planned;
  planned.Change = RenameChange(folder + Name, folder + NewName, state);
  // The error pointer is captured, so it must outlive the time Make runs.
  planned.Make = [Folder, Name, NewName, error] {
    const RenameResult r = RenameNoReplace(Folder, Name, NewName);
    if (error) *error = r.error;
    return bool(r);
  };
  return planned;
}

PlannedChange PlannedMove(const QString& Source, const QString& Target) {
  PlannedChange planned;
  planned.Change = RenameChange(Source, Target, ReadFileState(Source));
  // Chosen now, so the journal names them before the move begins: a copy
  // left by a stop in the middle is found again, and a file the move
  // replaces is kept, beside it, until the command leaves the journal.
  const QString folder = Target.left(Target.lastIndexOf(u'/') + 1);
  // 64 random bits written as 16 zero-padded hex digits.
  const QString mark = QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
  MoveNames names{folder + QStringLiteral(".quindle-move-") + mark + QStringLiteral(".tmp"),
                  folder + QLatin1String(kReplacedFileMark) + mark + QStringLiteral(".tmp")};
  planned.Change.Temporary = names.Temporary;
  planned.Change.Aside = names.Aside;
  planned.Make = [Source, Target, names] { return FileMover::Move(Source, Target, names); };
  planned.NewFile = true;
  return planned;
}

bool RunJournalled(Journal& journal, const QString& label, const std::function<void(ChangeLog*, QString&)>& run,
                   std::vector<FileMove>* moved) {
  QString error;
  const std::unique_ptr<ChangeLog> log = journal.Begin(label, error);
  if (log) {
    // run is called only when Begin gave a log; Finish runs even when run set an error.
    run(log.get(), error);
    log->Finish();
    if (moved) *moved = log->Moves();
  }
  // An error from Begin or from run ends in the message below and a false result.
  if (error.isEmpty()) return true;
  // Never unjournalled: a change the journal cannot take is not made.
  Dialogs::Instance().MessageBox(
      QString::fromUtf8(DialogText::Error),
      QStringLiteral("Ångraloggen i %1 kunde inte skrivas (%2), så \"%3\" avbröts innan det ändrade fler filer.")
          .arg(ShownName(journal.Folder()), error, label));
  return false;
}
