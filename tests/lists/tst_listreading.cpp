// How the MP3 list reads a file: the cells each kind of file gives and the
// totals texts.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "Fixtures.h"
#include "formats/MPEGaudio.h"
#include "lists/ListReading.h"
#include "lists/Mp3ListModel.h"
#include "platform/NativeNames.h"

using Fx::Bytes;
using Fx::Mp;

Q_DECLARE_METATYPE(Fx::Bytes)

namespace {

constexpr Mp kCbr128{};  // MPEG-1 Layer III, 128 kbit/s, 44100 Hz, joint stereo

Mp With(Mp m, std::uint8_t version, std::uint8_t bitrateIndex, std::uint8_t rateIndex, std::uint8_t mode) {
  m.version = version;
  m.bitrateIndex = bitrateIndex;
  m.rateIndex = rateIndex;
  m.mode = mode;
  return m;
}

// Frames, then zero bytes up to size: the time comes from the whole size.
Bytes Sized(const Bytes& head, std::size_t size) { return Fx::Cat({head, Fx::Zeros(size - head.size())}); }

void Put(const QString& path, const Bytes& bytes) { Fx::WriteFile(EncodeName(path).toStdString(), bytes); }

}  // namespace

class TestListReading : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cells_data();
  void cells();
  void unreadableFile();
  void kHz_data();
  void kHz();
  void texts();
  void savedLinesFollowRenames();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

void TestListReading::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

void TestListReading::cells_data() {
  QTest::addColumn<Bytes>("file");
  QTest::addColumn<QStringList>("cells");  // Bitrate, Tid, KHz, Stereo as a folder add shows them
  QTest::addColumn<int>("seconds");        // -1: not shown, not counted
  QTest::addColumn<bool>("vbr");
  const Mp stereo = With(kCbr128, 3, 9, 0, 0);
  const Bytes v2 = Fx::ID3v2(3, {{"TIT2", Fx::TextContent("Titel")}}, 100);
  // clang-format off
  QTest::newRow("44100 Hz stereo, 4 000 000 bytes at 128 kbit/s")
      << Sized(Fx::Frames(stereo, 20), 4000000) << QStringList{"128", "4:10", "44,1", "Ja"} << 250 << false;
  QTest::newRow("22050 Hz mono")
      << Fx::Frames(With(kCbr128, 2, 8, 0, 3), 400) << QStringList{"64", "0:10", "22,0", "Nej"} << 10 << false;
  QTest::newRow("48000 Hz joint stereo")
      << Fx::Frames(With(kCbr128, 3, 9, 1, 1), 200) << QStringList{"128", "0:04", "48,0", "Ja"} << 4 << false;
  QTest::newRow("8000 Hz mono, MPEG-2.5 at 8 kbit/s")
      << Fx::Frames(With(kCbr128, 0, 1, 2, 3), 400) << QStringList{"8", "0:28", "8,0", "Nej"} << 28 << false;
  QTest::newRow("first frame right after the ID3v2 tag")
      << Sized(Fx::Cat({v2, Fx::Frames(stereo, 20)}), 2000000) << QStringList{"128", "2:05", "44,1", "Ja"} << 125
      << false;
  // The header probe looks only at the audio start: no sample rate, no
  // channel mode; the analysis still finds the stream.
  QTest::newRow("junk before the first frame")
      << Sized(Fx::Cat({v2, Fx::Zeros(300), Fx::Frames(stereo, 20)}), 2000000)
      << QStringList{"128", "2:05", "0,", "Ja"} << 125 << false;
  QTest::newRow("VBR") << Fx::Cat({Fx::XingFrame(kCbr128, 100, 100 * 300), Fx::Frames(kCbr128, 30)})
                       << QStringList{"VBR", "", "", ""} << -1 << true;
  QTest::newRow("no stream") << Fx::Cat({Bytes(5000, 0x11), Fx::ID3v1({})}) << QStringList{"0", "", "0,", "Ja"} << 0
                             << false;
  // clang-format on
}

void TestListReading::cells() {
  QFETCH(Bytes, file);
  QFETCH(QStringList, cells);
  QFETCH(int, seconds);
  QFETCH(bool, vbr);
  const QString path = dir_->filePath("Artist - Titel.mp3");
  Put(path, file);
  TMPEGaudio mpeg;
  LstFrm::TID3Svar R;
  QVERIFY(LstFrm::HId3v2(mpeg, path, R));
  QCOMPARE(R.VbrFlag, vbr);
  if (seconds >= 0) {
    QCOMPARE(R.Seconds, seconds);
    QCOMPARE(QString::fromStdString(R.TimeText), R.BitRate > 0 ? LstFrm::MinutesText(seconds) : QString());
  }

  // The row a folder add makes of it.
  TListEntry e{path};
  e.Cells = vbr ? ListCells::Vbr : ListCells::Full;
  e.BitRate = R.BitRate;
  e.Seconds = R.Seconds;
  e.SampleRate = R.SampleRate;
  e.ChannelMode = R.ChannelMode;
  QStringList shown;
  for (int c = Mp3ListModel::Bitrate; c <= Mp3ListModel::Stereo; ++c) shown << EntryCell(e, c);
  QCOMPARE(shown, cells);
  QCOMPARE(EntryCell(e, Mp3ListModel::Latnamn), QStringLiteral("Artist - Titel.mp3"));
  QCOMPARE(EntryCell(e, Mp3ListModel::Sokvag), dir_->path() + u'/');
}

// A file that cannot be opened (here a FIFO, which is never waited for)
// gives the start values.
void TestListReading::unreadableFile() {
  const QString path = dir_->filePath("fifo.mp3");
  QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
  TMPEGaudio mpeg;
  LstFrm::TID3Svar R;
  R.BitRate = 99;
  QVERIFY(!LstFrm::HId3v2(mpeg, path, R));
  QCOMPARE(R.BitRate, 0);
  QCOMPARE(R.SampleRate, 0);
  QCOMPARE(int(R.ChannelMode), 255);
  QVERIFY(!LstFrm::HId3v2(mpeg, dir_->filePath("borta.mp3"), R));
}

// Every rate an MPEG audio header can name, as kHz cut to one decimal.
void TestListReading::kHz_data() {
  QTest::addColumn<int>("rate");
  QTest::addColumn<QString>("cell");
  const std::pair<int, const char*> rates[] = {{48000, "48,0"}, {44100, "44,1"}, {32000, "32,0"}, {24000, "24,0"},
                                               {22050, "22,0"}, {16000, "16,0"}, {12000, "12,0"}, {11025, "11,0"},
                                               {8000, "8,0"},   {0, "0,"}};
  for (const auto& [rate, cell] : rates) QTest::newRow(cell) << rate << QString::fromLatin1(cell);
}

void TestListReading::kHz() {
  QFETCH(int, rate);
  QFETCH(QString, cell);
  QCOMPARE(LstFrm::KHzText(rate), cell);
}

void TestListReading::texts() {
  QCOMPARE(LstFrm::TidSeconds("12:05"), 725);
  QCOMPARE(LstFrm::TidSeconds("75:30"), 4530);
  QCOMPARE(LstFrm::TidSeconds("0:07"), 7);
  QCOMPARE(LstFrm::TidSeconds(""), 0);
  QCOMPARE(LstFrm::TotalsText(12, 2843), QStringLiteral("12 st MP3-filer i listan. Total speltid: 47:23 [MM:SS]"));
  QCOMPARE(LstFrm::TotalsText(3, 4530), QStringLiteral("3 st MP3-filer i listan. Total speltid: 75:30 [MM:SS]"));
  QCOMPARE(LstFrm::ProgressText(0, 10), QStringLiteral("0% klar [0/10]"));
  QCOMPARE(LstFrm::ProgressText(3, 10), QStringLiteral("30% klar [3/10]"));
  QCOMPARE(LstFrm::ProgressText(2, 3), QStringLiteral("66% klar [2/3]"));
  // Any size, without overflow.
  QCOMPARE(LstFrm::PlaySeconds(4000000, 128), 250);
  QCOMPARE(LstFrm::PlaySeconds(std::int64_t{1} << 62, 8), std::numeric_limits<std::int32_t>::max());
  QCOMPARE(LstFrm::PlaySeconds(1000, 0), 0);
}

// A line read as Windows-1252 is saved as it was read, until its file is
// renamed: from then on the entry is saved as its new path.
void TestListReading::savedLinesFollowRenames() {
  Mp3ListModel model;
  model.Append(TListEntry{"/musik/Kör.mp3", QByteArray("/musik/K\xf6r.mp3")});
  model.Append(TListEntry{"/musik/a.mp3"});
  QCOMPARE(PlaylistBytes(model.PlaylistEntries()), QByteArray("/musik/K\xf6r.mp3\r\n/musik/a.mp3\r\n"));
  model.FollowMoves({{"/musik/Kör.mp3", "/musik/Sång.mp3"}});
  QCOMPARE(PlaylistBytes(model.PlaylistEntries()), QByteArray("/musik/S\xc3\xa5ng.mp3\r\n/musik/a.mp3\r\n"));
}

QTEST_GUILESS_MAIN(TestListReading)
#include "tst_listreading.moc"
