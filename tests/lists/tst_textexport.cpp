// The text export's lines: fixed columns, the heading, the settings.
#include <QtTest>

#include "lists/TextExport.h"

// Each slot checks the lines that ExportLines builds from rows and settings. savedBytes also
// checks the bytes that ExportBytes builds from lines. The settings slot runs once for each row of
// settings_data.
class TestTextExport : public QObject {
  Q_OBJECT

 private slots:
  void exampleLine();
  void heading();
  void settings_data();
  void settings();
  void savedBytes();
};

namespace {

// The path is 25 characters long: "/Musik/" is 7, "Artist - Titel" is 14 and ".mp3" is 4. That
// leaves 41 spaces before the bit rate at 0-based index 66.
const TTextRad kExample{QStringLiteral("/Musik/Artist - Titel.mp3"), QStringLiteral("192"), QStringLiteral("4:07")};

// With VisaKolInfo off, ExportLines returns the entry lines alone. With it on, as in heading,
// three entries give five lines.
ExportSettings NoHeading() {
  ExportSettings s;
  s.VisaKolInfo = false;
  return s;
}

}  // namespace

// The full path from column 1, the bit rate from 67, the time in 75-78.
void TestTextExport::exampleLine() {
  const QStringList lines = ExportLines({kExample}, NoHeading());
  QCOMPARE(lines.size(), 1);
  const QString line = lines[0];
  // 78 is 74 plus the 4 characters of "4:07". The time ends the line and no spaces follow it.
  QCOMPARE(line.size(), 78);
  QVERIFY(line.startsWith(kExample.FilePath + u' '));
  // QString::mid counts from 0, so index 66 is column 67 of the comment above.
  QCOMPARE(line.mid(66, 3), QStringLiteral("192"));
  QCOMPARE(line.mid(74, 4), QStringLiteral("4:07"));
  // The stretch from the path's end (25) up to 66 holds only spaces, so trimming it leaves
  // nothing.
  QCOMPARE(line.mid(kExample.FilePath.size(), 66 - kExample.FilePath.size()).trimmed(), QString());
}

void TestTextExport::heading() {
  // Default settings put a heading line and a rule above the three entries, which makes 5 lines.
  const QStringList lines = ExportLines({kExample, kExample, kExample}, ExportSettings{});
  QCOMPARE(lines.size(), 5);
  // "MP3-fil" (7) plus 57 spaces puts "Bitrate" at 64, two columns before the bit rate values. 64
  // + 7 + 3 puts "Tid" at 74, the time column.
  QCOMPARE(lines[0], QStringLiteral("MP3-fil") + QString(57, u' ') + QStringLiteral("Bitrate") + QString(3, u' ') +
                         QStringLiteral("Tid"));
  QCOMPARE(lines[0].indexOf(QLatin1String("Bitrate")), 64);
  QCOMPARE(lines[0].indexOf(QLatin1String("Tid")), 74);
  // The rule is 80 dashes, two more than an entry line of 78.
  QCOMPARE(lines[1], QString(80, u'-'));
}

void TestTextExport::settings_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("settings");  // letters: k no folder, d no ".mp3", n numbers, b no bit rate, t no time
  QTest::addColumn<int>("row");           // 0-based row of the entry
  QTest::addColumn<QString>("line");
  // The 52 spaces follow the 14-character "Artist - Titel", so "192" starts at 66. "192" fills 66
  // to 68, five spaces fill 69 to 73, and the time starts at 74.
  const QString pad = QString(66 - 14, u' ');
  // clang-format off
  QTest::newRow("name without folder and .mp3") << "/Musik/Artist - Titel.mp3" << "kd" << 0
      << QStringLiteral("Artist - Titel") + pad + "192" + QString(5, u' ') + "4:07";
  // With both b and t there are no columns, so the line is the name with no padding. "d" also
  // drops the upper-case ".MP3".
  QTest::newRow(".MP3 goes too") << "/Musik/A.MP3" << "kdbt" << 0 << "A";
  QTest::newRow(".mp3 kept") << "/Musik/A.MP3" << "kbt" << 0 << "A.MP3";
  QTest::newRow("numbers: the third entry") << "/Musik/A.mp3" << "kbt" << 2 << "A.mp3";
  // The number is the 0-based row plus one, then ". ". Row 2 gives "3. ".
  QTest::newRow("numbers on") << "/Musik/A.mp3" << "knbt" << 2 << "3. A.mp3";
  // A 70-character path is cut to its first 60 characters plus "...", 63 in all.
  QTest::newRow("70 characters: 60 and ...") << "/" + QString(69, u'x') << "bt" << 0
      << "/" + QString(59, u'x') + "...";
  // 63 characters is the longest path kept whole. At 64 the cut to 60 plus "..." begins.
  QTest::newRow("63 characters: whole") << "/" + QString(62, u'x') << "bt" << 0 << "/" + QString(62, u'x');
  QTest::newRow("64 characters: cut") << "/" + QString(63, u'x') << "bt" << 0 << "/" + QString(59, u'x') + "...";
  // Without the bit rate column the time keeps its place: the 6-character name plus 68 spaces puts
  // "4:07" at 74.
  QTest::newRow("no bit rate column") << "/a.mp3" << "b" << 0 << "/a.mp3" + QString(68, u' ') + "4:07";
  // clang-format on
}

void TestTextExport::settings() {
  QFETCH(QString, path);
  QFETCH(QString, settings);
  QFETCH(int, row);
  QFETCH(QString, line);
  // The letters only turn flags off from their defaults, except "n", which turns numbering on.
  ExportSettings s = NoHeading();
  s.VisaKatalog = !settings.contains(u'k');
  s.VisaDotMP3 = !settings.contains(u'd');
  s.NumKol = settings.contains(u'n');
  s.BitrateKol = !settings.contains(u'b');
  s.TidKol = !settings.contains(u't');
  // Three filler rows let row 2 show its number. Only the row under test gets cells.
  std::vector<TTextRad> rows(3, {QStringLiteral("/x.mp3"), {}, {}});
  rows[std::size_t(row)] = {path, QStringLiteral("192"), QStringLiteral("4:07")};
  QCOMPARE(ExportLines(rows, s)[row], line);
}

void TestTextExport::savedBytes() {
  // An entry without cells (a playlist line naming no file) is its name alone.
  const QStringList lines = ExportLines({{QStringLiteral("/Musik/Å.mp3"), {}, {}}}, NoHeading());
  // The entry has empty cells, so the line gets no padding even though NoHeading leaves the column
  // flags as the defaults set them.
  QCOMPARE(lines, QStringList{"/Musik/Å.mp3"});
  // Each line, the last and the empty one included, ends with CR LF. The text is UTF-8, so "Å"
  // becomes the two bytes C3 85.
  QCOMPARE(ExportBytes({"a", "Å", ""}), QByteArray("a\r\n\xc3\x85\r\n\r\n"));
}

QTEST_GUILESS_MAIN(TestTextExport)
#include "tst_textexport.moc"
