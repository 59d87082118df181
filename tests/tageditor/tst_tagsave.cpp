// The tag editor's save without the window: which tag a file ends with, the
// space rule, the track number and the bytes of the block.
#include <QTemporaryDir>
#include <QtTest>

#include "Fixtures.h"
#include "tageditor/TagSave.h"

using Fx::Bytes;

namespace {

// Converts the fixed-size array from BuildSaveBlock into Bytes so QCOMPARE can match it against
// the fixture.
Bytes Block(const std::array<std::uint8_t, kID3v1BlockSize>& block) { return Bytes(block.begin(), block.end()); }

}  // namespace

class TestTagSave : public QObject {
  Q_OBJECT

 private slots:
  // SpaceFix removes trailing ASCII spaces only. A text made entirely of spaces keeps one. Tabs
  // and leading or inner spaces are left alone.
  void spaceFix_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fixed");
    // clang-format off
    QTest::newRow("empty") << "" << "";
    QTest::newRow("one space") << " " << " ";
    QTest::newRow("three spaces") << "   " << " ";
    QTest::newRow("two words, trailing spaces") << "Dancing Queen   " << "Dancing Queen";
    QTest::newRow("leading and inner spaces stay") << "  a  b " << "  a  b";
    // The trailing tab is not a space, so nothing is removed.
    QTest::newRow("only the space counts") << "ab\t" << "ab\t";
    // The two spaces after the tab go. The tab stays and ends the text.
    QTest::newRow("tab before spaces") << "\t  " << "\t";
    // clang-format on
  }
  void spaceFix() {
    QFETCH(QString, text);
    QFETCH(QString, fixed);
    QCOMPARE(SpaceFix(text), fixed);
  }

  // Status 0 means no tag, 1 means an ID3v1 block at the end (whether or not ID3v2 is also
  // present), and 2 means ID3v2 only.
  void hamtaId3Status_data() {
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<int>("status");
    const Bytes audio = Fx::Frames(Fx::Mp{}, 3);
    const Bytes v2 = Fx::ID3v2(3, {{"TIT2", Fx::TextContent("T")}});
    const Bytes v1 = Fx::ID3v1({.title = "T"});
    QTest::newRow("no tag") << audio << 0;
    QTest::newRow("ID3v1") << Fx::Cat({audio, v1}) << 1;
    // The ID3v1 marker is matched regardless of case.
    QTest::newRow("ID3v1, lower-case marker") << Fx::Cat({audio, Fx::ID3v1({.marker = "tAg"})}) << 1;
    QTest::newRow("ID3v2 only") << Fx::Cat({v2, audio}) << 2;
    QTest::newRow("ID3v2 and ID3v1") << Fx::Cat({v2, audio, v1}) << 1;
    // The ID3v2 marker is matched by case, so "id3" does not count.
    QTest::newRow("lower-case id3 is no ID3v2") << Fx::Cat({Fx::Text("id3"), audio}) << 0;
    // The ID3v2 check does not need the file to be as long as a block. Six bytes starting with ID3
    // already give status 2.
    QTest::newRow("ID3 in a file shorter than a block") << Fx::Text("ID3abc") << 2;
    // An ID3v1 block has to fill the last 128 bytes, so "TAG" at the start of a six-byte file is
    // not one.
    QTest::newRow("TAG at the start of a short file") << Fx::Text("TAGxyz") << 0;
    // A file of exactly 128 bytes has its block at offset 0 and still counts.
    QTest::newRow("exactly one block") << v1 << 1;
    QTest::newRow("empty file") << Bytes{} << 0;
  }
  void hamtaId3Status() {
    QFETCH(Bytes, bytes);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString path = dir.filePath("a.mp3");
    Fx::WriteFile(path.toStdString(), bytes);
    QCOMPARE(HamtaId3Status(path), status);
  }

  void hamtaId3StatusOfWhatIsNoFile() {
    QTemporaryDir dir;
    // A missing path and a directory both report no tag, and neither can be opened for writing.
    QCOMPARE(HamtaId3Status(dir.filePath("gone.mp3")), 0);
    QCOMPARE(HamtaId3Status(dir.path()), 0);
    QVERIFY(!CanOpenForWriting(dir.filePath("gone.mp3")));
    QVERIFY(!CanOpenForWriting(dir.path()));
  }

  void trackText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("stored");  // -1: nothing stored
    // clang-format off
    QTest::newRow("empty") << "" << int(TrackText::Empty) << -1;
    // 0 parses as a Number, but TrackByte gives no byte for it, so no track is stored.
    QTest::newRow("0") << "0" << int(TrackText::Number) << -1;
    QTest::newRow("1") << "1" << int(TrackText::Number) << 1;
    QTest::newRow("7") << "7" << int(TrackText::Number) << 7;
    QTest::newRow("007") << "007" << int(TrackText::Number) << 7;
    QTest::newRow("254") << "254" << int(TrackText::Number) << 254;
    QTest::newRow("255") << "255" << int(TrackText::Number) << 255;
    // Every number above 255 becomes 254. 255 itself is stored unchanged.
    QTest::newRow("256 is capped") << "256" << int(TrackText::Number) << 254;
    QTest::newRow("300 is capped") << "300" << int(TrackText::Number) << 254;
    QTest::newRow("999 is capped") << "999" << int(TrackText::Number) << 254;
    QTest::newRow("-5 is refused") << "-5" << int(TrackText::Invalid) << -1;
    QTest::newRow("1.5 is refused") << "1.5" << int(TrackText::Invalid) << -1;
    QTest::newRow("Å is refused") << "Å" << int(TrackText::Invalid) << -1;
    // A lone minus sign with no digits is refused, like any other non-digit text.
    QTest::newRow("- is refused") << "-" << int(TrackText::Invalid) << -1;
    // clang-format on
  }
  void trackText() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, stored);
    const TrackText track = ReadTrackText(text);
    QCOMPARE(int(track.kind), kind);
    // Only text that parsed as a Number goes on to TrackByte. Empty and Invalid stop here.
    if (track.kind != TrackText::Number) return;
    const std::optional<std::uint8_t> byte = TrackByte(track.number);
    QCOMPARE(byte ? int(*byte) : -1, stored);
  }

  void notAnIntegerText() { QCOMPARE(NotAnIntegerText("1.5"), QStringLiteral("'1.5' is not a valid integer value")); }

  void saveBlock_data() {
    QTest::addColumn<QStringList>("texts");  // title, artist, album, year, comment, genre
    QTest::addColumn<int>("track");          // -1: none
    QTest::addColumn<Bytes>("block");
    // clang-format off
    QTest::newRow("all fields, no genre")
        << QStringList{"Waterloo", "ABBA", "Waterloo", "1974", "Eurovision", ""} << -1
        << Fx::ID3v1({.title = "Waterloo", .artist = "ABBA", .album = "Waterloo", .year = "1974",
                      .comment = "Eurovision", .genre = 255});
    QTest::newRow("trailing spaces go") << QStringList{"Dancing Queen   ", "", "", "", "", ""} << -1
                                        << Fx::ID3v1({.title = "Dancing Queen"});
    QTest::newRow("three spaces, one stays") << QStringList{"   ", "", "", "", "", ""} << -1
                                             << Fx::ID3v1({.title = " "});
    QTest::newRow("empty fields stay zero") << QStringList{"", "", "", "", "", ""} << -1 << Fx::ID3v1({});
    QTest::newRow("two-character year") << QStringList{"", "", "", "74", "", ""} << -1
                                        << Fx::ID3v1({.year = "74"});
    // The year is not passed through SpaceFix, so its trailing spaces are written.
    QTest::newRow("year keeps its spaces") << QStringList{"", "", "", "19  ", "", ""} << -1
                                           << Fx::ID3v1({.year = "19  "});
    QTest::newRow("track 7, short comment") << QStringList{"", "", "", "", "Svensk pop", ""} << 7
                                            << Fx::ID3v1({.comment = "Svensk pop", .track = 7});
    QTest::newRow("Rock is 17") << QStringList{"", "", "", "", "", "Rock"} << -1 << Fx::ID3v1({.genre = 17});
    // The genre is looked up by its name as the picker spells it. "Progressive Rock" gives 92.
    QTest::newRow("the picker's spelling") << QStringList{"", "", "", "", "", "Progressive Rock"} << -1
                                           << Fx::ID3v1({.genre = 92});
    QTest::newRow("Å is one Windows-1252 byte") << QStringList{"Åsa", "Björk", "", "", "", ""} << -1
                                                << Fx::ID3v1({.title = "\xC5sa", .artist = "Bj\xF6rk"});
    // The text is cut to 30 characters first and the trailing spaces removed afterwards. 29 a's,
    // two spaces and b are cut to 29 a's and a space, and then to 29 a's.
    QTest::newRow("cut to 30, then spaces go")
        << QStringList{QString(29, u'a') + "  b", "", "", "", "", ""} << -1
        << Fx::ID3v1({.title = std::string(29, 'a')});
    // The musical note is a surrogate pair in QString but counts as one character, written as '?'.
    // The 31 characters are cut to 30: '?' and 29 a's, so the b is lost.
    QTest::newRow("a character beyond 16 bits is one byte")
        << QStringList{QString::fromUtf8("\xF0\x9F\x8E\xB5") + QString(29, u'a') + "b", "", "", "", "", ""} << -1
        << Fx::ID3v1({.title = "?" + std::string(29, 'a')});
    // clang-format on
    // A comment of 30 characters keeps its 29th at 125 under the track.
    Bytes long29 = Fx::ID3v1({.comment = std::string(30, 'c')});
    // The track replaces the 30th c at byte 126. Byte 125 keeps its c instead of the zero a
    // shorter comment would leave there.
    long29[126] = 5;
    // clang-format off
    QTest::newRow("track over a 30-character comment") << QStringList{"", "", "", "", QString(30, u'c'), ""} << 5
                                                       << long29;
    // clang-format on
  }
  void saveBlock() {
    QFETCH(QStringList, texts);
    QFETCH(int, track);
    QFETCH(Bytes, block);
    const TagTexts fields{texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]};
    // In the track column, -1 stands for no track and is passed as an empty optional.
    const std::optional<std::uint8_t> byte = track < 0 ? std::nullopt : std::optional<std::uint8_t>(track);
    QCOMPARE(Block(BuildSaveBlock(fields, byte)), block);
  }
};

// The guiless main is enough here, because this file tests TagSave's functions with no window.
QTEST_GUILESS_MAIN(TestTagSave)
#include "tst_tagsave.moc"
