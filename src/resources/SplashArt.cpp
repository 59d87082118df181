#include "SplashArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <functional>
#include <vector>

// The logo: a record with the program's two beamed notes over it (as on its
// icon) and the name under them. Everything that is not drawn is black in the
// logo; the mask gives it a soft drop shadow and a dark halo around the name,
// so the logo reads on any background, and a rim that fades at the record's
// edge. The record's spindle hole shows the screen.

namespace {

constexpr QPointF kDiscCentre(112, 98);
constexpr qreal kDiscRadius = 74;
constexpr qreal kLabelRadius = 26;
constexpr qreal kHoleRadius = 4;
const QColor kGold(0xf0, 0xaf, 0x26);
const QColor kGoldLight(0xff, 0xdb, 0x6e);
const QColor kNoteLight(0x4a, 0x8a, 0xf0);
const QColor kNoteDark(0x17, 0x40, 0x8f);
const QColor kNoteLine(0x0f, 0x2c, 0x66);

// A grey picture of the splash's size, one byte per pixel as floats 0..1.
using Cover = std::vector<float>;

QFont NameFont(int pixels, bool bold) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// The two beamed eighth notes of the icon, moved to the record's right.
QPainterPath Notes() {
  QPainterPath notes;
  notes.moveTo(104, 124);
  notes.lineTo(184, 106);
  notes.lineTo(184, 182);
  notes.lineTo(172, 182);
  notes.lineTo(172, 134);
  notes.lineTo(116, 147);
  notes.lineTo(116, 196);
  notes.lineTo(104, 196);
  notes.closeSubpath();
  for (const QPointF head : {QPointF(88, 196), QPointF(156, 182)}) {
    QPainterPath ellipse;
    ellipse.addEllipse(QPointF(0, 0), 22, 15);
    notes = notes.united(QTransform().translate(head.x(), head.y()).rotate(-18).map(ellipse));
  }
  return QTransform().translate(100, -78).scale(0.9, 0.9).map(notes);
}

// "Quindle" in the middle under the record; "Morvanta" over its right end.
qreal NameLeft() {
  return (SplashSize.width() - QFontMetricsF(NameFont(50, true)).horizontalAdvance(QStringLiteral("Quindle"))) / 2;
}

QPainterPath NameText() {
  QPainterPath name;
  name.addText(QPointF(NameLeft(), 226), NameFont(50, true), QStringLiteral("Quindle"));
  return name;
}

QPainterPath MakerText() {
  QPainterPath maker;
  const QFont small = NameFont(19, true);
  const qreal right = SplashSize.width() - NameLeft();
  maker.addText(QPointF(right - QFontMetricsF(small).horizontalAdvance(QStringLiteral("Morvanta")), 178), small,
                QStringLiteral("Morvanta"));
  return maker;
}

// Paints everything in white on black: how much of each pixel is covered.
Cover Coverage(const std::function<void(QPainter&)>& draw) {
  QImage img(SplashSize, QImage::Format_Grayscale8);
  img.fill(Qt::black);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    draw(p);
  }
  Cover c(std::size_t(img.width() * img.height()));
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) c[std::size_t(y * img.width() + x)] = img.constScanLine(y)[x] / 255.0f;
  return c;
}

// Three box blurs, each way: close to a Gaussian of about the given radius.
Cover Blurred(Cover c, int radius) {
  const int w = SplashSize.width(), h = SplashSize.height();
  Cover tmp(c.size());
  auto pass = [&](const Cover& from, Cover& to, bool across) {
    const int len = across ? w : h, lines = across ? h : w;
    for (int line = 0; line < lines; ++line) {
      auto at = [&](int i) -> std::size_t { return across ? std::size_t(line * w + i) : std::size_t(i * w + line); };
      float sum = 0;
      for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < len) ? from[at(i)] : 0.0f;
      for (int i = 0; i < len; ++i) {
        to[at(i)] = sum / float(2 * radius + 1);
        const int out = i - radius, in = i + radius + 1;
        if (out >= 0) sum -= from[at(out)];
        if (in < len) sum += from[at(in)];
      }
    }
  };
  for (int n = 0; n < 3; ++n) {
    pass(c, tmp, true);
    pass(tmp, c, false);
  }
  return c;
}

void DrawDisc(QPainter& p) {
  QRadialGradient vinyl(kDiscCentre, kDiscRadius, kDiscCentre - QPointF(30, 30));
  vinyl.setColorAt(0.0, QColor(0x4a, 0x4f, 0x5a));
  vinyl.setColorAt(0.6, QColor(0x1d, 0x20, 0x26));
  vinyl.setColorAt(1.0, QColor(0x0c, 0x0d, 0x10));
  p.setPen(Qt::NoPen);
  p.setBrush(vinyl);
  p.drawEllipse(kDiscCentre, kDiscRadius, kDiscRadius);
  // Grooves, and the light catching them in two opposite sectors.
  p.setBrush(Qt::NoBrush);
  for (qreal r = kLabelRadius + 6; r < kDiscRadius - 3; r += 4) {
    p.setPen(QPen(QColor(0x36, 0x3a, 0x44), 1.0));
    p.drawEllipse(kDiscCentre, r, r);
  }
  p.setPen(QPen(QColor(0xb8, 0xc4, 0xd8, 140), 7.0, Qt::SolidLine, Qt::FlatCap));
  const QRectF ring(kDiscCentre - QPointF(52, 52), QSizeF(104, 104));
  p.drawArc(ring, 100 * 16, 40 * 16);
  p.drawArc(ring, 280 * 16, 40 * 16);
  QLinearGradient label(kDiscCentre - QPointF(0, kLabelRadius), kDiscCentre + QPointF(0, kLabelRadius));
  label.setColorAt(0, kGoldLight);
  label.setColorAt(1, kGold);
  p.setPen(QPen(QColor(0x7d, 0x52, 0x06), 2.0));
  p.setBrush(label);
  p.drawEllipse(kDiscCentre, kLabelRadius, kLabelRadius);
}

void DrawNotes(QPainter& p) {
  QLinearGradient fill(150, 28, 256, 124);
  fill.setColorAt(0, kNoteLight);
  fill.setColorAt(1, kNoteDark);
  p.setPen(QPen(kNoteLine, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(Notes());
}

void DrawNames(QPainter& p) {
  QLinearGradient fill(0, 186, 0, 228);
  fill.setColorAt(0, Qt::white);
  fill.setColorAt(1, QColor(0xb9, 0xd6, 0xff));
  p.setPen(QPen(kNoteLine, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(NameText());
  p.setPen(Qt::NoPen);
  p.setBrush(kGoldLight);
  p.drawPath(MakerText());
}

}  // namespace

QImage SplashLogo() {
  QImage logo(SplashSize, QImage::Format_RGB32);
  logo.fill(Qt::black);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  DrawDisc(p);
  DrawNotes(p);
  DrawNames(p);
  // The spindle hole: nothing of the logo.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawEllipse(kDiscCentre, kHoleRadius, kHoleRadius);
  return logo;
}

QImage SplashMask() {
  const QPainterPath notes = Notes(), name = NameText(), maker = MakerText();
  // The record fades over its last few pixels; the rest shows whole.
  const Cover disc = Coverage([](QPainter& p) {
    QRadialGradient rim(kDiscCentre, kDiscRadius + 1);
    rim.setColorAt(0.0, Qt::white);
    rim.setColorAt(0.9, Qt::white);
    rim.setColorAt(1.0, Qt::black);
    p.setBrush(rim);
    p.drawEllipse(kDiscCentre, kDiscRadius + 1, kDiscRadius + 1);
  });
  const Cover solid = Coverage([&](QPainter& p) {
    p.setPen(QPen(Qt::white, 3.0));
    p.drawPath(notes);
    p.setPen(QPen(Qt::white, 2.0));
    p.drawPath(name);
    p.setPen(Qt::NoPen);
    p.drawPath(maker);
  });
  const Cover hole = Coverage([](QPainter& p) { p.drawEllipse(kDiscCentre, kHoleRadius, kHoleRadius); });
  const Cover all = Coverage([&](QPainter& p) {
    p.drawEllipse(kDiscCentre, kDiscRadius, kDiscRadius);
    p.setPen(QPen(Qt::white, 3.0));
    p.drawPath(notes);
    p.drawPath(name);
    p.drawPath(maker);
  });
  const Cover shadow = Blurred(Coverage([&](QPainter& p) {
                                 p.translate(5, 6);
                                 p.drawEllipse(kDiscCentre, kDiscRadius, kDiscRadius);
                                 p.setPen(QPen(Qt::white, 3.0));
                                 p.drawPath(notes);
                                 p.drawPath(name);
                                 p.drawPath(maker);
                               }),
                               4);
  const Cover halo = Blurred(Coverage([&](QPainter& p) {
                               p.setPen(QPen(Qt::white, 6.0));
                               p.drawPath(name);
                               p.drawPath(maker);
                             }),
                             3);

  QImage mask(SplashSize, QImage::Format_RGB32);
  for (int y = 0; y < mask.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(mask.scanLine(y));
    for (int x = 0; x < mask.width(); ++x) {
      const std::size_t i = std::size_t(y * mask.width() + x);
      const float logo = std::max(disc[i] * (1.0f - hole[i]), solid[i]);
      const float dark = std::max(shadow[i] * 0.55f, std::min(1.0f, halo[i] * 1.4f) * 0.75f) * (1.0f - all[i]);
      const int m = std::clamp(int(std::max(logo, dark) * 255.0f + 0.5f), 0, 255);
      row[x] = qRgb(m, m, m);
    }
  }
  return mask;
}
