#pragma once
// A snapshot of part of the screen, as 32-bit pixels (QImage::Format_RGB32:
// blue, green, red and a fourth byte in memory), for windows that blend
// themselves over what lies behind them.
//
// X11 gives a snapshot of the screen. Wayland gives none, nor does the
// offscreen platform outside the program's own windows; there the picture is
// a plain one of the colour asked for, and the caller blends over that.
#include <QColor>
#include <QImage>
#include <QRect>

class ScreenGrab {
 public:
  // What the primary screen shows in area (screen co-ordinates), area's size;
  // filled with plain where the platform gives no snapshot.
  static QImage Grab(const QRect& area, const QColor& plain);
  // True when the platform can take a snapshot at all.
  static bool Available();
};
