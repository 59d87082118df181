/*
 * Turns a kernel mount table into the ordered list of places a folder tree can start from.
 * FromMountTable splits each line into device, folder and type, and undoes the name escapes. It
 * skips pseudo file systems, system folders and folders already listed, and keeps only mounts
 * backed by a device path, a network share or FUSE. It then sorts the result by Group and by path.
 * List feeds /proc/self/mounts through it and drops entries that are not folders.
 */
#include "Drives.h"
#include "NativeNames.h"

#include <dirent.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace {

// The third field is matched exactly, so a type missing from this set counts as real.
bool IsPseudoType(const QString& type) {
  static const QSet<QString> pseudo = {
      QStringLiteral("proc"),        QStringLiteral("sysfs"),      QStringLiteral("cgroup"),
      QStringLiteral("cgroup2"),     QStringLiteral("devpts"),     QStringLiteral("devtmpfs"),
      QStringLiteral("tmpfs"),       QStringLiteral("ramfs"),      QStringLiteral("securityfs"),
      QStringLiteral("pstore"),      QStringLiteral("bpf"),        QStringLiteral("debugfs"),
      QStringLiteral("tracefs"),     QStringLiteral("configfs"),   QStringLiteral("fusectl"),
      QStringLiteral("mqueue"),      QStringLiteral("hugetlbfs"),  QStringLiteral("autofs"),
      QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"),   QStringLiteral("rpc_pipefs"),
      QStringLiteral("nsfs"),        QStringLiteral("overlay"),    QStringLiteral("squashfs"),
      QStringLiteral("nfsd"),        QStringLiteral("selinuxfs"),  QStringLiteral("fuse.gvfsd-fuse"),
      QStringLiteral("fuse.portal"), QStringLiteral("fuse.lxcfs"), QStringLiteral("fuse.snapfuse"),
  };
  return pseudo.contains(type);
}

// The added slash keeps "/runner" from counting as under "/run"; the folder itself counts as
// under.
bool IsUnder(const QString& path, const QString& folder) { return path == folder || path.startsWith(folder + u'/'); }

bool IsSystemFolder(const QString& path) {
  // Tested before the loop so that /run/media/x is kept while /run/lock is left out.
  if (IsUnder(path, QStringLiteral("/run"))) return !IsUnder(path, QStringLiteral("/run/media"));
  for (const char* f : {"/proc", "/sys", "/dev", "/snap", "/boot", "/efi"})
    if (IsUnder(path, QLatin1String(f))) return true;
  return false;
}

// The mount table writes blanks, tabs, newlines and backslashes in names as
// three-digit octal escapes (\040 for a blank).
QString Unescape(const QString& field) {
  QByteArray in = field.toUtf8(), out;
  out.reserve(in.size());
  for (qsizetype i = 0; i < in.size(); ++i) {
    // Needs all three characters after the backslash; a shorter tail is copied as it stands.
    if (in[i] == '\\' && i + 3 < in.size()) {
      const QByteArray digits = in.mid(i + 1, 3);
      const bool octal = std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; });
      // 256 marks "not an escape". Three octal digits such as 777 (511) also fail the next test,
      // so the backslash stays literal.
      const int code = octal ? digits.toInt(nullptr, 8) : 256;
      if (code < 256) {
        out.append(static_cast<char>(code));
        i += 3;
        continue;
      }
    }
    out.append(in[i]);
  }
  // Decoding only after unescaping lets multi-byte UTF-8 names written byte by byte join up again.
  return QString::fromUtf8(out);
}

int Group(const QString& path) {
  if (path == u'/') return 0;
  if (IsUnder(path, QStringLiteral("/media")) || IsUnder(path, QStringLiteral("/run/media"))) return 1;
  if (IsUnder(path, QStringLiteral("/mnt"))) return 2;
  return 3;
}

}  // namespace

std::vector<Drive> Drives::FromMountTable(const QString& table) {
  // "/" is seeded so it is always present, and a root line in the table is skipped as a duplicate.
  QStringList paths{QStringLiteral("/")};
  for (const QString& line : table.split(u'\n', Qt::SkipEmptyParts)) {
    // simplified() collapses runs of blanks and tabs, so splitting on one blank yields the fields.
    const QStringList f = line.simplified().split(u' ');
    if (f.size() < 3) continue;
    const QString device = Unescape(f[0]);
    // cleanPath drops trailing slashes, so "/mnt/x/" and "/mnt/x" count as one folder, and the
    // first line wins.
    const QString path = QDir::cleanPath(Unescape(f[1]));
    const QString& type = f[2];
    if (!path.startsWith(u'/') || paths.contains(path) || IsSystemFolder(path) || IsPseudoType(type)) continue;
    // A volume that holds files comes from a device or image file, a network
    // share (host:/export, //server/share) or a FUSE file system.
    const bool real = device.startsWith(u'/') || device.contains(u':') || type.startsWith(QLatin1String("fuse"));
    if (real) paths.append(path);
  }
  // Example: "/home", "/mnt/b", "/run/media/u/a" have groups 3, 2, 1, so after "/" they sort as
  // /run/media/u/a, /mnt/b, /home.
  std::stable_sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
    const int ga = Group(a), gb = Group(b);
    return ga != gb ? ga < gb : a < b;
  });
  std::vector<Drive> drives;
  drives.reserve(static_cast<std::size_t>(paths.size()));
  // "/run/media/u/USB STICK" is shown as "USB STICK".
  for (const QString& p : paths) drives.push_back({p == u'/' ? p : QFileInfo(p).fileName(), p});
  return drives;
}

std::vector<Drive> Drives::List() {
  QFile mounts(QStringLiteral("/proc/self/mounts"));
  QString table;
  // /proc files report size 0, so read to the end rather than by size.
  if (mounts.open(QIODevice::ReadOnly)) table = QString::fromUtf8(mounts.readAll());
  std::vector<Drive> drives = FromMountTable(table);
  // Bind mounts of single files (containers do that) are not volumes.
  std::erase_if(drives, [](const Drive& d) { return !QFileInfo(d.path).isDir(); });
  return drives;
}

bool Drives::IsReady(const QString& path) {
  // Succeeds only when the folder exists and may be read.
  DIR* dir = ::opendir(EncodeName(path).constData());
  if (!dir) return false;
  ::closedir(dir);
  return true;
}
