#pragma once
// For window tests: runs act once, as soon as a window has been shown (a
// modal window's own loop is then running). Removed with the window if it
// never shows.
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <utility>

class OnShow : public QObject {
 public:
  OnShow(QWidget* window, std::function<void()> act) : QObject(window), window_(window), act_(std::move(act)) {
    window_->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) {
      window_->removeEventFilter(this);
      QMetaObject::invokeMethod(
          this,
          [this] {
            act_();
            deleteLater();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget* window_;
  std::function<void()> act_;
};
