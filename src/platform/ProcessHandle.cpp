#include "ProcessHandle.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>
#include <cerrno>
#include <cstdlib>
#include <optional>

namespace {

struct StatLine {
  char State = 0;
  quint64 StartTime = 0;
};

// The state and the start time from /proc/<pid>/stat. The command name
// (field 2) is in parentheses and may hold blanks and parentheses itself,
// so the fields are counted from the last ")".
std::optional<StatLine> ReadStat(qint64 pid) {
  if (pid <= 0) return std::nullopt;
  const QByteArray path = "/proc/" + QByteArray::number(pid) + "/stat";
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char buffer[1024];
  ssize_t got = 0;
  do {
    got = ::read(fd, buffer, sizeof buffer - 1);
  } while (got < 0 && errno == EINTR);
  ::close(fd);
  if (got <= 0) return std::nullopt;
  const QByteArray text(buffer, got);
  const qsizetype close = text.lastIndexOf(')');
  if (close < 0) return std::nullopt;
  // After ")": state (field 3), ..., start time (field 22).
  const QList<QByteArray> fields = text.mid(close + 1).simplified().split(' ');
  constexpr qsizetype kState = 0, kStartTime = 22 - 3;
  if (fields.size() <= kStartTime || fields[kState].isEmpty()) return std::nullopt;
  bool ok = false;
  const quint64 start = fields[kStartTime].toULongLong(&ok);
  if (!ok) return std::nullopt;
  return StatLine{fields[kState][0], start};
}

}  // namespace

ProcessHandle ProcessHandle::Of(qint64 pid) {
  ProcessHandle handle;
  handle.Pid = pid > 0 ? pid : 0;
  if (const std::optional<StatLine> stat = ReadStat(handle.Pid)) handle.StartTime = stat->StartTime;
  return handle;
}

bool ProcessHandle::IsRunning() const {
  if (Pid <= 0 || StartTime == 0) return false;
  const std::optional<StatLine> stat = ReadStat(Pid);
  // Z: ended, not yet waited for; X: being removed.
  return stat && stat->StartTime == StartTime && stat->State != 'Z' && stat->State != 'X';
}

bool ProcessHandle::AskToEnd() const {
  if (!IsRunning()) return false;
  return ::kill(static_cast<pid_t>(Pid), SIGTERM) == 0;
}

bool ProcessHandle::WaitForEnd(int ms) const {
  QElapsedTimer timer;
  timer.start();
  while (IsRunning()) {
    if (timer.elapsed() >= ms) return false;
    QThread::msleep(10);
  }
  return true;
}
