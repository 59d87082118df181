#pragma once
// A process that this program started and may later ask to end. By then its
// id alone could belong to another process, so the handle keeps the
// process's start time too (from /proc), and a process is the same one only
// when both agree.
#include <QtGlobal>

struct ProcessHandle {
  qint64 Pid = 0;
  quint64 StartTime = 0;  // clock ticks after boot; 0 when unknown

  // A process was started (its id is known).
  explicit operator bool() const { return Pid > 0; }

  // The process with this id as it is now; StartTime stays 0 when there is none.
  static ProcessHandle Of(qint64 pid);
  // The same process still runs. One that has ended but was not yet waited
  // for by its parent counts as ended; so does one whose start time was
  // never known.
  bool IsRunning() const;
  // Asks it to end (SIGTERM) while it runs; true when asked.
  bool AskToEnd() const;
  // Waits up to ms milliseconds for it to end; true when it has.
  bool WaitForEnd(int ms) const;
};
