#include "RenameNoReplace.h"

#include <QFile>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "NativeNames.h"
#include "RenameSteps.h"
#include "formats/UniqueFd.h"

namespace {

constexpr int kTemporaryNameTries = 16;
constexpr unsigned kRenameNoReplaceFlag = 1U << 0;  // RENAME_NOREPLACE of the kernel interface

RenameResult Failed(int error) { return {error == EEXIST ? RenameError::Exists : RenameError::Other, error}; }

QString TemporaryName() {
  return QStringLiteral(".quindle-rename-%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
}

// Old -> temporary -> new, each step refusing to replace. If the second step
// fails, the file goes back to its old name.
RenameResult RenameThroughTemporary(RenameSteps& steps, const QString& oldName, const QString& newName) {
  QString temporary;
  int error = EEXIST;
  for (int i = 0; i < kTemporaryNameTries && error == EEXIST; ++i) {
    temporary = TemporaryName();
    error = steps.RenameNoReplace(oldName, temporary);
  }
  if (error != 0) return Failed(error);
  error = steps.RenameNoReplace(temporary, newName);
  if (error == 0) return {};
  steps.RenameNoReplace(temporary, oldName);
  return Failed(error);
}

// Both names are resolved against one open folder, so the folder cannot be
// swapped between the steps.
class FolderSteps final : public RenameSteps {
 public:
  explicit FolderSteps(int folderFd) : dir_(folderFd) {}

  int RenameNoReplace(const QString& from, const QString& to) override {
    return RenameAtNoReplace(dir_, EncodeName(from).constData(), dir_, EncodeName(to).constData());
  }

  bool SameFile(const QString& a, const QString& b) override {
    const QByteArray nameA = EncodeName(a), nameB = EncodeName(b);
    struct stat sa {
    }, sb{};
    if (::fstatat(dir_, nameA.constData(), &sa, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (::fstatat(dir_, nameB.constData(), &sb, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (sa.st_dev != sb.st_dev) return false;
    if (sa.st_ino == sb.st_ino) return true;
    // Some FUSE file systems (exFAT among them) hand out a new inode number for
    // each spelling of a name. There the new name is the old file when the
    // folder holds no entry spelled exactly like it.
    return !ListsExactly(nameB);
  }

 private:
  bool ListsExactly(const QByteArray& name) const {
    const int fd = ::openat(dir_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;  // cannot tell: assume another file
    DIR* d = ::fdopendir(fd);
    if (!d) {
      ::close(fd);
      return true;
    }
    bool found = false;
    while (const dirent* e = ::readdir(d)) {
      if (name == e->d_name) {
        found = true;
        break;
      }
    }
    ::closedir(d);
    return found;
  }

  int dir_;
};

}  // namespace

int RenameAtNoReplace(int fromDir, const char* from, int toDir, const char* to) {
  if (::syscall(SYS_renameat2, fromDir, from, toDir, to, kRenameNoReplaceFlag) == 0) return 0;
  const int error = errno;
  if (error != EINVAL && error != ENOSYS) return error;
  // The file system (or an old kernel) does not know the flag: check for the
  // target first, then rename.
  struct stat st {};
  if (::fstatat(toDir, to, &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return ::renameat(fromDir, from, toDir, to) == 0 ? 0 : errno;
}

bool IsSingleFileName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/') &&
         !name.contains(QChar(u'\0'));
}

RenameResult RenameNoReplaceWith(RenameSteps& steps, QString oldName, QString newName) {
  if (!IsSingleFileName(oldName) || !IsSingleFileName(newName)) return Failed(EINVAL);
  const int error = steps.RenameNoReplace(oldName, newName);
  if (error == 0) return {};
  // A file system that ignores case finds the new name taken by the file itself.
  if (error == EEXIST && oldName != newName && oldName.compare(newName, Qt::CaseInsensitive) == 0 &&
      steps.SameFile(oldName, newName))
    return RenameThroughTemporary(steps, oldName, newName);
  return Failed(error);
}

RenameResult RenameNoReplace(const QString& folder, const QString& oldName, const QString& newName) {
  if (folder.isEmpty()) return Failed(EINVAL);
  const UniqueFd dir(::open(EncodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() < 0) return Failed(errno);
  FolderSteps steps(dir.Get());
  return RenameNoReplaceWith(steps, oldName, newName);
}
