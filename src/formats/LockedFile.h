#pragma once
// The one way the program opens a file to change it in place: only a regular
// file (a FIFO or a device must not even be opened for writing), read-write
// (a file the user may not write is refused like any write), and under an
// exclusive lock taken without waiting (another of the program's writers
// holding the file makes this one give up rather than interleave).
#include <sys/stat.h>

#include "UniqueFd.h"

struct LockedFile {
  UniqueFd fd;  // not valid when the file could not be had
  // The file as it is under the lock: the name could have been given to
  // another file between the first look and the open.
  struct stat st {};
  int error = 0;            // errno of the step that failed
  bool notRegular = false;  // the name holds no regular file (error is EINVAL)
};

LockedFile OpenLocked(const char* path);
