// Names that are not valid UTF-8 keep their bytes through the program's text.
#include <QtTest>

#include "platform/NativeNames.h"

class TestNativeNames : public QObject {
  Q_OBJECT

 private slots:
  void roundTrip_data();
  void roundTrip();
};

// clang-format off
void TestNativeNames::roundTrip_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<bool>("escaped");
  QTest::addColumn<QString>("shown");
  QTest::newRow("ASCII") << QByteArray("Abba - SOS.mp3") << false << QStringLiteral("Abba - SOS.mp3");
  QTest::newRow("UTF-8 å ä ö") << QByteArray("\xc3\x85sa - \xc3\x96ver.mp3") << false << QStringLiteral("Åsa - Över.mp3");
  QTest::newRow("4-byte UTF-8") << QByteArray("\xf0\x9f\x8e\xb5.mp3") << false << QStringLiteral("🎵.mp3");
  QTest::newRow("Windows-1252 bytes") << QByteArray("K\xf6r - S\xe5ng.mp3") << true << QStringLiteral("Kör - Sång.mp3");
  QTest::newRow("cut sequence at the end") << QByteArray("a\xc3") << true << QStringLiteral("aÃ");
  QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << true << QStringLiteral("À¯");
  QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << true << QStringLiteral("í\u00a0€");
  QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << true << QStringLiteral("ô\u0090€€");
  QTest::newRow("valid then invalid") << QByteArray("\xc3\xa5\xe5") << true << QStringLiteral("Ã¥å");
}
// clang-format on

void TestNativeNames::roundTrip() {
  QFETCH(QByteArray, bytes);
  QFETCH(bool, escaped);
  QFETCH(QString, shown);
  const QString name = DecodeName(bytes);
  QCOMPARE(EncodeName(name), bytes);
  QCOMPARE(HasEscapedBytes(name), escaped);
  QCOMPARE(ShownName(name), shown);
  if (!escaped) QCOMPARE(name, QString::fromUtf8(bytes));
}

QTEST_GUILESS_MAIN(TestNativeNames)
#include "tst_nativenames.moc"
