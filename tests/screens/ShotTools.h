#pragma once
// What the screenshot makers share: letting the windows settle, and saving a
// window as it is drawn.
#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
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

// A left click on w, as the mouse gives it (the programs here link no test library).
inline void Click(QWidget* w) {
  const QPointF at(2, 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}
