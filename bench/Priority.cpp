#include "Priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// From linux/ioprio.h, which older C libraries do not wrap.
constexpr int kIoprioWhoProcess = 1;
constexpr int kIoprioClassRealTime = 1;
constexpr int kIoprioClassShift = 13;
constexpr int kNice = -10;

}  // namespace

std::string RaisePriority() {
  if (::setpriority(PRIO_PROCESS, 0, kNice) != 0) return std::string("unchanged (nice: ") + std::strerror(errno) + ")";
  std::string what = "nice " + std::to_string(kNice);
  // Level 4 of the real-time class: ahead of every ordinary reader, and the
  // middle of its class.
  const long io = ::syscall(SYS_ioprio_set, kIoprioWhoProcess, 0, kIoprioClassRealTime << kIoprioClassShift | 4);
  what += io == 0 ? ", disk real-time" : std::string(", disk unchanged (") + std::strerror(errno) + ")";
  return what;
}
