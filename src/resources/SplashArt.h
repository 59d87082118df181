#pragma once
// The splash window's two pictures, painted at run time: the logo, and the
// mask that says for every byte of the logo how much of it shows over the
// screen behind the window (0 none, 255 almost all). Both are 320 x 240,
// 32-bit (QImage::Format_RGB32); the mask is grey, so its three colour bytes
// of a pixel are equal.
#include <QImage>
#include <QSize>

inline constexpr QSize SplashSize{320, 240};

QImage SplashLogo();
QImage SplashMask();
