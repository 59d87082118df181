#include "FileRebuild.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "FileIo.h"
#include "UniqueFd.h"

namespace {

// The folder and the name of the file itself: a symbolic link is followed,
// so that the link is not replaced by a plain file.
bool Locate(const std::string& path, std::string& folder, std::string& name) {
  std::string target = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode)) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return false;
    target = resolved;
    std::free(resolved);
  }
  const std::size_t slash = target.rfind('/');
  folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  name = target.substr(slash == std::string::npos ? 0 : slash + 1);
  return !name.empty();
}

std::string TempName() {
  static std::atomic<unsigned> counter{0};
  return ".quindle-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

// len bytes from `from` at pos to `to` at at: in the kernel where it can,
// else through a buffer. False with errno set when not all of them arrived.
bool CopyRange(int from, std::int64_t pos, std::int64_t len, int to, std::int64_t at) {
  loff_t in = pos, out = at;
  while (len > 0) {
    const ssize_t n =
        ::copy_file_range(from, &in, to, &out, static_cast<std::size_t>(std::min<std::int64_t>(len, 1 << 30)), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) break;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // the old file is shorter than it was
      return false;
    }
    len -= n;
  }
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::int64_t>(len, 1 << 18)));
  while (len > 0) {
    const auto chunk = std::span(buffer).first(static_cast<std::size_t>(std::min<std::int64_t>(len, 1 << 18)));
    if (!ReadAllAt(from, chunk, in)) {
      if (errno == 0) errno = EIO;
      return false;
    }
    if (!WriteAllAt(to, chunk, out)) return false;
    in += static_cast<loff_t>(chunk.size());
    out += static_cast<loff_t>(chunk.size());
    len -= static_cast<std::int64_t>(chunk.size());
  }
  return true;
}

// Owner and group first (a change of owner clears set-id bits), then the mode.
// Giving a file away needs privileges the process may lack; the group alone
// may still be given, and the mode always.
bool CopyPermissions(int fd, const struct stat& from) {
  if (::fchown(fd, from.st_uid, from.st_gid) != 0) static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), from.st_gid));
  return ::fchmod(fd, from.st_mode & 07777) == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Gives the unnamed file a name in the folder, or makes a named one.
bool NameTemp(int dirFd, UniqueFd& tmp, bool anonymous, std::string& tmpName) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmpName = TempName();
    if (anonymous) {
      const std::string self = "/proc/self/fd/" + std::to_string(tmp.Get());
      if (::linkat(AT_FDCWD, self.c_str(), dirFd, tmpName.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    } else {
      tmp = UniqueFd(::openat(dirFd, tmpName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
      if (tmp.Valid()) return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

RebuildOutcome Fail(RebuildOutcome::Result result = RebuildOutcome::Result::Failed) {
  RebuildOutcome outcome;
  outcome.result = result;
  outcome.Errno = result == RebuildOutcome::Result::Failed ? errno : 0;
  return outcome;
}

}  // namespace

RebuildOutcome RebuildFile(const std::string& path, int fd, const struct stat& before,
                           std::span<const std::uint8_t> head, std::int64_t keepFrom, const RebuildTail& tail) {
  const std::int64_t keepTo = before.st_size - tail.replaceLast;
  if (keepFrom < 0 || tail.replaceLast < 0 || keepFrom > keepTo) {
    errno = EINVAL;
    return Fail();
  }
  std::string folder, name;
  if (!Locate(path, folder, name)) return Fail();
  const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.Valid()) return Fail();

  // Unnamed while it is being filled, so that a crash leaves nothing behind.
  UniqueFd tmp(::openat(dir.Get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  const bool anonymous = tmp.Valid();
  std::string tmpName;
  if (!anonymous && !NameTemp(dir.Get(), tmp, false, tmpName)) return Fail();
  bool named = !anonymous;
  const auto discard = [&](RebuildOutcome::Result result = RebuildOutcome::Result::Failed) {
    const int err = errno;
    if (named) ::unlinkat(dir.Get(), tmpName.c_str(), 0);
    errno = err;
    return Fail(result);
  };

  const auto headLength = static_cast<std::int64_t>(head.size());
  if (!WriteAllAt(tmp.Get(), head, 0) || !CopyRange(fd, keepFrom, keepTo - keepFrom, tmp.Get(), headLength) ||
      !WriteAllAt(tmp.Get(), tail.bytes, headLength + keepTo - keepFrom) || !CopyPermissions(tmp.Get(), before) ||
      ::fsync(tmp.Get()) != 0)
    return discard();
  if (anonymous) {
    if (!NameTemp(dir.Get(), tmp, true, tmpName)) return discard();
    named = true;
  }

  // The name must still refer to the file that was read, unchanged; the
  // caller's lock keeps out the program's own writers, this the others.
  struct stat now {
  }, atName{};
  if (::fstat(fd, &now) != 0 || !SameFile(now, before)) return discard(RebuildOutcome::Result::Changed);
  if (::fstatat(dir.Get(), name.c_str(), &atName, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(atName, before))
    return discard(RebuildOutcome::Result::Changed);
  // The folder is not synced after the rename: a power cut right after it
  // may bring back the old file, whole, which the caller's journal allows
  // for; syncing it would double the cost of every rebuild.
  if (::renameat(dir.Get(), tmpName.c_str(), dir.Get(), name.c_str()) != 0) return discard();

  RebuildOutcome outcome;
  outcome.result = RebuildOutcome::Result::Done;
  struct stat made {};
  if (::fstat(tmp.Get(), &made) == 0) {
    outcome.Device = made.st_dev;
    outcome.Inode = made.st_ino;
  }
  return outcome;
}
