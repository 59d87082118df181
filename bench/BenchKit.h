#pragma once
// What every measurement here shares: a clock around a piece of work, and a
// Qt application for the measurements that run the program's windows.
#include <QApplication>
#include <QTemporaryDir>
#include <chrono>

// Where a floor loop's checksum goes, so that its reads are not optimised away.
inline volatile unsigned gSink = 0;

template <class F>
double Seconds(F&& work) {
  const auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The windows draw offscreen unless a platform was asked for, and read and
// write settings in a folder of their own, never the user's.
class OffscreenApp {
 public:
  OffscreenApp() = default;
  OffscreenApp(const OffscreenApp&) = delete;
  OffscreenApp& operator=(const OffscreenApp&) = delete;

 private:
  static bool Prepare(const QTemporaryDir& config) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  }

  QTemporaryDir config_;
  bool prepared_ = Prepare(config_);  // before the application reads them
  int argc_ = 1;
  char name_[14] = "quindle-bench";
  char* argv_[2] = {name_, nullptr};
  QApplication app_{argc_, argv_};
};
