#pragma once
// The splash window of the start-up: a borderless 320 x 240 window in the
// middle of the screen whose logo is blended, pixel by pixel, over what the
// screen showed behind it, so that the logo seems to have soft edges and no
// rectangular background. Where the platform gives no snapshot of the screen
// (Wayland, offscreen), the logo is blended over a plain background.
#include <QImage>
#include <QWidget>

class TSplashForm : public QWidget {
  Q_OBJECT
 public:
  // Centres the window on the primary screen and shows it.
  explicit TSplashForm(QWidget* parent = nullptr);

  // The three pictures, each of the window's size: the composed result, the
  // logo and the blend weights (for every byte of the logo, the byte at the
  // same place of the mask says how much of it shows).
  QImage MyImage;
  QImage LogoMap;
  QImage LogoMask;

  // snapshot with the logo blended over it by the mask, byte by byte; the
  // three must be of one size. The result is 32-bit (QImage::Format_RGB32).
  static QImage Compose(const QImage& snapshot, const QImage& logo, const QImage& mask);

 protected:
  void showEvent(class QShowEvent* event) override;
  void paintEvent(class QPaintEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
};
