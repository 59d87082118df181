#include "Splash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <span>

#include "SplashBlend.h"
#include "platform/ScreenGrab.h"
#include "resources/SplashArt.h"

TSplashForm::TSplashForm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SplashForm"));
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setFixedSize(SplashSize);
  // The window paints every pixel itself: no background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // It closes while the main window is still hidden: that is not the end of the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  LogoMap = SplashLogo();
  LogoMask = SplashMask();
  FormCreate();
}

void TSplashForm::FormCreate() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  move(area.topLeft() + SplashPlace(area.size(), size()));
  show();
}

void TSplashForm::showEvent(QShowEvent* event) {
  // Before the window is on the screen: the snapshot must not hold it.
  if (MyImage.isNull()) FormShow();
  QWidget::showEvent(event);
}

void TSplashForm::FormShow() {
  const QImage snapshot = ScreenGrab::Grab(QRect(pos(), size()), palette().color(QPalette::Window));
  MyImage = Compose(snapshot, LogoMap, LogoMask);
}

QImage TSplashForm::Compose(const QImage& snapshot, const QImage& logo, const QImage& mask) {
  QImage result = snapshot.convertToFormat(QImage::Format_RGB32);
  const QImage l = logo.convertToFormat(QImage::Format_RGB32);
  const QImage m = mask.convertToFormat(QImage::Format_RGB32);
  if (l.size() != result.size() || m.size() != result.size()) return result;
  const auto rowBytes = static_cast<std::size_t>(result.width()) * 4;
  for (int y = 0; y < result.height(); ++y)
    BlendRow(std::span(result.scanLine(y), rowBytes), std::span(l.constScanLine(y), rowBytes),
             std::span(m.constScanLine(y), rowBytes));
  return result;
}

void TSplashForm::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.drawImage(0, 0, MyImage);
}
