/*
 * Tests the ASF header reader TWMAfile by building headers in memory with the Fx fixtures and
 * reading them through a FileSource over the bytes, or from files on disk. Table-driven slots
 * check the stream values taken from the file and stream property objects, the text slots filled
 * from content description and extended content objects, track number parsing, and the read result
 * for malformed headers. Whenever HeaderValid is expected to be false, VerifyDefaults requires
 * every value to be back at its default. everyPrefix and corruptedSizes feed cut and
 * size-corrupted copies of one fixture and require each read to end quickly and never fail while
 * reporting a valid header.
 */
#include <QtTest>

#include <climits>
#include <filesystem>
#include <span>

#include "Fixtures.h"
#include "formats/FileSource.h"
#include "formats/WMAfile.h"

using Fx::Bytes;
Q_DECLARE_METATYPE(Fx::Bytes)

namespace {

// A GUID the reader does not know, used for objects it must step over by their declared size
// alone.
constexpr const char* kUnknownGuid = "00112233-4455-6677-8899-AABBCCDDEEFF";

// Stereo, 44100 Hz, 128 kbit/s: passes the plausibility test.
std::vector<Bytes> GoodProperties() { return {Fx::FileProperties(128000), Fx::StreamProperties(2, 44100, 16000)}; }

// Property objects come first, then the caller's objects, all wrapped in one header object, so
// every text test starts from a header that passes the plausibility test.
Bytes WithProperties(std::vector<Bytes> more) {
  auto objects = GoodProperties();
  objects.insert(objects.end(), more.begin(), more.end());
  return Fx::AsfHeader(objects);
}

// The source only spans the vector, so the vector has to outlive the read, which it does here.
bool ReadBytes(TWMAfile& w, const Bytes& b) {
  FileSource src{std::span<const std::uint8_t>(b)};
  return w.ReadFrom(src);
}

// Converts the reader's UTF-16 text for QCOMPARE, whose failure messages then show readable
// strings.
QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// A descriptor holding UTF-16 text.
Fx::Descriptor TextDesc(const std::u16string& name, const std::u16string& value) {
  // Type 0 is the value type the text rows use; rows with types 1 and 3 show that other types
  // leave the text slots alone.
  return {name, 0, Fx::Utf16LE(value)};
}

// The state after a failed read or a refused header: all numbers zero, all texts empty, mode name
// "Unknown".
void VerifyDefaults(const TWMAfile& w) {
  QVERIFY(!w.HeaderValid());
  QCOMPARE(w.FileSize(), 0);
  QCOMPARE(w.ChannelCount(), 0);
  QCOMPARE(w.SampleRate(), 0);
  QCOMPARE(w.Duration(), 0.0);
  QCOMPARE(w.BitRate(), 0);
  QVERIFY(w.Title().empty() && w.Artist().empty() && w.Album().empty() && w.Year().empty() && w.Genre().empty() &&
          w.Comment().empty());
  QCOMPARE(w.Track(), 0);
  QCOMPARE(w.ChannelModeName(), std::string("Unknown"));
}

}  // namespace

class tst_WMAfile : public QObject {
  Q_OBJECT

 private slots:
  void streamValues_data();
  void streamValues();
  void texts_data();
  void texts();
  void track_data();
  void track();
  void readResult_data();
  void readResult();
  void fileOver2GiB();
  void unopenable();
  void everyPrefix();
  void corruptedSizes();
};

void tst_WMAfile::streamValues_data() {
  QTest::addColumn<quint32>("maxBitRate");
  QTest::addColumn<int>("channels");
  QTest::addColumn<quint32>("sampleRate");
  QTest::addColumn<quint32>("byteRate");
  QTest::addColumn<int>("fileSize");
  QTest::addColumn<bool>("valid");
  QTest::addColumn<double>("duration");
  QTest::addColumn<int>("bitRate");
  QTest::addColumn<QString>("mode");

  // clang-format off
  QTest::newRow("4000000 bytes at 128000 bit/s")  << 128000u << 2 << 44100u << 16000u << 4000000 << true << 250.0 << 128 << "Stereo";
  // Duration is file size * 8 / max bit rate: 4000000 * 8 / 128000 = 250 s; bit rate comes from
  // the byte rate instead: 4000 * 8 / 1000 = 32 kbit/s.
  QTest::newRow("mono")                            << 128000u << 1 << 22050u << 4000u  << 4000000 << true << 250.0 << 32  << "Mono";
  // 16124 * 8 / 1000 = 128.992, truncated to 128; duration 1000 * 8 / 64000 = 0.125 s.
  QTest::newRow("bit rate rounds down")            << 64000u  << 2 << 44100u << 16124u << 1000    << true << 0.125 << 128 << "Stereo";
  QTest::newRow("0 channels")                      << 128000u << 0 << 44100u << 16000u << 4000000 << false << 0.0 << 0 << "Unknown";
  QTest::newRow("3 channels")                      << 128000u << 3 << 44100u << 16000u << 4000000 << false << 0.0 << 0 << "Unknown";
  // 257 is 0x0101; refusing it shows the whole 16-bit count is tested, not only its low byte.
  QTest::newRow("257 channels (low byte 1)")       << 128000u << 257 << 44100u << 16000u << 4000000 << false << 0.0 << 0 << "Unknown";
  QTest::newRow("max bit rate 0")                  << 0u      << 2 << 44100u << 16000u << 4000000 << false << 0.0 << 0 << "Unknown";
  // With max bit rate 1 the duration is 1000 * 8 / 1 = 8000 s, while the reported bit rate still
  // follows the byte rate.
  QTest::newRow("max bit rate 1")                  << 1u      << 2 << 44100u << 16000u << 1000    << true << 8000.0 << 128 << "Stereo";
  QTest::newRow("max bit rate 319999")             << 319999u << 2 << 44100u << 16000u << 1000    << true << 8000.0 / 319999 << 128 << "Stereo";
  // Together with the rows for 0 and 1, the accepted max bit rate runs from 1 to 319999.
  QTest::newRow("max bit rate 320000")             << 320000u << 2 << 44100u << 16000u << 1000    << false << 0.0 << 0 << "Unknown";
  QTest::newRow("sample rate 7999")                << 128000u << 2 << 7999u  << 16000u << 1000    << false << 0.0 << 0 << "Unknown";
  QTest::newRow("sample rate 8000")                << 128000u << 2 << 8000u  << 16000u << 1000    << true << 0.0625 << 128 << "Stereo";
  QTest::newRow("sample rate 96000")               << 128000u << 2 << 96000u << 16000u << 1000    << true << 0.0625 << 128 << "Stereo";
  // Accepted sample rates run from 8000 to 96000 inclusive.
  QTest::newRow("sample rate 96001")               << 128000u << 2 << 96001u << 16000u << 1000    << false << 0.0 << 0 << "Unknown";
  QTest::newRow("byte rate 0")                     << 128000u << 2 << 44100u << 0u     << 1000    << false << 0.0 << 0 << "Unknown";
  // 1 * 8 / 1000 truncates to 0 kbit/s, yet the header stays valid.
  QTest::newRow("byte rate 1")                     << 128000u << 2 << 44100u << 1u     << 1000    << true << 0.0625 << 0 << "Stereo";
  QTest::newRow("byte rate 39999")                 << 128000u << 2 << 44100u << 39999u << 1000    << true << 0.0625 << 319 << "Stereo";
  // 39999 * 8 / 1000 = 319.992 gives 319 and is accepted; 40000 gives 320 and is refused.
  QTest::newRow("byte rate 40000")                 << 128000u << 2 << 44100u << 40000u << 1000    << false << 0.0 << 0 << "Unknown";
  // clang-format on
}

void tst_WMAfile::streamValues() {
  QFETCH(quint32, maxBitRate);
  QFETCH(int, channels);
  QFETCH(quint32, sampleRate);
  QFETCH(quint32, byteRate);
  QFETCH(int, fileSize);
  QFETCH(bool, valid);
  QFETCH(double, duration);
  QFETCH(int, bitRate);
  QFETCH(QString, mode);

  Bytes file = Fx::AsfHeader({Fx::FileProperties(maxBitRate),
                              Fx::StreamProperties(static_cast<std::uint16_t>(channels), sampleRate, byteRate)});
  // The header must fit inside the target size, or the resize below would cut it.
  QVERIFY(file.size() <= static_cast<std::size_t>(fileSize));
  file.resize(static_cast<std::size_t>(fileSize));  // the play time comes from the whole file's size

  TWMAfile w;
  // The read succeeds in every row; implausible values show only in HeaderValid and the values.
  QVERIFY(ReadBytes(w, file));
  // Checked before the branch, since a refused header must also give "Unknown".
  QCOMPARE(w.ChannelModeName(), mode.toStdString());
  if (!valid) {
    VerifyDefaults(w);
    return;
  }
  QVERIFY(w.HeaderValid());
  QCOMPARE(w.FileSize(), fileSize);
  QCOMPARE(w.ChannelCount(), channels);
  QCOMPARE(w.SampleRate(), static_cast<std::int32_t>(sampleRate));
  QCOMPARE(w.Duration(), duration);
  QCOMPARE(w.BitRate(), bitRate);
}

void tst_WMAfile::texts_data() {
  // Each row's objects follow the two property objects in the given order; a later object
  // overwrites slots an earlier one set, as the two "wins" rows show.
  QTest::addColumn<std::vector<Bytes>>("objects");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("artist");
  QTest::addColumn<QString>("album");
  QTest::addColumn<QString>("year");
  QTest::addColumn<QString>("genre");
  QTest::addColumn<QString>("comment");
  QTest::addColumn<int>("track");

  using Fx::ContentDescription;
  using Fx::ExtendedContent;

  // clang-format off
  QTest::newRow("content description: title, author, description")
      << std::vector<Bytes>{ContentDescription(u"Titel", u"Artist", u"Upphovsrätt", u"Kommentar", u"Betyg")}
      << "Titel" << "Artist" << "" << "" << "" << "Kommentar" << 0;
  // clang-format on

  const std::u16string longTitle = std::u16string(240, u'a') + std::u16string(60, u'b');
  // clang-format off
  QTest::newRow("300-character title keeps 250, next field still in step")
      << std::vector<Bytes>{ContentDescription(longTitle, u"Artist", u"", u"", u"")}
      << QString(240, 'a') + QString(10, 'b') << "Artist" << "" << "" << "" << "" << 0;
  // clang-format on

  // Title of 7 bytes: "Hi", a zero unit, then one odd byte that must be skipped.
  const Bytes oddTitle = Fx::AsfObject(Fx::kContentDescriptionGuid,
                                       Fx::Cat({Fx::Le16(7), Fx::Le16(4), Fx::Le16(0), Fx::Le16(0), Fx::Le16(0),
                                                Bytes{'H', 0, 'i', 0, 0, 0, 'X'}, Fx::Utf16LE(u"A")}));
  // clang-format off
  QTest::newRow("odd field length skips the last byte")
      << std::vector<Bytes>{oddTitle} << "Hi" << "A" << "" << "" << "" << "" << 0;
  // clang-format on

  // clang-format off
  QTest::newRow("extended descriptors fill every slot")
      << std::vector<Bytes>{ExtendedContent({TextDesc(u"WM/Title", u"T"), TextDesc(u"WM/Author", u"A"),
                                             TextDesc(u"WM/AlbumTitle", u"Skiva"), TextDesc(u"WM/Track", u"7"),
                                             TextDesc(u"WM/Year", u"1999"), TextDesc(u"WM/Genre", u"Rock"),
                                             TextDesc(u"WM/Description", u"Bra")})}
      << "T" << "A" << "Skiva" << "1999" << "Rock" << "Bra" << 7;
  // clang-format on

  // clang-format off
  QTest::newRow("names matched upper-cased and trimmed")
      << std::vector<Bytes>{ExtendedContent({TextDesc(u"  wm/title\t", u"Liten"), TextDesc(u"wM/gEnRe", u"Pop")})}
      << "Liten" << "" << "" << "" << "Pop" << "" << 0;
  // clang-format on

  // clang-format off
  QTest::newRow("other names ignored")
      << std::vector<Bytes>{ExtendedContent({TextDesc(u"WM/TITLE2", u"x"), TextDesc(u"Title", u"y"),
                                             TextDesc(u"WM/ Title", u"z")})}
      << "" << "" << "" << "" << "" << "" << 0;
  // clang-format on

  // clang-format off
  QTest::newRow("numeric track leaves the slot, later descriptors still read")
      << std::vector<Bytes>{ExtendedContent({TextDesc(u"WM/Track", u"7"), {u"WM/Track", 3, Fx::Le32(9)},
                                             {u"WM/Genre", 1, Bytes{1, 2, 3, 4, 5}}, TextDesc(u"WM/Year", u"2001")})}
      << "" << "" << "" << "2001" << "" << "" << 7;
  // clang-format on

  // clang-format off
  QTest::newRow("texts trimmed, outside Windows-1252 becomes ?")
      << std::vector<Bytes>{ContentDescription(u" \t Åsa Ω €\x01", u"", u"", u"", u"")}
      << "Åsa ? €" << "" << "" << "" << "" << "" << 0;
  // clang-format on

  // clang-format off
  QTest::newRow("extended after content description wins")
      << std::vector<Bytes>{ContentDescription(u"Först", u"A1", u"", u"K1", u""),
                            ExtendedContent({TextDesc(u"WM/Title", u"Sist"), TextDesc(u"WM/Description", u"K2")})}
      << "Sist" << "A1" << "" << "" << "" << "K2" << 0;
  // clang-format on

  // clang-format off
  QTest::newRow("content description after extended wins")
      << std::vector<Bytes>{ExtendedContent({TextDesc(u"WM/Title", u"Först"), TextDesc(u"WM/Author", u"A1")}),
                            ContentDescription(u"Sist", u"", u"", u"", u"")}
      << "Sist" << "A1" << "" << "" << "" << "" << 0;
  // clang-format on

  // clang-format off
  QTest::newRow("empty text value clears, empty description field does not")
      << std::vector<Bytes>{ContentDescription(u"Titel", u"Artist", u"", u"", u""),
                            ExtendedContent({{u"WM/Author", 0, Bytes{}}})}
      << "Titel" << "" << "" << "" << "" << "" << 0;
  // clang-format on
}

void tst_WMAfile::texts() {
  QFETCH(std::vector<Bytes>, objects);
  QFETCH(QString, title);
  QFETCH(QString, artist);
  QFETCH(QString, album);
  QFETCH(QString, year);
  QFETCH(QString, genre);
  QFETCH(QString, comment);
  QFETCH(int, track);

  TWMAfile w;
  // The texts are only checked together with a valid header.
  QVERIFY(ReadBytes(w, WithProperties(objects)));
  QVERIFY(w.HeaderValid());
  QCOMPARE(Q(w.Title()), title);
  QCOMPARE(Q(w.Artist()), artist);
  QCOMPARE(Q(w.Album()), album);
  QCOMPARE(Q(w.Year()), year);
  QCOMPARE(Q(w.Genre()), genre);
  QCOMPARE(Q(w.Comment()), comment);
  QCOMPARE(w.Track(), track);
}

void tst_WMAfile::track_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("track");

  // clang-format off
  QTest::newRow("7") << "7" << 7;
  // Surrounding spaces are trimmed before the number is read.
  QTest::newRow("padded 07") << " 07 " << 7;
  QTest::newRow("0") << "0" << 0;
  QTest::newRow("signs") << "-3" << -3;
  QTest::newRow("plus") << "+5" << 5;
  // Both hexadecimal prefix forms are accepted.
  QTest::newRow("$ hex") << "$1F" << 31;
  QTest::newRow("0x hex") << "0x1f" << 31;
  // Anything after the number makes the whole text 0, not 7.
  QTest::newRow("7/12") << "7/12" << 0;
  QTest::newRow("letters") << "sju" << 0;
  QTest::newRow("empty") << "" << 0;
  QTest::newRow("sign only") << "-" << 0;
  QTest::newRow("prefix only") << "0x" << 0;
  QTest::newRow("inner space") << "1 2" << 0;
  QTest::newRow("largest") << "2147483647" << INT_MAX;
  QTest::newRow("smallest") << "-2147483648" << INT_MIN;
  // One past the int32 maximum gives 0 rather than wrapping.
  QTest::newRow("too large") << "2147483648" << 0;
  QTest::newRow("far too large") << "99999999999999999999999" << 0;
  // clang-format on
}

void tst_WMAfile::track() {
  QFETCH(QString, text);
  QFETCH(int, track);
  TWMAfile w;
  // The track text is the only descriptor, so the slot can be filled only from it.
  QVERIFY(ReadBytes(w, WithProperties({Fx::ExtendedContent({TextDesc(u"WM/Track", text.toStdU16String())})})));
  QVERIFY(w.HeaderValid());
  QCOMPARE(w.Track(), track);
}

void tst_WMAfile::readResult_data() {
  QTest::addColumn<Bytes>("file");
  QTest::addColumn<bool>("result");
  QTest::addColumn<bool>("valid");

  const Bytes good = WithProperties({});
  QTest::newRow("valid") << good << true << true;

  Bytes literal = good;
  // Writing the header GUID as literal bytes leaves the read unchanged, so these are exactly the
  // bytes the reader compares against.
  Fx::Put(literal, 0,
          Bytes{0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C});
  QTest::newRow("header GUID as stored bytes") << literal << true << true;

  // An unknown start is not a read failure: ReadBytes returns true while HeaderValid stays false.
  QTest::newRow("not an ASF file") << Fx::Cat({Fx::Text("RIFF"), Fx::Zeros(60)}) << true << false;
  // Only the first eight bytes differ from good, so a GUID stored with those fields in the other
  // byte order is refused.
  QTest::newRow("header of the big-endian GUID")
      << Fx::Cat({Bytes{0x75, 0xB2, 0x26, 0x30, 0x66, 0x8E, 0x11, 0xCF}, Bytes(good.begin() + 8, good.end())}) << true
      << false;
  QTest::newRow("empty file") << Bytes{} << false << false;
  QTest::newRow("shorter than a GUID") << Bytes(good.begin(), good.begin() + 15) << false << false;
  // 26 bytes hold the GUID and the 8-byte size but cut the 4-byte object count at offset 24.
  QTest::newRow("count missing") << Bytes(good.begin(), good.begin() + 26) << false << false;
  // A header with no objects reads through but has no properties to accept.
  QTest::newRow("no objects") << Fx::AsfHeader({}) << true << false;
  // A count of 3 over two objects makes the walk read past the end, so the read fails.
  QTest::newRow("count beyond the objects") << Fx::AsfHeader(GoodProperties(), 3) << false << false;
  // The third object is never read: the header stays valid although a max bit rate of 0 is refused
  // in streamValues.
  QTest::newRow("count below the objects")
      << Fx::AsfHeader({Fx::FileProperties(128000), Fx::StreamProperties(2, 44100, 16000), Fx::FileProperties(0)}, 2)
      << true << true;
  // The unknown object between the two property objects is skipped by its size.
  QTest::newRow("unknown object skipped")
      << Fx::AsfHeader({Fx::FileProperties(128000), Fx::AsfObject(kUnknownGuid, Fx::Zeros(10)),
                        Fx::StreamProperties(2, 44100, 16000)})
      << true << true;

  // Only the low half of an object size counts.
  Bytes highSize = Fx::AsfHeader({Fx::AsfObject(kUnknownGuid, Fx::Zeros(4)), GoodProperties()[0], GoodProperties()[1]});
  // Offset 30 is the first object, 16 further its 64-bit size; offset 20 into it is the size's
  // upper four bytes, which the walk ignores.
  Fx::Put(highSize, 30 + 20, Fx::Le32(1));
  QTest::newRow("size with a high half") << highSize << true << true;

  // A 24-byte object, just its GUID and size, is the smallest size that still moves the walk
  // forward.
  QTest::newRow("object of only its header") << WithProperties({Fx::AsfObject(kUnknownGuid, {})}) << true << true;

  // A size below the object header never moves the walk; with a count of
  // four billion that would spin for a very long time.
  for (std::uint32_t size : {0u, 1u, 23u}) {
    Bytes bad = Fx::AsfHeader({GoodProperties()[0], GoodProperties()[1], Fx::AsfObject(kUnknownGuid, Fx::Zeros(8))},
                              0xFFFFFFFFu);
    // The last object is 24 + 8 = 32 bytes, so size - 32 is its start and 16 further its size
    // field.
    Fx::Put(bad, bad.size() - 32 + 16, Fx::Le64(size));
    QTest::addRow("object size %u, count 0xFFFFFFFF", size) << bad << false << false;
  }
  Bytes pastEnd = WithProperties({Fx::AsfObject(kUnknownGuid, Fx::Zeros(8))});
  // 33 is one byte more than that object, whose end is the end of the file.
  Fx::Put(pastEnd, pastEnd.size() - 32 + 16, Fx::Le64(33));
  QTest::newRow("object size one past the end") << pastEnd << false << false;
  // The same field of the same copy is overwritten for the next row.
  Fx::Put(pastEnd, pastEnd.size() - 32 + 16, Fx::Le64(0xFFFFFFFFu));
  QTest::newRow("object size 0xFFFFFFFF") << pastEnd << false << false;

  // Cutting one byte from the last object makes its read reach past the end.
  QTest::newRow("truncated last object") << Bytes(good.begin(), good.end() - 1) << false << false;

  // The field lies inside the declared object but the object is cut short:
  // the read reaches past the end of the file.
  QTest::newRow("field past the end") << Fx::AsfHeader({Fx::StreamProperties(2, 44100, 16000),
                                                        Fx::AsfObject(Fx::kFilePropertiesGuid, Fx::Zeros(40))})
                                      << false << false;

  // The extended content object is the last one, so size minus its length is its start; 24 further
  // is its 16-bit descriptor count.
  Bytes shortDescriptors = WithProperties({Fx::ExtendedContent({TextDesc(u"WM/Title", u"T")})});
  Fx::Put(shortDescriptors, shortDescriptors.size() - Fx::ExtendedContent({TextDesc(u"WM/Title", u"T")}).size() + 24,
          Fx::Le16(0xFFFF));
  QTest::newRow("descriptor count 65535 with one descriptor") << shortDescriptors << false << false;
}

void tst_WMAfile::readResult() {
  QFETCH(Bytes, file);
  QFETCH(bool, result);
  QFETCH(bool, valid);

  TWMAfile w;
  // A read starts from nothing: what an earlier file gave does not stay.
  QVERIFY(ReadBytes(w, WithProperties({Fx::ContentDescription(u"Förra", u"", u"", u"", u"")})));
  QVERIFY(w.HeaderValid());

  QElapsedTimer timer;
  timer.start();
  QCOMPARE(ReadBytes(w, file), result);
  // With the 0xFFFFFFFF counts above, a walk that did not stop on a short object would miss this
  // bound.
  QVERIFY2(timer.elapsed() < 2000, "the header walk must end quickly");
  QCOMPARE(w.HeaderValid(), valid);
  if (!valid) VerifyDefaults(w);
}

void tst_WMAfile::fileOver2GiB() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const std::string path = dir.filePath("stor.wma").toStdString();
  Fx::WriteFile(path, WithProperties({Fx::ContentDescription(u"Lång", u"", u"", u"", u"")}));
  // 3 << 30 = 3221225472 bytes, beyond the int32 range; at 128000 bit/s that is 3221225472 * 8 /
  // 128000 = 201326.592 s.
  constexpr std::int64_t kSize = 3LL << 30;
  std::filesystem::resize_file(path, kSize);  // sparse: takes no room on disk

  TWMAfile w;
  QVERIFY(w.ReadFromFile(path));
  QVERIFY(w.HeaderValid());
  QCOMPARE(w.FileSize(), kSize);
  QCOMPARE(w.Duration(), static_cast<double>(kSize) * 8 / 128000);
  QCOMPARE(Q(w.Title()), QString("Lång"));
}

void tst_WMAfile::unopenable() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  TWMAfile w;
  // A missing file fails to read and leaves the defaults.
  QVERIFY(!w.ReadFromFile(dir.filePath("saknas.wma").toStdString()));
  VerifyDefaults(w);
  // A directory cannot be read as a file either, with the same result.
  QVERIFY(!w.ReadFromFile(dir.path().toStdString()));
  VerifyDefaults(w);
}

namespace {

// A content description, an unknown object and an extended content object whose numeric WM/Track
// is skipped, so the text WM/Track gives the track; the final checks in everyPrefix rely on this.
Bytes FullFixture() {
  return WithProperties({Fx::ContentDescription(u"Titel", u"Artist", u"C", u"Kommentar", u"R"),
                         Fx::AsfObject(kUnknownGuid, Fx::Zeros(5)),
                         Fx::ExtendedContent({TextDesc(u"WM/AlbumTitle", u"Skiva"),
                                              {u"WM/Track", 3, Fx::Le32(4)},
                                              TextDesc(u"WM/Track", u"4"),
                                              TextDesc(u"WM/Year", u"2003")})});
}

}  // namespace

void tst_WMAfile::everyPrefix() {
  const Bytes full = FullFixture();
  for (std::size_t len = 0; len <= full.size(); ++len) {
    // Its own allocation, so that a read past the prefix is seen by the
    // address sanitizer.
    const Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(len));
    TWMAfile w;
    // Only the whole fixture may read successfully; every shorter prefix must fail with the header
    // refused.
    const bool whole = len == full.size();
    QVERIFY2(ReadBytes(w, prefix) == whole, qPrintable(QString("prefix of %1 bytes").arg(len)));
    QCOMPARE(w.HeaderValid(), whole);
  }
  TWMAfile w;
  QVERIFY(ReadBytes(w, full));
  QCOMPARE(Q(w.Album()), QString("Skiva"));
  QCOMPARE(w.Track(), 4);
}

void tst_WMAfile::corruptedSizes() {
  const Bytes full = FullFixture();
  // Offsets of every size and length field in the fixture, with their width.
  struct Field {
    std::size_t at;
    int width;
  };
  // Offset 16 holds the header object's 8-byte size, 24 its 4-byte object count.
  std::vector<Field> fields = {{16, 8}, {24, 4}};  // header object size, object count
  // The header object's GUID, size, count and two further bytes take 30 bytes, so the first object
  // starts here.
  std::size_t pos = 30;
  while (pos + 24 <= full.size()) {
    fields.push_back({pos + 16, 4});
    std::uint32_t size = 0;
    // Reads the low 32 bits of the little-endian object size from the unchanged fixture.
    for (int i = 3; i >= 0; --i) size = size << 8 | full[pos + 16 + static_cast<std::size_t>(i)];
    const Bytes guid(full.begin() + static_cast<std::ptrdiff_t>(pos),
                     full.begin() + static_cast<std::ptrdiff_t>(pos) + 16);
    if (guid == Fx::Guid(Fx::kContentDescriptionGuid))
      for (std::size_t k = 0; k < 5; ++k) fields.push_back({pos + 24 + 2 * k, 2});
    if (guid == Fx::Guid(Fx::kExtendedContentGuid)) {
      // The 16-bit descriptor count follows the object header; the descriptors start two bytes
      // later.
      fields.push_back({pos + 24, 2});
      // Name length, then value type and value length, of every descriptor.
      std::size_t d = pos + 26;
      while (d + 2 <= pos + size) {
        // Each descriptor is a 16-bit name length, the name, a 16-bit value type, a 16-bit value
        // length and the value.
        const std::size_t nameLen = full[d] | full[d + 1] << 8;
        fields.push_back({d, 2});
        fields.push_back({d + 2 + nameLen, 2});
        fields.push_back({d + 4 + nameLen, 2});
        const std::size_t valueLen = full[d + 4 + nameLen] | full[d + 5 + nameLen] << 8;
        d += 6 + nameLen + valueLen;
      }
    }
    // The walk steps by the fixture's own sizes, so it is not affected by the corruption below.
    pos += size;
  }
  // Confirms the walk above reached the content and descriptor fields, not only the object sizes.
  QVERIFY(fields.size() > 20);

  // The values hit zero, the 24-byte object header edge and the 16- and 32-bit limits.
  const std::uint32_t values[] = {0, 1, 2, 23, 24, 25, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF, 0xFFFFFFFF};
  QElapsedTimer timer;
  timer.start();
  for (const Field& f : fields) {
    for (std::uint32_t v : values) {
      Bytes bad = full;
      for (int i = 0; i < f.width; ++i)
        bad[f.at + static_cast<std::size_t>(i)] = i < 4 ? static_cast<std::uint8_t>(v >> (8 * i)) : 0;
      TWMAfile w;
      const bool ok = ReadBytes(w, bad);
      // A failed read must never leave the header marked valid.
      QVERIFY(ok || !w.HeaderValid());
    }
  }
  // The bound covers every corrupted copy, about 12 reads per field.
  QVERIFY2(timer.elapsed() < 10000, "corrupted sizes must not make the reader slow");
}

QTEST_APPLESS_MAIN(tst_WMAfile)
#include "tst_wmafile.moc"
