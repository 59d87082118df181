/*
 * Checks the quick probe of an MP3 file. ProbeTags finds which tags the file has, an ID3v2 tag at
 * the start and a 128-byte ID3v1 block at the end, decodes the frame header at a given offset and
 * keeps the block's raw fields; ShowProbeInEditor then puts those fields into an editor. Files are
 * built from Fx pieces, written under numbered names in one temporary folder, and probed by the
 * Probe helper, which runs both steps as the main window does. RecordingEditor stands in for the
 * editor and counts its calls, so a test sees both the texts it got and whether it was touched at
 * all.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QtTest>
#include <optional>
#include <vector>

#include "Fixtures.h"
#include "core/QuickProbe.h"

namespace {

// Copies Fx bytes into a QByteArray, so a test row can hold a whole file.
QByteArray Q(const Fx::Bytes& b) {
  return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}
// The parts are joined in order, so Q({V2Tag(), Audio(), Block()}) is a file with a tag at each
// end.
QByteArray Q(std::initializer_list<Fx::Bytes> parts) { return Q(Fx::Cat(parts)); }
// Keeps all n bytes, zeros included, where a plain literal would end at the first zero.
std::string Raw(const char* s, std::size_t n) { return std::string(s, n); }

// Remembers the last value given each editor field.
class RecordingEditor : public ITagEditorFields {
 public:
  // The last text given to each field, by key. A key is absent until its setter runs, which tells
  // a field left alone from one set to empty.
  QMap<QString, QString> fields;
  // Every setter call counts, so 0 shows the editor was not touched.
  int calls = 0;

  std::optional<QString> Get(const QString& key) const {
    if (!fields.contains(key)) return std::nullopt;
    return fields.value(key);
  }

  void SetTitel(const QString& t) override { Set("Titel", t); }
  void SetArtist(const QString& t) override { Set("Artist", t); }
  void SetAlbum(const QString& t) override { Set("Album", t); }
  void SetAr(const QString& t) override { Set("Ar", t); }
  void SetKommentar(const QString& t) override { Set("Kommentar", t); }
  void SetTrack(const QString& t) override { Set("Track", t); }
  void SelectGenre(const QString& name) override { Set("Genre", name); }
  void ClearGenreSelection() override { Set("Genre", "<none>"); }

 private:
  void Set(const QString& key, const QString& value) {
    fields[key] = value;
    ++calls;
  }
};

// Four frames of MPEG-1 Layer III, joint stereo, 44100 Hz.
Fx::Bytes Audio() { return Fx::Frames(Fx::Mp{}, 4); }
// One TIT2 frame in an ID3v2.3 tag. Its size is the offset just past the tag in frameHeader and
// the limit in tagReadWithTheProbe.
Fx::Bytes V2Tag() { return Fx::ID3v2(3, {{"TIT2", Fx::TextContent("Waterloo")}}, 20); }
// An ID3v1 block titled Waterloo; marker takes the place of "TAG" for the rows on how the marker
// is matched.
Fx::Bytes Block(const std::string& marker = "TAG") {
  Fx::V1 v;
  v.title = "Waterloo";
  v.marker = marker;
  return Fx::ID3v1(v);
}
// An ID3v1 block whose bytes 97-126 are exactly tail (30 bytes).
Fx::Bytes BlockWithCommentBytes(const QByteArray& tail) {
  Fx::Bytes b = Block();
  // Put overwrites in place from byte 97, so the block keeps its size and only bytes 97 to 126
  // change.
  Fx::Put(b, 97, Fx::Bytes(tail.begin(), tail.end()));
  return b;
}

}  // namespace

class TestQuickProbe : public QObject {
  Q_OBJECT

 private slots:
  void init();

  void tagKind_data();
  void tagKind();
  void frameHeader_data();
  void frameHeader();
  void unopenableFile_data();
  void unopenableFile();
  void fifoDoesNotBlock();
  void tagReadWithTheProbe_data();
  void tagReadWithTheProbe();

  void blockFields();
  void editorTexts_data();
  void editorTexts();
  void trackAndComment_data();
  void trackAndComment();
  void genre_data();
  void genre();
  void probeAloneLeavesEditorAlone();
  void fileWithoutBlockLeavesEditorAlone();

  void rTrim_data();
  void rTrim();

 private:
  std::string Write(const QByteArray& bytes);
  Morv::TID3Svar Probe(const QByteArray& bytes, std::int32_t frameOffset = 0);

  // One folder serves the whole test object, since init only checks it. files_ numbers the files
  // written into it, so no probe reads another test's file.
  QTemporaryDir dir_;
  int files_ = 0;
  // The last probe, kept for the fields that the TID3Svar returned by Probe does not hold.
  ProbeResult result_;
  RecordingEditor editor_;
};

void TestQuickProbe::init() {
  QVERIFY(dir_.isValid());
  // A fresh result and editor for each test function, so fields and calls start empty.
  result_ = ProbeResult();
  editor_ = RecordingEditor();
}

// Writes f0.mp3, f1.mp3 and so on, a new name on each call, and returns the path for ProbeTags.
std::string TestQuickProbe::Write(const QByteArray& bytes) {
  const std::string path = dir_.filePath(QStringLiteral("f%1.mp3").arg(files_++)).toStdString();
  Fx::WriteFile(path, Fx::Bytes(bytes.begin(), bytes.end()));
  return path;
}

// Probes a file and, as the main window does, shows the result in the editor.
Morv::TID3Svar TestQuickProbe::Probe(const QByteArray& bytes, std::int32_t frameOffset) {
  // The result is kept in result_ before the editor is filled, so a test can check both;
  // probeAloneLeavesEditorAlone runs the first step alone.
  result_ = ProbeTags(Write(bytes), frameOffset);
  ShowProbeInEditor(result_, editor_);
  return result_.Svar;
}

// --- the ID3v2 tag read with the probe ------------------------------------------

void TestQuickProbe::tagReadWithTheProbe_data() {
  // maxTag bounds the tag that ProbeTagsAndID3v2 hands back. The rows expect the tag's bytes whole
  // when it fits, at exactly the limit too. They expect nothing when the tag is one byte over,
  // reaches past the end, has an unknown version, is missing or is cut short.
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<int>("maxTag");
  QTest::addColumn<int>("tagLength");  // of the bytes expected, from the file's start; 0: none
  const int v2 = int(V2Tag().size());
  // A header whose synchsafe size is 5000 bytes, with only 40 bytes after it.
  const Fx::Bytes past = Fx::Cat({Fx::Text("ID3"), Fx::Bytes{3, 0, 0}, Fx::SyncSafe(5000), Fx::Zeros(40)});
  QTest::newRow("a tag within the limit") << Q({V2Tag(), Audio(), Block()}) << (1 << 20) << v2;
  QTest::newRow("a tag exactly at the limit") << Q({V2Tag(), Audio()}) << v2 << v2;
  QTest::newRow("a tag over the limit") << Q({V2Tag(), Audio(), Block()}) << v2 - 1 << 0;
  QTest::newRow("a tag said to reach past the end") << Q(past) << (1 << 20) << 0;
  QTest::newRow("a header of an unknown version")
      << Q({Fx::Text("ID3"), Fx::Bytes{9, 0, 0, 0, 0, 0, 10}, Fx::Zeros(10), Audio()}) << (1 << 20) << 0;
  QTest::newRow("no tag") << Q({Audio(), Block()}) << (1 << 20) << 0;
  QTest::newRow("shorter than a header") << Q(Fx::Text("ID3")) << (1 << 20) << 0;
}

// The probe's answer is the plain probe's; the tag is the file's first bytes
// whole, or nothing.
void TestQuickProbe::tagReadWithTheProbe() {
  QFETCH(QByteArray, file);
  QFETCH(int, maxTag);
  QFETCH(int, tagLength);
  const std::string path = Write(file);
  // tag starts with three bytes, so the test sees it replaced rather than added to, even when no
  // tag is found.
  std::vector<std::uint8_t> tag{1, 2, 3};
  const ProbeResult withTag = ProbeTagsAndID3v2(path, tag, std::size_t(maxTag));
  const ProbeResult plain = ProbeTags(path, 0);
  QCOMPARE(withTag.Svar.TagKind, plain.Svar.TagKind);
  QCOMPARE(withTag.Svar.SampleRate, plain.Svar.SampleRate);
  QCOMPARE(withTag.State().has_value(), plain.State().has_value());
  // Both calls must agree on whether a file state was saved, and Tail is compared only when there
  // is one.
  if (plain.State()) QCOMPARE(withTag.State()->Tail, plain.State()->Tail);
  // The expected tag is file.left(tagLength): the file's first bytes, or nothing when tagLength is
  // 0.
  QCOMPARE(QByteArray(reinterpret_cast<const char*>(tag.data()), qsizetype(tag.size())), file.left(tagLength));
}

// --- tag kind -------------------------------------------------------------------

void TestQuickProbe::tagKind_data() {
  // TagKind is read as bits: 1 for an ID3v1 block ending the file, 2 for ID3v2 at the start, 3 for
  // both. "ID3" must match byte for byte, while "TAG" matches in any case, and a block followed by
  // one more byte is not seen.
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<int>("expected");

  QTest::newRow("neither") << Q(Audio()) << 0;
  QTest::newRow("ID3v2 only") << Q({V2Tag(), Audio()}) << 2;
  QTest::newRow("ID3v1 only") << Q({Audio(), Block()}) << 1;
  QTest::newRow("both") << Q({V2Tag(), Audio(), Block()}) << 3;
  QTest::newRow("lower-case marker") << Q({Audio(), Block("tag")}) << 1;
  QTest::newRow("mixed-case marker with ID3v2") << Q({V2Tag(), Audio(), Block("Tag")}) << 3;
  QTest::newRow("other marker") << Q({Audio(), Block("TAB")}) << 0;
  QTest::newRow("ID3 is matched byte for byte") << Q({Fx::Text("id3"), Audio(), Block()}) << 1;
  QTest::newRow("block not at the end") << Q({Audio(), Block(), Fx::Zeros(1)}) << 0;
  // A file that is only a block counts: the block may start at byte 0.
  QTest::newRow("file is exactly a block") << Q(Block()) << 1;
  // Shorter than 128 bytes: no block, even with "TAG" at the start.
  QTest::newRow("127 bytes starting with TAG") << Q({Fx::Text("TAG"), Fx::Zeros(124)}) << 0;
  // The three marker bytes alone are enough for 2; no full header is needed for the kind.
  QTest::newRow("3-byte file ID3") << Q(Fx::Text("ID3")) << 2;
  QTest::newRow("2-byte file") << Q(Fx::Text("ID")) << 0;
  QTest::newRow("empty file") << QByteArray() << 0;
}

void TestQuickProbe::tagKind() {
  QFETCH(QByteArray, file);
  QFETCH(int, expected);
  QCOMPARE(int(Probe(file).TagKind), expected);
}

// --- frame header ------------------------------------------------------------------

void TestQuickProbe::frameHeader_data() {
  // Each row gives the file, the offset of the header and the fields expected from it. Traced for
  // FF FB 90 64: FB holds version bits 11, MPEG 1.0, layer bits 01, layer 3, and protection bit 1;
  // 90 holds rate bits 00, which is 44100 Hz for MPEG 1. A reserved rate index or version gives
  // rate 0, and a reserved version also gives no text.
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<int>("frameOffset");
  QTest::addColumn<QString>("version");
  QTest::addColumn<int>("layer");
  QTest::addColumn<int>("protection");
  QTest::addColumn<int>("rate");
  QTest::addColumn<int>("mode");

  const Fx::Bytes pad = Fx::Zeros(200);
  auto hdr = [](std::initializer_list<std::uint8_t> b) { return Fx::Bytes(b); };

  // clang-format off
  QTest::newRow("FF FB 90 64") << Q({hdr({0xFF, 0xFB, 0x90, 0x64}), pad}) << 0 << "MPEG 1.0" << 3 << 1 << 44100 << 1;
  QTest::newRow("MPEG 1 layer II 48000 stereo") << Q({hdr({0xFF, 0xFD, 0x94, 0x00}), pad}) << 0 << "MPEG 1.0" << 2 << 1 << 48000 << 3;
  QTest::newRow("MPEG 1 layer I 32000 dual, CRC") << Q({hdr({0xFF, 0xFE, 0x98, 0x80}), pad}) << 0 << "MPEG 1.0" << 1 << 0 << 32000 << 2;
  QTest::newRow("FF F3: MPEG 2 24000 mono") << Q({hdr({0xFF, 0xF3, 0x94, 0xC0}), pad}) << 0 << "MPEG 2.0" << 3 << 1 << 24000 << 0;
  QTest::newRow("MPEG 2 22050") << Q({hdr({0xFF, 0xF3, 0x90, 0x40}), pad}) << 0 << "MPEG 2.0" << 3 << 1 << 22050 << 1;
  QTest::newRow("MPEG 2 16000") << Q({hdr({0xFF, 0xF3, 0x98, 0x40}), pad}) << 0 << "MPEG 2.0" << 3 << 1 << 16000 << 1;
  QTest::newRow("FF E3: MPEG 2.5 11025") << Q({hdr({0xFF, 0xE3, 0x80, 0x40}), pad}) << 0 << "MPEG 2.5" << 3 << 1 << 11025 << 1;
  QTest::newRow("MPEG 2.5 12000") << Q({hdr({0xFF, 0xE3, 0x84, 0x40}), pad}) << 0 << "MPEG 2.5" << 3 << 1 << 12000 << 1;
  QTest::newRow("MPEG 2.5 8000, CRC, dual") << Q({hdr({0xFF, 0xE2, 0x88, 0x80}), pad}) << 0 << "MPEG 2.5" << 3 << 0 << 8000 << 2;
  QTest::newRow("reserved rate index") << Q({hdr({0xFF, 0xFB, 0x9C, 0x40}), pad}) << 0 << "MPEG 1.0" << 3 << 1 << 0 << 1;
  QTest::newRow("reserved version: no text, no rate") << Q({hdr({0xFF, 0xEB, 0x90, 0x40}), pad}) << 0 << "" << 3 << 1 << 0 << 1;
  QTest::newRow("layer code 0") << Q({hdr({0xFF, 0xF9, 0x90, 0x40}), pad}) << 0 << "MPEG 1.0" << 0 << 1 << 44100 << 1;
  // Only byte 0 is tested as sync; the rest decodes as it stands.
  QTest::newRow("only byte 0 is sync") << Q({hdr({0xFF, 0x00, 0x00, 0x00}), pad}) << 0 << "MPEG 2.5" << 0 << 0 << 11025 << 3;
  // Without FF as byte 0 the answer is empty: no text, layer 0, rate 0 and channel mode 255.
  QTest::newRow("no sync: FE") << Q({hdr({0xFE, 0xFB, 0x90, 0x64}), pad}) << 0 << "" << 0 << 0 << 0 << 255;
  // At offset 0 the first byte of the ID3v2 tag is read, and "I" is not FF.
  QTest::newRow("ID3v2 at offset 0") << Q({V2Tag(), Audio()}) << 0 << "" << 0 << 0 << 0 << 255;
  QTest::newRow("offset past ID3v2") << Q({V2Tag(), Audio(), Block()}) << int(V2Tag().size()) << "MPEG 1.0" << 3 << 1 << 44100 << 1;
  QTest::newRow("offset inside the audio") << Q({pad, hdr({0xFF, 0xF3, 0x94, 0xC0}), pad}) << 200 << "MPEG 2.0" << 3 << 1 << 24000 << 0;
  // Two header bytes before the end: the missing ones read as zero.
  QTest::newRow("header cut by end of file") << Q({pad, hdr({0xFF, 0xFB})}) << 200 << "MPEG 1.0" << 3 << 1 << 44100 << 3;
  QTest::newRow("offset past end of file") << Q({hdr({0xFF, 0xFB, 0x90, 0x64}), pad}) << 5000 << "" << 0 << 0 << 0 << 255;
  // A negative offset gives the same empty answer as one past the end.
  QTest::newRow("negative offset") << Q({hdr({0xFF, 0xFB, 0x90, 0x64}), pad}) << -1 << "" << 0 << 0 << 0 << 255;
  // clang-format on
}

void TestQuickProbe::frameHeader() {
  QFETCH(QByteArray, file);
  QFETCH(int, frameOffset);
  QFETCH(QString, version);
  QFETCH(int, layer);
  QFETCH(int, protection);
  QFETCH(int, rate);
  QFETCH(int, mode);

  const Morv::TID3Svar svar = Probe(file, frameOffset);
  QCOMPARE(QString::fromStdString(svar.VersionText), version);
  QCOMPARE(int(svar.Layer), layer);
  QCOMPARE(int(svar.ProtectionBit), protection);
  QCOMPARE(int(svar.SampleRate), rate);
  QCOMPARE(int(svar.ChannelMode), mode);
  // BitRate is 0 in every row, whatever bitrate bits the header holds.
  QCOMPARE(svar.BitRate, 0);
}

// --- files that cannot be read --------------------------------------------------------

void TestQuickProbe::unopenableFile_data() {
  QTest::addColumn<bool>("exists");
  QTest::newRow("missing") << false;
  QTest::newRow("no read permission") << true;
}

// A first probe fills result_ and the editor. The probe of a file that cannot be opened must then
// put every field back to its empty value and make no editor call, so nothing of the first file
// stays.
void TestQuickProbe::unopenableFile() {
  QFETCH(bool, exists);
  // A previous probe of a file with a block.
  Probe(Q({Fx::Header(Fx::Mp{}), Audio(), Block()}));
  QVERIFY(!result_.Title().empty());
  // Reset, so calls counts only what the second probe does.
  editor_ = RecordingEditor();

  std::string path = dir_.filePath(QStringLiteral("missing.mp3")).toStdString();
  if (exists) {
    // root can read a file of mode 0, so this case cannot be made and is skipped.
    if (::geteuid() == 0) QSKIP("root reads files whatever their permissions");
    path = Write(Q({V2Tag(), Audio(), Block()}));
    QVERIFY(::chmod(path.c_str(), 0) == 0);
  }

  result_ = ProbeTags(path, 0);
  ShowProbeInEditor(result_, editor_);
  const Morv::TID3Svar& svar = result_.Svar;

  QCOMPARE(int(svar.TagKind), 0);
  QCOMPARE(int(svar.Layer), 0);
  QVERIFY(svar.VersionText.empty());
  QCOMPARE(int(svar.ProtectionBit), 0);
  QCOMPARE(svar.SampleRate, 0);
  // 255 is the channel mode of no header, as in the frame rows without sync.
  QCOMPARE(int(svar.ChannelMode), 255);
  QCOMPARE(svar.BitRate, 0);
  // Written by the details panel only.
  QVERIFY(svar.TimeText.empty());
  QVERIFY(!svar.VbrFlag);
  QVERIFY(!result_.State());

  QVERIFY(result_.Title().empty());
  QVERIFY(result_.Artist().empty());
  QVERIFY(result_.Album().empty());
  QVERIFY(result_.Year().empty());
  QVERIFY(result_.Comment().empty());
  QCOMPARE(editor_.calls, 0);
}

// Opening a FIFO with no writer for reading can block; the probe must come back with nothing found
// instead of hanging the test.
void TestQuickProbe::fifoDoesNotBlock() {
  const std::string path = dir_.filePath(QStringLiteral("pipe.mp3")).toStdString();
  QVERIFY(::mkfifo(path.c_str(), 0600) == 0);
  const Morv::TID3Svar svar = ProbeTags(path, 0).Svar;
  QCOMPARE(int(svar.TagKind), 0);
  QCOMPARE(int(svar.ChannelMode), 255);
}

// --- the block's fields -----------------------------------------------------------------

void TestQuickProbe::blockFields() {
  // The result's fields are the block's raw bytes, zero padding included; the editor gets them
  // read as Windows-1252, with the padding gone.
  Fx::V1 v;
  v.title = "Sj\xF6ng \x80";  // Windows-1252: ö, €
  v.artist = "Abba";
  v.album = "Waterloo";
  v.year = "1974";
  v.comment = "Bra";
  v.track = 7;
  v.genre = 17;
  const QByteArray file = Q({V2Tag(), Audio(), Fx::ID3v1(v)});
  const Morv::TID3Svar svar = Probe(file);

  QCOMPARE(int(svar.TagKind), 3);
  // The file as it was read, for the command that changes it next.
  const std::optional<FileState> state = result_.State();
  QVERIFY(state);
  QCOMPARE(state->Size, std::int64_t(file.size()));
  QCOMPARE(state->Tail, Q(Fx::ID3v1(v)));
  // Raw block bytes, zero padding included.
  QCOMPARE(std::string(result_.Title()), Raw("Sj\xF6ng \x80\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 30));
  QCOMPARE(std::string(result_.Artist()), std::string("Abba") + std::string(26, '\0'));
  QCOMPARE(std::string(result_.Album()), std::string("Waterloo") + std::string(22, '\0'));
  QCOMPARE(std::string(result_.Year()), std::string("1974"));
  // Comment is bytes 97 to 126 whole: "Bra", 26 zeros and the track byte 7.
  QCOMPARE(std::string(result_.Comment()), std::string("Bra") + std::string(26, '\0') + '\x07');
  QCOMPARE(int(result_.Track()), 7);

  QCOMPARE(editor_.Get("Titel"), QStringLiteral("Sjöng €"));
  QCOMPARE(editor_.Get("Artist"), QStringLiteral("Abba"));
  QCOMPARE(editor_.Get("Album"), QStringLiteral("Waterloo"));
  QCOMPARE(editor_.Get("Ar"), QStringLiteral("1974"));
  QCOMPARE(editor_.Get("Kommentar"), QStringLiteral("Bra"));
  QCOMPARE(editor_.Get("Track"), QStringLiteral("7"));
  QCOMPARE(editor_.Get("Genre"), QStringLiteral("Rock"));
}

// The block's pad byte decides the editor's texts. Space padding is kept: 22 spaces after
// Waterloo, and a year of four spaces. Zero padding ends each text, so the year is empty.
void TestQuickProbe::editorTexts_data() {
  QTest::addColumn<int>("pad");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("year");

  // clang-format off
  QTest::newRow("padded with spaces keeps them") << int(' ') << QStringLiteral("Waterloo") + QString(22, u' ')
                                                 << QStringLiteral("    ");
  QTest::newRow("padded with zeros") << 0 << QStringLiteral("Waterloo") << QString();
  // clang-format on
}

void TestQuickProbe::editorTexts() {
  QFETCH(int, pad);
  QFETCH(QString, title);
  QFETCH(QString, year);

  Fx::V1 v;
  v.title = "Waterloo";
  v.pad = static_cast<std::uint8_t>(pad);
  Probe(Q({Audio(), Fx::ID3v1(v)}));
  QCOMPARE(editor_.Get("Titel"), title);
  QCOMPARE(editor_.Get("Ar"), year);
  // The probe's Title stays 30 raw bytes whatever the padding.
  QCOMPARE(result_.Title().size(), std::size_t(30));
}

// Byte 126 gives the editor a track in the rows where it is not zero and byte 125 is not a space:
// 7 and 255 after a zero, and 121 from "y" after "x"; after a space it gives none. The probe's
// Track is byte 126 in every row. Its Comment is the 30 bytes with trailing spaces cut, so the
// spaces row shrinks to "Hej", while zeros stop the cut.
void TestQuickProbe::trackAndComment_data() {
  QTest::addColumn<QByteArray>("bytes97to126");
  QTest::addColumn<QString>("track");  // null: ITrack left as it is
  QTest::addColumn<QString>("kommentar");
  QTest::addColumn<QByteArray>("probeComment");
  QTest::addColumn<int>("probeTrack");

  const QByteArray v11 = QByteArray("Bra l\xE5t") + QByteArray(22, '\0') + '\x07';
  QTest::newRow("0 then 7: track, 28-byte comment")
      << v11 << QStringLiteral("7") << QStringLiteral("Bra låt") << v11 << 7;
  const QByteArray full = QByteArray("Bra l\xE5t") + QByteArray(22, '\0') + '\xFF';
  QTest::newRow("track 255") << full << QStringLiteral("255") << QStringLiteral("Bra låt") << full << 255;
  const QByteArray zeros = QByteArray("Hej") + QByteArray(27, '\0');
  QTest::newRow("0 then 0: no track") << zeros << QString() << QStringLiteral("Hej") << zeros << 0;
  QTest::newRow("spaces at the end: no track, trimmed")
      << QByteArray("Hej") + QByteArray(27, ' ') << QString() << QStringLiteral("Hej") << QByteArray("Hej") << 32;
  const QByteArray digit = QByteArray("Hej") + QByteArray(26, ' ') + '5';
  QTest::newRow("space then digit: no track")
      << digit << QString() << QStringLiteral("Hej") + QString(26, u' ') + u'5' << digit << int('5');
  const QByteArray letters = "abcdefghijklmnopqrstuvwxyzabxy";
  QTest::newRow("30 letters ending xy") << letters << QStringLiteral("121") << QString::fromLatin1(letters) << letters
                                        << int('y');
  // Zero bytes end the trimming, and spaces before them stay.
  const QByteArray spacesThenZeros = QByteArray("Hej  ") + QByteArray(25, '\0');
  QTest::newRow("spaces before zeros stay")
      << spacesThenZeros << QString() << QStringLiteral("Hej  ") << spacesThenZeros << 0;
}

void TestQuickProbe::trackAndComment() {
  QFETCH(QByteArray, bytes97to126);
  QFETCH(QString, track);
  QFETCH(QString, kommentar);
  QFETCH(QByteArray, probeComment);
  QFETCH(int, probeTrack);
  QCOMPARE(bytes97to126.size(), 30);

  Probe(Q({Audio(), BlockWithCommentBytes(bytes97to126)}));
  // A null track means the editor's track setter must never have run.
  QCOMPARE(editor_.Get("Track"), track.isNull() ? std::nullopt : std::optional<QString>(track));
  QCOMPARE(editor_.Get("Kommentar"), kommentar);
  QCOMPARE(QByteArray::fromStdString(std::string(result_.Comment())), probeComment);
  QCOMPARE(int(result_.Track()), probeTrack);
}

void TestQuickProbe::genre_data() {
  QTest::addColumn<int>("genre");
  QTest::addColumn<QString>("selected");

  QTest::newRow("0") << 0 << QStringLiteral("Blues");
  QTest::newRow("17") << 17 << QStringLiteral("Rock");
  QTest::newRow("92, a name of its own") << 92 << QStringLiteral("Progressive Rock");
  QTest::newRow("125") << 125 << QStringLiteral("Dance Hall");
  QTest::newRow("126") << 126 << QStringLiteral("<none>");
  QTest::newRow("255") << 255 << QStringLiteral("<none>");
}

void TestQuickProbe::genre() {
  QFETCH(int, genre);
  QFETCH(QString, selected);
  Fx::V1 v;
  v.genre = static_cast<std::uint8_t>(genre);
  Probe(Q({Audio(), Fx::ID3v1(v)}));
  QCOMPARE(editor_.Get("Genre"), selected);
}

// --- when the editor stays untouched ----------------------------------------------------

// The probe itself never writes into the editor; its caller shows the result.
void TestQuickProbe::probeAloneLeavesEditorAlone() {
  Fx::V1 v;
  v.title = "Waterloo";
  v.comment = "Bra";
  v.track = 7;
  v.genre = 17;
  // ProbeTags without ShowProbeInEditor: the result is full, but the editor sees no call.
  result_ = ProbeTags(Write(Q({V2Tag(), Audio(), Fx::ID3v1(v)})), 0);
  const Morv::TID3Svar& svar = result_.Svar;

  QCOMPARE(int(svar.TagKind), 3);
  QCOMPARE(std::string(result_.Title()), std::string("Waterloo") + std::string(22, '\0'));
  QCOMPARE(int(result_.Track()), 7);
  QCOMPARE(editor_.calls, 0);
}

// A file without a block leaves the editor as it was rather than clearing it; the first probe
// shows the editor does get calls when there is a block.
void TestQuickProbe::fileWithoutBlockLeavesEditorAlone() {
  Probe(Q({Audio(), Block()}));
  QVERIFY(editor_.calls > 0);
  editor_ = RecordingEditor();

  const Morv::TID3Svar svar = Probe(Q({V2Tag(), Audio()}));
  QCOMPARE(int(svar.TagKind), 2);
  QVERIFY(result_.Title().empty());
  QVERIFY(result_.Comment().empty());
  QCOMPARE(editor_.calls, 0);
}

// --- RTrim ---------------------------------------------------------------------------------

void TestQuickProbe::rTrim_data() {
  // RTrim drops trailing spaces only: a zero byte or a tab stops it, and leading spaces stay.
  QTest::addColumn<QByteArray>("in");
  QTest::addColumn<QByteArray>("out");

  // clang-format off
  QTest::newRow("empty") << QByteArray() << QByteArray();
  QTest::newRow("only spaces") << QByteArray("   ") << QByteArray();
  QTest::newRow("trailing spaces") << QByteArray("a b  ") << QByteArray("a b");
  QTest::newRow("leading spaces stay") << QByteArray("  ab") << QByteArray("  ab");
  QTest::newRow("zero byte ends trimming") << QByteArray("ab \0", 4) << QByteArray("ab \0", 4);
  QTest::newRow("tab ends trimming") << QByteArray("ab\t ") << QByteArray("ab\t");
  // clang-format on
}

void TestQuickProbe::rTrim() {
  QFETCH(QByteArray, in);
  QFETCH(QByteArray, out);
  // The string_view is built with the row's size, so a zero byte inside it is part of the input.
  QCOMPARE(QByteArray::fromStdString(RTrim(std::string_view(in.constData(), std::size_t(in.size())))), out);
}

QTEST_GUILESS_MAIN(TestQuickProbe)
#include "tst_quickprobe.moc"
