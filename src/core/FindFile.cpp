#include "FindFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

struct Search {
  NamePattern pattern;
  bool recursive;
  bool filesOnly;
  const FindFileProgress& progress;
  std::set<FolderId> seen;
  QStringList found;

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
    if (::fstat(fd, &st) != 0 || !seen.insert({st.st_dev, st.st_ino}).second) return;
    if (progress.searching) progress.searching(folder);

    QStringList subfolders;
    bool matchedHere = false;
    while (const dirent* e = ::readdir(dir.get())) {
      if (IsDotOrDotDot(e->d_name)) continue;
      bool match = pattern.Matches(e->d_name);
      if (match || recursive) {
        // Whether it is a folder is asked only when the answer is used.
        const bool folderEntry = (recursive || filesOnly) && IsFolder(fd, *e);
        if (filesOnly && folderEntry) match = false;
        if (match || (recursive && folderEntry)) {
          const QString path = Join(folder, e->d_name);
          if (match) {
            if (!matchedHere && progress.matchIn) progress.matchIn(folder);
            matchedHere = true;
            found << path;
          }
          if (recursive && folderEntry) subfolders << path;
        }
      }
      if (progress.entry) progress.entry();
    }
    dir.reset();
    for (const QString& sub : subfolders) Folder(sub + u'/');
  }

  // A folder, or a link to one; anything the entry does not say is looked up.
  static bool IsFolder(int dirFd, const dirent& e) {
    if (e.d_type == DT_DIR) return true;
    if (e.d_type != DT_LNK && e.d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return ::fstatat(dirFd, e.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
  }
};

}  // namespace

QStringList FindFile(const QString& Mask, bool Recursive, const FindFileProgress& progress, FindKinds kinds) {
  const qsizetype slash = Mask.lastIndexOf(u'/');
  const QString folder = Mask.left(slash + 1);
  const QByteArray pattern = Recursive ? EncodeName(Mask.mid(slash + 1)) : QByteArrayLiteral("*.mp3");
  Search search{NamePattern(pattern), Recursive, kinds == FindKinds::FilesOnly, progress, {}, {}};
  search.Folder(folder.isEmpty() ? QStringLiteral("./") : folder);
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
