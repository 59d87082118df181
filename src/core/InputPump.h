#pragma once
// Long runs on the user-interface thread (a folder listing, a playlist, a
// search) let pending input in, so that the windows stay responsive and Esc
// or a cancel button is seen. Not after every item, though: processing the
// input costs more than reading a file. Tick() after each item processes it
// once the interval has passed since the last time.
#include <QCoreApplication>
#include <QElapsedTimer>

class InputPump {
 public:
  // Input waits at most this long plus one item.
  static constexpr int kIntervalMs = 18;

  explicit InputPump(int intervalMs = kIntervalMs) : interval_(intervalMs) { timer_.start(); }

  // True once the interval has passed: the caller brings what the user sees
  // up to date and calls Process().
  bool Due() const { return timer_.elapsed() >= interval_; }
  void Process() {
    QCoreApplication::processEvents();
    timer_.restart();
  }
  // Process() when due; true when it ran.
  bool Tick() {
    if (!Due()) return false;
    Process();
    return true;
  }

 private:
  QElapsedTimer timer_;
  int interval_;
};
