// The splash window's arithmetic: its place on the screen and the byte-wise
// blend of the logo over the screen.
#include <QtTest>
#include <array>
#include <cstdint>

#include "settings/SplashBlend.h"

class tst_SplashLogic : public QObject {
  Q_OBJECT

 private slots:
  void place_data();
  void place();
  void blend_data();
  void blend();
  void blendStopsAtTheShortestRow();
};

// Expected corners are half the free space in whole pixels: (1024 − 320) / 2 = 352 and (768 − 240)
// / 2 = 264.
void tst_SplashLogic::place_data() {
  QTest::addColumn<QSize>("screen");
  QTest::addColumn<QPoint>("corner");
  QTest::newRow("1024 x 768") << QSize(1024, 768) << QPoint(352, 264);
  QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QPoint(480, 392);
  // 1023 − 320 = 703 gives 351 and 767 − 240 = 527 gives 263, so the odd pixel goes below and to
  // the right.
  QTest::newRow("odd sizes: halves in whole pixels") << QSize(1023, 767) << QPoint(351, 263);
  // A screen smaller than the window gives a negative corner, (200 − 320) / 2 = −60 and (100 −
  // 240) / 2 = −70, so the window overhangs the screen evenly on each side.
  QTest::newRow("smaller than the window") << QSize(200, 100) << QPoint(-60, -70);
}

void tst_SplashLogic::place() {
  QFETCH(QSize, screen);
  QFETCH(QPoint, corner);
  QCOMPARE(SplashPlace(screen, QSize(320, 240)), corner);
}

void tst_SplashLogic::blend_data() {
  QTest::addColumn<int>("s");
  QTest::addColumn<int>("l");
  QTest::addColumn<int>("m");
  QTest::addColumn<int>("result");
  QTest::newRow("mask 0 shows the screen") << 173 << 9 << 0 << 173;
  QTest::newRow("mask 0, white screen") << 255 << 0 << 0 << 255;
  // Results follow (s × (256 − m) + l × m) / 256 in integers, so mask 255 still keeps 1/256 of the
  // screen: white over black gives 255 × 255 / 256 = 254.
  QTest::newRow("mask 255: (s + 255 l) div 256") << 200 << 100 << 255 << (200 + 255 * 100) / 256;
  QTest::newRow("mask 255, white logo over black") << 0 << 255 << 255 << 254;
  QTest::newRow("mask 255, white over white") << 255 << 255 << 255 << 255;
  QTest::newRow("mask 255, black logo over white") << 255 << 0 << 255 << 0;
  // (200 × 128 + 100 × 128) / 256 = 150, and the quarter row gives 255 × 64 / 256 = 63.75, cut to
  // 63.
  QTest::newRow("half") << 200 << 100 << 128 << 150;
  QTest::newRow("a quarter of the logo") << 0 << 255 << 64 << 63;
}

void tst_SplashLogic::blend() {
  QFETCH(int, s);
  QFETCH(int, l);
  QFETCH(int, m);
  QFETCH(int, result);
  // Every byte of a pixel by itself: blue, green, red and the fourth byte.
  std::array<std::uint8_t, 8> snapshot{}, logo{}, mask{};
  // Only byte 1 of each four-byte pixel takes the row's values; the others have mask 0 and must
  // keep the snapshot's 17, which shows that each byte blends on its own.
  for (std::size_t i = 0; i < 8; ++i) {
    snapshot[i] = std::uint8_t(i % 4 == 1 ? s : 17);
    logo[i] = std::uint8_t(i % 4 == 1 ? l : 90);
    mask[i] = std::uint8_t(i % 4 == 1 ? m : 0);
  }
  BlendRow(snapshot, logo, mask);
  for (std::size_t i = 0; i < 8; ++i) QCOMPARE(int(snapshot[i]), i % 4 == 1 ? result : 17);
}

void tst_SplashLogic::blendStopsAtTheShortestRow() {
  std::array<std::uint8_t, 8> snapshot{};
  const std::array<std::uint8_t, 8> logo{255, 255, 255, 255, 255, 255, 255, 255};
  const std::array<std::uint8_t, 4> mask{255, 255, 255, 255};
  // The mask holds only 4 bytes, so BlendRow blends the first 4 (255 over 0 at mask 255 gives 254)
  // and leaves bytes 4 to 7 at 0.
  BlendRow(snapshot, logo, mask);
  QCOMPARE(snapshot, (std::array<std::uint8_t, 8>{254, 254, 254, 254, 0, 0, 0, 0}));
}

QTEST_GUILESS_MAIN(tst_SplashLogic)
#include "tst_splashlogic.moc"
