/*
 * Opens a file to change in place in checked steps: look at the name, open it, lock it, then look
 * again through the descriptor. Each failure returns the errno of its step.
 */
#include "LockedFile.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace {

LockedFile Failed(int error, bool notRegular = false) {
  LockedFile file;
  file.error = error;
  file.notRegular = notRegular;
  return file;
}

}  // namespace

LockedFile OpenLocked(const char* path) {
  struct stat st {};
  if (::stat(path, &st) != 0) return Failed(errno);
  if (!S_ISREG(st.st_mode)) return Failed(EINVAL, true);
  LockedFile file;
  file.fd = UniqueFd(::open(path, O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file.fd.Valid()) return Failed(errno);
  // An early return drops this descriptor, and closing it releases any lock it took.
  if (::flock(file.fd.Get(), LOCK_EX | LOCK_NB) != 0) return Failed(errno);
  if (::fstat(file.fd.Get(), &file.st) != 0) return Failed(errno);
  if (!S_ISREG(file.st.st_mode)) return Failed(EINVAL, true);
  return file;
}
