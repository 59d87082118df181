#pragma once
// What the screenshot makers share: letting the windows settle, and saving a
// window as it is drawn.
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <QWidget>

inline void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

inline void Shoot(QWidget* w, const QString& file) {
  Wait(300);
  w->grab().save(file);
}
