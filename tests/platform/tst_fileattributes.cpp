/*
 * Checks FileAttributes against POSIX mode bits: a file counts as read-only when its owner lacks
 * write permission. Each row sets a mode with chmod, checks IsReadOnly, and clears the flag. The
 * test then expects only the owner-write bit (0200) to be added and every other bit, setuid,
 * setgid and sticky included, to stay. For example, 0466 is read-only even though others may
 * write, and clearing it gives 0666. For a file that does not exist, both calls give false and no
 * file is created.
 */
#include <sys/stat.h>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/FileAttributes.h"

namespace {

mode_t modeOf(const QString& path) {
  struct stat st {};
  // Keeps the permission, set-id and sticky bits (07777) and drops the file-type bits. It gives 0
  // when stat fails.
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

class tst_FileAttributes : public QObject {
  Q_OBJECT

 private slots:
  void readOnlyBit_data();
  void readOnlyBit();
  void missingFile();
};

void tst_FileAttributes::readOnlyBit_data() {
  QTest::addColumn<uint>("mode");
  QTest::addColumn<bool>("readOnly");
  QTest::addColumn<uint>("cleared");  // the mode after clearReadOnly

  QTest::newRow("plain file") << 0644u << false << 0644u;
  QTest::newRow("read-only") << 0444u << true << 0644u;
  QTest::newRow("others may write, owner not") << 0466u << true << 0666u;
  QTest::newRow("owner has nothing") << 0077u << true << 0277u;
  QTest::newRow("execute and set-id bits kept") << 06555u << true << 06755u;
  QTest::newRow("sticky bit kept") << 01400u << true << 01600u;
}

void tst_FileAttributes::readOnlyBit() {
  QFETCH(uint, mode);
  QFETCH(bool, readOnly);
  QFETCH(uint, cleared);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.mp3"));
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.close();
  QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);

  QCOMPARE(FileAttributes::IsReadOnly(path), readOnly);
  QVERIFY(FileAttributes::ClearReadOnly(path));
  QCOMPARE(uint(modeOf(path)), cleared);
  QVERIFY(!FileAttributes::IsReadOnly(path));
}

void tst_FileAttributes::missingFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("gone.mp3"));
  QVERIFY(!FileAttributes::IsReadOnly(path));
  QVERIFY(!FileAttributes::ClearReadOnly(path));
  QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(tst_FileAttributes)
#include "tst_fileattributes.moc"
