#include "FakeShell.h"

FakeShell::FakeShell() : previous_(Shell::setInstance(this)) {}

FakeShell::~FakeShell() { Shell::setInstance(previous_); }

bool FakeShell::open(const QString& document) {
  calls_.append({true, document, {}, {}});
  return result;
}

bool FakeShell::start(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  calls_.append({false, program, arguments, workingFolder});
  return result;
}

bool FakeShell::startProcess(const QString& program, const QStringList& arguments, const QString& workingFolder,
                             qint64& startedId) {
  startedId = result ? processId : 0;
  return start(program, arguments, workingFolder);
}
