#pragma once
// Qt ends a program that it cannot give a display (none set, as over ssh, or
// one that cannot be reached) with its own English error and an abort, which
// leaves status 134 and on some systems a core dump. While a DisplayGuard
// lives, that fatal error is answered with one Swedish line on standard error
// and status 1 instead; Qt's other messages are held back and, once the guard
// goes (the application was made), passed on as they came.
#include <QList>
#include <QString>
#include <QtGlobal>

class DisplayGuard {
 public:
  DisplayGuard();
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;

  // The line a program without a display ends with.
  static const char* Line();

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
};
