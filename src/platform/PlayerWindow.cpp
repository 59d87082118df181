#include "PlayerWindow.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <cerrno>
#include <memory>

#include "NativeNames.h"

namespace {

struct FileId {
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const FileId&) const = default;
};

bool IdOf(const QByteArray& path, FileId& id) {
  struct stat st {};
  if (path.isEmpty() || ::stat(path.constData(), &st) != 0) return false;
  id = {st.st_dev, st.st_ino};
  return true;
}

// At most max bytes of a small file (the /proc files read here).
QByteArray Head(const QByteArray& path, int max) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  QByteArray bytes(max, Qt::Uninitialized);
  qsizetype have = 0;
  while (have < max) {
    const ssize_t got = ::read(fd, bytes.data() + have, std::size_t(max - have));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    have += got;
  }
  ::close(fd);
  bytes.truncate(have);
  return bytes;
}

bool IsScript(const QByteArray& path) { return Head(path, 2) == "#!"; }

// The interpreter of a script gets "[options] script [arguments]": the
// script is its first or second argument (an option of the "#!" line before it).
bool RunsScript(const QByteArray& proc, const FileId& script) {
  const QList<QByteArray> argv = Head(proc + "/cmdline", 8192).split('\0');
  for (qsizetype i = 1; i < argv.size() && i <= 2; ++i) {
    const QByteArray& arg = argv[i];
    if (arg.isEmpty()) continue;
    // A relative path is taken from the process's own working folder.
    const QByteArray path = arg.startsWith('/') ? arg : proc + "/cwd/" + arg;
    FileId id;
    if (IdOf(path, id) && id == script) return true;
  }
  return false;
}

}  // namespace

bool PlayerWindow::Exists(const QString& player) {
  const QByteArray playerPath = EncodeName(player);
  FileId playerId;
  if (!IdOf(playerPath, playerId)) return false;
  const bool script = IsScript(playerPath);
  const uid_t me = ::getuid();

  std::unique_ptr<DIR, int (*)(DIR*)> proc(::opendir("/proc"), ::closedir);
  if (!proc) return false;
  while (const dirent* e = ::readdir(proc.get())) {
    if (e->d_name[0] < '1' || e->d_name[0] > '9') continue;  // processes only
    struct stat owner {};
    if (::fstatat(::dirfd(proc.get()), e->d_name, &owner, 0) != 0 || owner.st_uid != me) continue;
    const QByteArray dir = QByteArray("/proc/") + e->d_name;
    FileId exe;
    if (IdOf(dir + "/exe", exe) && exe == playerId) return true;
    if (script && RunsScript(dir, playerId)) return true;
  }
  return false;
}
