/*
 * Every call appends a Call and returns the public result. The constructor installs the fake
 * shell, and the destructor puts back the one it replaced.
 */
#include "FakeShell.h"

FakeShell::FakeShell() : previous_(Shell::SetInstance(this)) {}

FakeShell::~FakeShell() { Shell::SetInstance(previous_); }

bool FakeShell::Open(const QString& document) {
  calls_.append({true, document, {}, {}});
  return result;
}

bool FakeShell::Start(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  calls_.append({false, program, arguments, workingFolder});
  return result;
}

bool FakeShell::StartProcess(const QString& program, const QStringList& arguments, const QString& workingFolder,
                             qint64& startedId) {
  // startedId is set before delegating, and is 0 when result is false. Start then records the call
  // as a program start.
  startedId = result ? processId : 0;
  return Start(program, arguments, workingFolder);
}
