#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "Fixtures.h"
#include "formats/FileSource.h"
#include "formats/MPEGaudio.h"

using Fx::Bytes;
using Fx::Mp;

Q_DECLARE_METATYPE(Fx::Bytes)

namespace {

constexpr Mp kCbr128{};  // MPEG-1 Layer III, 128 kbit/s, 44100 Hz, joint stereo

struct Analysis {
  bool ok;
  TMPEGaudio mpeg;
};

// Runs the analysis over bytes in memory.
bool Analyse(TMPEGaudio& mpeg, const Bytes& bytes) {
  FileSource src{std::span<const std::uint8_t>(bytes)};
  return mpeg.ReadFrom(src);
}

std::array<std::uint8_t, MPEG::kWindowSize> WindowOf(const Bytes& bytes) {
  std::array<std::uint8_t, MPEG::kWindowSize> w{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), w.size()), w.begin());
  return w;
}

Bytes Junk(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(0x11 + i % 7);
  return b;
}

}  // namespace

class TestMPEGaudio : public QObject {
  Q_OBJECT
 private slots:
  void frameLength_data();
  void frameLength();
  void headerTest_data();
  void headerTest();
  void locateSkipsFalseSync();
  void vbrHeaders_data();
  void vbrHeaders();
  void vbrMarkerOffPlaceIsCbr();
  void cbrDurationWithBothTags();
  void mpeg2LayerTwoStreamIsRecognised();
  void encoderTag_data();
  void encoderTag();
  void searchFromTheMiddle();
  void shortFileKeepsFrameButFails();
  void noFrameClearsTags();
  void validity_data();
  void validity();
  void readsThroughARealFile();
  void streamScopeAgrees_data();
  void streamScopeAgrees();
  void survivesEveryPrefixAndCorruption();
};

void TestMPEGaudio::frameLength_data() {
  QTest::addColumn<int>("version");
  QTest::addColumn<int>("layer");
  QTest::addColumn<int>("bitrateIndex");
  QTest::addColumn<int>("rateIndex");
  QTest::addColumn<bool>("padding");
  QTest::addColumn<int>("length");
  QTest::addColumn<int>("factor");
  // MPEG-1 Layer III 128 kbit/s 44100 Hz: truncate(144 * 128000 / 44100).
  QTest::newRow("mpeg1 L3 128k") << 3 << 1 << 9 << 0 << false << 417 << 144;
  QTest::newRow("mpeg1 L3 128k padded") << 3 << 1 << 9 << 0 << true << 418 << 144;
  QTest::newRow("mpeg1 L1 448k 32k padded") << 3 << 3 << 14 << 2 << true << 672 + 4 << 48;
  QTest::newRow("mpeg1 L2 384k 32k padded: longest") << 3 << 2 << 14 << 2 << true << 1729 << 144;
  // Layers I and II keep 384 and 1152 samples in MPEG-2 and 2.5.
  QTest::newRow("mpeg2 L2 64k 22050") << 2 << 2 << 8 << 0 << false << 417 << 144;
  QTest::newRow("mpeg2 L1 256k 16000 padded") << 2 << 3 << 14 << 2 << true << 768 + 4 << 48;
  QTest::newRow("mpeg2 L3 64k 22050") << 2 << 1 << 8 << 0 << false << 208 << 72;
  QTest::newRow("mpeg2.5 L3 32k 8000") << 0 << 1 << 4 << 2 << false << 288 << 72;
}

void TestMPEGaudio::frameLength() {
  QFETCH(int, version);
  QFETCH(int, layer);
  QFETCH(int, bitrateIndex);
  QFETCH(int, rateIndex);
  QFETCH(bool, padding);
  QFETCH(int, length);
  QFETCH(int, factor);
  Mp m;
  m.version = static_cast<std::uint8_t>(version);
  m.layer = static_cast<std::uint8_t>(layer);
  m.bitrateIndex = static_cast<std::uint8_t>(bitrateIndex);
  m.rateIndex = static_cast<std::uint8_t>(rateIndex);
  m.padding = padding;
  const Bytes h = Fx::Header(m);
  const FrameInfo f = MPEG::ParseHeader(std::span<const std::uint8_t, 4>(h.data(), 4));
  QCOMPARE(int(MPEG::FrameLength(f)), length);
  QCOMPARE(int(MPEG::SizeFactor(f)), factor);

  // The analysis finds a stream of such frames and gives its table rate.
  TMPEGaudio mpeg;
  QVERIFY(Analyse(mpeg, Fx::Frames(m, 40)));
  QVERIFY(mpeg.Frame().Found);
  QCOMPARE(int(mpeg.Frame().Size), length);
  QCOMPARE(mpeg.BitRate(), MPEG::TableBitRate(m.version, m.layer, m.bitrateIndex));
  QVERIFY(mpeg.IsValid());
}

void TestMPEGaudio::headerTest_data() {
  QTest::addColumn<QByteArray>("header");
  QTest::addColumn<bool>("valid");
  QTest::newRow("mpeg1 L3") << QByteArray("\xFF\xFB\x90\x64", 4) << true;
  QTest::newRow("mpeg2 L3") << QByteArray("\xFF\xF3\x90\x64", 4) << true;
  QTest::newRow("mpeg2.5 L3") << QByteArray("\xFF\xE3\x40\x64", 4) << true;
  QTest::newRow("byte 0 not FF") << QByteArray("\xFE\xFB\x90\x64", 4) << false;
  QTest::newRow("sync bits of byte 1") << QByteArray("\xFF\xDB\x90\x64", 4) << false;
  QTest::newRow("reserved version") << QByteArray("\xFF\xEB\x90\x64", 4) << false;
  QTest::newRow("reserved layer") << QByteArray("\xFF\xF9\x90\x64", 4) << false;
  QTest::newRow("free format") << QByteArray("\xFF\xFB\x00\x64", 4) << false;
  QTest::newRow("bit-rate index 15") << QByteArray("\xFF\xFB\xF0\x64", 4) << false;
  QTest::newRow("sample-rate index 3") << QByteArray("\xFF\xFB\x9C\x64", 4) << false;
  QTest::newRow("reserved emphasis") << QByteArray("\xFF\xFB\x90\x66", 4) << false;
}

void TestMPEGaudio::headerTest() {
  QFETCH(QByteArray, header);
  QFETCH(bool, valid);
  const auto* p = reinterpret_cast<const std::uint8_t*>(header.constData());
  QCOMPARE(MPEG::IsValidHeader(std::span<const std::uint8_t, 4>(p, 4)), valid);
}

void TestMPEGaudio::locateSkipsFalseSync() {
  // A lone header-like run in junk is not followed by a header one frame later.
  Bytes b = Junk(100);
  Fx::Put(b, 10, Fx::Header(kCbr128));
  b = Fx::Cat({b, Fx::Frames(kCbr128, 10)});
  FrameInfo frame{};
  VBRInfo vbr{};
  vbr.Found = true;
  MPEG::LocateFirstFrame(WindowOf(b), frame, vbr);
  QVERIFY(frame.Found);
  QCOMPARE(frame.Position, 100u);
  QCOMPARE(int(frame.Size), 417);
  QVERIFY(frame.StartsEmpty);
  QVERIFY(!vbr.Found);  // looked for, cleared, none there

  // Nothing acceptable: the frame record is cleared, the VBR record untouched.
  vbr.Found = true;
  MPEG::LocateFirstFrame(WindowOf(Junk(3458)), frame, vbr);
  QVERIFY(!frame.Found);
  QCOMPARE(int(frame.VersionCode), 1);
  QCOMPARE(int(frame.ModeCode), 4);
  QVERIFY(vbr.Found);
}

void TestMPEGaudio::vbrHeaders_data() {
  QTest::addColumn<bool>("vbri");
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("version");
  QTest::addColumn<int>("offset");
  QTest::newRow("xing mpeg1 stereo") << false << 1 << 3 << 36;
  QTest::newRow("xing mpeg1 mono") << false << 3 << 3 << 21;
  QTest::newRow("xing mpeg2 stereo") << false << 0 << 2 << 21;
  QTest::newRow("xing mpeg2 mono") << false << 3 << 2 << 13;
  QTest::newRow("vbri mpeg1 stereo") << true << 1 << 3 << 36;
}

void TestMPEGaudio::vbrHeaders() {
  QFETCH(bool, vbri);
  QFETCH(int, mode);
  QFETCH(int, version);
  QFETCH(int, offset);
  Mp m = kCbr128;
  m.mode = static_cast<std::uint8_t>(mode);
  m.version = static_cast<std::uint8_t>(version);
  if (version != 3) m.bitrateIndex = 8;  // 64 kbit/s
  QCOMPARE(int(Fx::SideInfoOffset(m)), offset);
  const std::uint32_t frames = 1000;
  const std::uint32_t bytes = 1000 * 418;
  const Bytes first = vbri ? Fx::VbriFrame(m, frames, bytes, 77) : Fx::XingFrame(m, frames, bytes, 77, "LAME3.99");
  TMPEGaudio mpeg;
  QVERIFY(Analyse(mpeg, Fx::Cat({first, Fx::Frames(m, 20)})));
  QVERIFY(mpeg.VBR().Found);
  QCOMPARE(QString::fromStdString(mpeg.VBR().Marker), vbri ? QString("VBRI") : QString("Xing"));
  QCOMPARE(mpeg.VBR().FrameCount, frames);
  QCOMPARE(mpeg.VBR().ByteCount, bytes);
  QCOMPARE(int(mpeg.VBR().Quality), 77);
  QCOMPARE(QString::fromStdString(mpeg.VBR().EncoderText), vbri ? QString() : QString("LAME3.99"));
  const double hz = Fx::HzOf(m);
  const double samples = version == 3 ? 1152 : 576;
  QVERIFY(qFuzzyCompare(mpeg.Duration(), samples * frames / hz));
  // Average: (bytes / frames - padding) * rate / factor / 1000, rounded.
  QCOMPARE(int(mpeg.BitRate()), int(std::nearbyint(418.0 * hz / (samples / 8) / 1000)));
  QVERIFY(mpeg.EncoderTag().empty());  // with a VBR header the tail is not searched
}

void TestMPEGaudio::vbrMarkerOffPlaceIsCbr() {
  Bytes first = Fx::Frames(kCbr128, 1);
  Fx::Put(first, 40, Fx::Text("Xing"));  // 36 is the place for MPEG-1 stereo
  TMPEGaudio mpeg;
  QVERIFY(Analyse(mpeg, Fx::Cat({first, Fx::Frames(kCbr128, 20)})));
  QVERIFY(mpeg.Frame().Found);
  QVERIFY(!mpeg.VBR().Found);
  QCOMPARE(int(mpeg.BitRate()), 128);
}

void TestMPEGaudio::cbrDurationWithBothTags() {
  // 4096-byte ID3v2 tag, junk of 5 bytes, frames, ID3v1 block.
  const Bytes tag = Fx::ID3v2(3, {{"TIT2", Fx::TextContent("Song")}}, 4096 - 10 - 15);
  QCOMPARE(tag.size(), std::size_t{4096});
  const Bytes file = Fx::Cat({tag, Junk(5), Fx::Frames(kCbr128, 30), Fx::ID3v1({.title = "T"})});
  TMPEGaudio mpeg;
  QVERIFY(Analyse(mpeg, file));
  QCOMPARE(mpeg.ID3v2().TagSize(), 4096);
  QVERIFY(mpeg.ID3v1().TagFound());
  QCOMPARE(mpeg.Frame().Position, 5u);
  const double expected = double(file.size() - 4096 - 128 - 5) * 8 / (128 * 1000);
  QCOMPARE(mpeg.Duration(), expected);
  QCOMPARE(mpeg.FileSize(), std::int64_t(file.size()));
  QVERIFY(mpeg.IsValid());
}

void TestMPEGaudio::mpeg2LayerTwoStreamIsRecognised() {
  // 64 kbit/s, 22050 Hz Layer II: 417-byte frames; at byte 208 there is audio.
  Mp m;
  m.version = 2;
  m.layer = 2;
  m.bitrateIndex = 8;
  m.rateIndex = 0;
  Bytes frames = Fx::Frames(m, 30);
  for (std::size_t i = 0; i < frames.size(); i += 417) frames[i + 208] = 0x55;
  TMPEGaudio mpeg;
  QVERIFY(Analyse(mpeg, frames));
  QVERIFY(mpeg.Frame().Found);
  QCOMPARE(mpeg.Frame().Position, 0u);
  QCOMPARE(int(mpeg.Frame().Size), 417);
  QCOMPARE(int(mpeg.BitRate()), 64);
  QVERIFY(mpeg.IsValid());
}

void TestMPEGaudio::encoderTag_data() {
  QTest::addColumn<int>("fromEnd");  // offset of "LAME" counted back from window offset 3450
  QTest::addColumn<QString>("marker");
  QTest::addColumn<QString>("expected");
  // The span is 5 frame sizes: 5 * 417 = 2085.
  // clang-format off
  QTest::newRow("at the end") << 0 << "LAME3.98" << "LAME3.98";
  QTest::newRow("at the span's edge") << 2085 << "LAME3.97" << "LAME3.97";
  QTest::newRow("beyond the span") << 2086 << "LAME3.97" << "";
  QTest::newRow("gogo") << 100 << "GOGOxxxx" << "GOGO";
  // clang-format on
}

void TestMPEGaudio::encoderTag() {
  QFETCH(int, fromEnd);
  QFETCH(QString, marker);
  QFETCH(QString, expected);
  Bytes audio = Fx::Frames(kCbr128, 40);
  // Window = the last 3458 bytes before the ID3v1 block.
  Fx::Put(audio, audio.size() - 3458 + 3450 - std::size_t(fromEnd), Fx::Text(marker.toStdString()));
  TMPEGaudio mpeg;
  QVERIFY(Analyse(mpeg, Fx::Cat({audio, Fx::ID3v1({})})));
  QCOMPARE(QString::fromStdString(mpeg.EncoderTag()), expected);

  // The nearest occurrence to the end wins.
  std::array<std::uint8_t, MPEG::kWindowSize> w{};
  std::memcpy(w.data() + 1000, "LAMEold!", 8);
  std::memcpy(w.data() + 3000, "LAMEnew!", 8);
  QCOMPARE(MPEG::FindEncoderTag(w, 100000), std::string("LAMEnew!"));
  // Letters that only start a marker are passed over; "GOGO" nearer the end wins.
  std::memcpy(w.data() + 3100, "LAMB", 4);
  std::memcpy(w.data() + 3200, "GOGO", 4);
  std::memcpy(w.data() + 3300, "GOGI", 4);
  QCOMPARE(MPEG::FindEncoderTag(w, 100000), std::string("GOGO"));
  QCOMPARE(MPEG::FindEncoderTag(w, 3450 - 3201), std::string());
}

void TestMPEGaudio::searchFromTheMiddle() {
  // The first window holds no stream; the read from the middle finds it.
  const Bytes file = Fx::Cat({Junk(20000), Fx::Frames(kCbr128, 60)});
  TMPEGaudio mpeg;
  QVERIFY(Analyse(mpeg, file));
  QVERIFY(mpeg.Frame().Found);
  const std::size_t middle = file.size() / 2;
  QCOMPARE(std::size_t(mpeg.Frame().Position), (20000 - middle) % 417 == 0 ? 0 : 417 - (middle - 20000) % 417);

  // A short file with no stream in its only window is not searched again.
  QVERIFY(Analyse(mpeg, Junk(3000)));
  QVERIFY(!mpeg.Frame().Found);
}

void TestMPEGaudio::shortFileKeepsFrameButFails() {
  // A frame but no VBR header, file shorter than one window: the tail read fails.
  const Bytes file = Fx::Frames(kCbr128, 6);
  TMPEGaudio mpeg;
  QVERIFY(!Analyse(mpeg, file));
  QVERIFY(mpeg.Frame().Found);
  QCOMPARE(mpeg.BitRate(), std::uint16_t{128});
}

void TestMPEGaudio::noFrameClearsTags() {
  const Bytes file =
      Fx::Cat({Fx::ID3v2(3, {{"TIT2", Fx::TextContent("Title")}}), Junk(9000), Fx::ID3v1({.title = "Kept?"})});
  TMPEGaudio mpeg;
  QVERIFY(Analyse(mpeg, file));
  QVERIFY(!mpeg.Frame().Found);
  QVERIFY(!mpeg.ID3v1().TagFound());
  QVERIFY(!mpeg.ID3v2().TagFound());
  QVERIFY(!mpeg.IsValid());
  QCOMPARE(mpeg.Duration(), 0.0);

  // Too short for either tag reader: false with everything at its defaults.
  QVERIFY(!Analyse(mpeg, Bytes{0xFF, 0xFB}));
  QVERIFY(!Analyse(mpeg, Bytes(100, 0)));
  QCOMPARE(mpeg.FileSize(), std::int64_t{0});
}

// The stream-only read gives the same bit rate, VBR header, validity, time
// and size as the full one, with no tag texts, for every kind of file; the
// read for a search by tag adds the same ID3v1 fields as the full one.
void TestMPEGaudio::streamScopeAgrees_data() {
  QTest::addColumn<Bytes>("file");
  Mp mono22 = kCbr128;
  mono22.version = 2;
  mono22.bitrateIndex = 8;
  mono22.mode = 3;
  const Bytes v2 = Fx::ID3v2(3, {{"TIT2", Fx::TextContent("Title")}, {"APIC", Fx::Zeros(5000)}}, 300);
  // clang-format off
  QTest::newRow("CBR") << Fx::Frames(kCbr128, 40);
  QTest::newRow("both tags") << Fx::Cat({v2, Fx::Frames(kCbr128, 40),
                                         Fx::ID3v1({.title = "T", .artist = "Queen", .album = "A", .genre = 1})});
  QTest::newRow("Xing") << Fx::Cat({Fx::XingFrame(kCbr128, 50, 50 * 300, 0, "LAME3.99"), Fx::Frames(kCbr128, 20)});
  QTest::newRow("VBRI") << Fx::Cat({Fx::VbriFrame(kCbr128, 50, 50 * 300), Fx::Frames(kCbr128, 20)});
  QTest::newRow("mono MPEG-2") << Fx::Frames(mono22, 60);
  QTest::newRow("junk before the frames") << Fx::Cat({v2, Junk(200), Fx::Frames(kCbr128, 40)});
  QTest::newRow("stream in the middle") << Fx::Cat({Junk(20000), Fx::Frames(kCbr128, 60)});
  QTest::newRow("short: the full read fails") << Fx::Frames(kCbr128, 6);
  QTest::newRow("no stream") << Fx::Cat({v2, Junk(9000), Fx::ID3v1({})});
  QTest::newRow("tiny") << Bytes{0xFF, 0xFB};
  // clang-format on
}

void TestMPEGaudio::streamScopeAgrees() {
  QFETCH(Bytes, file);
  TMPEGaudio all, stream;
  FileSource a{std::span<const std::uint8_t>(file)}, b{std::span<const std::uint8_t>(file)};
  const bool okAll = all.ReadFrom(a);
  const bool okStream = stream.ReadFrom(b, TMPEGaudio::Scope::Stream);
  // The full read also fails where its encoder-tag read does; the stream
  // facts are the same.
  QCOMPARE(okStream && stream.IsValid() && stream.VBR().Found, okAll && all.IsValid() && all.VBR().Found);
  QCOMPARE(stream.BitRate(), all.BitRate());
  QCOMPARE(stream.IsValid(), all.IsValid());
  QCOMPARE(stream.Duration(), all.Duration());
  QCOMPARE(stream.FileSize(), all.FileSize());
  QCOMPARE(stream.Frame().Position, all.Frame().Position);
  QCOMPARE(stream.VBR().FrameCount, all.VBR().FrameCount);
  QCOMPARE(stream.ID3v2().TagSize(), all.ID3v2().TagSize());
  QCOMPARE(stream.ID3v1().TagFound(), all.ID3v1().TagFound());
  QCOMPARE(stream.ID3v2().Title(), std::string());
  QCOMPARE(stream.EncoderTag(), std::string());

  TMPEGaudio search;
  FileSource c{std::span<const std::uint8_t>(file)};
  search.ReadFrom(c, TMPEGaudio::Scope::StreamAndID3v1);
  QCOMPARE(search.IsValid(), all.IsValid());
  QCOMPARE(search.BitRate(), all.BitRate());
  QCOMPARE(search.ID3v1().TagFound(), all.ID3v1().TagFound());
  QCOMPARE(search.ID3v1().Artist(), all.ID3v1().Artist());
  QCOMPARE(search.ID3v1().Title(), all.ID3v1().Title());
  QCOMPARE(search.ID3v1().Album(), all.ID3v1().Album());
  QCOMPARE(search.ID3v1().GenreName(), all.ID3v1().GenreName());
  QCOMPARE(search.ID3v2().Title(), std::string());
}

void TestMPEGaudio::validity_data() {
  QTest::addColumn<std::uint32_t>("frames");
  QTest::addColumn<std::uint32_t>("bytes");
  QTest::addColumn<bool>("valid");
  // MPEG-1 Layer III at 44100 Hz: kbit/s = bytes/frame * 44100 / 144 / 1000.
  QTest::newRow("ordinary") << 1000u << 418000u << true;
  QTest::newRow("448 kbit/s") << 1000u << 1462857u << true;   // 447.99 -> 448
  QTest::newRow("449 kbit/s") << 1000u << 1466122u << false;  // 449.0
  QTest::newRow("below 8") << 1000u << 20000u << false;       // 6.1
  QTest::newRow("under 0.1 s") << 3u << 1254u << false;       // 0.078 s
  QTest::newRow("huge byte count") << 1u << 0xFFFFFFFFu << false;
}

void TestMPEGaudio::validity() {
  QFETCH(std::uint32_t, frames);
  QFETCH(std::uint32_t, bytes);
  QFETCH(bool, valid);
  TMPEGaudio mpeg;
  QVERIFY(Analyse(mpeg, Fx::Cat({Fx::XingFrame(kCbr128, frames, bytes), Fx::Frames(kCbr128, 10)})));
  QCOMPARE(mpeg.IsValid(), valid);
}

void TestMPEGaudio::readsThroughARealFile() {
  QTemporaryDir dir;
  const std::string path = dir.filePath("a.mp3").toStdString();
  const Bytes tag = Fx::ID3v2(4, {{"TIT2", Fx::TextContent("Long tag")}}, 20000);
  const Bytes file = Fx::Cat({tag, Fx::Frames(kCbr128, 100), Fx::ID3v1({.title = "Tail"})});
  Fx::WriteFile(path, file);
  TMPEGaudio fromDisk, fromMemory;
  QVERIFY(fromDisk.ReadFromFile(path));
  QVERIFY(Analyse(fromMemory, file));
  QCOMPARE(fromDisk.Duration(), fromMemory.Duration());
  QCOMPARE(fromDisk.Frame().Position, 0u);
  QCOMPARE(fromDisk.ID3v2().TagSize(), int(tag.size()));
  QCOMPARE(fromDisk.ID3v1().Title(), std::string("Tail"));
  QVERIFY(!fromDisk.ReadFromFile(dir.filePath("missing.mp3").toStdString()));
}

void TestMPEGaudio::survivesEveryPrefixAndCorruption() {
  const Bytes tag = Fx::ID3v2(3, {{"TIT2", Fx::TextContent("x")}}, 50);
  const Bytes xing = Fx::XingFrame(kCbr128, 10, 4180, 1, "LAME3.99");
  const Bytes file = Fx::Cat({tag, xing, Fx::Frames(kCbr128, 12), Fx::ID3v1({.title = "t"})});
  // The shortest prefix that holds the first frame and the header after it
  // (but its last byte: the window past the end of a file reads as zeros, and
  // a zero last byte makes a valid header).
  const std::size_t stream = tag.size() + xing.size() + 3;

  const auto sameFrame = [](const FrameInfo& a, const FrameInfo& b) {
    return a.Found == b.Found && a.Position == b.Position && a.Size == b.Size && a.StartsEmpty == b.StartsEmpty &&
           a.HeaderBytes == b.HeaderBytes;
  };
  // What the analysis gives for any bytes: a found frame is a valid header
  // with its fields, its length by the rule, and the next header within the
  // window and the file; the tags lie inside the file; no frame, nothing kept.
  const auto check = [](const Bytes& bytes, const TMPEGaudio& mpeg) {
    const FrameInfo& f = mpeg.Frame();
    if (!f.Found) {
      QCOMPARE(mpeg.FileSize(), std::int64_t{0});
      QVERIFY(!mpeg.VBR().Found && mpeg.EncoderTag().empty());
      QVERIFY(!mpeg.ID3v1().TagFound() && !mpeg.ID3v2().TagFound());
      QCOMPARE(int(mpeg.BitRate()), 0);
      QCOMPARE(mpeg.Duration(), 0.0);
      QVERIFY(!mpeg.IsValid());
      return;
    }
    QCOMPARE(mpeg.FileSize(), std::int64_t(bytes.size()));
    QVERIFY(MPEG::IsValidHeader(f.HeaderBytes));
    const FrameInfo h = MPEG::ParseHeader(f.HeaderBytes);
    QVERIFY(f.VersionCode == h.VersionCode && f.LayerCode == h.LayerCode && f.Protected == h.Protected);
    QVERIFY(f.BitRateIndex == h.BitRateIndex && f.SampleRateIndex == h.SampleRateIndex && f.Padded == h.Padded);
    QVERIFY(f.ModeCode == h.ModeCode && f.ModeExtension == h.ModeExtension && f.EmphasisCode == h.EmphasisCode);
    QCOMPARE(std::uint32_t{f.Size}, MPEG::FrameLength(f));
    QVERIFY(f.Position <= MPEG::kLastStart);
    QVERIFY(std::size_t{f.Position} + f.Size + 4 <= std::min(MPEG::kWindowSize, bytes.size()));
    const VBRInfo& vbr = mpeg.VBR();
    if (vbr.Found) {
      QVERIFY((vbr.Marker == "Xing" && vbr.EncoderText.size() == 8) ||
              (vbr.Marker == "VBRI" && vbr.EncoderText.empty()));
      QVERIFY(mpeg.EncoderTag().empty());  // looked for only without a VBR header
    }
    const std::string& encoder = mpeg.EncoderTag();
    QVERIFY(encoder.empty() || encoder == "GOGO" || (encoder.size() == 8 && encoder.starts_with("LAME")));
    QVERIFY(mpeg.ID3v2().TagSize() >= 0 && std::size_t(mpeg.ID3v2().TagSize()) <= bytes.size());
    if (mpeg.ID3v1().TagFound())
      QVERIFY(bytes.size() >= kID3v1BlockSize &&
              std::equal(bytes.end() - kID3v1BlockSize, bytes.end() - kID3v1BlockSize + 3, "TAG"));
    if (!vbr.Found || vbr.FrameCount == 0)
      QCOMPARE(mpeg.BitRate(), MPEG::TableBitRate(f.VersionCode, f.LayerCode, f.BitRateIndex));
    QVERIFY(std::isfinite(mpeg.Duration()) && mpeg.Duration() >= 0);
  };

  TMPEGaudio whole;
  QVERIFY(Analyse(whole, file));
  check(file, whole);
  QVERIFY(whole.Frame().Found && whole.VBR().Found && whole.ID3v1().TagFound());
  QCOMPARE(whole.Frame().Position, 0u);

  for (std::size_t n = 0; n <= file.size(); ++n) {
    const Bytes prefix(file.begin(), file.begin() + std::ptrdiff_t(n));
    TMPEGaudio mpeg;
    const bool ok = Analyse(mpeg, prefix);
    check(prefix, mpeg);
    if (QTest::currentTestFailed()) QFAIL(qPrintable(QString("prefix of %1 bytes").arg(n)));
    // Read through as soon as both tag places can be read (the last 128
    // bytes); the stream is found, with its Xing header, as soon as its first
    // two headers are there.
    const QByteArray prefixOf = QByteArray::number(qulonglong(n));
    QVERIFY2(ok == (n >= kID3v1BlockSize), prefixOf);
    QVERIFY2(mpeg.Frame().Found == (n >= stream), prefixOf);
    if (n >= stream) {
      QVERIFY(sameFrame(mpeg.Frame(), whole.Frame()));
      QCOMPARE(mpeg.VBR().FrameCount, 10u);
      QCOMPARE(mpeg.VBR().ByteCount, 4180u);
      QCOMPARE(mpeg.VBR().EncoderText, std::string("LAME3.99"));
      QCOMPARE(mpeg.ID3v2().TagSize(), std::int32_t(tag.size()));
      QCOMPARE(mpeg.ID3v1().TagFound(), n == file.size());
    }
  }

  // Size bytes of the ID3v2 header and the Xing counts at their extremes.
  const std::size_t counts = tag.size() + 36 + 8;
  for (std::uint8_t v : {std::uint8_t{0x00}, std::uint8_t{0x7F}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
    for (std::size_t at : {6u, 7u, 8u, 9u}) {
      Bytes bad = file;
      bad[at] = v;
      TMPEGaudio mpeg;
      Analyse(mpeg, bad);
      check(bad, mpeg);
      if (QTest::currentTestFailed()) QFAIL(qPrintable(QString("size byte %1 set to %2").arg(at).arg(int(v))));
    }
    Bytes bad = file;
    for (std::size_t i = 0; i < 8; ++i) bad[counts + i] = v;
    TMPEGaudio mpeg;
    QVERIFY(Analyse(mpeg, bad));
    check(bad, mpeg);
    if (QTest::currentTestFailed()) QFAIL(qPrintable(QString("Xing counts set to %1").arg(int(v))));
    // Only the counts differ.
    QVERIFY(sameFrame(mpeg.Frame(), whole.Frame()));
    QCOMPARE(mpeg.VBR().FrameCount, v * 0x01010101u);
    QCOMPARE(mpeg.VBR().ByteCount, v * 0x01010101u);
  }
}

QTEST_APPLESS_MAIN(TestMPEGaudio)
#include "tst_mpegaudio.moc"
