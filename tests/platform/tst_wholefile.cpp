// Whole files: a bounded read, and a replace that never leaves a half-written
// file in place of the old one.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>

#include "FileSizeLimit.h"
#include "PlainPermissions.h"
#include "platform/NativeNames.h"
#include "platform/WholeFile.h"

namespace {

// Through the bytes of the name: the names here need not be UTF-8.
QByteArray Read(const QString& path) {
  QFile f;
  FILE* file = ::fopen(EncodeName(path).constData(), "rb");
  if (!file || !f.open(file, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return "<missing>";
  return f.readAll();
}

mode_t ModeOf(const QString& path) {
  struct stat st {};
  return ::stat(EncodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

struct stat StatOf(const QString& path) {
  struct stat st {};
  ::stat(EncodeName(path).constData(), &st);
  return st;
}

}  // namespace

class TestWholeFile : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void writeNewAndReplace();
  void failedWriteLeavesTheOldFile();
  void writeThroughALink();
  void fileThatIsMoreThanOneName_data();
  void fileThatIsMoreThanOneName();
  void writeFailures();
  void read_data();
  void read();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  // Every entry by its bytes (Qt's own listing passes over names that are not UTF-8).
  QStringList Names() const;
};

QStringList TestWholeFile::Names() const {
  QStringList names;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(QFile::encodeName(dir_->path()).constData()), ::closedir);
  while (const dirent* e = dir ? ::readdir(dir.get()) : nullptr)
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      names << DecodeName(QByteArray(e->d_name));
  names.sort();
  return names;
}

void TestWholeFile::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

void TestWholeFile::writeNewAndReplace() {
  const QString path = dir_->filePath(DecodeName(QByteArray("K\xf6r.m3u")));
  QCOMPARE(WriteWholeFile(path, "a\r\n"), 0);
  QCOMPARE(Read(path), QByteArray("a\r\n"));
  QVERIFY(::chmod(EncodeName(path).constData(), 0640) == 0);
  QCOMPARE(WriteWholeFile(path, "b\r\nc\r\n"), 0);
  // Replaced as a whole, its permissions kept, nothing else left behind.
  QCOMPARE(Read(path), QByteArray("b\r\nc\r\n"));
  QCOMPARE(ModeOf(path), mode_t(0640));
  QCOMPARE(Names(), QStringList{path.mid(path.lastIndexOf(u'/') + 1)});
  ::unlink(EncodeName(path).constData());  // QTemporaryDir cannot remove such a name
}

// A write cut short (here by a file-size limit, as a full disk would) leaves
// the old file untouched and no temporary file behind.
void TestWholeFile::failedWriteLeavesTheOldFile() {
  const QString path = dir_->filePath("lista.m3u");
  QCOMPARE(WriteWholeFile(path, "old\r\n"), 0);
  {
    FileSizeLimit limit(100);
    QCOMPARE(WriteWholeFile(path, QByteArray(1000, 'x')), EFBIG);
  }
  QCOMPARE(Read(path), QByteArray("old\r\n"));
  QCOMPARE(Names(), QStringList{"lista.m3u"});
}

void TestWholeFile::writeThroughALink() {
  QVERIFY(QDir(dir_->path()).mkdir("real"));
  const QString target = dir_->filePath("real/lista.m3u");
  QCOMPARE(WriteWholeFile(target, "old\r\n"), 0);
  QVERIFY(QFile::link(target, dir_->filePath("link.m3u")));
  QCOMPARE(WriteWholeFile(dir_->filePath("link.m3u"), "new\r\n"), 0);
  QCOMPARE(Read(target), QByteArray("new\r\n"));
  QVERIFY(QFileInfo(dir_->filePath("link.m3u")).isSymLink());
}

// A file that is more than one file of one name of the user's is never
// replaced by a new file: one the user may not write gets the error a plain
// write gets; the others are written in place, so every name of the file sees
// the new bytes and the file keeps its owner.
void TestWholeFile::fileThatIsMoreThanOneName_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QByteArray>("bytes");  // written over "old list\r\n"
  QTest::addColumn<int>("sizeLimit");     // 0: none
  QTest::addColumn<int>("error");
  const QByteArray longer = "a/longer.mp3\r\nnew/list.mp3\r\n";
  // clang-format off
  QTest::newRow("write-protected") << "protected" << longer << 0 << EACCES;
  QTest::newRow("hard link, longer") << "hard link" << longer << 0 << 0;
  QTest::newRow("hard link, shorter") << "hard link" << QByteArray("new\r\n") << 0 << 0;
  QTest::newRow("hard link, no room for the new end") << "hard link" << QByteArray(1000, 'x') << 100 << EFBIG;
  QTest::newRow("another user's file") << "owner" << longer << 0 << 0;
  QTest::newRow("folder that takes no new file") << "closed folder" << longer << 0 << 0;
  // clang-format on
}

void TestWholeFile::fileThatIsMoreThanOneName() {
  QFETCH(QString, kind);
  QFETCH(QByteArray, bytes);
  QFETCH(int, sizeLimit);
  QFETCH(int, error);
  const QByteArray old = "old list\r\n";
  const QString path = dir_->filePath("lista.m3u");
  const QString other = dir_->filePath("samma.m3u");
  QCOMPARE(WriteWholeFile(path, old), 0);
  if (kind == "protected") QVERIFY(::chmod(EncodeName(path).constData(), 0444) == 0);
  if (kind == "hard link") QVERIFY(::link(EncodeName(path).constData(), EncodeName(other).constData()) == 0);
  if (kind == "owner") {
    if (::geteuid() != 0) QSKIP("only root can give a file to another user");
    QVERIFY(::chmod(EncodeName(path).constData(), 0666) == 0);
    QVERIFY(::chown(EncodeName(path).constData(), 65534, 65534) == 0);
  }
  if (kind == "closed folder") QVERIFY(::chmod(EncodeName(dir_->path()).constData(), 0555) == 0);
  const struct stat before = StatOf(path);
  int result = -1;
  {
    PlainPermissions plain;  // root too is held to the permissions
    QVERIFY(plain.IsValid());
    std::unique_ptr<FileSizeLimit> limit(sizeLimit > 0 ? new FileSizeLimit(sizeLimit) : nullptr);
    result = WriteWholeFile(path, bytes);
  }
  ::chmod(EncodeName(dir_->path()).constData(), 0700);
  QCOMPARE(result, error);
  QCOMPARE(Read(path), error == 0 ? bytes : old);
  const struct stat after = StatOf(path);
  QCOMPARE(after.st_ino, before.st_ino);
  QCOMPARE(after.st_uid, before.st_uid);
  QCOMPARE(after.st_mode, before.st_mode);
  if (kind == "hard link") {
    QCOMPARE(Read(other), Read(path));
    QCOMPARE(Names(), QStringList({"lista.m3u", "samma.m3u"}));
  } else {
    QCOMPARE(Names(), QStringList{"lista.m3u"});
  }
}

void TestWholeFile::writeFailures() {
  QCOMPARE(WriteWholeFile(dir_->filePath("no/such/folder/a.txt"), "x"), ENOENT);
  QVERIFY(QDir(dir_->path()).mkdir("a.txt"));
  QCOMPARE(WriteWholeFile(dir_->filePath("a.txt"), "x"), EISDIR);
  QCOMPARE(Names(), QStringList{"a.txt"});  // the folder, and no temporary file
}

void TestWholeFile::read_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("error");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("small") << "file" << 0 << QByteArray("a\r\nb");
  QTest::newRow("empty") << "empty" << 0 << QByteArray();
  QTest::newRow("at the limit") << "limit" << 0 << QByteArray(64, 'x');
  QTest::newRow("over the limit") << "over" << EFBIG << QByteArray();
  QTest::newRow("missing") << "missing" << ENOENT << QByteArray();
  QTest::newRow("folder") << "folder" << EISDIR << QByteArray();
  QTest::newRow("FIFO, not waited for") << "fifo" << EINVAL << QByteArray();
}

void TestWholeFile::read() {
  QFETCH(QString, kind);
  QFETCH(int, error);
  QFETCH(QByteArray, bytes);
  const QString path = dir_->filePath("x.m3u");
  const QByteArray native = QFile::encodeName(path);
  if (kind == "file") QCOMPARE(WriteWholeFile(path, "a\r\nb"), 0);
  if (kind == "empty") QCOMPARE(WriteWholeFile(path, ""), 0);
  if (kind == "limit") QCOMPARE(WriteWholeFile(path, QByteArray(64, 'x')), 0);
  if (kind == "over") QCOMPARE(WriteWholeFile(path, QByteArray(65, 'x')), 0);
  if (kind == "folder") QVERIFY(QDir(dir_->path()).mkdir("x.m3u"));
  if (kind == "fifo") QVERIFY(::mkfifo(native.constData(), 0600) == 0);
  const WholeFileRead r = ReadWholeFile(path, 64);
  QCOMPARE(r.error, error);
  QCOMPARE(r.bytes, bytes);
}

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
