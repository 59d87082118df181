#pragma once
// A shell for tests: records every document opened and program started, and
// starts nothing. Each call answers `result` (true unless a test sets it).
//
//   FakeShell shell;                  // installed as Shell::instance() until destroyed
//   ... run the code ...
//   QCOMPARE(shell.calls().size(), 1);
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/Shell.h"

class FakeShell final : public Shell {
 public:
  struct Call {
    bool open = false;  // open(document); otherwise start(program, ...)
    QString target;     // the document or the program
    QStringList arguments;
    QString workingFolder;
  };

  FakeShell();
  ~FakeShell() override;  // puts back the shell that was installed before
  FakeShell(const FakeShell&) = delete;
  FakeShell& operator=(const FakeShell&) = delete;

  bool Open(const QString& document) override;
  bool Start(const QString& program, const QStringList& arguments, const QString& workingFolder = {}) override;
  // Recorded as a start; a started program's process is processId.
  bool StartProcess(const QString& program, const QStringList& arguments, const QString& workingFolder,
                    qint64& startedId) override;

  const QList<Call>& calls() const { return calls_; }
  bool result = true;
  qint64 processId = 0;

 private:
  QList<Call> calls_;
  Shell* previous_ = nullptr;
};
