// Tag from name and name from tag with the ID3v2 tag kept in step, without
// windows: the batch writes a file's ID3v1 block and its ID3v2 frames, also
// for a file with only an ID3v2 tag; a tag it cannot rewrite safely leaves
// the file as it was and gets a report line; names come from the ID3v2 tag in
// every encoding; and a batch over 1,000 files killed part-way is undone to
// the byte.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <memory>

#include "FakeDialogs.h"
#include "Fixtures.h"
#include "SmallFileSystem.h"
#include "TestFolder.h"
#include "core/Journal.h"
#include "core/JournalUndo.h"
#include "core/QuickProbe.h"
#include "fixing/NameFromTag.h"
#include "fixing/TagFromName.h"
#include "formats/FileSource.h"
#include "formats/ID3v1Writer.h"
#include "formats/ID3v2Texts.h"

using Fx::Bytes;

namespace {

Bytes Text(const std::string& text, std::uint8_t encoding = 0) { return Fx::TextContent(text, encoding); }

Bytes Tag23(const std::string& title, const std::string& artist, std::size_t padding) {
  return Fx::ID3v2(3, {{"TIT2", Text(title)}, {"TPE1", Text(artist)}, {"TRCK", Text("3/12")}}, padding);
}

Bytes BlockOf(const QString& name) {
  const auto block = BuildID3v1Block(Fixing::TagFromName(name, {}));
  return Bytes(block.begin(), block.end());
}

ID3v2Texts TextsOf(const QString& path) {
  FileSource src(path.toStdString());
  return ReadID3v2Texts(src);
}

Bytes BigEndian(std::uint32_t n) {
  return {std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)};
}

// A 2.3 or 2.4 frame from its bytes, with the flags given.
Bytes Frame(int version, const std::string& id, const Bytes& body, std::uint8_t flags = 0) {
  const auto n = std::uint32_t(body.size());
  return Fx::Cat({Fx::Text(id), version == 4 ? Fx::SyncSafe(n) : BigEndian(n), Bytes{0, flags}, body});
}

// A tag around frames made byte by byte.
Bytes RawTag(int version, const Bytes& frames, std::uint8_t flags = 0) {
  return Fx::Cat(
      {Fx::Text("ID3"), Bytes{std::uint8_t(version), 0, flags}, Fx::SyncSafe(std::uint32_t(frames.size())), frames});
}

// Bytes as unsynchronisation writes them: a zero after every 0xFF.
Bytes Unsynchronised(const Bytes& bytes) {
  Bytes out;
  for (const std::uint8_t b : bytes) {
    out.push_back(b);
    if (b == 0xFF) out.push_back(0);
  }
  return out;
}

// A 2.3 frame compressed as the format says: the size before, then zlib's bytes.
Bytes Compressed23(const std::string& id, const Bytes& body) {
  const QByteArray packed = qCompress(QByteArray(reinterpret_cast<const char*>(body.data()), qsizetype(body.size())));
  // qCompress puts the size before zlib's bytes, big-endian, as 2.3 does.
  return Frame(3, id, Bytes(packed.begin(), packed.end()), 0x80);
}

std::map<QString, QByteArray> Hashes(const QString& root) {
  std::map<QString, QByteArray> hashes;
  const QDir dir(root);
  for (const QString& name : dir.entryList(QDir::Files)) {
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::ReadOnly)) hashes[name] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
  }
  return hashes;
}

}  // namespace

class TestKeepID3v2 : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void batchWritesBothTags();
  void tagsThatCannotBeRewrittenAreLeftAlone_data();
  void tagsThatCannotBeRewrittenAreLeftAlone();
  void namesFromTheID3v2Tag_data();
  void namesFromTheID3v2Tag();
  void whyAnID3v2TagGaveNoName_data();
  void whyAnID3v2TagGaveNoName();
  void hardLinkedFilesAreOnlyWrittenInPlace();
  void reasonsOnAFullAndAReadOnlyFileSystem();
  void batchKilledPartWayIsUndone_data();
  void batchKilledPartWayIsUndone();

 private:
  FailureReport Batch(const QStringList& entries, bool overwrite, ChangeLog* log = nullptr);

  std::unique_ptr<QTemporaryDir> tmp_;
  std::unique_ptr<TestFolder> folder_;
  std::unique_ptr<FakeDialogs> dialogs_;
};

void TestKeepID3v2::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  folder_ = std::make_unique<TestFolder>(tmp_->filePath("music"));
  dialogs_ = std::make_unique<FakeDialogs>();
}

void TestKeepID3v2::cleanup() {
  dialogs_.reset();
  folder_.reset();
  tmp_.reset();
}

FailureReport TestKeepID3v2::Batch(const QStringList& entries, bool overwrite, ChangeLog* log) {
  QString journalError;
  return Fixing::TagFromNameBatch(
      folder_->Path(), entries, overwrite, {}, log, [] {}, journalError, true);
}

// The block as today, the ID3v2 frames with the name's whole texts, the
// frames the program does not manage kept; a file with both tags is left
// alone by the batch as today, and without the overwrite option a file with
// only an ID3v2 tag is refused as today.
void TestKeepID3v2::batchWritesBothTags() {
  const std::string longTitle = "A title far longer than the thirty bytes of a block";
  const QString padded = QString::fromStdString("Artist - " + longTitle + ".mp3");
  const Bytes priv = Fx::Cat({Fx::Text("owner"), Bytes{0, 1, 2, 0xFF}});
  folder_->Add(padded, Fx::Cat({Fx::ID3v2(3, {{"TIT2", Text("Old")}, {"PRIV", priv}}, 500), UniqueAudio()}));
  folder_->Add("Björk - Jóga.mp3", Fx::Cat({Fx::ID3v2(4, {{"TIT2", Text("Old", 3)}}, 0), UniqueAudio()}));
  const Bytes both = Fx::Cat({Version2Tag(), UniqueAudio(), Fx::ID3v1({.title = "T", .artist = "A"})});
  folder_->Add("Has - Both.mp3", both);
  const QStringList entries{padded, "Björk - Jóga.mp3", "Has - Both.mp3"};

  const Bytes refusedBefore = folder_->Read(padded);
  FailureReport report = Batch(entries, false);
  QCOMPARE(report.FelLista, QStringList({padded + " #21#-Filen innehåller redan en ID3Tag v1!",
                                         "Björk - Jóga.mp3 #21#-Filen innehåller redan en ID3Tag v1!",
                                         "Has - Both.mp3 #21#-Filen innehåller redan en ID3Tag v1!"}));
  QCOMPARE(folder_->Read(padded), refusedBefore);

  const auto payloads = folder_->Payloads();
  report = Batch(entries, true);
  QCOMPARE(report.FelLista, QStringList{"Has - Both.mp3 #21#-Filen innehåller redan en ID3Tag v1!"});
  QCOMPARE(folder_->Read("Has - Both.mp3"), both);
  for (const QString& name : {padded, QString("Björk - Jóga.mp3")}) {
    const Bytes after = folder_->Read(name);
    QCOMPARE(Bytes(after.end() - 128, after.end()), BlockOf(name));
    const ID3v2Texts texts = TextsOf(folder_->FilePath(name));
    const QString base = name.chopped(4);
    QCOMPARE(QString::fromStdString(texts.Artist), base.left(base.indexOf(" - ")));
    QCOMPARE(QString::fromStdString(texts.Title), base.mid(base.indexOf(" - ") + 3));
  }
  // In place: the tag kept its size; the PRIV frame kept its bytes.
  const Bytes after = folder_->Read(padded);
  QCOMPARE(Bytes(after.begin() + 3, after.begin() + 10), Bytes(refusedBefore.begin() + 3, refusedBefore.begin() + 10));
  const Bytes privFrame = Fx::Cat({Fx::Text("PRIV"), Bytes{0, 0, 0, std::uint8_t(priv.size()), 0, 0}, priv});
  QVERIFY(std::search(after.begin(), after.end(), privFrame.begin(), privFrame.end()) != after.end());
  // The 2.4 tag stays 2.4.
  QCOMPARE(int(folder_->Read("Björk - Jóga.mp3")[3]), 4);
  // Nothing but the tags changed: the audio of every file is where it was.
  QCOMPARE(folder_->Payloads().size(), payloads.size());
}

void TestKeepID3v2::tagsThatCannotBeRewrittenAreLeftAlone_data() {
  QTest::addColumn<Bytes>("tag");
  QTest::addColumn<QString>("line");  // the report line after the name
  const Bytes title = Fx::Cat({Fx::Text("TIT2"), Bytes{0, 0, 0, 4, 0, 0}, Text("Old")});
  const std::string cannot = " #25#-ID3v2-taggen kunde inte ändras: ";
  QTest::newRow("whole tag unsynchronised") << Fx::ID3v2(3, {{"TIT2", Text("Old")}}, 10, 0x80)
                                            << QString::fromStdString(cannot + "ID3v2-taggen är avsynkroniserad");
  Bytes compressed = Fx::ID3v2(3, {{"TIT2", Text("Old")}}, 10);
  compressed[19] = 0x80;  // the title's compression flag
  QTest::newRow("compressed title") << compressed
                                    << QString::fromStdString(cannot +
                                                              "ID3v2-taggen har komprimerade eller krypterade ramar");
  Bytes five = Fx::ID3v2(3, {{"TIT2", Text("Old")}}, 10);
  five[3] = 5;
  QTest::newRow("version 5") << five << QString::fromStdString(cannot + "ID3v2-taggens version är okänd");
  Bytes bad = Fx::ID3v2(3, {{"TIT2", Text("Old")}}, 10);
  bad[25] = 'x';  // a byte in the padding
  QTest::newRow("bytes in the padding") << bad << QString::fromStdString(cannot + "ID3v2-taggen är skadad eller okänd");
  Bytes large = Fx::ID3v2(3, {{"TIT2", Text("Old")}}, 10);
  large[6] = 0x7F;  // a size far beyond the file
  QTest::newRow("size past the end") << large << QString::fromStdString(cannot + "ID3v2-taggen är större än filen");
  // The two causes an extended header can have, each in its own words.
  QTest::newRow("2.4 extended header with restrictions")
      << RawTag(4, Fx::Cat({Fx::SyncSafe(8), Bytes{1, 0x10, 1, 0}, Frame(4, "TIT2", Text("Old")), Bytes(10, 0)}), 0x40)
      << QString::fromStdString(cannot + "ID3v2-taggens utökade huvud har begränsningar");
  QTest::newRow("2.3 extended header of a wrong size")
      << RawTag(3, Fx::Cat({BigEndian(7), Bytes(7, 0), Frame(3, "TIT2", Text("Old")), Bytes(10, 0)}), 0x40)
      << QString::fromStdString(cannot + "ID3v2-taggens utökade huvud är skadat");
}

void TestKeepID3v2::tagsThatCannotBeRewrittenAreLeftAlone() {
  QFETCH(Bytes, tag);
  QFETCH(QString, line);
  const Bytes file = Fx::Cat({tag, UniqueAudio()});
  folder_->Add("Artist - Title.mp3", file);
  const FailureReport report = Batch({"Artist - Title.mp3"}, true);
  QCOMPARE(report.FelLista, QStringList{"Artist - Title.mp3" + line});
  QCOMPARE(report.AntSkrivfel, 1);
  QCOMPARE(folder_->Read("Artist - Title.mp3"), file);
}

void TestKeepID3v2::namesFromTheID3v2Tag_data() {
  QTest::addColumn<Bytes>("file");
  QTest::addColumn<QString>("name");
  const std::string thirty = "An artist of thirty characters";  // fills the block's field
  const Bytes audio = UniqueAudio();
  QTest::newRow("ID3v2 only, track 3/12") << Fx::Cat({Tag23("Titel", "Artist", 0), audio}) << "03 - Artist - Titel";
  QTest::newRow("ID3v2 only, no track") << Fx::Cat({Fx::ID3v2(3, {{"TIT2", Text("T")}, {"TPE1", Text("A")}}), audio})
                                        << "A - T";
  QTest::newRow("ID3v2 only, no artist") << Fx::Cat({Fx::ID3v2(3, {{"TIT2", Text("T")}}), audio}) << "";
  QTest::newRow("UTF-16 with byte-order mark")
      << Fx::Cat({Fx::ID3v2(
                      3, {{"TIT2", Fx::Utf16Content(u"J\u00f3ga")}, {"TPE1", Fx::Utf16Content(u"Bj\u00f6rk \u03a9")}}),
                  audio})
      << "Björk Ω - Jóga";
  QTest::newRow("2.4, UTF-8") << Fx::Cat({Fx::ID3v2(4, {{"TIT2", Text("Jóga", 3)}, {"TPE1", Text("Björk", 3)}}), audio})
                              << "Björk - Jóga";
  QTest::newRow("2.2") << Fx::Cat({Fx::ID3v2(2, {{"TT2", Text("T")}, {"TP1", Text("A")}, {"TRK", Text("7")}}), audio})
                       << "07 - A - T";
  QTest::newRow("both, full ID3v1 artist, ID3v2 goes on")
      << Fx::Cat({Tag23("Title", thirty + " and more", 0), audio, Fx::ID3v1({.title = "Title", .artist = thirty})})
      << QString::fromStdString(thirty + " and more - Title");
  QTest::newRow("both, full ID3v1 artist, ID3v2 another text")
      << Fx::Cat({Tag23("Title", "Someone else", 0), audio, Fx::ID3v1({.title = "Title", .artist = thirty})})
      << QString::fromStdString(thirty + " - Title");
  QTest::newRow("both, short ID3v1 artist")
      << Fx::Cat({Tag23("Title", "Abba and more", 0), audio, Fx::ID3v1({.title = "Title", .artist = "Abba"})})
      << "Abba - Title";
  {
    // Made byte by byte as their writers make them: UTF-16 with a byte-order
    // mark (FF FE), so unsynchronisation has bytes to change.
    const Bytes title = Fx::Utf16Content(u"Titel \u00e5"), artist = Fx::Utf16Content(u"Art\u00ffst");
    const Bytes frames23 = Fx::Cat({Frame(3, "TIT2", title), Frame(3, "TPE1", artist), Bytes(20, 0)});
    QTest::newRow("2.3 tag unsynchronised as a whole")
        << Fx::Cat({RawTag(3, Unsynchronised(frames23), 0x80), audio}) << "Artÿst - Titel å";
    const Bytes frames22 = Fx::Cat({Fx::Text("TT2"), Bytes{0, 0, std::uint8_t(title.size())}, title, Fx::Text("TP1"),
                                    Bytes{0, 0, std::uint8_t(artist.size())}, artist});
    QTest::newRow("2.2 tag unsynchronised as a whole")
        << Fx::Cat({RawTag(2, Unsynchronised(frames22), 0x80), audio}) << "Artÿst - Titel å";
    // In 2.4 the frames are unsynchronised one by one, their headers not.
    const Bytes frames24 = Fx::Cat({Frame(4, "TIT2", Unsynchronised(title)), Frame(4, "TPE1", Unsynchronised(artist))});
    QTest::newRow("2.4 tag unsynchronised as a whole")
        << Fx::Cat({RawTag(4, frames24, 0x80), audio}) << "Artÿst - Titel å";
    QTest::newRow("2.3 title and artist compressed")
        << Fx::Cat({RawTag(3, Fx::Cat({Compressed23("TIT2", title), Compressed23("TPE1", artist)})), audio})
        << "Artÿst - Titel å";
    const QByteArray packed =
        qCompress(QByteArray(reinterpret_cast<const char*>(title.data()), qsizetype(title.size())));
    const Bytes zlib(packed.begin() + 4, packed.end());
    QTest::newRow("2.4 title compressed, with its data length")
        << Fx::Cat(
               {RawTag(4, Fx::Cat({Frame(4, "TIT2", Fx::Cat({Fx::SyncSafe(std::uint32_t(title.size())), zlib}), 0x09),
                                   Frame(4, "TPE1", artist)})),
                audio})
        << "Artÿst - Titel å";
    QTest::newRow("2.3 title grouped")
        << Fx::Cat({RawTag(3, Fx::Cat({Frame(3, "TIT2", Fx::Cat({Bytes{7}, title}), 0x20), Frame(3, "TPE1", artist)})),
                    audio})
        << "Artÿst - Titel å";
  }
  QTest::newRow("both, ID3v1.1 track first")
      << Fx::Cat({Tag23("Title", "A", 0), audio, Fx::ID3v1({.title = "Title", .artist = "A", .track = 9})})
      << "09 - A - Title";
}

void TestKeepID3v2::namesFromTheID3v2Tag() {
  QFETCH(Bytes, file);
  QFETCH(QString, name);
  folder_->Add("x.mp3", file);
  QCOMPARE(Fixing::FixaNamnet(folder_->Path(), "x.mp3", nullptr, true), name);
  // Without the ID3v2 tag the names are today's: none for a file without
  // an ID3v1 block.
  if (file.size() < 128 || file[file.size() - 128] != 'T')
    QCOMPARE(Fixing::FixaNamnet(folder_->Path(), "x.mp3", nullptr, false), QString());
}

// 1,000 files with only an ID3v2 tag, two of three with padding (changed in
// place) and every third without (rebuilt beside the old file): the batch is
// killed at a file boundary, or at whatever moment the parent chooses, and
// the undo gives back every file byte for byte.
void TestKeepID3v2::whyAnID3v2TagGaveNoName_data() {
  QTest::addColumn<Bytes>("file");
  QTest::addColumn<QString>("why");
  const Bytes audio = UniqueAudio();
  const Bytes artist = Frame(3, "TPE1", Text("A"));
  QTest::newRow("title encrypted")
      << Fx::Cat({RawTag(3, Fx::Cat({Frame(3, "TIT2", Fx::Cat({Bytes{0x80}, Text("T")}), 0x40), artist})), audio})
      << "ID3v2-taggens titel eller artist kan inte läsas: ID3v2-taggen har krypterade ramar";
  QTest::newRow("title not zlib's bytes")
      << Fx::Cat({RawTag(3, Fx::Cat({Frame(3, "TIT2", Fx::Cat({BigEndian(4), Text("Txyz")}), 0x80), artist})), audio})
      << "ID3v2-taggens titel eller artist kan inte läsas: ID3v2-taggen är skadad eller okänd";
  QTest::newRow("no title") << Fx::Cat({RawTag(3, artist), audio}) << "ID3v2-taggen saknar titel eller artist";
  QTest::newRow("an ID3v1 block too: its message")
      << Fx::Cat({RawTag(3, artist), audio, Fx::ID3v1({.title = "T"})}) << "";
}

// Why a file with only an ID3v2 tag gave no name, for the single-file
// command's message.
void TestKeepID3v2::whyAnID3v2TagGaveNoName() {
  QFETCH(Bytes, file);
  QFETCH(QString, why);
  folder_->Add("x.mp3", file);
  QString said;
  QCOMPARE(Fixing::FixaNamnet(folder_->Path(), "x.mp3", nullptr, true, &said), QString());
  QCOMPARE(said, why);
}

// A file with a second name (a hard link) cannot be rebuilt beside the old
// one without leaving that name with the old bytes: a change that does not
// fit the tag is refused and listed, the file left byte for byte under both
// names; one that fits is written in place and both names see it.
void TestKeepID3v2::hardLinkedFilesAreOnlyWrittenInPlace() {
  const QString grows = "Artist - A title far too long for the padding of this tag.mp3";
  const QString fits = "Artist - Fits.mp3";
  folder_->Add(grows, Fx::Cat({Tag23("Old", "Old", 0), UniqueAudio()}));
  folder_->Add(fits, Fx::Cat({Tag23("Old", "Old", 200), UniqueAudio()}));
  QDir(tmp_->path()).mkdir("other");
  for (const QString& name : {grows, fits})
    QCOMPARE(::link(folder_->FilePath(name).toUtf8().constData(), tmp_->filePath("other/" + name).toUtf8().constData()),
             0);
  const Bytes growsBefore = folder_->Read(grows), fitsBefore = folder_->Read(fits);

  const FailureReport report = Batch({grows, fits}, true);
  QCOMPARE(report.FelLista, QStringList{grows + " #25#-ID3v2-taggen kunde inte ändras: filen har flera namn "
                                                "(hårda länkar) och ändringen ryms inte i taggen"});
  QCOMPARE(folder_->Read(grows), growsBefore);
  const Bytes written = folder_->Read(fits);
  QVERIFY(written != fitsBefore);
  QCOMPARE(written.size(), fitsBefore.size() + 128);
  QCOMPARE(QString::fromStdString(TextsOf(folder_->FilePath(fits)).Title), QString("Fits"));
  TestFolder other(tmp_->filePath("other"));
  QCOMPARE(other.Read(fits), written);
  QCOMPARE(other.Read(grows), growsBefore);
}

// The reasons a user meets, in Swedish: a full disk in the batch's lines, a
// read-only file system in the undo's.
void TestKeepID3v2::reasonsOnAFullAndAReadOnlyFileSystem() {
  SmallFileSystem fs;
  if (!fs.Error().isEmpty()) QSKIP(qPrintable(fs.Error()));
  TestFolder music(fs.FilePath("music"));
  // An ID3v2 tag that must grow (the file is rebuilt beside itself), and a
  // file without tags whose last page is full (the block needs a new one).
  const QString grows = "Artist - A title far too long for the padding.mp3", plain = "Artist - Plain.mp3";
  music.Add(grows, Fx::Cat({Tag23("Old", "Old", 0), UniqueAudio()}));
  Bytes page = UniqueAudio();
  page.resize(4096, 0);
  music.Add(plain, page);
  const Bytes growsBefore = music.Read(grows);
  QVERIFY(fs.Fill());
  QString journalError;
  FailureReport report = Fixing::TagFromNameBatch(
      music.Path(), {grows, plain}, true, {}, nullptr, [] {}, journalError, true);
  QCOMPARE(report.FelLista, QStringList({grows + " #24#-Kunde inte skriva: disken är full",
                                         plain + " #24#-Kunde inte skriva: disken är full"}));
  QCOMPARE(music.Read(grows), growsBefore);
  QCOMPARE(music.Read(plain), page);

  fs.Unfill();
  Journal journal(tmp_->filePath("journal"));
  {
    std::unique_ptr<ChangeLog> log = journal.Begin("Fixa ID3Tagarna", journalError);
    report = Fixing::TagFromNameBatch(
        music.Path(), {plain}, true, {}, log.get(), [] {}, journalError, true);
  }
  QCOMPARE(report.FelLista, QStringList());
  QVERIFY(fs.MakeReadOnly());
  QStringList setAside;
  const std::optional<JournalCommand> command = journal.LatestCommand(setAside);
  QVERIFY(command);
  const UndoResult undo = UndoCommand(*command);
  QVERIFY(fs.MakeWritable());
  QCOMPARE(undo.Lines.size(), 1);
  QVERIFY2(undo.Lines[0].startsWith(plain) && undo.Lines[0].contains("filsystemet är skrivskyddat"),
           qPrintable(undo.Lines[0]));
}

void TestKeepID3v2::batchKilledPartWayIsUndone_data() {
  QTest::addColumn<bool>("anyMoment");
  QTest::newRow("after the 437th file") << false;
  QTest::newRow("at any moment") << true;
}

void TestKeepID3v2::batchKilledPartWayIsUndone() {
  QFETCH(bool, anyMoment);
  const int count = 1000;
  QStringList entries;
  for (int i = 0; i < count; ++i) {
    const QString name = QString("Artist %1 - Title %1.mp3").arg(i, 4, 10, QChar('0'));
    folder_->Add(name, Fx::Cat({Tag23("Old", "Old", i % 3 == 0 ? 0 : 256), UniqueAudio()}));
    entries << name;
  }
  const auto before = Hashes(folder_->Path());
  Journal journal(tmp_->filePath("journal"));
  const pid_t child = ::fork();
  if (child == 0) {
    QString error;
    std::unique_ptr<ChangeLog> log = journal.Begin("Fixa ID3Tagarna", error);
    int steps = 0;
    Fixing::TagFromNameBatch(
        folder_->Path(), entries, true, {}, log.get(),
        [&] {
          if (!anyMoment && ++steps == 437) ::kill(::getpid(), SIGKILL);
        },
        error, true);
    ::_exit(anyMoment ? 0 : 1);
  }
  if (anyMoment) {
    // Once the journal holds the intents of the files (they are flushed
    // before the first is changed), a little later.
    const auto journalSize = [&] {
      const QFileInfoList files = QDir(tmp_->filePath("journal")).entryInfoList({"*.journal"});
      return files.isEmpty() ? 0 : files.front().size();
    };
    for (int i = 0; i < 20000 && journalSize() < 100000; ++i) ::usleep(500);
    ::usleep(150000);
    ::kill(child, SIGKILL);
  }
  int status = 0;
  QCOMPARE(::waitpid(child, &status, 0), child);
  QVERIFY2(anyMoment || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL), "the batch was not killed");
  int changed = 0;
  for (const auto& [name, hash] : Hashes(folder_->Path())) changed += before.count(name) && hash != before.at(name);
  qInfo("killed after %d of %d files changed", changed, count);

  QStringList setAside;
  const std::optional<JournalCommand> command = journal.LatestCommand(setAside);
  QCOMPARE(setAside, QStringList());
  if (!command) {
    QCOMPARE(changed, 0);  // killed before its first intent was on the disk
    return;
  }
  const UndoResult undo = UndoCommand(*command);
  QCOMPARE(undo.Lines, QStringList());
  QVERIFY(undo.Restored >= changed);
  QCOMPARE(Hashes(folder_->Path()), before);
}

QTEST_GUILESS_MAIN(TestKeepID3v2)
#include "tst_keepid3v2.moc"
