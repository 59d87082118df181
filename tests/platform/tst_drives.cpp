/*
 * Checks Drives, which reads mount-table text where each line is device, mount point, type and
 * options, and builds the list of places a user can pick from. The list always starts with the
 * root, even when the table is empty. The table rows show which mounts are kept (removable media,
 * network shares, other disks, user FUSE mounts) and which are dropped (kernel, memory, boot, snap
 * and per-user runtime mounts). They also show that octal escapes in mount points are decoded and
 * that duplicate lines collapse into one entry. List and IsReady are then run against the real
 * machine.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/Drives.h"

namespace {

// Keeps only the paths, in the order Drives returned them, so a row can compare against a
// QStringList and also check the order.
QStringList paths(const std::vector<Drive>& drives) {
  QStringList out;
  for (const Drive& d : drives) out << d.path;
  return out;
}

}  // namespace

class tst_Drives : public QObject {
  Q_OBJECT

 private slots:
  void fromMountTable_data();
  void fromMountTable();
  void namesShown();
  void thisMachine();
  void isReady();
};

void tst_Drives::fromMountTable_data() {
  QTest::addColumn<QString>("table");
  QTest::addColumn<QStringList>("expected");

  // clang-format off
  QTest::newRow("empty table: the root all the same") << "" << QStringList{"/"};
  // Every entry here is a pseudo or memory filesystem, and the overlay root is the root already
  // listed, so only "/" remains.
  QTest::newRow("container") << "overlay / overlay rw 0 0\n"
                                "proc /proc proc rw 0 0\n"
                                "tmpfs /dev tmpfs rw 0 0\n"
                                "devpts /dev/pts devpts rw 0 0\n"
                                "sysfs /sys sysfs ro 0 0\n"
                                "cgroup /sys/fs/cgroup cgroup2 ro 0 0\n"
                                "mqueue /dev/mqueue mqueue rw 0 0\n"
                                "shm /dev/shm tmpfs rw 0 0\n"
                             << QStringList{"/"};
  // The expected order is not the table's: the removable mounts and /mnt/nas come before /home and
  // the other mounts. /boot/efi, /run/user/..., /snap, /tmp and binfmt_misc are dropped, and \040
  // in the mount point decodes to a space.
  QTest::newRow("desktop") << "/dev/nvme0n1p2 / ext4 rw 0 0\n"
                              "/dev/nvme0n1p1 /boot/efi vfat rw 0 0\n"
                              "/dev/sda1 /home ext4 rw 0 0\n"
                              "/dev/sdb1 /media/anna/USB\\040STICK vfat rw 0 0\n"
                              "/dev/sdc1 /run/media/anna/KAMERA exfat rw 0 0\n"
                              "//nas/musik /mnt/nas cifs rw 0 0\n"
                              "nas:/export/musik /srv/musik nfs4 rw 0 0\n"
                              "anna@nas:/m /home/anna/remote fuse.sshfs rw 0 0\n"
                              "tmpfs /run/user/1000 tmpfs rw 0 0\n"
                              "gvfsd-fuse /run/user/1000/gvfs fuse.gvfsd-fuse rw 0 0\n"
                              "portal /run/user/1000/doc fuse.portal rw 0 0\n"
                              "/dev/loop3 /snap/core/123 squashfs ro 0 0\n"
                              "tmpfs /tmp tmpfs rw 0 0\n"
                              "binfmt_misc /proc/sys/fs/binfmt_misc binfmt_misc rw 0 0\n"
                           << QStringList{"/", "/media/anna/USB STICK", "/run/media/anna/KAMERA", "/mnt/nas", "/home",
                                          "/home/anna/remote", "/srv/musik"};
  // The same device on the same mount point appears twice in the table but is listed once.
  QTest::newRow("mounted twice, listed once") << "/dev/sdb1 /media/x vfat rw 0 0\n/dev/sdb1 /media/x vfat rw 0 0\n"
                                              << QStringList{"/", "/media/x"};
  // fuseblk, the type that exFAT mounted through FUSE reports, counts as a real drive.
  QTest::newRow("exFAT through FUSE") << "/dev/sdb1 /media/anna/SPELARE fuseblk rw 0 0\n"
                                      << QStringList{"/", "/media/anna/SPELARE"};
  // The mount table writes a tab as \011 and a backslash as \134. Both are turned back into the
  // characters they stand for.
  QTest::newRow("tab and backslash in names") << "/dev/sdb1 /media/a\\011b\\134c vfat rw 0 0\n"
                                              << QStringList{"/", "/media/a\tb\\c"};
  // A line with too few fields, and a mount point that is not absolute, are skipped without error.
  QTest::newRow("short and odd lines ignored") << "garbage\n/dev/sdb1\n/dev/sdc1 relative ext4 rw 0 0\n"
                                               << QStringList{"/"};
  // clang-format on
}

void tst_Drives::fromMountTable() {
  QFETCH(QString, table);
  QFETCH(QStringList, expected);
  QCOMPARE(paths(Drives::FromMountTable(table)), expected);
}

// The name shown is the last part of the decoded mount point ("USB STICK"). The root is named "/".
void tst_Drives::namesShown() {
  const auto drives = Drives::FromMountTable(QStringLiteral("/dev/sdb1 /media/anna/USB\\040STICK vfat rw 0 0\n"));
  QCOMPARE(drives.size(), std::size_t(2));
  QCOMPARE(drives[0], (Drive{QStringLiteral("/"), QStringLiteral("/")}));
  QCOMPARE(drives[1], (Drive{QStringLiteral("USB STICK"), QStringLiteral("/media/anna/USB STICK")}));
}

// Needs no particular setup: whatever this machine has mounted, the root comes first and every
// listed path must be an existing directory. QVERIFY2 names the path that failed.
void tst_Drives::thisMachine() {
  const auto drives = Drives::List();
  QVERIFY(!drives.empty());
  QCOMPARE(drives.front().path, QStringLiteral("/"));
  for (const Drive& d : drives) QVERIFY2(QFileInfo(d.path).isDir(), qPrintable(d.path));
}

// IsReady holds for existing directories only. A path that does not exist and a plain file both
// give false.
void tst_Drives::isReady() {
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("a.mp3")));
  QVERIFY(file.open(QIODevice::WriteOnly));
  QVERIFY(Drives::IsReady(QStringLiteral("/")));
  QVERIFY(Drives::IsReady(dir.path()));
  QVERIFY(!Drives::IsReady(dir.filePath(QStringLiteral("gone"))));
  QVERIFY(!Drives::IsReady(file.fileName()));
}

QTEST_GUILESS_MAIN(tst_Drives)
#include "tst_drives.moc"
