// The ID3v2 writer judged by others: files tagged by lame, eyeD3, id3v2
// (id3lib), mid3v2 and the mutagen library are changed by the writer and
// read back by TagLib, by mutagen and by the program's own reader. All three
// must agree on every managed value, and every other frame must be unchanged
// for both libraries and byte for byte in the file. The outside tools come
// with scripts/deps; a missing one fails the test.
#include <QtTest>

#include "Fixtures.h"
#include "TagTools.h"
#include "formats/Ansi.h"
#include "formats/ID3v2File.h"
#include "formats/ID3v2FrameText.h"

using Fx::Bytes;
using namespace TagTools;

class TestID3v2Tools : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void threeReadersAgree_data();
  void threeReadersAgree();

 private:
  Makers makers_;
  QTemporaryDir dir_;
};

void TestID3v2Tools::initTestCase() {
  const QString missing = makers_.Missing();
  QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

void TestID3v2Tools::threeReadersAgree_data() {
  QTest::addColumn<QString>("maker");
  QTest::addColumn<bool>("wide");  // characters outside ISO-8859-1
  for (const QString& maker : Makers::All()) {
    QTest::addRow("%s", qPrintable(maker)) << maker << false;
    QTest::addRow("%s, wide characters", qPrintable(maker)) << maker << true;
  }
}

void TestID3v2Tools::threeReadersAgree() {
  QFETCH(QString, maker);
  QFETCH(bool, wide);
  const QString path = makers_.Make(maker, dir_.filePath(QString("%1%2.mp3").arg(maker).arg(wide)));
  QVERIFY2(!path.isEmpty(), "the maker failed");
  const Bytes before = Fx::ReadFile(path.toStdString());
  const bool from22 = before[3] == 2;
  const View mutagenBefore = ReadWithMutagen(makers_.Script(), path, from22);
  const View taglibBefore = ReadWithTagLib(path);

  const Values want = {wide ? "Sigur R\u00f3s \u2013 Hopp\u00edp\u00f3lla" : "Ny titel \u00e5\u00e4\u00f6",
                       wide ? "\u03a9mega" : "Kent",
                       "Du & jag d\u00f6den (ut\u00f6kad utg\u00e5va med fyra bonussp\u00e5r och texter)",
                       "1999",
                       "3/12",
                       "Rock",
                       "Bra l\u00e5t"};
  ID3v2Values values;
  values.Title = want.title.toStdString();
  values.Artist = want.artist.toStdString();
  values.Album = want.album.toStdString();
  values.Year = want.year.toStdString();
  values.Track = want.track.toStdString();
  values.Genre = want.genre.toStdString();
  values.Comment = want.comment.toStdString();
  const ID3v2FileResult result = UpdateID3v2Tag(path.toStdString(), values);
  QCOMPARE(int(result.Status), int(ID3v2Status::Ok));
  const Bytes after = Fx::ReadFile(path.toStdString());
  const int version = from22 ? 3 : before[3];
  QCOMPARE(int(after[3]), version);

  const View mutagenAfter = ReadWithMutagen(makers_.Script(), path, from22);
  const View taglibAfter = ReadWithTagLib(path);
  QCOMPARE(mutagenAfter.version, version);
  QCOMPARE(taglibAfter.version, version);
  for (const View* view : {&mutagenAfter, &taglibAfter}) {
    const Values& got = view->values;
    QCOMPARE(got.title, want.title);
    QCOMPARE(got.artist, want.artist);
    QCOMPARE(got.album, want.album);
    QCOMPARE(got.year, want.year);
    QCOMPARE(got.track, want.track);
    QCOMPARE(got.genre, want.genre);
    QCOMPARE(got.comment, want.comment);
    QCOMPARE(view->comments, 1);
  }
  QCOMPARE(mutagenAfter.others, mutagenBefore.others);
  QCOMPARE(taglibAfter.others, taglibBefore.others);

  // The program's reader sees texts in Windows-1252, and by its rules keeps
  // only frames in ISO-8859-1 or UTF-16: a 2.4 text outside ISO-8859-1,
  // written in UTF-8, stays empty for it.
  const auto ours = [version](const QString& text) {
    const std::string utf8 = text.toStdString();
    if (version == 4 && ID3v2TextEncodingFor(4, DecodeUtf8ForID3v2(utf8)) == 3) return QString();
    return QString::fromStdString(Ansi::ToUtf8(Ansi::FromUtf8(utf8)));
  };
  const Values own = ReadWithOurs(path);
  QCOMPARE(own.title, ours(want.title));
  QCOMPARE(own.artist, ours(want.artist));
  QCOMPARE(own.album, ours(want.album));
  QCOMPARE(own.year, want.year);
  QCOMPARE(own.track, QString("3"));
  QCOMPARE(own.genre, want.genre);
  QCOMPARE(own.comment, ours(want.comment));

  // Byte for byte: every frame the program does not manage, in order, and
  // everything after the tag.
  if (!from22) QCOMPARE(Unmanaged(after), Unmanaged(before));
  QCOMPARE(Bytes(after.begin() + static_cast<std::ptrdiff_t>(TagEnd(after)), after.end()),
           Bytes(before.begin() + static_cast<std::ptrdiff_t>(TagEnd(before)), before.end()));
}

QTEST_GUILESS_MAIN(TestID3v2Tools)
#include "tst_id3v2tools.moc"
