#pragma once
// Whole files in one piece: a bounded read of a small file (a playlist), and
// a write that replaces a file's contents as a whole (a playlist, a text
// export). A new file is written beside the target and renamed over it only
// once every byte is on disk, so a write that fails part-way (a full disk)
// leaves the old file as it was and no half-written file behind. That new
// file takes the place of a plain file of the user's only: a file the user
// may not write gets the error a plain write gets and stays as it is; a file
// with more names (hard links), another user's file and a file in a folder
// that takes no new file are written in place, their new bytes beyond the
// old end first, so that a full disk, a quota or a size limit still leaves
// them as they were.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "SystemError.h"  // its errno values are shown with SystemErrorText

struct WholeFileRead {
  QByteArray bytes;
  int error = 0;  // 0, or the errno value; EFBIG when the file is larger than the limit
};

// The bytes of path, a regular file of at most maxBytes. A FIFO or a device
// of that name is refused (EINVAL) instead of waited for.
WholeFileRead ReadWholeFile(const QString& path, std::int64_t maxBytes);

// Makes bytes the contents of path: 0, or the errno value of the step that
// failed. An existing file keeps its permissions, owner and group; a
// symbolic link keeps pointing at the file it named, which gets the new
// contents; a FIFO or a device is refused (EINVAL).
int WriteWholeFile(const QString& path, const QByteArray& bytes);
