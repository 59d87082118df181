#include "WholeFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <span>

#include "NativeNames.h"
#include "formats/FileIo.h"
#include "formats/UniqueFd.h"

namespace {

constexpr int kTemporaryNameTries = 16;

// The file a path leads to: a symbolic link is followed, so the link stays
// and the file it names gets the new contents. A path that does not exist yet
// is taken as it is.
QByteArray Resolved(const QByteArray& path) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  const std::unique_ptr<char, decltype(&::free)> real(::realpath(path.constData(), nullptr), ::free);
  return real ? QByteArray(real.get()) : path;
}

// A new file in folder that nobody else has opened; mode as a new file of the
// user's would get it (the umask applies).
UniqueFd CreateTemporary(const QByteArray& folder, QByteArray& name) {
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    name = folder + "/.quindle-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".tmp";
    UniqueFd fd(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.Valid() || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return UniqueFd();
}

// Makes data the contents of the open regular file fd (now oldSize bytes) in
// place, so that every name of the file sees them. The bytes beyond the old
// end go first: a full disk, a quota or a file-size limit stops the write
// there, and cutting the file back to its old size leaves it as it was. Only
// then are the old bytes overwritten, which needs no new room, and the rest
// cut off.
int WriteInPlace(int fd, std::int64_t oldSize, std::span<const std::uint8_t> data) {
  const auto size = static_cast<std::int64_t>(data.size());
  if (size > oldSize && !WriteAllAt(fd, data.subspan(static_cast<std::size_t>(oldSize)), oldSize)) {
    const int error = errno;
    // Should even this fail, the old bytes are all still there.
    [[maybe_unused]] const int cut = ::ftruncate(fd, oldSize);
    return error;
  }
  if (!WriteAllAt(fd, data.first(static_cast<std::size_t>(std::min(size, oldSize))), 0)) return errno;
  if (size < oldSize && ::ftruncate(fd, size) != 0) return errno;
  if (::fsync(fd) != 0) return errno;
  return 0;
}

}  // namespace

WholeFileRead ReadWholeFile(const QString& path, std::int64_t maxBytes) {
  WholeFileRead r;
  const UniqueFd fd(::open(EncodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.Valid()) {
    r.error = errno;
    return r;
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) {
    r.error = errno;
    return r;
  }
  if (S_ISDIR(st.st_mode)) {
    r.error = EISDIR;
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.error = EINVAL;
    return r;
  }
  if (st.st_size > maxBytes) {
    r.error = EFBIG;
    return r;
  }
  // A file that grows while it is read still stops at the limit.
  r.bytes.resize(static_cast<qsizetype>(st.st_size));
  std::size_t got = ReadAt(fd.Get(), std::span(reinterpret_cast<std::uint8_t*>(r.bytes.data()), r.bytes.size()), 0);
  r.bytes.truncate(static_cast<qsizetype>(got));
  return r;
}

int WriteWholeFile(const QString& path, const QByteArray& bytes) {
  const QByteArray target = Resolved(EncodeName(path));
  const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                       static_cast<std::size_t>(bytes.size()));
  // Opening the file for writing asks what a plain write would ask: a file
  // the user may not write gives that error, and nothing changes.
  const UniqueFd file(::open(target.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!file.Valid() && errno != ENOENT) return errno;
  struct stat existing {};
  if (file.Valid()) {
    if (::fstat(file.Get(), &existing) != 0) return errno;
    // A FIFO or a device is not made into a file.
    if (!S_ISREG(existing.st_mode)) return EINVAL;
    // A new file in its place would part it from its other names, or take
    // it from its owner.
    if (existing.st_nlink > 1 || existing.st_uid != ::geteuid())
      return WriteInPlace(file.Get(), existing.st_size, data);
  }

  QByteArray temporary;
  const UniqueFd out = CreateTemporary(FolderOf(target), temporary);
  if (!out.Valid()) {
    // A folder that takes no new file may still hold a file the user may write.
    return file.Valid() ? WriteInPlace(file.Get(), existing.st_size, data) : errno;
  }
  auto fail = [&](int error) {
    ::unlink(temporary.constData());
    return error;
  };
  if (file.Valid() && (::fchmod(out.Get(), existing.st_mode & 07777) != 0 ||
                       ::fchown(out.Get(), static_cast<uid_t>(-1), existing.st_gid) != 0)) {
    // The new file could not have the old one's group or permissions.
    fail(0);
    return WriteInPlace(file.Get(), existing.st_size, data);
  }
  if (!WriteAllAt(out.Get(), data, 0)) return fail(errno);
  if (::fsync(out.Get()) != 0) return fail(errno);
  if (::rename(temporary.constData(), target.constData()) != 0) return fail(errno);
  return 0;
}
