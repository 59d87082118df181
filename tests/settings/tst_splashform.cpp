// The splash window: its size, place and flags, the logo blended over the
// screen behind it, and the start-up that shows it for SplashTime seconds
// before the main window.
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ByName.h"
#include "FakeDialogs.h"
#include "WindowTestMain.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/ScreenGrab.h"
#include "platform/SettingsStore.h"
#include "resources/SplashArt.h"
#include "settings/Splash.h"
#include "settings/SplashBlend.h"

class tst_SplashForm : public QObject {
  Q_OBJECT

 private slots:
  void placedAndShownWhenMade();
  void composeBlendsEveryByte();
  void maskZeroShowsWhatWasBehind();
  void shownUntilTheMainWindowAppears();
};

void tst_SplashForm::placedAndShownWhenMade() {
  TSplashForm splash;
  QVERIFY(splash.isVisible());
  QCOMPARE(splash.size(), QSize(320, 240));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QCOMPARE(splash.pos(), screen.topLeft() + SplashPlace(screen.size(), QSize(320, 240)));
  QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
  for (const QImage* picture : {&splash.MyImage, &splash.LogoMap, &splash.LogoMask}) {
    QCOMPARE(picture->size(), QSize(320, 240));
    QCOMPARE(picture->format(), QImage::Format_RGB32);
  }
}

void tst_SplashForm::composeBlendsEveryByte() {
  // A snapshot of known bytes, the program's own logo and mask.
  QImage snapshot(SplashSize, QImage::Format_RGB32);
  for (int y = 0; y < snapshot.height(); ++y)
    for (int x = 0; x < snapshot.width(); ++x) snapshot.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
  const QImage logo = SplashLogo(), mask = SplashMask();
  const QImage result = TSplashForm::Compose(snapshot, logo, mask);
  QCOMPARE(result.size(), SplashSize);
  int hidden = 0, whole = 0;
  for (int y = 0; y < result.height(); ++y) {
    const uchar* s = snapshot.constScanLine(y);
    const uchar* l = logo.constScanLine(y);
    const uchar* m = mask.constScanLine(y);
    const uchar* r = result.constScanLine(y);
    for (int x = 0; x < 4 * result.width(); ++x) {
      QCOMPARE(int(r[x]), (s[x] * (256 - m[x]) + l[x] * m[x]) / 256);
      hidden += m[x] == 0;
      whole += m[x] == 255;
    }
  }
  // The mask has places of each kind: screen only, logo only, and soft edges between.
  QVERIFY(hidden > 0);
  QVERIFY(whole > 0);
  QVERIFY(hidden + whole < 4 * 320 * 240);
}

void tst_SplashForm::maskZeroShowsWhatWasBehind() {
  // A desktop of one known colour behind the splash.
  const QColor backdrop(12, 200, 99);
  QWidget desktop;
  desktop.setWindowFlags(Qt::FramelessWindowHint);
  desktop.setGeometry(QGuiApplication::primaryScreen()->geometry());
  QPalette palette = desktop.palette();
  palette.setColor(QPalette::Window, backdrop);
  desktop.setPalette(palette);
  desktop.setAutoFillBackground(true);
  desktop.show();
  QVERIFY(QTest::qWaitForWindowExposed(&desktop));
  QTest::qWait(200);
  // X11 gives a snapshot; where none is given (Wayland, offscreen without a
  // window there) the logo goes over a plain background of the window colour.
  const bool snapshot = ScreenGrab::Available();
  if (QGuiApplication::platformName() == "xcb") QVERIFY(snapshot);

  TSplashForm splash;
  const QRgb behind = snapshot ? backdrop.rgb() : splash.palette().color(QPalette::Window).rgb();
  int checked = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x)
      if (splash.LogoMask.pixel(x, y) == 0xFF000000u) {
        QCOMPARE(splash.MyImage.pixel(x, y), behind);
        ++checked;
      }
  QVERIFY(checked > 0);
}

void tst_SplashForm::shownUntilTheMainWindowAppears() {
  QTemporaryDir home;
  FakeDialogs dialogs;
  QFile::remove(SettingsStore::UserFilePath());
  {
    auto store = SettingsStore::Open();
    QVERIFY(store);
    store->WriteInteger(SettingsValue::SplashTime, 1);
  }
  TMorvForm form(home.filePath("data"), home.path());
  // The splash closes while the main window is still hidden: that must not
  // count as the program's last window closing.
  QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
  form.FormCreate();
  auto made = std::make_unique<TSplashForm>();
  const QPointer<TSplashForm> splash = made.get();
  form.SetSplash(std::move(made));
  QVERIFY(splash->isVisible());
  QVERIFY(!form.isVisible());
  QCOMPARE(ByName<QTimer>(form, "Timer1")->interval(), 1000);
  QTest::qWait(500);
  // Until the timer fires the splash stays and the main window waits (on a
  // loaded machine the wait may outlast the second; then only the end counts).
  if (ByName<QTimer>(form, "Timer1")->isActive()) {
    QVERIFY(splash && splash->isVisible());
    QVERIFY(!form.isVisible());
  }
  QTRY_VERIFY_WITH_TIMEOUT(form.isVisible(), 3000);
  QVERIFY(!splash);  // destroyed when the main window was shown
  QCOMPARE(lastClosed.count(), 0);
  form.close();
  QFile::remove(SettingsStore::UserFilePath());
}

QUINDLE_WINDOW_TEST_MAIN(tst_SplashForm)
#include "tst_splashform.moc"
