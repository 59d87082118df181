#include "PageCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool DropPageCache(std::string& why) {
  ::sync();
  const int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::string("/proc/sys/vm/drop_caches: ") + std::strerror(errno);
    return false;
  }
  const bool done = ::write(fd, "3\n", 2) == 2;
  if (!done) why = std::string("/proc/sys/vm/drop_caches: ") + std::strerror(errno);
  ::close(fd);
  return done;
}
