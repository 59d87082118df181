// Tag from name without windows: the splitting rule, the block a name gives,
// the write itself and the batch's failure lines.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>

#include "FakeDialogs.h"
#include "FileSizeLimit.h"
#include "Fixtures.h"
#include "TestFolder.h"
#include "core/QuickProbe.h"
#include "fixing/TagFromName.h"

using Fx::Bytes;

// Both types travel in data columns and so must be registered metatypes.
Q_DECLARE_METATYPE(Fx::V1)
Q_DECLARE_METATYPE(Fx::Bytes)

namespace {

// Builds the block that tagging a file of this name would write, copied into Bytes so it can be
// compared with file contents. Empty defaults give no album, year or genre.
Bytes BlockOf(const QString& name, const Fixing::TagDefaults& defaults = {}) {
  const auto block = BuildID3v1Block(Fixing::TagFromName(name, defaults));
  return Bytes(block.begin(), block.end());
}

}  // namespace

class TestTagFromName : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void splitName_data();
  void splitName();
  void blockOfAName_data();
  void blockOfAName();
  void writeAppendsOrReplaces_data();
  void writeAppendsOrReplaces();
  void failedWriteLeavesTheFile();
  void batchListsEveryFileItCouldNotTag();

 private:
  // Owns the directory that folder_ points into; it is created first and reset last.
  std::unique_ptr<QTemporaryDir> tmp_;
  std::unique_ptr<TestFolder> folder_;
  std::unique_ptr<FakeDialogs> dialogs_;
};

void TestTagFromName::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  folder_ = std::make_unique<TestFolder>(tmp_->path());
  dialogs_ = std::make_unique<FakeDialogs>();
}

void TestTagFromName::cleanup() {
  // Fails on any dialog shown without a queued answer.
  QVERIFY2(dialogs_->unexpected().isEmpty(), qPrintable(dialogs_->unexpected().join('\n')));
  // Fails on any queued answer that was never used.
  QCOMPARE(dialogs_->pending(), std::size_t(0));
  dialogs_.reset();
  folder_.reset();
  tmp_.reset();
}

// The split is at the first " - ", and only a trailing ".mp3" in any letter case is dropped.
void TestTagFromName::splitName_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<QByteArray>("artist");
  QTest::addColumn<QByteArray>("title");
  QTest::newRow("plain") << QByteArray("Queen - Bohemian Rhapsody.mp3") << QByteArray("Queen")
                         << QByteArray("Bohemian Rhapsody");
  QTest::newRow("only the first separator") << QByteArray("A - B - C.mp3") << QByteArray("A") << QByteArray("B - C");
  // A leading track number gets no special handling, so "07" becomes the artist.
  QTest::newRow("track number is artist")
      << QByteArray("07 - Artist - Title.mp3") << QByteArray("07") << QByteArray("Artist - Title");
  QTest::newRow(".MP3 in any case") << QByteArray("Abba - Waterloo.MP3") << QByteArray("Abba")
                                    << QByteArray("Waterloo");
  // Only .mp3 is removed, so ".wma" stays part of the title.
  QTest::newRow("other extension stays") << QByteArray("Abba - Waterloo.wma") << QByteArray("Abba")
                                         << QByteArray("Waterloo.wma");
  // A name that starts with " - " gives an empty artist and the rest as the title.
  QTest::newRow("leading separator: no artist") << QByteArray(" - Title.mp3") << QByteArray() << QByteArray("Title");
  QTest::newRow("no separator") << QByteArray("AbbaWaterloo.mp3") << QByteArray() << QByteArray();
  // A hyphen without the spaces around it is no separator, so both parts are empty.
  QTest::newRow("hyphen without spaces") << QByteArray("Jay-Z-Song.mp3") << QByteArray() << QByteArray();
}

void TestTagFromName::splitName() {
  QFETCH(QByteArray, name);
  QFETCH(QByteArray, artist);
  QFETCH(QByteArray, title);
  const Fixing::NameParts parts = Fixing::SplitName(name.toStdString());
  QCOMPARE(QByteArray::fromStdString(parts.Artist), artist);
  QCOMPARE(QByteArray::fromStdString(parts.Title), title);
}

void TestTagFromName::blockOfAName_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("album");
  QTest::addColumn<QString>("year");
  QTest::addColumn<QString>("genre");
  QTest::addColumn<Fx::V1>("expected");
  // clang-format off
  QTest::newRow("no defaults: texts, zeros and genre 255")
      << "Queen - Bohemian Rhapsody.mp3"
      << ""
      << ""
      << "" << Fx::V1{.title = "Bohemian Rhapsody", .artist = "Queen"};
  // Texts are cut at 30 bytes each: 35 a's give 30, and 40 t's give 30.
  QTest::newRow("35-character artist, 40-character title: first 30 of each")
      << QString(35, u'a') + " - " + QString(40, u't') + ".mp3"
      << ""
      << ""
      << "" << Fx::V1{.title = std::string(30, 't'), .artist = std::string(30, 'a')};
  QTest::newRow("å ä ö become Windows-1252 bytes") << QStringLiteral("Åsa - Över ängen.mp3") << ""
                                                   << ""
                                                   << "" << Fx::V1{.title = "\xD6ver \xE4ngen", .artist = "\xC5sa"};
  // Thirty ö are 30 Windows-1252 bytes, which is exactly the width. Counted as UTF-8 they would be
  // 60 bytes, and the title would be cut at 15.
  QTest::newRow("widths count Windows-1252 bytes, not UTF-8 bytes")
      << QStringLiteral("Ö - ") + QString(30, u'ö') + ".mp3"
      << ""
      << ""
      << "" << Fx::V1{.title = std::string(30, '\xF6'), .artist = "\xD6"};
  QTest::newRow("characters outside Windows-1252 become ?") << QStringLiteral("Björk - 東京 🎵.mp3") << ""
                                                            << ""
                                                            << "" << Fx::V1{.title = "?? ?", .artist = "Bj\xF6rk"};
  // The genre text "Poweer Ballad", as given, maps to 117, and the year and album go in as they
  // are.
  QTest::newRow("album, year and a picked genre")
      << "Queen - Innuendo.mp3" << QStringLiteral("Greatest Hits Ö") << "1991"
      << "Poweer Ballad"
      << Fx::V1{.title = "Innuendo", .artist = "Queen", .album = "Greatest Hits \xD6", .year = "1991", .genre = 117};
  // "Power Ballad" is not in the list the writer looks genres up in, so the genre byte stays 255.
  QTest::newRow("a genre name of the reading table only: 255")
      << "Queen - Innuendo.mp3"
      << ""
      << ""
      << "Power Ballad" << Fx::V1{.title = "Innuendo", .artist = "Queen"};
  // The year field holds four characters, so "19911" becomes "1991".
  QTest::newRow("a year of more than four characters: first four")
      << "Queen - Innuendo.mp3"
      << ""
      << "19911"
      << "" << Fx::V1{.title = "Innuendo", .artist = "Queen", .year = "1991"};
  // clang-format on
}

void TestTagFromName::blockOfAName() {
  QFETCH(QString, name);
  QFETCH(QString, album);
  QFETCH(QString, year);
  QFETCH(QString, genre);
  QFETCH(Fx::V1, expected);
  // The braces fill TagDefaults in the order album, year, genre.
  QCOMPARE(BlockOf(name, {album, year, genre}), Fx::ID3v1(expected));
}

void TestTagFromName::writeAppendsOrReplaces_data() {
  QTest::addColumn<Bytes>("before");
  QTest::addColumn<bool>("overwrite");
  QTest::addColumn<bool>("readOnly");
  QTest::addColumn<bool>("answerYes");
  QTest::addColumn<bool>("planned");  // false: the file stayed read-only, nothing to write
  QTest::addColumn<bool>("written");
  const Bytes audio = UniqueAudio();
  const Bytes tagged = Fx::Cat({audio, Fx::ID3v1({.title = "Old", .artist = "Old"})});
  QTest::newRow("append") << audio << false << false << false << true << true;
  // With overwrite set, the file's last 128 bytes, its old block, are replaced rather than added
  // to.
  QTest::newRow("replace the last 128 bytes") << tagged << true << false << false << true << true;
  QTest::newRow("read-only, protection removed") << audio << false << true << true << true << true;
  // With the protection kept, SkrivId3Tag plans nothing, and the file must be left as it was.
  QTest::newRow("read-only, protection kept") << audio << false << true << false << false << false;
}

void TestTagFromName::writeAppendsOrReplaces() {
  QFETCH(Bytes, before);
  QFETCH(bool, overwrite);
  QFETCH(bool, readOnly);
  QFETCH(bool, answerYes);
  QFETCH(bool, planned);
  QFETCH(bool, written);
  const QString name = QStringLiteral("Queen - Innuendo.mp3");
  // The file is named "Queen - Innuendo.mp3" so that the tag comes from that name.
  folder_->Add(name, before, readOnly);
  if (readOnly) answerYes ? dialogs_->answerYes() : dialogs_->answerNo();

  // SkrivId3Tag asks about protection and plans the write, but the file changes only when Make
  // runs.
  std::optional<PlannedChange> write = Fixing::SkrivId3Tag(tmp_->filePath(name), overwrite, {});
  QCOMPARE(write.has_value(), planned);
  if (write) QCOMPARE(write->Make(), written);
  const Bytes block = BlockOf(name);
  // The expected bytes are the unchanged file, the file with its last block replaced, or the file
  // with the block appended.
  const Bytes expected = !written ? before : overwrite ? Overwritten(before, block) : Appended(before, block);
  QCOMPARE(folder_->Read(name), expected);
  // After a yes the protection stays removed; it stays on only when the answer was no.
  QCOMPARE(folder_->IsReadOnly(name), readOnly && !answerYes);
}

void TestTagFromName::failedWriteLeavesTheFile() {
  const QString name = QStringLiteral("Queen - Innuendo.mp3");
  const Bytes before = UniqueAudio();
  folder_->Add(name, before);
  {
    // Room for part of the block only: the write starts and then fails.
    const FileSizeLimit limit(static_cast<long long>(before.size()) + 50);
    // The file is writable, so a planned change exists; dereferencing it is valid, and Make
    // reports the failure as false.
    QVERIFY(!Fixing::SkrivId3Tag(tmp_->filePath(name), false, {})->Make());
  }
  // After the failed write the file matches its old bytes, with no part of the block left behind.
  QCOMPARE(folder_->Read(name), before);
  // For a file that does not exist, a change is still planned, but Make fails.
  QVERIFY(!Fixing::SkrivId3Tag(tmp_->filePath(QStringLiteral("Gone - Away.mp3")), false, {})->Make());
}

void TestTagFromName::batchListsEveryFileItCouldNotTag() {
  // The first file is the largest and cannot grow under the limit; the batch
  // goes on with the others.
  const Bytes big = Fx::Cat({UniqueAudio(), Fx::Zeros(8000)});
  folder_->Add("Big - File.mp3", big);
  // No " - " in the name makes this a name failure, code #20.
  folder_->Add("badname.mp3", UniqueAudio());
  // An ID3v1-only file is retagged because the batch runs with overwrite set, so it gets no
  // failure line.
  folder_->Add("Has - Version1.mp3", Fx::Cat({UniqueAudio(), Fx::ID3v1({.title = "T", .artist = "A"})}));
  folder_->Add("Has - Both.mp3", Fx::Cat({Version2Tag(), UniqueAudio(), Fx::ID3v1({.title = "T", .artist = "A"})}));
  // Files with an ID3v2 tag, with or without ID3v1, get code #21 and count in AntID3Skrivskydd.
  folder_->Add("Only - Version2.mp3", Fx::Cat({Version2Tag(), UniqueAudio()}));
  folder_->Add("No - Tag.mp3", UniqueAudio());
  const QStringList entries{"Big - File.mp3", "badname.mp3",         "Has - Version1.mp3",
                            "Has - Both.mp3", "Only - Version2.mp3", "No - Tag.mp3"};
  // Snapshot to show afterwards that tagging left each file's payload unchanged.
  const auto payloads = folder_->Payloads();

  int steps = 0;
  FailureReport report;
  {
    const FileSizeLimit limit(static_cast<long long>(big.size()) + 60);
    QString journalError;
    // Arguments: overwrite set, empty defaults, no journal, and a callback that counts the steps.
    report = Fixing::TagFromNameBatch(
        tmp_->path(), entries, true, {}, nullptr, [&steps] { ++steps; }, journalError);
  }
  // The system's own reason: the file is neither in use nor write-protected.
  const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
  // Lines follow entry order, each as "name #code#-text".
  QCOMPARE(report.FelLista,
           QStringList({"Big - File.mp3 #24#-Kunde inte skriva: " + tooLarge, "badname.mp3 #20#-Ogiltig namnstruktur!",
                        "Has - Both.mp3 #21#-Filen innehåller redan en ID3Tag v1!",
                        "Only - Version2.mp3 #21#-Filen innehåller redan en ID3Tag v1!"}));
  QCOMPARE(report.AntNamnfel, 1);
  QCOMPARE(report.AntSkrivfel, 1);
  QCOMPARE(report.AntID3Skrivskydd, 2);
  // Every entry counts as a step, whether or not it failed.
  QCOMPARE(steps, 6);
  QCOMPARE(folder_->Read("Big - File.mp3"), big);
  const Bytes appended = folder_->Read("No - Tag.mp3");
  // The last 128 bytes are the block built from the file's own name.
  QCOMPARE(Bytes(appended.end() - 128, appended.end()), BlockOf("No - Tag.mp3"));
  const Bytes replaced = folder_->Read("Has - Version1.mp3");
  QCOMPARE(Bytes(replaced.end() - 128, replaced.end()), BlockOf("Has - Version1.mp3"));
  QCOMPARE(folder_->Payloads(), payloads);
}

QTEST_GUILESS_MAIN(TestTagFromName)
#include "tst_tagfromname.moc"
