#include "JournalUndo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// What a file must be, as far as the journal knows it.
struct Expected {
  std::uint64_t Device = 0, Inode = 0;  // 0: not known
  std::int64_t Size = 0;
  std::optional<QByteArray> Tail;  // nullopt: not known (before an appended block)
};

bool Is(const std::optional<FileState>& s, const Expected& e) {
  if (!s || s->Size != e.Size) return false;
  if (e.Inode != 0 && (s->Inode != e.Inode || s->Device != e.Device)) return false;
  return !e.Tail || s->Tail == *e.Tail;
}

QString FolderOf(const QString& path) { return path.left(path.lastIndexOf(u'/')); }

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

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The last 128 bytes put back, or the appended block cut off, after checking
// under the file's lock that it still is as the command left it.
std::optional<QString> RestoreTag(const JournalChange& c) {
  const UniqueFd fd(::open(EncodeName(c.PathAfter).constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.valid()) return Reason(errno);
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return Reason(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != c.SizeAfter)
    return QStringLiteral("filen ändrades medan den återställdes");
  if (!c.TailBefore) {
    if (::ftruncate(fd.get(), c.SizeBefore) != 0) return Reason(errno);
    return std::nullopt;
  }
  const QByteArray& old = *c.TailBefore;
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(old.constData()), std::size_t(old.size()));
  if (!WriteAllAt(fd.get(), bytes, c.SizeAfter - old.size())) return Reason(errno);
  return std::nullopt;
}

enum class NameBack { Done, Taken, Failed };

NameBack RestoreName(const JournalChange& c, QString& why) {
  const QString from = c.PathAfter, to = c.PathBefore;
  if (FolderOf(from) == FolderOf(to)) {
    const RenameResult r = RenameNoReplace(FolderOf(from), FileNamePart(from), FileNamePart(to));
    if (r) return NameBack::Done;
    why = Reason(r.systemError);
    return r.error == RenameError::Exists ? NameBack::Taken : NameBack::Failed;
  }
  struct stat st {};
  if (::lstat(EncodeName(to).constData(), &st) == 0) return NameBack::Taken;
  const int error = RenameAtNoReplace(AT_FDCWD, EncodeName(from).constData(), AT_FDCWD, EncodeName(to).constData());
  if (error == 0) return NameBack::Done;
  if (error == EEXIST) return NameBack::Taken;
  if (error == EXDEV) return FileMover::move(from, to) ? NameBack::Done : NameBack::Failed;
  why = Reason(error);
  return NameBack::Failed;
}

QString ShownPath(const JournalChange& c) {
  const QString path = c.PathAfter;
  return ShownName(FolderOf(c.PathBefore) == FolderOf(path) ? FileNamePart(path) : path);
}

}  // namespace

UndoResult UndoCommand(const JournalCommand& command) {
  UndoResult result;
  // Last change first: a chain of renames (b to c, then a to b) unwinds.
  for (auto it = command.Changes.rbegin(); it != command.Changes.rend(); ++it) {
    const JournalChange& c = *it;
    if (c.outcome == JournalChange::Outcome::Failed) continue;
    if (c.kind == JournalChange::Head) {
      UndoHeadChange(c, result);
      continue;
    }
    const std::optional<FileState> now = ReadFileState(c.PathAfter);
    if (!Is(now, After(c))) {
      const bool asBefore = Is(ReadFileState(c.PathBefore), Before(c));
      // Planned and as before: the command stopped before this file.
      if (asBefore && c.outcome == JournalChange::Outcome::Planned) continue;
      ++result.Total;
      if (asBefore) {
        ++result.Restored;  // an undo stopped in the middle got this far
      } else if (!now) {
        result.Lines << ShownPath(c) + QStringLiteral(" - finns inte längre där kommandot lämnade den");
      } else {
        result.Lines << ShownPath(c) + QStringLiteral(" - har ändrats sedan dess och lämnades orörd");
      }
      continue;
    }
    ++result.Total;
    if (c.kind == JournalChange::Tag) {
      if (const std::optional<QString> why = RestoreTag(c)) {
        result.Lines << ShownPath(c) + QStringLiteral(" - kunde inte återställas (") + *why + u')';
      } else {
        ++result.Restored;
      }
      continue;
    }
    QString why;
    switch (RestoreName(c, why)) {
      case NameBack::Done:
        ++result.Restored;
        result.Moved.push_back({c.PathAfter, c.PathBefore});
        break;
      case NameBack::Taken:
        result.Lines << ShownPath(c) + QStringLiteral(" - namnet \"") + ShownName(FileNamePart(c.PathBefore)) +
                            QStringLiteral("\" har tagits av en annan fil");
        break;
      case NameBack::Failed:
        result.Lines << ShownPath(c) + QStringLiteral(" - kunde inte återställas (") + why + u')';
        break;
    }
  }
  return result;
}

QString UndoCaption(const QString& label, int files) {
  return QStringLiteral("Ångra: %1 (%2 %3)")
      .arg(label)
      .arg(files)
      .arg(files == 1 ? QStringLiteral("fil") : QStringLiteral("filer"));
}

QString UndoStatusText(const UndoResult& result) {
  return QStringLiteral("Återställda filer: %1 av %2").arg(result.Restored).arg(result.Total);
}
