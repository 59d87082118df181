// The two tests of one file in a search: by its name and by its ID3v1 tag,
// with only the ASCII letters taken without regard to case and names and
// texts compared composed, and the read that the tag test takes its facts
// from.
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "Fixtures.h"
#include "formats/MPEGaudio.h"
#include "platform/NativeNames.h"
#include "search/SearchTest.h"

using Fx::Bytes;

// Registering both types lets QTest::addColumn and QFETCH carry them as data-table columns;
// without it the columns below don't compile.
Q_DECLARE_METATYPE(Fx::Bytes)
Q_DECLARE_METATYPE(SearchCriteria)

namespace {

// Fills only the first of the four criteria; the rows use the four places as artist, title, album
// and genre, and leave an unused place empty.
SearchCriteria Artist(const QString& a) { return {a, {}, {}, {}}; }

// Forty frames, then an ID3v1 tag at the end, which is the shape the tag test needs before it
// finds any facts.
Bytes Song(const Fx::V1& tag) { return Fx::Cat({Fx::Frames(Fx::Mp{}, 40), Fx::ID3v1(tag)}); }

}  // namespace

class TestSearchTest : public QObject {
  Q_OBJECT

 private slots:
  void nameTest_data();
  void nameTest();
  void tagTest_data();
  void tagTest();
  void unreadableFiles();
};

void TestSearchTest::nameTest_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<SearchCriteria>("criteria");
  QTest::addColumn<bool>("matches");
  const QString music = QStringLiteral("/musik/");
  // clang-format off
  QTest::newRow("artist in the name, case aside") << music + "Queen - Innuendo.mp3" << Artist("queen") << true;
  // The name test accepts one criterion that holds: "Bicycle" is absent but "Queen" is present.
  // Row 86 expects false for the same criteria against a tag.
  QTest::newRow("one criterion suffices") << music + "Queen - Innuendo.mp3"
                                          << SearchCriteria{"Queen", "Bicycle", {}, {}} << true;
  QTest::newRow("title") << music + "Queen - Innuendo.mp3" << SearchCriteria{{}, "NUEN", {}, {}} << true;
  // " - " is the name's separator, so each criterion is looked for anywhere in the whole name, not
  // in one part of it.
  QTest::newRow("album") << music + "Queen - Innuendo.mp3" << SearchCriteria{{}, {}, " - ", {}} << true;
  QTest::newRow("not in the name") << music + "x.mp3" << Artist("Queen") << false;
  QTest::newRow("the folder is not the name") << "/Queen/x.mp3" << Artist("queen") << false;
  // "n.m" would need the text to run from "Queen" into ".mp3", so the extension is cut before
  // matching.
  QTest::newRow("the extension is not the name") << music + "Queen.mp3" << Artist("n.m") << false;
  QTest::newRow("upper-case extension too") << music + "Queen.MP3" << Artist("mp3") << false;
  // Only ASCII letters are folded: "å" never meets "Å", but "ÅSA" meets "Åsa" because "Å" is
  // identical and "SA" folds to "sa".
  QTest::newRow("Å is not folded") << music + "Åsa - Vals.mp3" << Artist("åsa") << false;
  QTest::newRow("only ASCII letters are") << music + "Åsa - Vals.mp3" << Artist("ÅSA") << true;
  QTest::newRow("genre plays no part") << music + "Rock.mp3" << SearchCriteria{{}, {}, {}, "Rock"} << false;
  // DecodeName gives the name as it is shown, with "ö", so "kÖR" fails on the unfolded "Ö" while
  // row 61 matches.
  QTest::newRow("a name that is not UTF-8, as shown")
      << music + DecodeName(QByteArray("K\xf6r - S\xe5ng.mp3")) << Artist("kÖR") << false;
  QTest::newRow("a name that is not UTF-8, as shown, Ö as typed")
      << music + DecodeName(QByteArray("K\xf6r - S\xe5ng.mp3")) << Artist("KöR - S") << true;
  // A name copied from a Mac spells Ä as A and a combining diaeresis.
  QTest::newRow("decomposed name, composed text") << music + "A\u0308ngen - Vals.mp3" << Artist("Ängen") << true;
  // Name and text are compared composed, so either may hold the decomposed form; row 66 shows that
  // composing still leaves "Ä" unfolded.
  QTest::newRow("composed name, decomposed text") << music + "Ängen - Vals.mp3" << Artist("A\u0308ngen") << true;
  QTest::newRow("decomposed, still not folded") << music + "A\u0308ngen - Vals.mp3" << Artist("ängen") << false;
  // clang-format on
}

void TestSearchTest::nameTest() {
  QFETCH(QString, path);
  QFETCH(SearchCriteria, criteria);
  QFETCH(bool, matches);
  QCOMPARE(SearchTest(criteria).NameMatches(path), matches);
}

void TestSearchTest::tagTest_data() {
  QTest::addColumn<Bytes>("file");
  QTest::addColumn<SearchCriteria>("criteria");
  QTest::addColumn<bool>("matches");
  const Bytes queen = Song({.title = "Innuendo", .artist = "QUEEN", .album = "Innuendo", .genre = 17});
  // 31 characters, cut to 30: the tag ends with "Aid 8".
  const Bytes full = Song({.title = "Bohemian Rhapsody - Live Aid 85", .artist = "Queen"});
  // clang-format off
  QTest::newRow("artist, case aside") << queen << Artist("queen") << true;
  // Unlike the name test, every non-empty criterion must hold against the tag.
  QTest::newRow("every criterion given must hold") << queen << SearchCriteria{"Queen", "Bicycle", {}, {}} << false;
  QTest::newRow("all of them") << queen << SearchCriteria{"een", "nuen", "INN", "roc"} << true;
  QTest::newRow("album alone") << queen << SearchCriteria{{}, {}, "endo", {}} << true;
  // The 31 characters are cut to the 30 the tag holds, so "Aid 8" is found and "Aid 85", one
  // character longer, is not.
  QTest::newRow("title ending at the 30th character") << full << SearchCriteria{{}, "Aid 8", {}, {}} << true;
  QTest::newRow("one past it") << full << SearchCriteria{{}, "Aid 85", {}, {}} << false;
  QTest::newRow("rock in Classic Rock") << Song({.artist = "X", .genre = 1}) << SearchCriteria{{}, {}, {}, "rock"} << true;
  // A genre byte with no name gives no text, so "rock" cannot be found.
  QTest::newRow("a genre byte without a name") << Song({.artist = "X", .genre = 200})
                                               << SearchCriteria{{}, {}, {}, "rock"} << false;
  QTest::newRow("Å is not folded") << Song({.artist = "\xc5sa"}) << Artist("åsa") << false;
  QTest::newRow("Åsa as typed") << Song({.artist = "\xc5sa"}) << Artist("ÅSA") << true;
  QTest::newRow("Ä typed decomposed") << Song({.artist = "\xc4ngen"}) << Artist("A\u0308ngen") << true;
  QTest::newRow("the euro sign of Windows-1252") << Song({.title = "5 \x80"}) << SearchCriteria{{}, "€", {}, {}} << true;
  QTest::newRow("a character no tag holds") << Song({.title = "?"}) << SearchCriteria{{}, "Ω", {}, {}} << false;
  QTest::newRow("no ID3v1 tag") << Fx::Frames(Fx::Mp{}, 40) << Artist("a") << false;
  // The tag says "Queen", but with no stream before it the read yields no facts.
  QTest::newRow("no stream") << Fx::Cat({Fx::Zeros(4000), Fx::ID3v1({.artist = "Queen"})}) << Artist("queen") << false;
  // clang-format on
}

void TestSearchTest::tagTest() {
  QFETCH(Bytes, file);
  QFETCH(SearchCriteria, criteria);
  QFETCH(bool, matches);
  QTemporaryDir dir;
  // The non-ASCII file name is written through EncodeName, so ReadForSearch must reach it by the
  // same native name.
  const QString path = dir.filePath(QStringLiteral("låt.mp3"));
  Fx::WriteFile(EncodeName(path).toStdString(), file);
  TMPEGaudio mpeg;
  ReadForSearch(mpeg, path);
  QCOMPARE(SearchTest(criteria).TagMatches(mpeg), matches);
}

// A file that is gone, a FIFO (never waited for) or a path through a file
// fails the tag test, and leaves nothing behind for the next file.
void TestSearchTest::unreadableFiles() {
  QTemporaryDir dir;
  const QString song = dir.filePath(QStringLiteral("a.mp3"));
  Fx::WriteFile(EncodeName(song).toStdString(), Song({.artist = "Queen"}));
  const QString fifo = dir.filePath(QStringLiteral("fifo.mp3"));
  // ReadForSearch must not block on the FIFO; if it waited for a writer, this test would hang.
  QVERIFY(::mkfifo(EncodeName(fifo).constData(), 0600) == 0);
  const SearchTest test(Artist("queen"));
  TMPEGaudio mpeg;
  ReadForSearch(mpeg, song);
  QVERIFY(test.TagMatches(mpeg));
  // The same TMPEGaudio is reused, so each failed read must clear the facts of the song before it.
  // Otherwise TagMatches would stay true.
  for (const QString& path : {fifo, dir.filePath(QStringLiteral("borta.mp3")), song + QStringLiteral("/x.mp3")}) {
    ReadForSearch(mpeg, path);
    QVERIFY(!test.TagMatches(mpeg));
  }
  // Reading the good file again shows that the failures left nothing behind that blocks a later
  // match.
  ReadForSearch(mpeg, song);
  QVERIFY(test.TagMatches(mpeg));
}

// No widget is used, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestSearchTest)
#include "tst_searchtest.moc"
