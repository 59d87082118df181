#include "JournalUndo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>

#include "JournalHead.h"
#include "Paths.h"
#include "formats/FileIo.h"
#include "formats/UniqueFd.h"
#include "platform/FileMover.h"
#include "platform/NativeNames.h"
#include "platform/RenameNoReplace.h"
#include "platform/RenameSteps.h"
#include "platform/SystemError.h"

namespace {

// What a file must be, as far as the journal knows it.
struct Expected {
  std::uint64_t Device = 0, Inode = 0;  // 0: not known
  std::int64_t Size = 0;
  std::optional<QByteArray> Tail;  // nullopt: not known (before an appended block)
};

// The identities the program's own copies gave files, followed from the one
// the journal recorded; a chain of moves and undos is followed to its end.
class Identities {
 public:
  explicit Identities(const std::vector<IdentityChange>& changes) : changes_(changes) {}
  bool Same(const FileState& s, std::uint64_t device, std::uint64_t inode) const {
    for (std::size_t step = 0; step <= changes_.size(); ++step) {
      if (s.Device == device && s.Inode == inode) return true;
      const auto next = std::find_if(changes_.begin(), changes_.end(), [&](const IdentityChange& c) {
        return c.DeviceFrom == device && c.InodeFrom == inode;
      });
      if (next == changes_.end()) return false;
      device = next->DeviceTo;
      inode = next->InodeTo;
    }
    return false;
  }

 private:
  const std::vector<IdentityChange>& changes_;
};

bool Is(const std::optional<FileState>& s, const Expected& e, const Identities& ids) {
  if (!s || s->Size != e.Size) return false;
  if (e.Inode != 0 && !ids.Same(*s, e.Device, e.Inode)) return false;
  return !e.Tail || s->Tail == *e.Tail;
}

Expected Before(const JournalChange& c) {
  if (c.kind == JournalChange::Rename) return {c.Device, c.Inode, c.SizeBefore, c.TailAfter};
  return {c.Device, c.Inode, c.SizeBefore, c.TailBefore};
}

Expected After(const JournalChange& c) {
  Expected e{c.Device, c.Inode, c.SizeAfter, c.TailAfter};
  if (c.outcome == JournalChange::Outcome::Done && c.InodeAfter != 0) {
    e.Device = c.DeviceAfter;
    e.Inode = c.InodeAfter;
  } else if (c.kind == JournalChange::Rename && FolderOf(c.PathBefore) != FolderOf(c.PathAfter)) {
    e.Inode = 0;  // a move to another file system that was stopped before it said so gives a new file
  }
  return e;
}

// The last 128 bytes put back, or the appended block cut off, after checking
// under the file's lock that it still is as the command left it.
std::optional<QString> RestoreTag(const JournalChange& c) {
  FileEndTakeBack takeBack;
  takeBack.Appended = !c.TailBefore;
  takeBack.SizeBefore = c.SizeBefore;
  if (c.TailBefore)
    takeBack.OldEnd =
        std::span(reinterpret_cast<const std::uint8_t*>(c.TailBefore->constData()), std::size_t(c.TailBefore->size()));
  takeBack.ExpectedSize = c.SizeAfter;
  return TakeBackText(TakeBackFileEnd(NativePath(c.PathAfter), takeBack));
}

enum class NameBack { Done, Taken, Failed };

NameBack RestoreName(const JournalChange& c, QString& why) {
  const QString from = c.PathAfter, to = c.PathBefore;
  if (FolderOf(from) == FolderOf(to)) {
    const RenameResult r = RenameNoReplace(FolderOf(from), FileNamePart(from), FileNamePart(to));
    if (r) return NameBack::Done;
    why = SystemErrorText(r.systemError);
    return r.error == RenameError::Exists ? NameBack::Taken : NameBack::Failed;
  }
  if (NameTaken(to)) return NameBack::Taken;
  const int error = RenameAtNoReplace(AT_FDCWD, EncodeName(from).constData(), AT_FDCWD, EncodeName(to).constData());
  if (error == 0) return NameBack::Done;
  if (error == EEXIST) return NameBack::Taken;
  if (error != EXDEV) {
    why = SystemErrorText(error);
    return NameBack::Failed;
  }
  // The copy back goes under a name the journal knows, in the folder it
  // returns to: the start finds it there if the program is stopped meanwhile.
  MoveNames names;
  if (!c.Temporary.isEmpty()) names.Temporary = WithTrailingSeparator(FolderOf(to)) + FileNamePart(c.Temporary);
  return FileMover::Move(from, to, names) ? NameBack::Done : NameBack::Failed;
}

QString ShownPath(const JournalChange& c) {
  const QString path = c.PathAfter;
  return ShownName(FolderOf(c.PathBefore) == FolderOf(path) ? FileNamePart(path) : path);
}

// The file a move replaced, back under its name. False, with a line, when
// it stays aside.
bool PutBackReplaced(const JournalChange& c, QStringList& lines) {
  if (c.Aside.isEmpty() || KindOfName(c.Aside) != PathKind::RegularFile) return true;
  const int error =
      RenameAtNoReplace(AT_FDCWD, EncodeName(c.Aside).constData(), AT_FDCWD, EncodeName(c.PathAfter).constData());
  if (error == 0) return true;
  lines << ShownPath(c) + QStringLiteral(" - den ersatta filen ligger kvar som ") + ShownName(c.Aside) +
               (error == EEXIST ? QStringLiteral(", eftersom namnet har tagits av en annan fil")
                                : QStringLiteral(" (") + SystemErrorText(error) + u')');
  return false;
}

// One "V" change taken back, or left in the rest; a file changed since is
// done with, named in the lines.
void UndoHead(const JournalChange& c, const Identities& ids, UndoResult& result, const std::function<void()>& settle) {
  const auto isLeft = [&](std::uint64_t device, std::uint64_t inode) {
    if (c.InodeAfter == 0) return true;  // stopped before it said which file it left
    FileState s;
    s.Device = device;
    s.Inode = inode;
    return ids.Same(s, c.DeviceAfter, c.InodeAfter);
  };
  QString why;
  const HeadUndo done = UndoHeadChange(c, isLeft, why);
  if (done == HeadUndo::NotMade) return settle();
  ++result.Total;
  switch (done) {
    case HeadUndo::NotMade: break;
    case HeadUndo::Restored:
      // A rebuilt file is a new one: the journal follows it, so older
      // commands still know it as theirs.
      if (const std::optional<FileState> back = ReadFileState(c.PathBefore);
          back && c.Inode != 0 && (back->Device != c.Device || back->Inode != c.Inode))
        result.Identities.push_back({std::uint64_t(c.Seq), back->Device, back->Inode});
      ++result.Restored;
      settle();
      break;
    case HeadUndo::Changed:
      result.Lines << ShownPath(c) + (why.isEmpty() ? QStringLiteral(" - har ändrats sedan dess och lämnades orörd")
                                                    : QStringLiteral(" - kunde inte återställas (") + why + u')');
      settle();
      break;
    case HeadUndo::Gone:
      result.Lines << ShownPath(c) + QStringLiteral(" - finns inte längre där kommandot lämnade den");
      break;
    case HeadUndo::Failed:
      result.Lines << ShownPath(c) + QStringLiteral(" - kunde inte återställas (") + why + u')';
      break;
  }
}

}  // namespace

UndoResult UndoCommand(const JournalCommand& command, const std::function<void()>& afterEach) {
  UndoResult result;
  if (command.State == JournalState::Damaged) return result;
  if (command.State == JournalState::Incomplete) result.Lines << IncompleteJournalText();
  const Identities ids(command.Identities);
  // Last change first: a chain of renames (b to c, then a to b) unwinds.
  for (auto it = command.Changes.rbegin(); it != command.Changes.rend(); ++it) {
    const JournalChange& c = *it;
    if (c.outcome == JournalChange::Outcome::Failed || c.Settled) continue;
    auto settle = [&] { result.Settled.push_back(c.Seq); };
    if (c.kind == JournalChange::Head) {
      UndoHead(c, ids, result, settle);
      if (afterEach) afterEach();
      continue;
    }
    const std::optional<FileState> now = ReadFileState(c.PathAfter);
    if (!Is(now, After(c), ids)) {
      const bool asBefore = Is(ReadFileState(c.PathBefore), Before(c), ids);
      if (asBefore && c.outcome == JournalChange::Outcome::Planned) {
        // The command stopped before this file.
        if (PutBackReplaced(c, result.Lines)) settle();
      } else {
        ++result.Total;
        if (asBefore) {
          // An undo stopped in the middle got this far.
          if (PutBackReplaced(c, result.Lines)) {
            ++result.Restored;
            settle();
          }
        } else if (!now) {
          // Perhaps only for now (its folder renamed away, a disk not there).
          result.Lines << ShownPath(c) + QStringLiteral(" - finns inte längre där kommandot lämnade den");
        } else {
          result.Lines << ShownPath(c) + QStringLiteral(" - har ändrats sedan dess och lämnades orörd");
          settle();
        }
      }
      if (afterEach) afterEach();
      continue;
    }
    ++result.Total;
    if (c.kind == JournalChange::Tag) {
      if (const std::optional<QString> why = RestoreTag(c)) {
        result.Lines << ShownPath(c) + QStringLiteral(" - kunde inte återställas (") + *why + u')';
      } else {
        ++result.Restored;
        settle();
      }
      if (afterEach) afterEach();
      continue;
    }
    QString why;
    switch (RestoreName(c, why)) {
      case NameBack::Done: {
        result.Moved.push_back({c.PathAfter, c.PathBefore});
        // A copy back to another file system is a new file: the journal
        // follows it, so older commands still know it as theirs.
        if (const std::optional<FileState> back = ReadFileState(c.PathBefore);
            back && c.Inode != 0 && (back->Device != c.Device || back->Inode != c.Inode))
          result.Identities.push_back({std::uint64_t(c.Seq), back->Device, back->Inode});
        if (PutBackReplaced(c, result.Lines)) {
          ++result.Restored;
          settle();
        }
        break;
      }
      case NameBack::Taken:
        result.Lines << ShownPath(c) + QStringLiteral(" - namnet \"") + ShownName(FileNamePart(c.PathBefore)) +
                            QStringLiteral("\" har tagits av en annan fil");
        break;
      case NameBack::Failed:
        result.Lines << ShownPath(c) + QStringLiteral(" - kunde inte återställas (") + why + u')';
        break;
    }
    if (afterEach) afterEach();
  }
  return result;
}

QString UndoCaption(const QString& label, int files, bool rest) {
  return QStringLiteral("Ångra: %1 (%2%3 %4)")
      .arg(label, rest ? QStringLiteral("rest: ") : QString())
      .arg(files)
      .arg(files == 1 ? QStringLiteral("fil") : QStringLiteral("filer"));
}

QString UndoStatusText(const UndoResult& result) {
  return QStringLiteral("Återställda filer: %1 av %2").arg(result.Restored).arg(result.Total);
}

QString IncompleteJournalText() {
  return QStringLiteral(
      "Ångraloggen var ofullständig: filerna den nämner har återställts så långt det gick, men "
      "kommandot kan ha ändrat fler filer som den inte längre nämner. De går inte att ångra.");
}

// ---- after a stop ----------------------------------------------------------------

namespace {

// True when both files hold the same bytes.
bool SameBytes(const QString& a, const QString& b) {
  const UniqueFd fa(::open(EncodeName(a).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  const UniqueFd fb(::open(EncodeName(b).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  struct stat sa {
  }, sb{};
  if (!fa.Valid() || !fb.Valid() || ::fstat(fa.Get(), &sa) != 0 || ::fstat(fb.Get(), &sb) != 0) return false;
  if (!S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size) return false;
  std::vector<std::uint8_t> x(1 << 20), y(1 << 20);
  for (off_t at = 0; at < sa.st_size;) {
    const std::size_t n = ReadAt(fa.Get(), x, at);
    if (n == 0 || ReadAt(fb.Get(), std::span(y).first(n), at) != n || std::memcmp(x.data(), y.data(), n) != 0)
      return false;
    at += off_t(n);
  }
  return true;
}

void RemoveLeftOver(const QString& path, const JournalChange& c, JournalRecovery& out) {
  if (path.isEmpty() || path == c.PathBefore || path == c.PathAfter || KindOfName(path) != PathKind::RegularFile)
    return;
  if (::unlink(EncodeName(path).constData()) == 0)
    out.Removed << path;
  else
    out.NotRemoved << ShownName(path) + QStringLiteral(" (") + SystemErrorText(errno) + u')';
}

}  // namespace

JournalRecovery RecoverJournal(Journal& journal) {
  JournalRecovery out;
  const std::vector<IdentityChange> none;
  const Identities ids(none);
  for (const QString& name : journal.CommandFiles()) {
    const std::optional<JournalCommand> command = journal.Read(name, out.SetAside);
    if (!command || command->State == JournalState::Damaged) continue;
    // Copies to another file system, of a move or of its undo, that did not
    // reach their place.
    for (const JournalChange& c : command->Changes) {
      if (c.Temporary.isEmpty()) continue;
      RemoveLeftOver(c.Temporary, c, out);
      RemoveLeftOver(WithTrailingSeparator(FolderOf(c.PathBefore)) + FileNamePart(c.Temporary), c, out);
    }
    if (command->State != JournalState::Stopped) continue;
    // Which planned changes were made: the record ends with what the files
    // say, so the menu counts the files actually changed.
    std::string lines;
    int changed = 0;
    for (const JournalChange& c : command->Changes) {
      if (c.outcome == JournalChange::Outcome::Failed) continue;
      if (c.outcome == JournalChange::Outcome::Done) {
        ++changed;
        continue;
      }
      const std::optional<FileState> after = ReadFileState(c.PathAfter);
      const bool made = Is(after, After(c), ids);
      const bool asBefore = Is(ReadFileState(c.PathBefore), Before(c), ids);
      if (made && asBefore && c.PathBefore != c.PathAfter && SameBytes(c.PathBefore, c.PathAfter)) {
        // A copy to another file system in place, its source not yet
        // removed: the copy goes, the move was not made.
        if (::unlink(EncodeName(c.PathAfter).constData()) == 0) {
          QStringList lost;
          PutBackReplaced(c, lost);
          out.NotRemoved << lost;
          JournalLine(lines, 'F').Number(c.Seq).Seal();
          continue;
        }
      }
      if (made && !asBefore) {
        ++changed;
        JournalLine(lines, 'D').Number(c.Seq).Unsigned(after->Device).Unsigned(after->Inode).Seal();
      } else if (asBefore && !made) {
        QStringList lost;
        PutBackReplaced(c, lost);
        out.NotRemoved << lost;
        JournalLine(lines, 'F').Number(c.Seq).Seal();
      } else {
        ++changed;  // neither: changed since, or by someone else; an undo will say which
      }
    }
    JournalLine(lines, 'E').Number(changed).Seal();
    if (!journal.Append(*command, lines)) continue;
    if (changed == 0) journal.MarkUndone(*command);
  }
  return out;
}
