// The journal's record of an ID3v2 tag change with the ID3v1 block written
// with it: the change made and undone to the byte for a tag changed in place,
// grown, removed, with a picture; every state a stop can leave (nothing made,
// the block only, both, an undo stopped after the tag) taken back by an undo;
// a file changed since left alone; a record that does not add up set aside;
// what the journal grows by per file; and the shared bytes found exactly.
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "Fixtures.h"
#include "core/ID3v2Change.h"
#include "core/Journal.h"
#include "core/JournalHead.h"
#include "core/JournalUndo.h"
#include "core/JournalledRun.h"
#include "formats/ID3v1Writer.h"
#include "formats/ID3v2.h"
#include "formats/ID3v2File.h"

using Fx::Bytes;

namespace {

Bytes Audio(std::uint8_t seed) {
  Bytes audio = Fx::Frames({}, 3);
  audio.back() = seed;  // every file its own bytes
  return audio;
}

Bytes Picture(std::size_t size) {
  Bytes body = Fx::Cat({Bytes{0}, Fx::Text("image/png"), Bytes{0, 3, 0}});
  for (std::size_t i = 0; i < size; ++i) body.push_back(static_cast<std::uint8_t>(i * 31 + 7));
  return body;
}

// A 2.3 tag: title, artist, then the frames given, then padding.
Bytes Tag(const std::string& title, std::vector<Fx::Frame> more, std::size_t padding) {
  std::vector<Fx::Frame> frames = {{"TIT2", Fx::TextContent(title)}, {"TPE1", Fx::TextContent("Artist")}};
  frames.insert(frames.end(), more.begin(), more.end());
  return Fx::ID3v2(3, frames, padding);
}

ID3v1BlockWrite Block(const std::string& title, bool overwrite) {
  return {BuildID3v1Block({.Title = title, .Artist = "Artist"}), overwrite};
}

// The journal's line checksum (CRC-32 as zip has it), to seal a line
// altered on purpose.
QByteArray Seal(const QByteArray& text) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char ch : text) {
    c ^= static_cast<std::uint8_t>(ch);
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return text + '\t' + QByteArray::number(c ^ 0xFFFFFFFFu, 16).rightJustified(8, '0');
}

ID3v2Values Title(const std::string& title) {
  ID3v2Values v;
  v.Title = title;
  return v;
}

}  // namespace

class TestJournalHead : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void changeAndUndo_data();
  void changeAndUndo();
  void everyStateIsTakenBack_data();
  void everyStateIsTakenBack();
  void aRebuiltFileLeavesItsOtherNamesAlone();
  void aFileChangedSinceIsLeftAlone();
  void aTagChangedAfterThePlanIsNotWritten();
  void aFileNotThereStaysForTheNextUndo();
  void aRecordThatDoesNotAddUpIsSetAside();
  void oldHeadKeptOnlyWhereItDiffers();
  void sharedBytesFoundAtEveryOffset();

 private:
  QString Path(const QString& name) const { return dir_->filePath(name); }
  // Plans and makes one change under a new journal command; make false only
  // records it (the program stopped before making it). True when made.
  bool Record(const ID3v2ChangePlan& plan, bool make);
  UndoResult UndoLatest();

  std::unique_ptr<QTemporaryDir> dir_, journalDir_;
  std::unique_ptr<Journal> journal_;
  std::vector<std::unique_ptr<ChangeLog>> stopped_;
};

void TestJournalHead::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  journalDir_ = std::make_unique<QTemporaryDir>();
  journal_ = std::make_unique<Journal>(journalDir_->path());
}

void TestJournalHead::cleanup() {
  stopped_.clear();
  journal_.reset();
  journalDir_.reset();
  dir_.reset();
}

bool TestJournalHead::Record(const ID3v2ChangePlan& plan, bool make) {
  if (!plan.Planned) return false;
  QString error;
  std::unique_ptr<ChangeLog> log = journal_->Begin("Fixa ID3Tag", error);
  std::vector<JournalChange> group{plan.Planned->Change};
  if (!log || !log->Plan(group, error)) return false;
  bool ok = true;
  if (make) {
    ok = plan.Planned->Make();
    if (ok)
      log->Done(group[0], ReadFileState(plan.Planned->Change.PathAfter));
    else
      log->Failed(group[0]);
  } else {
    // A command that stopped here leaves its intent behind, no end line:
    // the record stays open until the test ends, as if the process had.
    stopped_.push_back(std::move(log));
  }
  return make && ok;
}

UndoResult TestJournalHead::UndoLatest() {
  QStringList setAside;
  const std::optional<JournalCommand> command = journal_->LatestCommand(setAside);
  if (!command) return {};
  return UndoCommand(*command);
}

void TestJournalHead::changeAndUndo_data() {
  QTest::addColumn<Bytes>("file");
  QTest::addColumn<bool>("remove");
  QTest::addColumn<bool>("withBlock");
  QTest::addColumn<bool>("overwrite");
  QTest::addColumn<bool>("newInode");
  const Bytes v1 = Fx::ID3v1({.title = "Old", .artist = "Artist"});
  QTest::newRow("in place, block appended")
      << Fx::Cat({Tag("Old", {}, 200), Audio(1)}) << false << true << false << false;
  QTest::newRow("in place, block replaced")
      << Fx::Cat({Tag("Old", {}, 200), Audio(2), v1}) << false << true << true << false;
  QTest::newRow("grown, block appended") << Fx::Cat({Tag("Old", {}, 0), Audio(3)}) << false << true << false << true;
  QTest::newRow("grown, picture after the texts")
      << Fx::Cat({Tag("Old", {{"APIC", Picture(5000)}}, 0), Audio(4), v1}) << false << true << true << true;
  QTest::newRow("tag only") << Fx::Cat({Tag("Old", {}, 0), Audio(5)}) << false << false << false << true;
  QTest::newRow("removed, ID3v1 kept") << Fx::Cat({Tag("Old", {{"APIC", Picture(3000)}}, 64), Audio(6), v1}) << true
                                       << false << false << true;
}

void TestJournalHead::changeAndUndo() {
  QFETCH(Bytes, file);
  QFETCH(bool, remove);
  QFETCH(bool, withBlock);
  QFETCH(bool, overwrite);
  QFETCH(bool, newInode);
  const QString path = Path("a.mp3");
  Fx::WriteFile(path.toStdString(), file);
  const std::uint64_t inode = ReadFileState(path)->Inode;
  const std::optional<ID3v2Values> values = remove ? std::nullopt : std::optional(Title("A new and much longer title"));
  const std::optional<ID3v1BlockWrite> block =
      withBlock ? std::optional(Block("A new and much longer title", overwrite)) : std::nullopt;
  const ID3v2ChangePlan plan = PlanID3v2Change(path, values, block);
  QCOMPARE(int(plan.Status), int(ID3v2Status::Ok));
  QVERIFY(Record(plan, true));
  const Bytes changed = Fx::ReadFile(path.toStdString());
  QVERIFY(changed != file);
  QCOMPARE(ReadFileState(path)->Inode != inode, newInode);
  if (withBlock) {
    const auto b = block->Block;
    QCOMPARE(Bytes(changed.end() - 128, changed.end()), Bytes(b.begin(), b.end()));
  }
  TID3v2 tag;
  tag.ReadFromFile(path.toStdString());
  QCOMPARE(tag.TagFound(), !remove);
  if (!remove) QCOMPARE(tag.Title(), std::string("A new and much longer title"));

  const UndoResult undo = UndoLatest();
  QCOMPARE(undo.Lines, QStringList());
  QCOMPARE(undo.Restored, 1);
  QCOMPARE(Fx::ReadFile(path.toStdString()), file);
}

// What a stop leaves: the intent only (nothing made), the block written but
// not the tag, both; and an undo stopped after putting the tag back.
void TestJournalHead::everyStateIsTakenBack_data() {
  QTest::addColumn<QString>("state");
  QTest::addColumn<bool>("grown");
  for (const bool grown : {false, true}) {
    for (const char* state : {"planned", "block only", "made", "undo stopped after the tag"})
      QTest::addRow("%s, %s", state, grown ? "rebuilt" : "in place") << QString(state) << grown;
  }
}

void TestJournalHead::everyStateIsTakenBack() {
  QFETCH(QString, state);
  QFETCH(bool, grown);
  const QString path = Path("a.mp3");
  const Bytes file = Fx::Cat({Tag("Old", {{"APIC", Picture(700)}}, grown ? 0 : 300), Audio(7)});
  Fx::WriteFile(path.toStdString(), file);
  const ID3v1BlockWrite block = Block("New title", false);
  const ID3v2ChangePlan plan = PlanID3v2Change(path, Title("New title"), block);
  QVERIFY(plan.Planned);
  if (state == "planned") {
    QVERIFY(!Record(plan, false));
  } else if (state == "block only") {
    QVERIFY(!Record(plan, false));
    QCOMPARE(WriteID3v1Block(path.toStdString(), block.Block, false), ID3v1WriteResult::Ok);
  } else {
    QVERIFY(Record(plan, true));
  }
  if (state == "undo stopped after the tag") {
    // The tag back, the block still there: as "block only".
    QStringList setAside;
    const JournalCommand command = *journal_->LatestCommand(setAside);
    const JournalChange& c = command.Changes.front();
    const Bytes now = Fx::ReadFile(path.toStdString());
    const std::optional<QByteArray> old =
        OldHeadFrom(*c.HeadRecord, std::span(now).first(std::size_t(c.HeadRecord->LengthAfter)));
    QVERIFY(old);
    const auto oldBytes = std::span(reinterpret_cast<const std::uint8_t*>(old->constData()), std::size_t(old->size()));
    QCOMPARE(int(ReplaceFileHead(path.toStdString(), c.HeadRecord->LengthAfter, oldBytes).Status),
             int(ID3v2Status::Ok));
  }
  const UndoResult undo = UndoLatest();
  QCOMPARE(undo.Lines, QStringList());
  QCOMPARE(undo.Restored, state == "planned" ? 0 : 1);
  QCOMPARE(Fx::ReadFile(path.toStdString()), file);
  // Once more (an undo that was stopped before it could say so): no harm.
  const UndoResult again = UndoLatest();
  QCOMPARE(again.Lines, QStringList());
  QCOMPARE(Fx::ReadFile(path.toStdString()), file);
}

// A tag that must grow would give the name a new file and leave the old one
// to the other name: the change is refused before anything is written, and
// both names keep the file as it was. A second name that appears after the
// plan stops the write the same way.
void TestJournalHead::aRebuiltFileLeavesItsOtherNamesAlone() {
  const QString path = Path("a.mp3"), other = Path("b.mp3");
  const Bytes file = Fx::Cat({Tag("Old", {}, 0), Audio(7)});
  Fx::WriteFile(path.toStdString(), file);
  QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
  const ID3v2ChangePlan refused =
      PlanID3v2Change(path, Title("A title too long for the old tag"), Block("A title", false));
  QCOMPARE(int(refused.Status), int(ID3v2Status::HardLinked));
  QVERIFY(!refused.Planned);

  QCOMPARE(::unlink(QFile::encodeName(other).constData()), 0);
  const ID3v2ChangePlan plan =
      PlanID3v2Change(path, Title("A title too long for the old tag"), Block("A title", false));
  QVERIFY(plan.Planned && plan.Planned->NewFile);
  QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
  QVERIFY(!Record(plan, true));
  QCOMPARE(Fx::ReadFile(path.toStdString()), file);
  QCOMPARE(Fx::ReadFile(other.toStdString()), file);
}

void TestJournalHead::aFileChangedSinceIsLeftAlone() {
  const QString path = Path("a.mp3");
  Fx::WriteFile(path.toStdString(), Fx::Cat({Tag("Old", {}, 300), Audio(8)}));
  QVERIFY(Record(PlanID3v2Change(path, Title("New"), Block("New", false)), true));
  // Another program changes the title again, in place.
  QCOMPARE(int(UpdateID3v2Tag(path.toStdString(), Title("Other")).Status), int(ID3v2Status::Ok));
  const Bytes since = Fx::ReadFile(path.toStdString());
  const UndoResult undo = UndoLatest();
  QCOMPARE(undo.Restored, 0);
  QCOMPARE(undo.Lines, QStringList{"a.mp3 - har ändrats sedan dess och lämnades orörd"});
  QCOMPARE(undo.Settled, std::vector<int>{1});  // done with: never offered again
  QCOMPARE(Fx::ReadFile(path.toStdString()), since);
}

// A tag another program changed between the plan and the write (same
// length, so the file's size does not tell) is not written over, with or
// without the ID3v1 block: the write gives up and the file keeps the other
// program's bytes.
void TestJournalHead::aTagChangedAfterThePlanIsNotWritten() {
  for (const bool withBlock : {true, false}) {
    const QString path = Path(QString("changed-%1.mp3").arg(withBlock));
    Fx::WriteFile(path.toStdString(), Fx::Cat({Tag("Old", {}, 300), Audio(9)}));
    const ID3v2ChangePlan plan = PlanID3v2Change(
        path, Title("New"), withBlock ? std::optional(Block("New", false)) : std::optional<ID3v1BlockWrite>());
    QVERIFY(plan.Planned);
    QCOMPARE(int(UpdateID3v2Tag(path.toStdString(), Title("Odd")).Status), int(ID3v2Status::Ok));
    const Bytes since = Fx::ReadFile(path.toStdString());
    QVERIFY2(!plan.Planned->Make(), withBlock ? "with the block" : "tag only");
    QCOMPARE(Fx::ReadFile(path.toStdString()), since);
  }
}

// A file away from where the command left it (its folder renamed, say) is
// not done with: the next undo, once it is back, takes it back.
void TestJournalHead::aFileNotThereStaysForTheNextUndo() {
  const QString path = Path("a.mp3"), away = Path("away.mp3");
  const Bytes file = Fx::Cat({Tag("Old", {}, 300), Audio(11)});
  Fx::WriteFile(path.toStdString(), file);
  QVERIFY(Record(PlanID3v2Change(path, Title("New"), Block("New", false)), true));
  QVERIFY(QFile::rename(path, away));
  const UndoResult first = UndoLatest();
  QCOMPARE(first.Restored, 0);
  QCOMPARE(first.Lines, QStringList{"a.mp3 - finns inte längre där kommandot lämnade den"});
  QCOMPARE(first.Settled, std::vector<int>());
  QVERIFY(QFile::rename(away, path));
  const UndoResult second = UndoLatest();
  QCOMPARE(second.Restored, 1);
  QCOMPARE(second.Settled, std::vector<int>{1});
  QCOMPARE(Fx::ReadFile(path.toStdString()), file);
}

// A record whose lengths do not fit its heads is never used to write a file.
void TestJournalHead::aRecordThatDoesNotAddUpIsSetAside() {
  const QString path = Path("a.mp3");
  Fx::WriteFile(path.toStdString(), Fx::Cat({Tag("Old", {}, 300), Audio(9)}));
  QVERIFY(Record(PlanID3v2Change(path, Title("New"), Block("New", false)), true));
  const QString file = QDir(journalDir_->path()).entryInfoList({"*.journal"}).front().filePath();
  QFile f(file);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QList<QByteArray> lines = f.readAll().split('\n');
  f.close();
  for (QByteArray& line : lines) {
    if (!line.startsWith("V\t")) continue;
    QList<QByteArray> fields = line.split('\t');
    fields[4] = "999999";  // a prefix longer than the new head
    fields.removeLast();
    line = Seal(fields.join('\t'));  // sealed again: only the record's sense is wrong
  }
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(lines.join('\n'));
  f.close();
  const Bytes now = Fx::ReadFile(path.toStdString());
  QStringList setAside;
  const std::optional<JournalCommand> command = journal_->LatestCommand(setAside);
  QVERIFY(command);
  QCOMPARE(int(command->State), int(JournalState::Damaged));
  QCOMPARE(QDir(journalDir_->path()).entryList({"*.journal"}), QStringList());
  QCOMPARE(UndoCommand(*command).Total, 0);
  QCOMPARE(Fx::ReadFile(path.toStdString()), now);
}

// The journal keeps the old tag only where it differs from the new one:
// frames after the changed ones, a picture among them, are not copied, also
// when the tag was rebuilt with new padding. The sizes are the ones the
// documentation gives.
void TestJournalHead::oldHeadKeptOnlyWhereItDiffers() {
  struct Case {
    const char* name;
    Bytes tag;
  };
  const Case cases[] = {{"texts, padding", Tag("Old", {}, 1024)},
                        {"texts and a 100 KiB picture, padding", Tag("Old", {{"APIC", Picture(100 * 1024)}}, 1024)},
                        {"texts and a 100 KiB picture, no padding", Tag("Old", {{"APIC", Picture(100 * 1024)}}, 0)}};
  for (const Case& c : cases) {
    const QString path = Path(QString("%1.mp3").arg(c.name));
    Fx::WriteFile(path.toStdString(), Fx::Cat({c.tag, Audio(10)}));
    const QDir journal(journalDir_->path());
    const ID3v2ChangePlan plan = PlanID3v2Change(path, Title("A title of a new length"), Block("A title", false));
    QVERIFY(plan.Planned);
    const HeadChange& h = *plan.Planned->Change.HeadRecord;
    QVERIFY2(h.Middle.size() < 64, c.name);
    QVERIFY(Record(plan, true));
    qint64 bytes = 0;
    for (const QFileInfo& f : journal.entryInfoList({"*.journal"})) bytes += f.size();
    qInfo("%s: journal %lld bytes for the file", c.name, bytes);
    QVERIFY2(bytes < 1200, c.name);
    QCOMPARE(UndoLatest().Restored, 1);
    QCOMPARE(Fx::ReadFile(path.toStdString()), Fx::Cat({c.tag, Audio(10)}));
    for (const QFileInfo& f : journal.entryInfoList(QDir::Files)) QFile::remove(f.filePath());
  }
}

// The record's shared start and end are scanned a block at a time: changes
// at every offset (so at, before and after each block's edge), in heads with
// padding of lengths on either side of a block, still give the longest shared
// start and end a byte-by-byte look finds, and the old head back from the new.
void TestJournalHead::sharedBytesFoundAtEveryOffset() {
  const auto contentEnd = [](const Bytes& b) {
    std::size_t end = b.size();
    while (end > 0 && b[end - 1] == 0) --end;
    return end;
  };
  for (const std::size_t length : {1u, 63u, 64u, 65u, 200u}) {
    for (const std::size_t padding : {0u, 1u, 63u, 64u, 65u, 130u}) {
      for (std::size_t at = 0; at < length; ++at) {
        Bytes old(length + padding, 0);
        for (std::size_t i = 0; i < length; ++i) old[i] = static_cast<std::uint8_t>(i % 251 + 1);
        for (const int grow : {0, 1, -1}) {
          Bytes now = old;
          now[at] = now[length - 1 - at] = 0xEE;  // one change in the first half, its mirror in the second
          if (grow > 0) now.insert(now.begin() + std::ptrdiff_t(at), 0xDD);
          if (grow < 0 && at + 1 < length) now.erase(now.begin() + std::ptrdiff_t(at));
          const HeadChange h = MakeHeadChange(old, now);
          const std::size_t oldEnd = contentEnd(old), newEnd = contentEnd(now);
          std::size_t prefix = 0, suffix = 0;
          while (prefix < std::min(oldEnd, newEnd) && old[prefix] == now[prefix]) ++prefix;
          while (suffix < std::min(oldEnd, newEnd) - prefix && old[oldEnd - 1 - suffix] == now[newEnd - 1 - suffix])
            ++suffix;
          const QString where =
              QString("length %1, padding %2, at %3, grow %4").arg(length).arg(padding).arg(at).arg(grow);
          QVERIFY2(h.Prefix == std::int64_t(prefix) && h.Suffix == std::int64_t(suffix) &&
                       h.ContentEndAfter == std::int64_t(newEnd),
                   qPrintable(where));
          const std::optional<QByteArray> back = OldHeadFrom(h, now);
          QVERIFY2(back && *back == QByteArray(reinterpret_cast<const char*>(old.data()), qsizetype(old.size())),
                   qPrintable(where));
        }
      }
    }
  }
}

QTEST_GUILESS_MAIN(TestJournalHead)
#include "tst_journalhead.moc"
