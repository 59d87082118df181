#include "ScreenGrab.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

QImage ScreenGrab::Grab(const QRect& area, const QColor& plain) {
  QImage plainImage(area.size(), QImage::Format_RGB32);
  plainImage.fill(plain);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || area.isEmpty()) return plainImage;
  // Window 0 is the whole screen, addressed from its own top-left corner.
  const QPoint at = area.topLeft() - screen->geometry().topLeft();
  const QPixmap shot = screen->grabWindow(0, at.x(), at.y(), area.width(), area.height());
  if (shot.isNull()) return plainImage;
  QImage image = shot.toImage();
  // A screen with a device pixel ratio above 1 gives more pixels than asked for.
  if (image.size() != area.size()) image = image.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image.convertToFormat(QImage::Format_RGB32);
}

bool ScreenGrab::Available() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen && !screen->grabWindow(0, 0, 0, 1, 1).isNull();
}
