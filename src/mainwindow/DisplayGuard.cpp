/*
 * Holds back Qt's messages while the guard lives and ends the program with one line on a fatal
 * one. When the guard goes, it replays the held messages through the previous handler.
 */
#include "DisplayGuard.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Held {
  QtMsgType type;
  std::string file, function, category;
  int line;
  QString message;
};

QtMessageHandler previous = nullptr;
std::vector<Held> held;

}  // namespace

DisplayGuard::DisplayGuard() { previous = qInstallMessageHandler(&DisplayGuard::Handle); }

DisplayGuard::~DisplayGuard() {
  // The previous handler goes back first, so the replayed messages reach it and are not held
  // again.
  qInstallMessageHandler(previous);
  for (const Held& h : held) {
    const QMessageLogContext context(h.file.c_str(), h.line, h.function.c_str(), h.category.c_str());
    qt_message_output(h.type, context, h.message);
  }
  held.clear();
}

const char* DisplayGuard::Line() {
  return "morvanta-quindle: Programmet behöver en grafisk skärm, och ingen kunde nås. "
         "quindle-info fungerar utan skärm.\n";
}

void DisplayGuard::Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    // The only fatal error while the application is made is the platform's.
    std::fputs(Line(), stderr);
    // _Exit skips stdio flushing and exit handlers, so the line is flushed by hand first.
    std::fflush(stderr);
    std::_Exit(1);
  }
  held.push_back({type, context.file ? context.file : "", context.function ? context.function : "",
                  context.category ? context.category : "", context.line, message});
}
