// Windows-1252 conversion: the one table every tag text goes through.
#include <QtTest>

#include <string>

#include "formats/Ansi.h"

// Each slot that has a _data twin runs once per row of that table, and reads the row's columns by
// name through QFETCH.
class TestAnsi : public QObject {
  Q_OBJECT

 private slots:
  void decodeHighRange_data();
  void decodeHighRange();
  void roundTripsEveryByte();
  void encodeUnmappable_data();
  void encodeUnmappable();
  void fromUtf8Malformed_data();
  void fromUtf8Malformed();
};

// 0x80-0x9F is where Windows-1252 differs from Latin-1; the five undefined
// bytes keep their own value so that decoding never loses a byte.
void TestAnsi::decodeHighRange_data() {
  QTest::addColumn<int>("byte");
  QTest::addColumn<int>("unicode");
  QTest::newRow("euro") << 0x80 << 0x20AC;
  QTest::newRow("undefined 81") << 0x81 << 0x81;
  QTest::newRow("S caron") << 0x8A << 0x0160;
  QTest::newRow("undefined 8D") << 0x8D << 0x8D;
  QTest::newRow("left single quote") << 0x91 << 0x2018;
  QTest::newRow("em dash") << 0x97 << 0x2014;
  QTest::newRow("undefined 9D") << 0x9D << 0x9D;
  QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
  QTest::newRow("nbsp") << 0xA0 << 0xA0;
  QTest::newRow("a ring") << 0xE5 << 0xE5;
  QTest::newRow("y diaeresis") << 0xFF << 0xFF;
}

// Checks both directions for each row: the byte decodes to the code point, and that code point
// encodes back to the same byte, so even the undefined bytes make the round trip.
void TestAnsi::decodeHighRange() {
  QFETCH(int, byte);
  QFETCH(int, unicode);
  QCOMPARE(int(Ansi::DecodeByte(static_cast<std::uint8_t>(byte))), unicode);
  QCOMPARE(int(static_cast<std::uint8_t>(Ansi::EncodeChar(static_cast<char32_t>(unicode)))), byte);
}

void TestAnsi::roundTripsEveryByte() {
  std::string all;
  // All 256 byte values, NUL and the undefined ones included; the string keeps its zero byte
  // because it grows by appending characters rather than from a C string.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  QCOMPARE(Ansi::FromUtf16(Ansi::ToUtf16(all)), all);
  QCOMPARE(Ansi::FromUtf8(Ansi::ToUtf8(all)), all);
  // The UTF-8 form really is UTF-8: "å" is two bytes, "€" three.
  QCOMPARE(Ansi::ToUtf8("\xE5\x80"), std::string("\xC3\xA5\xE2\x82\xAC"));
}

void TestAnsi::encodeUnmappable_data() {
  QTest::addColumn<QString>("text");  // UTF-16 through QString
  QTest::addColumn<QByteArray>("expected");
  QTest::newRow("latin extended") << QString(QChar(0x0100)) << QByteArray("?");
  QTest::newRow("cjk among ascii") << (QStringLiteral("a") + QChar(0x4E2D) + QStringLiteral("b")) << QByteArray("a?b");
  // U+20AD sits one above the euro's U+20AC, so a lookup that only comes near the euro must still
  // fail.
  QTest::newRow("near the euro") << QString(QChar(0x20AD)) << QByteArray("?");
  // The two code units form one character above U+FFFF, so a single '?' replaces the pair rather
  // than two.
  QTest::newRow("surrogate pair is one character")
      << (QStringLiteral("x") + QChar(0xD83C) + QChar(0xDFB5) + QStringLiteral("y")) << QByteArray("x?y");
  QTest::newRow("lone high surrogate") << (QString(QChar(0xD83C)) + QStringLiteral("y")) << QByteArray("?y");
  QTest::newRow("lone low surrogate") << QString(QChar(0xDFB5)) << QByteArray("?");
  QTest::newRow("swedish letters") << QStringLiteral("\u00C5\u00E4\u00F6") << QByteArray("\xC5\xE4\xF6");
}

void TestAnsi::encodeUnmappable() {
  QFETCH(QString, text);
  QFETCH(QByteArray, expected);
  // QString holds UTF-16 code units, which are copied here as they are so that FromUtf16 sees lone
  // surrogates too; the same text then goes through the UTF-8 entry point and must give the same
  // bytes.
  const std::u16string u16(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
  QCOMPARE(QByteArray::fromStdString(Ansi::FromUtf16(u16)), expected);
  QCOMPARE(QByteArray::fromStdString(Ansi::FromUtf8(text.toUtf8().toStdString())), expected);
}

void TestAnsi::fromUtf8Malformed_data() {
  QTest::addColumn<QByteArray>("utf8");
  QTest::addColumn<QByteArray>("expected");
  // clang-format off
  QTest::newRow("lone continuation") << QByteArray("a\x80z") << QByteArray("a?z");
  QTest::newRow("lead at the end") << QByteArray("a\xC3") << QByteArray("a?");
  // An incomplete sequence gives one '?' for each byte it has, and the next byte starts fresh
  // rather than being swallowed, as the row below shows.
  QTest::newRow("truncated three-byte") << QByteArray("\xE2\x82") << QByteArray("??");
  QTest::newRow("lead then ascii") << QByteArray("\xE2\x82" "A") << QByteArray("??A");
  QTest::newRow("invalid lead F8") << QByteArray("\xF8\x88\x80\x80\x80") << QByteArray("?????");
  QTest::newRow("valid between bad") << QByteArray("\xFF\xC3\xA5\xFF") << QByteArray("?\xE5?");
  // Overlong, surrogate and out-of-range forms count as malformed too: every byte of them becomes
  // '?', so the overlong form never yields a NUL.
  QTest::newRow("overlong NUL") << QByteArray("a\xC0\x80z") << QByteArray("a??z");
  QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("???");
  QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("????");
  // clang-format on
}

void TestAnsi::fromUtf8Malformed() {
  QFETCH(QByteArray, utf8);
  QFETCH(QByteArray, expected);
  QCOMPARE(QByteArray::fromStdString(Ansi::FromUtf8(utf8.toStdString())), expected);
}

QTEST_APPLESS_MAIN(TestAnsi)
#include "tst_ansi.moc"
