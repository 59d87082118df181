// Name from tag without windows: the name a tag gives, and what the read
// of a file gives when it is protected or has no stream.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "FakeDialogs.h"
#include "Fixtures.h"
#include "TestFolder.h"
#include "fixing/NameFromTag.h"
#include "formats/ID3v1.h"

using Fx::Bytes;

// Fx::Bytes must be a registered metatype before QTest::addColumn and QFETCH can carry it in a
// data column.
Q_DECLARE_METATYPE(Fx::Bytes)

namespace {

// An ID3v1.1 block with track 0: a space at 125 and a zero at 126.
Bytes TrackZero(const std::string& artist, const std::string& title) {
  // Space padding fills the unused bytes with spaces, so byte 125 is a space. Zeroing byte 126
  // then gives the block that the "track 0" row expects to name "00 - Queen - Innuendo".
  Bytes b = Fx::ID3v1({.title = title, .artist = artist, .pad = ' '});
  b[126] = 0;
  return b;
}

}  // namespace

// QtTest runs init before and cleanup after every slot and every data row, so each row gets a
// fresh folder and a fresh dialog fake.
class TestNameFromTag : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void nameFromTag_data();
  void nameFromTag();
  void fixaNamnetReadsTheFile_data();
  void fixaNamnetReadsTheFile();
  void batchNeverReplacesNorLeavesTheFolder();

 private:
  // Owns the directory that folder_ points into, so it is created first and destroyed last.
  std::unique_ptr<QTemporaryDir> tmp_;
  std::unique_ptr<TestFolder> folder_;
  // Holds the queued answers for the write-protection question and records any dialog that was
  // shown without one.
  std::unique_ptr<FakeDialogs> dialogs_;
};

void TestNameFromTag::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  folder_ = std::make_unique<TestFolder>(tmp_->path());
  dialogs_ = std::make_unique<FakeDialogs>();
}

void TestNameFromTag::cleanup() {
  // Fails the row if a dialog appeared with no queued answer, and lists the dialog texts in the
  // message.
  QVERIFY2(dialogs_->unexpected().isEmpty(), qPrintable(dialogs_->unexpected().join('\n')));
  // A queued answer that was never used also fails, because it means the code asked fewer
  // questions than the row expected.
  QCOMPARE(dialogs_->pending(), std::size_t(0));
  // Torn down in reverse order of creation, so folder_ never outlives the directory it works in.
  dialogs_.reset();
  folder_.reset();
  tmp_.reset();
}

void TestNameFromTag::nameFromTag_data() {
  QTest::addColumn<Bytes>("block");
  QTest::addColumn<QByteArray>("name");
  QTest::newRow("ID3v1.0") << Fx::ID3v1({.title = "Innuendo", .artist = "Queen"}) << QByteArray("Queen - Innuendo");
  // The track number is padded to at least two digits: 7 gives "07", 12 stays "12" and 123 stays
  // "123".
  QTest::newRow("track 7") << Fx::ID3v1({.title = "Innuendo", .artist = "Queen", .track = 7})
                           << QByteArray("07 - Queen - Innuendo");
  QTest::newRow("track 12") << Fx::ID3v1({.title = "Innuendo", .artist = "Queen", .track = 12})
                            << QByteArray("12 - Queen - Innuendo");
  QTest::newRow("track 123") << Fx::ID3v1({.title = "Innuendo", .artist = "Queen", .track = 123})
                             << QByteArray("123 - Queen - Innuendo");
  QTest::newRow("track 0") << TrackZero("Queen", "Innuendo") << QByteArray("00 - Queen - Innuendo");
  // With a track and an empty title, the name is only the prefix "03 - ", and the artist is
  // dropped too.
  QTest::newRow("track, empty title: the prefix alone")
      << Fx::ID3v1({.artist = "Queen", .track = 3}) << QByteArray("03 - ");
  // Without a track, an empty artist gives no name at all, even though a title is present.
  QTest::newRow("ID3v1.0, empty artist: none") << Fx::ID3v1({.title = "Innuendo"}) << QByteArray();
  QTest::newRow("texts right-trimmed") << Fx::ID3v1({.title = "Innuendo", .artist = "Queen", .pad = ' '})
                                       << QByteArray("Queen - Innuendo");
  // A wrong marker means the block is not a tag, so even valid texts give an empty name.
  QTest::newRow("no tag") << Fx::ID3v1({.title = "Innuendo", .artist = "Queen", .marker = "TAX"}) << QByteArray();
}

void TestNameFromTag::nameFromTag() {
  QFETCH(Bytes, block);
  QFETCH(QByteArray, name);
  TID3v1 tag;
  // The fixed-extent span reads exactly kID3v1BlockSize bytes from the start of the fixture, so
  // the block must be at least that long.
  tag.ParseBlock(std::span<const std::uint8_t, kID3v1BlockSize>(block.data(), kID3v1BlockSize));
  QCOMPARE(QByteArray::fromStdString(Fixing::NameFromTag(tag)), name);
}

void TestNameFromTag::fixaNamnetReadsTheFile_data() {
  QTest::addColumn<Bytes>("file");
  QTest::addColumn<bool>("readOnly");
  QTest::addColumn<bool>("answerYes");
  QTest::addColumn<QString>("name");
  // The artist uses the length constructor because a literal would stop at the embedded NUL. The
  // texts are the Windows-1252 bytes of the accented names.
  const Bytes tag = Fx::ID3v1({.title = "\xD6ver \xE4ngen", .artist = std::string("\xC5s\0a", 4)});
  QTest::newRow("Windows-1252 becomes UTF-8; the NUL is kept here")
      << Fx::Cat({UniqueAudio(), tag}) << false << false << QStringLiteral("Ås") + QChar(u'\0') + "a - Över ängen";
  QTest::newRow("read-only, protection removed")
      << Fx::Cat({UniqueAudio(), tag}) << true << true << QStringLiteral("Ås") + QChar(u'\0') + "a - Över ängen";
  QTest::newRow("read-only, protection kept: no name") << Fx::Cat({UniqueAudio(), tag}) << true << false << QString();
  // 5000 zero bytes hold no MPEG stream, so a valid tag still gives an empty name.
  QTest::newRow("no MPEG stream: no name") << Fx::Cat({Fx::Zeros(5000), tag}) << false << false << QString();
}

void TestNameFromTag::fixaNamnetReadsTheFile() {
  QFETCH(Bytes, file);
  QFETCH(bool, readOnly);
  QFETCH(bool, answerYes);
  QFETCH(QString, name);
  folder_->Add("track.mp3", file, readOnly);
  // An answer is queued only when the file is read-only; cleanup fails on an unused answer or an
  // unanswered dialog.
  if (readOnly) answerYes ? dialogs_->answerYes() : dialogs_->answerNo();
  QCOMPARE(Fixing::FixaNamnet(tmp_->path(), "track.mp3"), name);
  // WithoutNul turns the NUL-bearing name into "Åsa - Över ängen"; an empty result stays empty.
  QCOMPARE(Fixing::WithoutNul(name), name.isEmpty() ? QString() : QStringLiteral("Åsa - Över ängen"));
  if (readOnly) QCOMPARE(dialogs_->shownTexts(), QStringList{"Filen track.mp3 är skrivskyddad! Ska jag ta bort det?"});
}

void TestNameFromTag::batchNeverReplacesNorLeavesTheFolder() {
  // "a.mp3" and "b.mp3" give the same name: the first in list order gets it.
  // "c.mp3" names a file that is there already; "d.mp3" would go into the
  // folder AC; "e.mp3" only changes letter case.
  const Bytes queen = Fx::ID3v1({.title = "Innuendo", .artist = "Queen"});
  folder_->Add("a.mp3", Fx::Cat({UniqueAudio(), queen}));
  folder_->Add("b.mp3", Fx::Cat({UniqueAudio(), queen}));
  folder_->Add("c.mp3", Fx::Cat({UniqueAudio(), Fx::ID3v1({.title = "Tag", .artist = "Has"})}));
  folder_->Add("Has - Tag.mp3", UniqueAudio());
  folder_->Add("d.mp3", Fx::Cat({UniqueAudio(), Fx::ID3v1({.title = "Thunderstruck", .artist = "AC/DC"})}));
  // The directory AC exists, so the "/" in d's tag name would lead into it if it were used as a
  // path.
  QVERIFY(QDir(tmp_->path()).mkdir("AC"));
  // The tag name differs from this file's name only in letter case, and the extension is ".MP3".
  folder_->Add("abba - waterloo.MP3", Fx::Cat({UniqueAudio(), Fx::ID3v1({.title = "Waterloo", .artist = "Abba"})}));
  const Bytes a = folder_->Read("a.mp3"), b = folder_->Read("b.mp3"), c = folder_->Read("c.mp3"),
              d = folder_->Read("d.mp3"), has = folder_->Read("Has - Tag.mp3");
  // Equal inodes afterwards show that renames moved the files and that nothing was copied or
  // created anew.
  const auto inodes = folder_->Inodes();

  int steps = 0;
  QString journalError;
  // The callback runs once for each entry, including entries that are not renamed, so steps
  // reaches 6 for six names.
  Fixing::NameFromTagBatch(
      tmp_->path(), {"a.mp3", "abba - waterloo.MP3", "b.mp3", "c.mp3", "d.mp3", "Has - Tag.mp3"}, nullptr,
      [&steps] { ++steps; }, journalError);
  QCOMPARE(steps, 6);
  // Only a and the Abba file were renamed, and the latter also gets a lower-case ".mp3". b lost to
  // a, c's target was taken, and d's name held a "/".
  QCOMPARE(folder_->Names(), QStringList({"AC", "Abba - Waterloo.mp3", "Has - Tag.mp3", "Queen - Innuendo.mp3", "b.mp3",
                                          "c.mp3", "d.mp3"}));
  QCOMPARE(folder_->Read("Queen - Innuendo.mp3"), a);
  QCOMPARE(folder_->Read("b.mp3"), b);
  QCOMPARE(folder_->Read("c.mp3"), c);
  QCOMPARE(folder_->Read("Has - Tag.mp3"), has);
  QCOMPARE(folder_->Read("d.mp3"), d);
  // AC is still empty, so nothing went into it.
  QVERIFY(QDir(folder_->FilePath("AC")).isEmpty());
  QCOMPARE(folder_->Inodes(), inodes);
}

QTEST_GUILESS_MAIN(TestNameFromTag)
#include "tst_namefromtag.moc"
