// Where the details panel looks for the first frame header: after an ID3v2
// tag whose size comes from a file's first ten bytes. The size bytes are
// untrusted: each gives seven bits whatever its top bit, so no value
// overflows or turns negative, and a size beyond the file only points past
// its end, where the probe then reads nothing.
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <cstdint>
#include <cstring>

#include "Fixtures.h"
#include "core/ProbeOffset.h"
#include "core/QuickProbe.h"

class TestProbeOffset : public QObject {
  Q_OBJECT

 private slots:
  void offset_data();
  void offset();
  void unreadableFile();
};

void TestProbeOffset::offset_data() {
  QTest::addColumn<QByteArray>("bytes");  // the file; the first ten also go to the parse itself
  QTest::addColumn<int>("offset");
  const QByteArray audio(20, '\0');
  // clang-format off
  QTest::newRow("no tag")                           << QByteArray("RIFF\0\0\0\0\0\x10", 10) << 0;
  QTest::newRow("marker in lower case")             << QByteArray("id3\3\0\0\0\0\0\x10", 10) << 0;
  QTest::newRow("tag of size 0")                    << QByteArray("ID3\3\0\0\0\0\0\0", 10) << 0;
  QTest::newRow("size 1: after the header")         << QByteArray("ID3\3\0\0\0\0\0\1", 10) << 11;
  QTest::newRow("seven bits from each size byte")   << QByteArray("ID3\3\0\0\1\1\1\1", 10)
                                                    << (1 << 21) + (1 << 14) + (1 << 7) + 1 + 10;
  QTest::newRow("largest size")                     << QByteArray("ID3\4\0\0\x7f\x7f\x7f\x7f", 10) << 0x0FFFFFFF + 10;
  QTest::newRow("top bits set: dropped, no overflow") << QByteArray("ID3\4\0\0\xff\xff\xff\xff", 10)
                                                      << 0x0FFFFFFF + 10;
  QTest::newRow("only top bits: size 0")            << QByteArray("ID3\3\0\0\x80\x80\x80\x80", 10) << 0;
  QTest::newRow("version and flags not looked at")  << QByteArray("ID3\xff\xff\xff\0\0\0\5", 10) << 15;
  QTest::newRow("size beyond the file")             << QByteArray("ID3\3\0\0\0\0\x7f\x7f", 10) + audio
                                                    << 0x3FFF + 10;
  QTest::newRow("empty file")                       << QByteArray() << 0;
  QTest::newRow("marker only")                      << QByteArray("ID3") << 0;
  QTest::newRow("cut in the size: the rest is 0")   << QByteArray("ID3\3\0\0\0\0\2", 9) << (2 << 7) + 10;
  // clang-format on
}

void TestProbeOffset::offset() {
  QFETCH(QByteArray, bytes);
  QFETCH(int, offset);
  if (bytes.size() >= 10) {
    std::array<std::uint8_t, 10> head{};
    std::memcpy(head.data(), bytes.constData(), head.size());
    QCOMPARE(ProbeFrameOffset(head), offset);
  }
  QTemporaryDir home;
  const std::string path = QFile::encodeName(home.filePath("a.mp3")).toStdString();
  Fx::WriteFile(path, Fx::Bytes(bytes.begin(), bytes.end()));
  QCOMPARE(ProbeFrameOffset(path), offset);

  // As the details panel goes on: the probe reads the frame header there.
  const Morv::TID3Svar svar = ProbeTags(path, ProbeFrameOffset(path)).Svar;
  QCOMPARE(svar.Layer, std::uint8_t(0));  // none of these files holds a frame
  QCOMPARE(int(svar.TagKind), int(bytes.startsWith("ID3") ? Morv::TagKindV2 : Morv::TagKindNone));
}

void TestProbeOffset::unreadableFile() {
  QTemporaryDir home;
  QCOMPARE(ProbeFrameOffset(QFile::encodeName(home.filePath("saknas.mp3")).toStdString()), 0);
  QCOMPARE(ProbeFrameOffset(QFile::encodeName(home.path()).toStdString()), 0);  // a folder
}

QTEST_GUILESS_MAIN(TestProbeOffset)

#include "tst_probeoffset.moc"
