// Changing, removing and restoring a file's ID3v2 tag on the disk: in place
// or rebuilt beside the old file, what the caller is shown first, that the
// audio and an ID3v1 block stay byte for byte, that undoing gives the file
// back byte for byte, and that every bad tag and every failure leaves the
// file exactly as it was, with nothing left beside it.
#include <QtTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <span>

#include "FileSizeLimit.h"
#include "Fixtures.h"
#include "PlainPermissions.h"
#include "formats/ID3v2.h"
#include "formats/ID3v2File.h"
#include "formats/ID3v2Layout.h"

using Fx::Bytes;

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(ID3v2Values)
Q_DECLARE_METATYPE(ID3v2Status)

namespace QTest {
template <>
char* toString(const Bytes& b) {
  return qstrdup(QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())).toHex(' '));
}
}  // namespace QTest

namespace {

Bytes Be(std::uint32_t n, int width) {
  Bytes b;
  for (int i = width - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  return b;
}

Bytes F(int major, const std::string& id, const Bytes& body, std::uint8_t formatFlags = 0) {
  const auto n = static_cast<std::uint32_t>(body.size());
  if (major == 2) return Fx::Cat({Fx::Text(id), Be(n, 3), body});
  return Fx::Cat({Fx::Text(id), major == 4 ? Fx::SyncSafe(n) : Be(n, 4), Bytes{0, formatFlags}, body});
}

// Header (flags and size as given, or the size of what follows), the body bytes.
Bytes Tag(int major, const Bytes& body, std::uint8_t flags = 0, std::optional<std::uint32_t> size = {}) {
  return Fx::Cat({Fx::Text("ID3"), Bytes{static_cast<std::uint8_t>(major), 0, flags},
                  Fx::SyncSafe(size.value_or(static_cast<std::uint32_t>(body.size()))), body});
}
Bytes L(const std::string& s) { return Fx::TextContent(s, 0); }

// What follows every tag here: MPEG frames and an ID3v1 block.
Bytes Audio() { return Fx::Cat({Fx::Frames(Fx::Mp{}, 12), Fx::ID3v1({.title = "v1 title"})}); }

ID3v2Values Title(const std::string& t) {
  ID3v2Values v;
  v.Title = t;
  return v;
}

// The length of the tag the bytes begin with.
std::size_t TagLength(const Bytes& file) {
  ID3v2Header header;
  if (ParseID3v2Header(file, header) != ID3v2Status::Ok) return 0;
  return static_cast<std::size_t>(header.TotalSize());
}

// A whole file at once (the fixtures' reader goes byte by byte, too slow for megabytes).
Bytes ReadWhole(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = f.readAll();
  return Bytes(all.begin(), all.end());
}

Bytes After(const Bytes& b, std::size_t n) { return Bytes(b.begin() + static_cast<std::ptrdiff_t>(n), b.end()); }

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Every entry of a folder, hidden ones included: a leftover file shows here.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A copy of what a change showed its caller.
struct Seen {
  Bytes oldHead, newHead;
  bool inPlace = false;
  int calls = 0;
  ID3v2BeforeChange Recorder() {
    return [this](const ID3v2FileChange& c) {
      oldHead.assign(c.OldHead.begin(), c.OldHead.end());
      newHead.assign(c.NewHead.begin(), c.NewHead.end());
      inPlace = c.InPlace;
      ++calls;
      return true;
    };
  }
};

}  // namespace

class TestID3v2File : public QObject {
  Q_OBJECT

 private slots:
  void badInput_data();
  void badInput();
  void inPlaceOrRebuilt_data();
  void inPlaceOrRebuilt();
  void aTailGoesWithTheTag_data();
  void aTailGoesWithTheTag();
  void rebuildKeepsModeOwnerAndLinks();
  void sameValuesWriteNothing();
  void removal_data();
  void removal();
  void undoGivesTheFileBack_data();
  void undoGivesTheFileBack();
  void failuresLeaveTheFileAsItWas_data();
  void failuresLeaveTheFileAsItWas();
  void killedPartWay();
};

// The bad tags the writer may meet: each is either changed soundly (the new
// title reads back, everything after the tag as it was) or refused with its
// reason and left byte for byte.
void TestID3v2File::badInput_data() {
  QTest::addColumn<Bytes>("file");
  QTest::addColumn<ID3v2Values>("values");
  QTest::addColumn<ID3v2Status>("status");

  const Bytes title3 = F(3, "TIT2", L("Old"));
  const Bytes title4 = F(4, "TIT2", L("Old"));
  const auto row = [](const char* name, const Bytes& tag, ID3v2Status status, const ID3v2Values& values = Title("Ny")) {
    QTest::newRow(name) << Fx::Cat({tag, Audio()}) << values << status;
  };
  row("2.3 extended header", Tag(3, Fx::Cat({Be(6, 4), Bytes{0, 0}, Be(8, 4), title3, Bytes(8, 0)}), 0x40),
      ID3v2Status::Ok);
  row("2.4 extended header with restrictions",
      Tag(4, Fx::Cat({Fx::SyncSafe(8), Bytes{1, 0x10, 1, 0}, title4, Bytes(8, 0)}), 0x40), ID3v2Status::RestrictedTag);
  row("extended header longer than the tag", Tag(3, Fx::Cat({Be(600, 4), Bytes{0, 0}, title3}), 0x40),
      ID3v2Status::BadExtendedHeader);
  row("2.4 extended header with a flag no version defines",
      Tag(4, Fx::Cat({Fx::SyncSafe(6), Bytes{1, 0x08}, title4, Bytes(8, 0)}), 0x40), ID3v2Status::BadExtendedHeader);
  row("2.4 footer", Fx::Cat({Tag(4, title4, 0x10), Fx::Text("3DI"), Bytes{4, 0, 0x10}, Fx::SyncSafe(14)}),
      ID3v2Status::Ok);
  row("2.4 footer flag without a footer", Tag(4, title4, 0x10), ID3v2Status::BadHeader);
  row("2.3 tag unsynchronised", Tag(3, title3, 0x80), ID3v2Status::Unsynchronised);
  row("2.4 tag unsynchronised", Tag(4, title4, 0x80), ID3v2Status::Unsynchronised);
  row("2.4 frame unsynchronised", Tag(4, F(4, "TIT2", Bytes{1, 0xFF, 0, 0xFE, 'a', 0}, 0x02)), ID3v2Status::Ok);
  row("2.3 title compressed", Tag(3, F(3, "TIT2", Fx::Cat({Be(4, 4), Bytes{0x78, 0x9C}}), 0x80)),
      ID3v2Status::EncodedFrame);
  row("2.3 title grouped", Tag(3, F(3, "TIT2", Bytes{7, 0, 'a'}, 0x20)), ID3v2Status::EncodedFrame);
  {
    ID3v2Values comment;
    comment.Comment = "c";
    row("2.4 comment encrypted", Tag(4, F(4, "COMM", Bytes{1, 0, 'e', 'n', 'g', 0, 'x'}, 0x04)),
        ID3v2Status::EncodedFrame, comment);
  }
  row("2.3 picture compressed", Tag(3, Fx::Cat({title3, F(3, "APIC", Fx::Cat({Be(900, 4), Bytes{0x78, 0x9C}}), 0x80)})),
      ID3v2Status::Ok);
  row("size larger than the file", Tag(3, title3, 0, 90000), ID3v2Status::TagPastEnd);
  row("size bytes not 7-bit", Fx::Cat({Fx::Text("ID3"), Bytes{3, 0, 0, 0, 0, 0, 0x8E}, title3}),
      ID3v2Status::BadHeader);
  row("frames of size 0", Tag(3, Fx::Cat({F(3, "TXXX", {}), title3, F(3, "PRIV", {})})), ID3v2Status::Ok);
  row("frame past the tag's end", Tag(3, Fx::Cat({title3, Fx::Text("TPE1"), Be(40, 4), Bytes{0, 0, 0, 'a'}})),
      ID3v2Status::BadFrames);
  row("bytes after the padding", Tag(3, Fx::Cat({title3, Bytes(20, 0), Fx::Text("MP3ext")})), ID3v2Status::BadFrames);
  row("2.4 frame sizes written plainly",
      Tag(4, Fx::Cat({Fx::Text("APIC"), Be(200, 4), Bytes{0, 0}, Bytes(200, 1), title4})),
      ID3v2Status::NonSyncsafeSizes);
  row("tag of padding only", Tag(3, Bytes(100, 0)), ID3v2Status::Ok);
  row("a second tag after the first", Fx::Cat({Tag(3, title3), Tag(3, F(3, "TIT2", L("Second")))}), ID3v2Status::Ok);
  row("version 5", Tag(5, title3), ID3v2Status::UnsupportedVersion);
  row("flags 2.3 does not define", Tag(3, title3, 0x10), ID3v2Status::UnknownFlags);
  row("2.2 frame without a 2.3 form", Tag(2, Fx::Cat({F(2, "TT2", L("a")), F(2, "CRM", Bytes{1, 2})})),
      ID3v2Status::UnconvertibleFrame);
  row("no tag", {}, ID3v2Status::NoTag);
  QTest::newRow("empty file") << Bytes{} << Title("Ny") << ID3v2Status::NoTag;
  QTest::newRow("cut in the header") << Fx::Text("ID3\x03") << Title("Ny") << ID3v2Status::NoTag;
}

void TestID3v2File::badInput() {
  QFETCH(Bytes, file);
  QFETCH(ID3v2Values, values);
  QFETCH(ID3v2Status, status);
  QTemporaryDir dir;
  const std::string path = dir.filePath("a.mp3").toStdString();
  Fx::WriteFile(path, file);

  const ID3v2FileResult result = UpdateID3v2Tag(path, values);
  QCOMPARE(result.Status, status);
  QCOMPARE(Entries(dir.path()), QStringList{"a.mp3"});
  const Bytes now = Fx::ReadFile(path);
  if (status != ID3v2Status::Ok) {
    QCOMPARE(now, file);
    return;
  }
  QCOMPARE(After(now, TagLength(now)), After(file, TagLength(file)));
  TID3v2 reader;
  QVERIFY(reader.ReadFromFile(path));
  QCOMPARE(reader.Title(), *values.Title);
}

void TestID3v2File::inPlaceOrRebuilt_data() {
  QTest::addColumn<Bytes>("tag");
  QTest::addColumn<bool>("inPlace");
  QTest::addColumn<bool>("converted");
  QTest::newRow("padding takes the change") << Tag(3, Fx::Cat({F(3, "TIT2", L("Old")), Bytes(50, 0)})) << true << false;
  QTest::newRow("no padding") << Tag(3, F(3, "TIT2", L("Old"))) << false << false;
  QTest::newRow("2.2 with padding for the longer headers")
      << Tag(2, Fx::Cat({F(2, "TT2", L("Old")), F(2, "TP1", L("a")), Bytes(20, 0)})) << true << true;
}

void TestID3v2File::inPlaceOrRebuilt() {
  QFETCH(Bytes, tag);
  QFETCH(bool, inPlace);
  QFETCH(bool, converted);
  QTemporaryDir dir;
  const std::string path = dir.filePath("a.mp3").toStdString();
  const Bytes before = Fx::Cat({tag, Audio()});
  Fx::WriteFile(path, before);
  const ino_t inode = InodeOf(path);

  // A preview from the tag's bytes shows the same change and writes nothing.
  Seen preview;
  const ID3v2FileResult previewed =
      PreviewID3v2Update(tag, {std::int64_t(before.size()), 0, 0}, Title("Ny titel"), preview.Recorder());
  QCOMPARE(previewed.Status, ID3v2Status::Cancelled);
  QCOMPARE(previewed.ConvertedFromV22, converted);
  QCOMPARE(Fx::ReadFile(path), before);

  Seen seen;
  const ID3v2FileResult result = UpdateID3v2Tag(path, Title("Ny titel"), seen.Recorder());
  QCOMPARE(preview.oldHead, seen.oldHead);
  QCOMPARE(preview.newHead, seen.newHead);
  QCOMPARE(preview.inPlace, seen.inPlace);
  QCOMPARE(result.Status, ID3v2Status::Ok);
  QCOMPARE(result.Rewritten, !inPlace);
  QCOMPARE(result.ConvertedFromV22, converted);
  QCOMPARE(seen.calls, 1);
  QCOMPARE(seen.inPlace, inPlace);
  QCOMPARE(seen.oldHead, tag);
  const Bytes now = Fx::ReadFile(path);
  QCOMPARE(now, Fx::Cat({seen.newHead, Audio()}));
  QCOMPARE(result.SizeAfter, static_cast<std::int64_t>(now.size()));
  QCOMPARE(InodeOf(path) == inode, inPlace);
  QCOMPARE(result.InodeAfter, static_cast<std::uint64_t>(InodeOf(path)));
  QCOMPARE(Entries(dir.path()), QStringList{"a.mp3"});
  TID3v2 reader;
  QVERIFY(reader.ReadFromFile(path));
  QCOMPARE(reader.Title(), std::string("Ny titel"));
  QCOMPARE(int(reader.Version()), converted ? 3 : int(tag[3]));
}

// New last bytes given with the change are written through the same open
// file, in place or in the rebuilt copy; when the tag or the tail cannot be
// written the file is as it was.
void TestID3v2File::aTailGoesWithTheTag_data() {
  QTest::addColumn<bool>("inPlace");
  QTest::addColumn<bool>("overwrite");
  QTest::addColumn<long long>("limitPastSize");  // a write limit this far past the file's size; -1: none
  QTest::addColumn<ID3v2Status>("status");
  QTest::newRow("in place, block appended") << true << false << -1LL << ID3v2Status::Ok;
  QTest::newRow("in place, block replaced") << true << true << -1LL << ID3v2Status::Ok;
  QTest::newRow("rebuilt, block appended") << false << false << -1LL << ID3v2Status::Ok;
  QTest::newRow("rebuilt, block replaced") << false << true << -1LL << ID3v2Status::Ok;
  QTest::newRow("in place, no room for the block") << true << false << 100LL << ID3v2Status::WriteFailed;
}

void TestID3v2File::aTailGoesWithTheTag() {
  QFETCH(bool, inPlace);
  QFETCH(bool, overwrite);
  QFETCH(long long, limitPastSize);
  QFETCH(ID3v2Status, status);
  QTemporaryDir dir;
  const std::string path = dir.filePath("a.mp3").toStdString();
  const Bytes tag = Tag(3, Fx::Cat({F(3, "TIT2", L("Old")), Bytes(inPlace ? 50 : 0, 0)}));
  const Bytes audio = Fx::Frames(Fx::Mp{}, 12);
  const Bytes oldBlock = Fx::ID3v1({.title = "old block"}), newBlock = Fx::ID3v1({.title = "new block"});
  const Bytes before = Fx::Cat({tag, audio, overwrite ? oldBlock : Bytes{}});
  Fx::WriteFile(path, before);
  const ino_t inode = InodeOf(path);

  Seen seen;
  std::optional<FileSizeLimit> limit;
  if (limitPastSize >= 0) limit.emplace(static_cast<long long>(before.size()) + limitPastSize);
  const ID3v2FileResult result = UpdateID3v2Tag(path, Title("Ny titel"), seen.Recorder(),
                                                RebuildTail{newBlock, overwrite ? std::int64_t(newBlock.size()) : 0});
  limit.reset();
  QCOMPARE(result.Status, status);
  QCOMPARE(Entries(dir.path()), QStringList{"a.mp3"});
  QCOMPARE(InodeOf(path) == inode, inPlace || status != ID3v2Status::Ok);
  if (status != ID3v2Status::Ok) {
    QCOMPARE(result.TailWritten, false);
    QCOMPARE(Fx::ReadFile(path), before);
    return;
  }
  QVERIFY(result.TailWritten);
  QCOMPARE(seen.inPlace, inPlace);
  const Bytes now = Fx::ReadFile(path);
  QCOMPARE(now, Fx::Cat({seen.newHead, audio, newBlock}));
  QCOMPARE(result.SizeAfter, static_cast<std::int64_t>(now.size()));
}

// A rebuilt file keeps its permission bits and owner and a symbolic link
// stays a link to the changed file. A file with a second hard link, which a
// rebuild cannot carry along, is only changed in place: a change that needs
// a rebuild is refused and leaves both names as they were, one that fits is
// seen through both.
void TestID3v2File::rebuildKeepsModeOwnerAndLinks() {
  QTemporaryDir dir;
  const Bytes file = Fx::Cat({Tag(3, Fx::Cat({F(3, "TIT2", L("Old")), Bytes(20, 0)})), Audio()});
  const std::string path = dir.filePath("a.mp3").toStdString();
  Fx::WriteFile(path, file);
  QCOMPARE(::chmod(path.c_str(), 0640), 0);
  const bool root = ::geteuid() == 0;
  if (root) QCOMPARE(::chown(path.c_str(), 1234, 5678), 0);
  const std::string link = dir.filePath("link.mp3").toStdString();
  QCOMPARE(::symlink("a.mp3", link.c_str()), 0);
  const std::string hard = dir.filePath("hard.mp3").toStdString();
  QCOMPARE(::link(path.c_str(), hard.c_str()), 0);

  bool asked = false;
  const auto ask = [&asked](const ID3v2FileChange&) { return asked = true; };
  const ID3v2FileResult refused = UpdateID3v2Tag(link, Title("A title far too long for the padding"), ask);
  QCOMPARE(refused.Status, ID3v2Status::HardLinked);
  QVERIFY(!asked);
  QCOMPARE(Fx::ReadFile(path), file);
  QCOMPARE(RemoveID3v2Tags(hard, ask).Status, ID3v2Status::HardLinked);
  QCOMPARE(Fx::ReadFile(hard), file);

  // In place, both names see the change.
  const ID3v2FileResult inPlace = UpdateID3v2Tag(path, Title("Nyare"));
  QCOMPARE(inPlace.Status, ID3v2Status::Ok);
  QVERIFY(!inPlace.Rewritten);
  QVERIFY(Fx::ReadFile(path) != file);
  QCOMPARE(Fx::ReadFile(hard), Fx::ReadFile(path));

  // With one name left the file is rebuilt.
  QCOMPARE(::unlink(hard.c_str()), 0);
  const ID3v2FileResult result = UpdateID3v2Tag(link, Title("A title far too long for the padding"));
  QCOMPARE(result.Status, ID3v2Status::Ok);
  QVERIFY(result.Rewritten);
  struct stat st {};
  QCOMPARE(::lstat(link.c_str(), &st), 0);
  QVERIFY(S_ISLNK(st.st_mode));
  QCOMPARE(::stat(path.c_str(), &st), 0);
  QCOMPARE(st.st_mode & 07777, 0640u);
  if (root) {
    QCOMPARE(st.st_uid, 1234u);
    QCOMPARE(st.st_gid, 5678u);
  }
  QCOMPARE(Fx::ReadFile(link), Fx::ReadFile(path));
  QCOMPARE(Entries(dir.path()), (QStringList{"a.mp3", "link.mp3"}));
}

// A change that leaves the bytes as they are writes nothing and asks nothing,
// so it leaves nothing to undo.
void TestID3v2File::sameValuesWriteNothing() {
  QTemporaryDir dir;
  const std::string path = dir.filePath("a.mp3").toStdString();
  Fx::WriteFile(path, Fx::Cat({Tag(3, Fx::Cat({F(3, "TIT2", L("Old")), Bytes(20, 0)})), Audio()}));
  QCOMPARE(UpdateID3v2Tag(path, Title("Ny")).Status, ID3v2Status::Ok);
  const Bytes once = Fx::ReadFile(path);
  Seen seen;
  const ID3v2FileResult again = UpdateID3v2Tag(path, Title("Ny"), seen.Recorder());
  QCOMPARE(again.Status, ID3v2Status::Ok);
  QVERIFY(again.Unchanged);
  QCOMPARE(seen.calls, 0);
  QCOMPARE(Fx::ReadFile(path), once);
}

void TestID3v2File::removal_data() {
  QTest::addColumn<Bytes>("file");
  QTest::addColumn<ID3v2Status>("status");
  QTest::addColumn<int>("removed");  // bytes from the start

  const Bytes one = Tag(3, Fx::Cat({F(3, "TIT2", L("a")), Bytes(30, 0)}));
  const Bytes footer =
      Fx::Cat({Tag(4, F(4, "TIT2", L("a")), 0x10), Fx::Text("3DI"), Bytes{4, 0, 0x10}, Fx::SyncSafe(11)});
  const auto row = [](const char* name, const Bytes& head, ID3v2Status status, std::size_t removed) {
    QTest::newRow(name) << Fx::Cat({head, Audio()}) << status << int(removed);
  };
  row("one tag", one, ID3v2Status::Ok, one.size());
  const Bytes second = Tag(4, F(4, "TPE1", L("b")));
  row("two tags, one after the other", Fx::Cat({one, second}), ID3v2Status::Ok, one.size() + second.size());
  row("2.4 tag with a footer", footer, ID3v2Status::Ok, footer.size());
  row("what follows the tag is not a tag", Fx::Cat({one, Fx::Text("ID3"), Bytes{9, 0, 0, 0, 0, 0, 1}}), ID3v2Status::Ok,
      one.size());
  row("no tag", {}, ID3v2Status::NoTag, 0);
  row("version 5", Tag(5, Bytes(10, 0)), ID3v2Status::UnsupportedVersion, 0);
  row("size larger than the file", Tag(3, Bytes(10, 0), 0, 9000), ID3v2Status::TagPastEnd, 0);
  row("footer flag without a footer", Tag(4, F(4, "TIT2", L("a")), 0x10), ID3v2Status::BadHeader, 0);
}

void TestID3v2File::removal() {
  QFETCH(Bytes, file);
  QFETCH(ID3v2Status, status);
  QFETCH(int, removed);
  QTemporaryDir dir;
  const std::string path = dir.filePath("a.mp3").toStdString();
  Fx::WriteFile(path, file);
  const ID3v2FileResult result = RemoveID3v2Tags(path);
  QCOMPARE(result.Status, status);
  QCOMPARE(Fx::ReadFile(path), After(file, static_cast<std::size_t>(removed)));
  QCOMPARE(Entries(dir.path()), QStringList{"a.mp3"});
}

// Each change shows the old first bytes and the length of the new ones;
// putting them back gives the file back byte for byte, however its length
// changed.
void TestID3v2File::undoGivesTheFileBack_data() {
  QTest::addColumn<Bytes>("file");
  QTest::addColumn<bool>("remove");
  const Bytes padded = Tag(3, Fx::Cat({F(3, "TIT2", L("Old")), F(3, "APIC", Bytes(300, 7)), Bytes(40, 0)}));
  QTest::newRow("changed in place") << Fx::Cat({padded, Audio()}) << false;
  QTest::newRow("grown") << Fx::Cat({Tag(3, F(3, "TIT2", L("Old"))), Audio()}) << false;
  QTest::newRow("2.2 made 2.3") << Fx::Cat({Tag(2, F(2, "TT2", L("Old"))), Audio()}) << false;
  QTest::newRow("extended header left out")
      << Fx::Cat({Tag(3, Fx::Cat({Be(6, 4), Bytes{0, 0}, Be(0, 4), F(3, "TIT2", L("Old"))}), 0x40), Audio()}) << false;
  QTest::newRow("removed") << Fx::Cat({padded, Audio()}) << true;
}

void TestID3v2File::undoGivesTheFileBack() {
  QFETCH(Bytes, file);
  QFETCH(bool, remove);
  QTemporaryDir dir;
  const std::string path = dir.filePath("a.mp3").toStdString();
  Fx::WriteFile(path, file);
  Seen seen;
  const ID3v2FileResult change =
      remove ? RemoveID3v2Tags(path, seen.Recorder()) : UpdateID3v2Tag(path, Title("Ny titel"), seen.Recorder());
  QCOMPARE(change.Status, ID3v2Status::Ok);
  QVERIFY(Fx::ReadFile(path) != file);

  // The undo makes sure the file still begins with what the change wrote.
  const Bytes wrote = seen.newHead;
  const auto check = [&wrote](const ID3v2FileChange& c) { return Bytes(c.OldHead.begin(), c.OldHead.end()) == wrote; };
  const ID3v2FileResult undo =
      ReplaceFileHead(path, static_cast<std::int64_t>(seen.newHead.size()), seen.oldHead, check);
  QCOMPARE(undo.Status, ID3v2Status::Ok);
  QCOMPARE(Fx::ReadFile(path), file);
  QCOMPARE(Entries(dir.path()), QStringList{"a.mp3"});
  if (remove) return;  // an empty head is no guard: the caller checks the file's size
  // Run again (an undo that was stopped and is run once more): a head of the
  // same length is already there and nothing is asked; another length, the
  // check sees other bytes. Either way nothing changes.
  const ID3v2FileResult rerun =
      ReplaceFileHead(path, static_cast<std::int64_t>(seen.newHead.size()), seen.oldHead, check);
  QCOMPARE(rerun.Status, seen.inPlace ? ID3v2Status::Ok : ID3v2Status::Cancelled);
  QCOMPARE(rerun.Unchanged, seen.inPlace);
  QCOMPARE(Fx::ReadFile(path), file);
}

void TestID3v2File::failuresLeaveTheFileAsItWas_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<bool>("grows");
  QTest::addColumn<ID3v2Status>("status");
  QTest::addColumn<int>("error");
  QTest::newRow("missing") << "missing" << false << ID3v2Status::OpenFailed << ENOENT;
  QTest::newRow("a folder") << "folder" << false << ID3v2Status::OpenFailed << EINVAL;
  QTest::newRow("a FIFO") << "fifo" << false << ID3v2Status::OpenFailed << EINVAL;
  QTest::newRow("locked by another writer") << "locked" << false << ID3v2Status::OpenFailed << EWOULDBLOCK;
  QTest::newRow("read-only file") << "read-only" << false << ID3v2Status::OpenFailed << EACCES;
  QTest::newRow("read-only folder, rebuild needed") << "read-only folder" << true << ID3v2Status::WriteFailed << EACCES;
  QTest::newRow("disk full part-way through the rebuild") << "size limit" << true << ID3v2Status::WriteFailed << EFBIG;
  QTest::newRow("caller says no") << "cancel" << true << ID3v2Status::Cancelled << 0;
  QTest::newRow("file written to meanwhile") << "append" << true << ID3v2Status::Changed << 0;
  QTest::newRow("name given to another file meanwhile") << "replace" << true << ID3v2Status::Changed << 0;
}

void TestID3v2File::failuresLeaveTheFileAsItWas() {
  QFETCH(QString, how);
  QFETCH(bool, grows);
  QFETCH(ID3v2Status, status);
  QFETCH(int, error);
  QTemporaryDir dir;
  const QString folder = dir.filePath("f");
  QVERIFY(QDir().mkpath(folder));
  const std::string path = (folder + "/a.mp3").toStdString();
  const Bytes audio = Bytes(200000, 0x55);
  const Bytes file = Fx::Cat({Tag(3, Fx::Cat({F(3, "TIT2", L("Old")), Bytes(grows ? 0 : 40, 0)})), audio});
  Bytes expected = file;
  QStringList entries{"a.mp3"};
  if (how == "folder") {
    QVERIFY(QDir().mkpath(QString::fromStdString(path)));
    entries = {"a.mp3"};
  } else if (how == "fifo") {
    QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
  } else if (how != "missing") {
    Fx::WriteFile(path, file);
  } else {
    entries = {};
  }
  std::optional<PlainPermissions> plain;
  std::optional<FileSizeLimit> limit;
  if (how == "read-only") QCOMPARE(::chmod(path.c_str(), 0444), 0);
  if (how == "read-only folder") QCOMPARE(::chmod(folder.toUtf8().constData(), 0555), 0);
  if (how.startsWith("read-only")) {
    plain.emplace();
    QVERIFY(plain->IsValid());
  }
  const int lockFd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (how == "locked") QCOMPARE(::flock(lockFd, LOCK_EX), 0);
  if (how == "size limit") limit.emplace(static_cast<long long>(file.size() / 2));

  ID3v2BeforeChange before;
  if (how == "cancel") before = [](const ID3v2FileChange&) { return false; };
  if (how == "append") {
    expected = Fx::Cat({file, Bytes{1, 2, 3}});
    before = [&](const ID3v2FileChange&) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
      const bool ok = fd >= 0 && ::write(fd, "\1\2\3", 3) == 3;
      ::close(fd);
      return ok;
    };
  }
  if (how == "replace") {
    expected = Fx::Text("another file");
    before = [&](const ID3v2FileChange&) {
      const std::string other = (folder + "/b.mp3").toStdString();
      Fx::WriteFile(other, expected);
      return ::rename(other.c_str(), path.c_str()) == 0;
    };
  }

  const ID3v2FileResult result = UpdateID3v2Tag(path, Title("A much longer title than before"), before);
  limit.reset();
  plain.reset();
  if (lockFd >= 0) ::close(lockFd);
  ::chmod(folder.toUtf8().constData(), 0755);
  QCOMPARE(result.Status, status);
  QCOMPARE(result.Errno, error);
  QCOMPARE(Entries(folder), entries);
  if (how != "missing" && how != "folder" && how != "fifo") QCOMPARE(Fx::ReadFile(path), expected);
}

// The process is killed at many moments of rebuilding a large file, spread
// over the time a rebuild takes: each time the file is the old one or the
// new one, whole.
void TestID3v2File::killedPartWay() {
  QTemporaryDir dir;
  const std::string path = dir.filePath("a.mp3").toStdString();
  const Bytes old = Fx::Cat({Tag(3, F(3, "TIT2", L("Old"))), Bytes(2 << 20, 0x33), Audio()});
  Fx::WriteFile(path, old);
  QElapsedTimer clock;
  clock.start();
  QCOMPARE(UpdateID3v2Tag(path, Title("New title")).Status, ID3v2Status::Ok);
  const qint64 took = clock.nsecsElapsed() / 1000;
  const Bytes changed = ReadWhole(path);

  constexpr int kRuns = 16;
  int sawOld = 0, sawNew = 0;
  for (int i = 0; i < kRuns; ++i) {
    Fx::WriteFile(path, old);
    const auto delay = static_cast<useconds_t>(took * 3 / 2 * i / (kRuns - 1));
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      UpdateID3v2Tag(path, Title("New title"));
      ::_exit(0);
    }
    ::usleep(delay);
    ::kill(child, SIGKILL);
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    const Bytes now = ReadWhole(path);
    QVERIFY2(now == old || now == changed, qPrintable(QString("killed after %1 us").arg(delay)));
    (now == old ? sawOld : sawNew)++;
    // A kill can leave a named temporary file only in the moment between
    // naming it and renaming it; the unnamed one goes with the process.
    for (const QString& e : Entries(dir.path()))
      if (e != "a.mp3") QVERIFY(QFile::remove(dir.filePath(e)));
  }
  qInfo("a rebuild took %lld us; killed runs left the old file %d times, the new one %d times", took, sawOld, sawNew);
}

QTEST_APPLESS_MAIN(TestID3v2File)
#include "tst_id3v2file.moc"
