#include "FindFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/Paths.h"
#include "core/SwedishOrder.h"
#include "platform/NativeNames.h"

namespace {

using DirPtr = std::unique_ptr<DIR, int (*)(DIR*)>;
using FolderId = std::pair<dev_t, ino_t>;

// "*" followed by a plain ending ("*.mp3") is an ending test; any other
// pattern goes to fnmatch. Letter case does not count in either.
class NamePattern {
 public:
  explicit NamePattern(const QByteArray& pattern) : pattern_(pattern) {
    const QByteArray rest = pattern.mid(1);
    if (pattern.startsWith('*') && !rest.contains('*') && !rest.contains('?') && !rest.contains('['))
      ending_ = rest.toLower().toStdString();
    else
      plain_ = false;
  }
  bool Matches(const char* name) const {
    if (plain_) return HasExtension(std::string_view(name), ending_);
    return ::fnmatch(pattern_.constData(), name, FNM_CASEFOLD) == 0;
  }

 private:
  QByteArray pattern_;
  std::string ending_;
  bool plain_ = true;
};

// File systems that hold none of the user's files, only the kernel's view of
// processes, devices and settings. Their links lead back into the real tree
// under names no player can open (/proc/<pid>/cwd) or out over the whole
// machine (/proc/<pid>/root), so a walk never enters them. Known by the
// file system's type, whatever path it is mounted on.
constexpr std::array<unsigned long, 22> kPseudoFileSystems{
    PROC_SUPER_MAGIC,
    SYSFS_MAGIC,
    DEVPTS_SUPER_MAGIC,
    CGROUP_SUPER_MAGIC,
    CGROUP2_SUPER_MAGIC,
    DEBUGFS_MAGIC,
    TRACEFS_MAGIC,
    SECURITYFS_MAGIC,
    PSTOREFS_MAGIC,
    BPF_FS_MAGIC,
    0x62656570 /* configfs */,
    0x65735543 /* fusectl */,
    0x19800202 /* mqueue */,
    HUGETLBFS_MAGIC,
    SELINUX_MAGIC,
    SMACK_MAGIC,
    EFIVARFS_MAGIC,
    BINFMTFS_MAGIC,
    NSFS_MAGIC,
    0x67596969 /* rpc_pipefs */,
    0x6e667364 /* nfsd */,
    BINDERFS_SUPER_MAGIC,
};

// The type named in the mount table for the file system on device, empty
// when the table cannot be read or does not name it. Needed where the type
// number is shared: devtmpfs (/dev, device nodes only) has the number of
// tmpfs, which holds real files (/dev/shm, often /tmp).
QByteArray MountedType(dev_t device) {
  const int fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  // A mount table of thousands of lines is a few hundred kilobytes.
  constexpr qsizetype kLimit = 16 << 20;
  QByteArray table;
  char buffer[65536];
  while (table.size() < kLimit) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    table.append(buffer, got);
  }
  ::close(fd);
  // "36 35 0:5 / /dev rw,nosuid shared:2 - devtmpfs udev rw,...": the third
  // field is major:minor, the type follows the field " - ".
  const QByteArray id = QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
  for (const QByteArray& line : table.split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() < 3 || fields[2] != id) continue;
    const qsizetype dash = fields.indexOf("-", 3);
    if (dash > 0 && dash + 1 < fields.size()) return fields[dash + 1];
  }
  return {};
}

bool IsPseudoFileSystem(int fd, dev_t device) {
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return false;
  const auto type = static_cast<unsigned long>(fs.f_type);
  if (std::find(kPseudoFileSystems.begin(), kPseudoFileSystems.end(), type) != kPseudoFileSystems.end()) return true;
  if (type == TMPFS_MAGIC || type == RAMFS_MAGIC) return MountedType(device) == "devtmpfs";
  return false;
}

bool IsDotOrDotDot(const char* n) { return n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)); }

// folder + the name as text, made in one piece for a plain ASCII name (most
// names): thousands of entries make this count.
QString Join(const QString& folder, const char* name) {
  const std::string_view bytes(name);
  if (std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; }))
    return folder + DecodeName(bytes);
  QString path;
  path.reserve(folder.size() + qsizetype(bytes.size()));
  path += folder;
  path += QLatin1StringView(bytes.data(), qsizetype(bytes.size()));
  return path;
}

// The kind of a directory entry, as far as the walk cares.
enum class EntryKind { Other, Folder, LinkToFolder };

struct Search {
  NamePattern pattern;
  bool recursive;
  bool filesOnly;
  const FindFileProgress& progress;
  std::set<FolderId> seen;
  std::map<dev_t, bool> pseudo;  // per device: a file system the walk stays out of
  // Links to folders, followed once the real folders are all searched, so
  // that a folder reached both ways is listed under its own path.
  std::deque<QString> links;
  bool stopped = false;
  QStringList found;

  void Walk(const QString& folder) {
    Folder(folder);
    while (!stopped && !links.empty()) {
      const QString link = std::move(links.front());
      links.pop_front();
      Folder(link + u'/');
    }
  }

  // One folder (its path as text, ending in "/"), then its subfolders.
  void Folder(const QString& folder) {
    const QByteArray bytes = EncodeName(folder);
    const int fd = ::open(bytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DirPtr dir(::fdopendir(fd), ::closedir);
    if (!dir) {
      ::close(fd);
      return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || Pseudo(fd, st.st_dev) || !seen.insert({st.st_dev, st.st_ino}).second) return;
    if (progress.searching) progress.searching(folder);

    QStringList subfolders;
    bool matchedHere = false;
    while (const dirent* e = ::readdir(dir.get())) {
      if (IsDotOrDotDot(e->d_name)) continue;
      bool match = pattern.Matches(e->d_name);
      if (match || recursive) {
        // Whether it is a folder is asked only when the answer is used.
        const EntryKind kind = (recursive || filesOnly) ? KindOf(fd, *e) : EntryKind::Other;
        const bool folderEntry = kind != EntryKind::Other;
        if (filesOnly && folderEntry) match = false;
        if (match || (recursive && folderEntry)) {
          const QString path = Join(folder, e->d_name);
          if (match) {
            if (!matchedHere && progress.matchIn) progress.matchIn(folder);
            matchedHere = true;
            found << path;
          }
          if (recursive && kind == EntryKind::Folder) subfolders << path;
          if (recursive && kind == EntryKind::LinkToFolder) links.push_back(path);
        }
      }
      if (progress.entry) progress.entry();
      if (progress.stop && progress.stop()) {
        stopped = true;
        return;
      }
    }
    dir.reset();
    for (const QString& sub : subfolders) {
      if (stopped) return;
      Folder(sub + u'/');
    }
  }

  bool Pseudo(int fd, dev_t device) {
    const auto known = pseudo.find(device);
    if (known != pseudo.end()) return known->second;
    return pseudo[device] = IsPseudoFileSystem(fd, device);
  }

  // Anything the entry does not say is looked up.
  static EntryKind KindOf(int dirFd, const dirent& e) {
    if (e.d_type == DT_DIR) return EntryKind::Folder;
    if (e.d_type != DT_LNK && e.d_type != DT_UNKNOWN) return EntryKind::Other;
    struct stat st {};
    if (e.d_type == DT_UNKNOWN) {
      if (::fstatat(dirFd, e.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::Other;
      if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
      if (!S_ISLNK(st.st_mode)) return EntryKind::Other;
    }
    return ::fstatat(dirFd, e.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode) ? EntryKind::LinkToFolder : EntryKind::Other;
  }
};

}  // namespace

QStringList FindFile(const QString& Mask, bool Recursive, const FindFileProgress& progress, FindKinds kinds) {
  const qsizetype slash = Mask.lastIndexOf(u'/');
  const QString folder = Mask.left(slash + 1);
  const QByteArray pattern = Recursive ? EncodeName(Mask.mid(slash + 1)) : QByteArrayLiteral("*.mp3");
  Search search{NamePattern(pattern), Recursive, kinds == FindKinds::FilesOnly, progress, {}, {}, {}, false, {}};
  search.Walk(folder.isEmpty() ? QStringLiteral("./") : folder);
  return search.found;
}

void SortPaths(QStringList& paths) {
  if (paths.size() < 2) return;
  // The folders all paths begin with do not change their order (a "/" ends
  // them, and nothing in a collation spans a "/"): the keys are made of what
  // follows, which for a folder listing is most of the work saved.
  qsizetype common = paths.front().lastIndexOf(u'/') + 1;
  for (const QString& p : paths) {
    common = std::min(common, p.size());
    qsizetype same = 0;
    while (same < common && p[same] == paths.front()[same]) ++same;
    common = same == 0 ? 0 : paths.front().lastIndexOf(u'/', same - 1) + 1;
    if (common == 0) break;
  }
  QStringList tails;
  tails.reserve(paths.size());
  for (const QString& p : paths) tails << ShownName(p.mid(common));
  QStringList sorted;
  sorted.reserve(paths.size());
  for (qsizetype i : SwedishOrder(tails)) sorted << std::move(paths[i]);
  paths = std::move(sorted);
}
