#include "WholeFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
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

QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return QByteArrayLiteral(".");
  return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// A new file in folder that nobody else has opened; mode as a new file of the
// user's would get it (the umask applies).
UniqueFd CreateTemporary(const QByteArray& folder, QByteArray& name) {
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    name = folder + "/.quindle-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".tmp";
    UniqueFd fd(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.valid() || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return UniqueFd();
}

}  // namespace

WholeFileRead ReadWholeFile(const QString& path, std::int64_t maxBytes) {
  WholeFileRead r;
  const UniqueFd fd(::open(EncodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.valid()) {
    r.error = errno;
    return r;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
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
  std::size_t got = ReadAt(fd.get(), std::span(reinterpret_cast<std::uint8_t*>(r.bytes.data()), r.bytes.size()), 0);
  r.bytes.truncate(static_cast<qsizetype>(got));
  return r;
}

int WriteWholeFile(const QString& path, const QByteArray& bytes) {
  const QByteArray target = Resolved(EncodeName(path));
  struct stat existing {};
  const bool exists = ::stat(target.constData(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return EISDIR;

  QByteArray temporary;
  const UniqueFd out = CreateTemporary(FolderOf(target), temporary);
  if (!out.valid()) return errno;
  auto fail = [&](int error) {
    ::unlink(temporary.constData());
    return error;
  };
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  if (!WriteAllAt(out.get(), std::span(data, static_cast<std::size_t>(bytes.size())), 0)) return fail(errno);
  if (exists && ::fchmod(out.get(), existing.st_mode & 07777) != 0) return fail(errno);
  if (::fsync(out.get()) != 0) return fail(errno);
  if (::rename(temporary.constData(), target.constData()) != 0) return fail(errno);
  return 0;
}

QString SystemErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
