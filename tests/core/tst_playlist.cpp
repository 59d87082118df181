// M3U playlists: the bytes written, the lines read back, Windows playlists,
// the size limit, and the temporary playlist handed to the shell.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "FakeDialogs.h"
#include "FakeShell.h"
#include "Fixtures.h"
#include "core/Playlist.h"
#include "platform/NativeNames.h"

namespace {

// Writes the bytes under the on-disk name that EncodeName gives, so a test can make a file whose
// name is not valid UTF-8.
void Write(const QString& path, const QByteArray& bytes) {
  Fx::WriteFile(EncodeName(path).toStdString(), Fx::Bytes(bytes.begin(), bytes.end()));
}

// Gives the file's bytes as they are on disk, for a byte-for-byte comparison with what a playlist
// writer produced.
QByteArray Read(const QString& path) {
  const Fx::Bytes b = Fx::ReadFile(EncodeName(path).toStdString());
  return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

}  // namespace

class TestPlaylist : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void lines_data();
  void lines();
  void writtenBytes();
  void roundTrip_data();
  void roundTrip();
  void tooLarge();
  void entryPath_data();
  void entryPath();
  void playTempList();
  void playTempListFailures();

 private:
  // Made new by init before each test function, so each one starts in an empty folder and the old
  // folder goes with its QTemporaryDir.
  std::unique_ptr<QTemporaryDir> dir_;
};

void TestPlaylist::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

// PlaylistLines splits at CR LF, LF or a lone CR. A break at the end adds no empty line, yet a
// file of one break gives one empty line, and "\n\r" counts as two breaks. Lines that begin
// "#EXT", in any case, are dropped and other "#" lines are kept. Nothing is trimmed, a zero byte
// ends the text, and a byte-order mark is dropped only at the very start.
void TestPlaylist::lines_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QList<QByteArray>>("lines");
  using L = QList<QByteArray>;
  // clang-format off
  QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
  QTest::newRow("LF, no break at the end") << QByteArray("a\nb") << L{"a", "b"};
  QTest::newRow("CR") << QByteArray("a\rb\r") << L{"a", "b"};
  QTest::newRow("LF then CR: two breaks") << QByteArray("a\n\rb") << L{"a", "", "b"};
  QTest::newRow("blank line") << QByteArray("a\r\n\r\nb") << L{"a", "", "b"};
  QTest::newRow("empty file") << QByteArray() << L{};
  QTest::newRow("one break") << QByteArray("\r\n") << L{""};
  QTest::newRow("extended") << QByteArray("#EXTM3U\r\n#EXTINF:123,Titel\r\nC:\\Musik\\a.mp3\r\n#EXTINF:1,X")
                            << L{"C:\\Musik\\a.mp3"};
  QTest::newRow("#extinf in lower case") << QByteArray("#extinf:123,Titel\na.mp3\n") << L{"a.mp3"};
  QTest::newRow("comment kept") << QByteArray("# kommentar\n") << L{"# kommentar"};
  QTest::newRow("short # lines kept") << QByteArray("#EX\n#\n") << L{"#EX", "#"};
  QTest::newRow("only #EXT lines") << QByteArray("#EXTM3U\n#EXTINF:1,a\n") << L{};
  QTest::newRow("blanks kept") << QByteArray(" a.mp3 \n\"b.mp3\"\n") << L{" a.mp3 ", "\"b.mp3\""};
  QTest::newRow("zero byte ends the text") << QByteArray("a\nb\0c\nd", 7) << L{"a", "b"};
  QTest::newRow("byte-order mark before the header") << QByteArray("\xEF\xBB\xBF#EXTM3U\r\na.mp3\r\n") << L{"a.mp3"};
  QTest::newRow("byte-order mark before a path") << QByteArray("\xEF\xBB\xBF" "a.mp3\r\n") << L{"a.mp3"};
  QTest::newRow("only a leading mark is one") << QByteArray("a.mp3\n\xEF\xBB\xBF" "b.mp3\n")
                                              << L{"a.mp3", "\xEF\xBB\xBF" "b.mp3"};
  // clang-format on
}

void TestPlaylist::lines() {
  QFETCH(QByteArray, text);
  QFETCH(QList<QByteArray>, lines);
  QCOMPARE(PlaylistLines(text), lines);
}

void TestPlaylist::writtenBytes() {
  // PlaylistBytes writes each path as UTF-8 followed by CR LF. A name that DecodeName made from
  // bytes that are not UTF-8 goes back to those bytes instead. An empty list writes no bytes at
  // all.
  const QString odd = DecodeName(QByteArray("/musik/K\xf6r.mp3"));
  QCOMPARE(PlaylistBytes({"/musik/a.mp3", "/musik/Åsa.mp3", odd}),
           QByteArray("/musik/a.mp3\r\n/musik/\xc3\x85sa.mp3\r\n/musik/K\xf6r.mp3\r\n"));
  QCOMPARE(PlaylistBytes(QStringList{}), QByteArray());
}

// Each line is read in its own encoding, and a list opened and saved again
// gives back the bytes it was read from.
void TestPlaylist::roundTrip_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QStringList>("paths");
  QTest::addColumn<QByteArray>("saved");                     // empty: the bytes read
  const QString kor = DecodeName(QByteArray("K\xf6r.mp3"));  // a file of that name exists
  // clang-format off
  QTest::newRow("UTF-8 only") << QByteArray("/musik/\xc3\x85sa.mp3\r\nS\xc3\xa5ng.mp3\r\n")
                              << QStringList{"/musik/Åsa.mp3", "Sång.mp3"} << QByteArray();
  // A line that is not valid UTF-8 is read as Windows-1252, so this list gives Kör & Sång. Saved
  // again, the line comes back in Windows-1252, not UTF-8, so each entry carries how its line was
  // read as well as its path.
  QTest::newRow("Windows-1252 only") << QByteArray("C:\\Musik\\K\xf6r & S\xe5ng.mp3\r\nb.mp3\r\n")
                                     << QStringList{"C:\\Musik\\Kör & Sång.mp3", "b.mp3"} << QByteArray();
  QTest::newRow("both") << QByteArray("S\xc3\xa5ng.mp3\r\nC:\\Musik\\K\xf6r.mp3\r\n/musik/\xc3\x85sa.mp3\r\n")
                        << QStringList{"Sång.mp3", "C:\\Musik\\Kör.mp3", "/musik/Åsa.mp3"} << QByteArray();
  // A line whose bytes name a file as they stand was written here from a
  // name that is not UTF-8: it keeps its bytes.
  QTest::newRow("raw-byte name and UTF-8") << QByteArray("K\xf6r.mp3\r\nS\xc3\xa5ng.mp3\r\n")
                                           << QStringList{kor, "Sång.mp3"} << QByteArray();
  // Kör.mp3 exists as raw bytes in the folder, made by roundTrip, so that line keeps its bytes.
  // "S\xe5ng.mp3" names no file and is read as Windows-1252.
  QTest::newRow("raw-byte name and Windows-1252") << QByteArray("K\xf6r.mp3\r\nS\xe5ng.mp3\r\n")
                                                  << QStringList{kor, "Sång.mp3"} << QByteArray();
  // Saved lists have no byte-order mark and no "#EXT" lines.
  QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF#EXTM3U\r\nS\xc3\xa5ng.mp3\r\nK\xf6r & S\xe5ng.mp3\r\n")
                                   << QStringList{"Sång.mp3", "Kör & Sång.mp3"}
                                   << QByteArray("S\xc3\xa5ng.mp3\r\nK\xf6r & S\xe5ng.mp3\r\n");
  // clang-format on
}

// Each row is read twice: first from the list written, then from igen.m3u as just saved. Both
// reads must give the same paths and save the same bytes, so a second round trip changes nothing.
void TestPlaylist::roundTrip() {
  QFETCH(QByteArray, bytes);
  QFETCH(QStringList, paths);
  QFETCH(QByteArray, saved);
  if (saved.isEmpty()) saved = bytes;
  const QString kor = dir_->filePath(DecodeName(QByteArray("K\xf6r.mp3")));
  // The raw-byte file must be on disk before the read, since a line is checked against the names
  // there.
  Write(kor, "x");
  const QString file = dir_->filePath("lista.m3u");
  Write(file, bytes);
  for (const QString& name : {file, dir_->filePath("igen.m3u")}) {
    const PlaylistRead r = ReadPlaylist(name);
    QCOMPARE(r.error, QString());
    QStringList read;
    for (const PlaylistEntry& e : r.entries) read << e.path;
    QCOMPARE(read, paths);
    QCOMPARE(WritePlaylist(dir_->filePath("igen.m3u"), r.entries), 0);
    QCOMPARE(Read(dir_->filePath("igen.m3u")), saved);
  }
  ::unlink(EncodeName(kor).constData());  // QTemporaryDir cannot remove such a name
}

// A huge file named .m3u is refused before anything is read.
void TestPlaylist::tooLarge() {
  const QString file = dir_->filePath("stor.m3u");
  Write(file, "");
  // truncate grows the empty file to one byte over kMaxPlaylistBytes without writing those bytes,
  // so the size check is met at once. The message gives the limit as 64 MB.
  QVERIFY(::truncate(QFile::encodeName(file).constData(), kMaxPlaylistBytes + 1) == 0);
  const PlaylistRead r = ReadPlaylist(file);
  QVERIFY(r.entries.empty());
  QCOMPARE(r.error, QStringLiteral("Filen %1 är större än 64 MB och kan inte vara en spellista.").arg(file));

  // A missing file gives the read error; only its start, up to the path, is fixed here.
  const PlaylistRead missing = ReadPlaylist(dir_->filePath("borta.m3u"));
  QVERIFY(missing.error.startsWith(QStringLiteral("Det gick inte att läsa filen ") + dir_->filePath("borta.m3u")));
}

// PlaylistEntryPath joins a relative entry to the list's folder with one "/", whether or not the
// folder ends in "/", and leaves ".." as it stands. A Windows path is not absolute on this system
// and is joined like any relative name.
void TestPlaylist::entryPath_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("path");
  QTest::newRow("absolute") << "/musik/a.mp3"
                            << "/musik/a.mp3";
  QTest::newRow("relative") << "Skiva 1/a.mp3"
                            << "/listor/Skiva 1/a.mp3";
  QTest::newRow("up a folder") << "../a.mp3"
                               << "/listor/../a.mp3";
  QTest::newRow("Windows path") << "C:\\Musik\\a.mp3"
                                << "/listor/C:\\Musik\\a.mp3";
}

void TestPlaylist::entryPath() {
  QFETCH(QString, entry);
  QFETCH(QString, path);
  QCOMPARE(PlaylistEntryPath(entry, "/listor"), path);
  QCOMPARE(PlaylistEntryPath(entry, "/listor/"), path);
}

// PlayTempList writes spellist.m3u in the given folder and asks the shell once to open it. The
// older, longer list is replaced whole, so no bytes of it remain after the new lines. On success
// no dialog is shown.
void TestPlaylist::playTempList() {
  FakeDialogs dialogs;
  FakeShell shell;
  const QString list = dir_->filePath("spellist.m3u");
  Write(list, "an older, longer list\r\n");
  QVERIFY(PlayTempList({"/musik/b.mp3", "/musik/a.mp3"}, dir_->path()));
  QCOMPARE(Read(list), QByteArray("/musik/b.mp3\r\n/musik/a.mp3\r\n"));
  QCOMPARE(shell.calls().size(), 1);
  QVERIFY(shell.calls()[0].open);
  QCOMPARE(shell.calls()[0].target, list);
  QVERIFY(dialogs.shown().isEmpty());
}

void TestPlaylist::playTempListFailures() {
  FakeDialogs dialogs;
  FakeShell shell;
  // No program plays it: the message, and the playlist stays written.
  shell.result = false;
  // When the open fails, the call returns false and shows one message with the program's caption,
  // and the list already written stays on disk.
  QVERIFY(!PlayTempList({"/musik/a.mp3"}, dir_->path()));
  QCOMPARE(dialogs.shownTexts(), QStringList{"Det gick inte att spela upp låtarna i listan!"});
  QCOMPARE(dialogs.shown()[0].caption, QStringLiteral("MORVANTA Quindle"));
  QCOMPARE(Read(dir_->filePath("spellist.m3u")), QByteArray("/musik/a.mp3\r\n"));

  // It cannot be written: the file error, and nothing is played.
  QVERIFY(!PlayTempList({"/musik/a.mp3"}, dir_->filePath("saknas")));
  QCOMPARE(dialogs.shown().size(), 2);
  QVERIFY(dialogs.shown()[1].text.startsWith(QStringLiteral("Det gick inte att skriva filen ") +
                                             dir_->filePath("saknas/spellist.m3u") + u':'));
  QCOMPARE(shell.calls().size(), 1);
}

QTEST_GUILESS_MAIN(TestPlaylist)
#include "tst_playlist.moc"
