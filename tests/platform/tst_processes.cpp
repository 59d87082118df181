// The processes this program starts and looks for: the id that a start
// reports, a process told apart from a later one with the same id, asking one
// to end, and whether a player runs (a program, or a script run by its
// interpreter) among this user's processes.
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/PlayerWindow.h"
#include "platform/ProcessHandle.h"
#include "platform/Shell.h"

namespace {

void WriteScript(const QString& path, const QByteArray& text) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
  f.close();
  QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser));
}

// A copy of the sleep program under another name: a player of its own.
QString CopyOfSleep(const QString& path) {
  const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
  if (sleep.isEmpty() || !QFile::copy(sleep, path)) return {};
  QFile(path).setPermissions(QFile(path).permissions() | QFile::ExeOwner);
  return path;
}

}  // namespace

class TestProcesses : public QObject {
  Q_OBJECT

 private slots:
  void startTellsTheProcess();
  void handleOfAProcess();
  void playerOfAProgram();
  void playerOfAScript();
  void playerMissing();

 private:
  QTemporaryDir dir_;
};

// The id a start reports is the program's own process (the script writes $$).
void TestProcesses::startTellsTheProcess() {
  const QString script = dir_.filePath(QStringLiteral("pid.sh"));
  WriteScript(script, "#!/bin/sh\necho $$ > \"$0.tmp\" && mv \"$0.tmp\" \"$0.pid\"\n");
  qint64 pid = 0;
  QVERIFY(DesktopShell().StartProcess(script, {}, {}, pid));
  QFile f(script + ".pid");
  QVERIFY(QTest::qWaitFor([&] { return f.exists(); }, 5000));
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(pid, f.readAll().trimmed().toLongLong());
  QVERIFY(!DesktopShell().StartProcess(dir_.filePath(QStringLiteral("saknas")), {}, {}, pid));
  QCOMPARE(pid, qint64(0));
}

// Running, then asked to end: it ends. The same id with another start time
// is another process; no id is none.
void TestProcesses::handleOfAProcess() {
  const QString sleeper = CopyOfSleep(dir_.filePath(QStringLiteral("sover")));
  QVERIFY(!sleeper.isEmpty());
  qint64 pid = 0;
  QVERIFY(DesktopShell().StartProcess(sleeper, {QStringLiteral("30")}, {}, pid));
  const ProcessHandle handle = ProcessHandle::Of(pid);
  QVERIFY(handle);
  QVERIFY(handle.StartTime > 0);
  QVERIFY(handle.IsRunning());
  ProcessHandle other = handle;
  other.StartTime += 1;
  QVERIFY(!other.IsRunning());
  QVERIFY(!other.AskToEnd());
  QVERIFY(handle.AskToEnd());
  QVERIFY(handle.WaitForEnd(5000));
  QVERIFY(!handle.IsRunning());
  QVERIFY(!handle.AskToEnd());
  QVERIFY(!ProcessHandle{});
  QVERIFY(!ProcessHandle{}.IsRunning());
  QVERIFY(!ProcessHandle::Of(0).IsRunning());
  // This process itself runs.
  QVERIFY(ProcessHandle::Of(QCoreApplication::applicationPid()).IsRunning());
}

// A program runs while a process runs it: a copy of the same program under
// another name does not count.
void TestProcesses::playerOfAProgram() {
  const QString player = CopyOfSleep(dir_.filePath(QStringLiteral("spelare")));
  const QString other = CopyOfSleep(dir_.filePath(QStringLiteral("annan")));
  QVERIFY(!player.isEmpty() && !other.isEmpty());
  QVERIFY(!PlayerWindow::Exists(player));
  qint64 pid = 0;
  QVERIFY(DesktopShell().StartProcess(other, {QStringLiteral("30")}, {}, pid));
  QVERIFY(!PlayerWindow::Exists(player));
  const ProcessHandle otherRun = ProcessHandle::Of(pid);
  QVERIFY(DesktopShell().StartProcess(player, {QStringLiteral("30")}, {}, pid));
  const ProcessHandle playerRun = ProcessHandle::Of(pid);
  QVERIFY(PlayerWindow::Exists(player));
  playerRun.AskToEnd();
  otherRun.AskToEnd();
  QVERIFY(playerRun.WaitForEnd(5000));
  QVERIFY(!PlayerWindow::Exists(player));
}

// A script runs as its interpreter with the script among its arguments,
// started by its full path or from its own folder.
void TestProcesses::playerOfAScript() {
  const QString player = dir_.filePath(QStringLiteral("winamp.exe"));
  WriteScript(player, "#!/bin/sh\nsleep 30 & wait\n");
  QVERIFY(!PlayerWindow::Exists(player));
  for (const QString& how : {player, QStringLiteral("./winamp.exe")}) {
    qint64 pid = 0;
    if (how.startsWith(u'.')) {
      // Started by the interpreter with a relative path, from the script's folder.
      QVERIFY(DesktopShell().StartProcess(QStringLiteral("/bin/sh"), {how}, dir_.path(), pid));
    } else {
      QVERIFY(DesktopShell().StartProcess(how, {}, {}, pid));
    }
    const ProcessHandle run = ProcessHandle::Of(pid);
    QVERIFY2(QTest::qWaitFor([&] { return PlayerWindow::Exists(player); }, 5000), qPrintable(how));
    const pid_t group = ::getpgid(pid_t(pid));  // the script and its sleep: a group of their own
    QVERIFY(group > 1 && group != ::getpgrp());
    ::kill(-group, SIGKILL);
    QVERIFY(run.WaitForEnd(5000));
    // The rest of the group (the sleep, a shell between fork and exec) goes
    // when the system gets to it.
    QTRY_VERIFY_WITH_TIMEOUT(!PlayerWindow::Exists(player), 5000);
  }
}

void TestProcesses::playerMissing() {
  QVERIFY(!PlayerWindow::Exists(QString()));
  QVERIFY(!PlayerWindow::Exists(dir_.filePath(QStringLiteral("saknas"))));
}

QTEST_GUILESS_MAIN(TestProcesses)
#include "tst_processes.moc"
