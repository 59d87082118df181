/*
 * Positional reads and writes on a file descriptor that retry interrupted and partial transfers.
 */
#include "FileIo.h"

#include <unistd.h>

#include <cerrno>

std::size_t ReadAt(int fd, std::span<std::uint8_t> out, std::int64_t pos) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n =
        ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(pos) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // End of file or an error ends the read; the short count returned is how the caller tells.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool WriteAllAt(int fd, std::span<const std::uint8_t> bytes, std::int64_t pos) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(pos) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of nothing sets EIO, so a caller reading errno finds a cause.
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}
