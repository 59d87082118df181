// The settings kept from one run to the next, as they are read back.
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "core/MorvSettings.h"
#include "platform/SettingsStore.h"

class TestMorvSettings : public QObject {
  Q_OBJECT

 private slots:
  void storedSplashTime_data();
  void storedSplashTime();
};

// Each row pairs the text stored under SplashTime with the seconds Load must report; 1 and 10 are
// kept, while 0, 11, negatives and text that is no whole number all give 2.
void TestMorvSettings::storedSplashTime_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<int>("seconds");
  QTest::newRow("1") << "1" << 1;
  QTest::newRow("10") << "10" << 10;
  QTest::newRow("0: never shown") << "0" << 2;
  QTest::newRow("11: not offered") << "11" << 2;
  // 2147484 seconds times 1000 is 2147484000 milliseconds, just above the largest 32-bit int,
  // 2147483647, and Load must still give 2.
  QTest::newRow("millions: the timer's milliseconds overflow") << "2147484" << 2;
  QTest::newRow("negative") << "-5" << 2;
  QTest::newRow("not a number") << "lång" << 2;
}

void TestMorvSettings::storedSplashTime() {
  QFETCH(QString, stored);
  QFETCH(int, seconds);
  QTemporaryDir dir;
  std::optional<SettingsStore> store = SettingsStore::OpenFile(dir.filePath("MorvID3.ini"));
  QVERIFY(store);
  store->WriteString(SettingsValue::SplashTime, stored);
  // Load reads from the store just written, so the row's text is the only SplashTime value it can
  // see.
  QCOMPARE(MorvSettings::Load(store, dir.path()).SplashTime, seconds);
}

QTEST_GUILESS_MAIN(TestMorvSettings)

#include "tst_morvsettings.moc"
