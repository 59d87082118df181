#include "PageCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kDropCaches = "/proc/sys/vm/drop_caches";

int OpenDropCaches(std::string& why) {
  const int fd = ::open(kDropCaches, O_WRONLY | O_CLOEXEC);
  if (fd < 0) why = std::string(kDropCaches) + ": " + std::strerror(errno);
  return fd;
}

}  // namespace

bool MayDropPageCache(std::string& why) {
  const int fd = OpenDropCaches(why);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void DropPageCache(const std::vector<std::string>& files) {
  ::sync();  // dirty pages cannot be dropped
  for (const auto& path : files) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
  }
  // "2" drops the folder entries and the file records that hold no cached
  // pages; a record with pages is kept (and its pages with it).
  std::string why;
  const int fd = OpenDropCaches(why);
  if (fd >= 0) {
    const bool done = ::write(fd, "2\n", 2) == 2;
    if (!done) why = std::string(kDropCaches) + ": " + std::strerror(errno);
    ::close(fd);
    if (done) return;
  }
  std::fprintf(stderr, "quindle-bench: a cold round failed (%s)\n", why.c_str());
  std::exit(1);
}
