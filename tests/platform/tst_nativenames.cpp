// Names that are not valid UTF-8 keep their bytes through the program's text.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>

#include "platform/NativeNames.h"

// Registers PathKind with Qt's meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(PathKind)

class TestNativeNames : public QObject {
  Q_OBJECT

 private slots:
  void roundTrip_data();
  void roundTrip();
  void kindsOfPath_data();
  void kindsOfPath();
  void folderOf_data();
  void folderOf();
};

// clang-format off
void TestNativeNames::roundTrip_data() {
  QTest::addColumn<QByteArray>("bytes");
  // escaped says whether DecodeName had to keep bytes that are not valid UTF-8. shown is what
  // ShownName returns for the decoded name.
  QTest::addColumn<bool>("escaped");
  QTest::addColumn<QString>("shown");
  QTest::newRow("ASCII") << QByteArray("Abba - SOS.mp3") << false << QStringLiteral("Abba - SOS.mp3");
  QTest::newRow("UTF-8 å ä ö") << QByteArray("\xc3\x85sa - \xc3\x96ver.mp3") << false << QStringLiteral("Åsa - Över.mp3");
  QTest::newRow("4-byte UTF-8") << QByteArray("\xf0\x9f\x8e\xb5.mp3") << false << QStringLiteral("🎵.mp3");
  // In the shown column, an escaped name appears with one Windows-1252 character per byte. The
  // last row shows this covers even the valid UTF-8 pair that comes before an invalid byte.
  QTest::newRow("Windows-1252 bytes") << QByteArray("K\xf6r - S\xe5ng.mp3") << true << QStringLiteral("Kör - Sång.mp3");
  QTest::newRow("cut sequence at the end") << QByteArray("a\xc3") << true << QStringLiteral("aÃ");
  QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << true << QStringLiteral("À¯");
  QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << true << QStringLiteral("í\u00a0€");
  QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << true << QStringLiteral("ô\u0090€€");
  QTest::newRow("valid then invalid") << QByteArray("\xc3\xa5\xe5") << true << QStringLiteral("Ã¥å");
}
// clang-format on

void TestNativeNames::roundTrip() {
  QFETCH(QByteArray, bytes);
  QFETCH(bool, escaped);
  QFETCH(QString, shown);
  const QString name = DecodeName(bytes);
  // Whatever the input, EncodeName must give back exactly the bytes that went in.
  QCOMPARE(EncodeName(name), bytes);
  QCOMPARE(HasEscapedBytes(name), escaped);
  QCOMPARE(ShownName(name), shown);
  // Valid UTF-8 decodes exactly as plain Qt decoding does, so escaping affects only invalid input.
  if (!escaped) QCOMPARE(name, QString::fromUtf8(bytes));
}

// What is at a name, asked with links followed and with a final link not
// followed; names with Windows-1252 bytes are asked through their bytes.
void TestNativeNames::kindsOfPath_data() {
  QTest::addColumn<QByteArray>("name");
  // followed is KindOfPath's answer and notFollowed is KindOfName's. A final link is Other when it
  // is not followed, and a dangling link counts as Missing only when it is followed.
  QTest::addColumn<PathKind>("followed");
  QTest::addColumn<PathKind>("notFollowed");
  QTest::newRow("folder") << QByteArray("folder") << PathKind::Folder << PathKind::Folder;
  QTest::newRow("file") << QByteArray("file.mp3") << PathKind::RegularFile << PathKind::RegularFile;
  QTest::newRow("Windows-1252 name") << QByteArray("K\xf6r.mp3") << PathKind::RegularFile << PathKind::RegularFile;
  QTest::newRow("FIFO") << QByteArray("fifo.mp3") << PathKind::Other << PathKind::Other;
  QTest::newRow("link to a file") << QByteArray("to-file") << PathKind::RegularFile << PathKind::Other;
  QTest::newRow("link to a folder") << QByteArray("to-folder") << PathKind::Folder << PathKind::Other;
  QTest::newRow("dangling link") << QByteArray("dangling") << PathKind::Missing << PathKind::Other;
  QTest::newRow("missing") << QByteArray("missing.mp3") << PathKind::Missing << PathKind::Missing;
  // A name under a regular file counts as Missing, just like a name that does not exist.
  QTest::newRow("under a file") << QByteArray("file.mp3/x") << PathKind::Missing << PathKind::Missing;
}

void TestNativeNames::kindsOfPath() {
  QFETCH(QByteArray, name);
  QFETCH(PathKind, followed);
  QFETCH(PathKind, notFollowed);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  // The folder path becomes UTF-8 bytes and the entries are appended as raw bytes, so a name with
  // a lone 0xF6 byte reaches the system calls unchanged.
  const QByteArray root = dir.path().toUtf8() + '/';
  const auto at = [&root](const QByteArray& entry) { return QByteArray(root + entry); };
  QCOMPARE(::mkdir(at("folder").constData(), 0700), 0);
  // The second name is not valid UTF-8, so it is created with open on its bytes instead of through
  // a QString.
  for (const char* file : {"file.mp3", "K\xf6r.mp3"}) {
    const int fd = ::open(at(file).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);
  }
  QCOMPARE(::mkfifo(at("fifo.mp3").constData(), 0600), 0);
  // Links hold absolute targets, so they resolve whatever the current folder is.
  QCOMPARE(::symlink(at("file.mp3").constData(), at("to-file").constData()), 0);
  QCOMPARE(::symlink(at("folder").constData(), at("to-folder").constData()), 0);
  QCOMPARE(::symlink(at("gone.mp3").constData(), at("dangling").constData()), 0);

  // The path under test goes through DecodeName, the way names read from the disk enter the
  // program.
  const QString path = DecodeName(at(name));
  QCOMPARE(KindOfPath(path), followed);
  QCOMPARE(KindOfName(path), notFollowed);
  // PathExists and IsFolderPath follow links while NameTaken does not, so the dangling link counts
  // as taken but not existing.
  QCOMPARE(PathExists(path), followed != PathKind::Missing);
  QCOMPARE(IsFolderPath(path), followed == PathKind::Folder);
  QCOMPARE(NameTaken(path), notFollowed != PathKind::Missing);
}

// A file in the root lives in "/", as the mover, the undo and the player
// start all need it; a bare name lives in the current folder.
void TestNativeNames::folderOf_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("folder");
  QTest::newRow("in a folder") << "/music/abba/sos.mp3"
                               << "/music/abba";
  QTest::newRow("in the root") << "/sos.mp3"
                               << "/";
  QTest::newRow("the root itself") << "/"
                                   << "/";
  // A bare name has no slash and gives ".". In the next row the trailing slash is dropped first,
  // so "/music/" gives "/music".
  QTest::newRow("bare name") << "sos.mp3"
                             << ".";
  QTest::newRow("relative path") << "abba/sos.mp3"
                                 << "abba";
  QTest::newRow("folder with a trailing slash") << "/music/"
                                                << "/music";
}

void TestNativeNames::folderOf() {
  QFETCH(QString, path);
  QFETCH(QString, folder);
  // The second comparison uses the QByteArray overload, so the byte form must agree with the text
  // form.
  QCOMPARE(FolderOf(path), folder);
  // The bytes of a system call give the same answer.
  QCOMPARE(FolderOf(EncodeName(path)), EncodeName(folder));
}

QTEST_GUILESS_MAIN(TestNativeNames)
#include "tst_nativenames.moc"
