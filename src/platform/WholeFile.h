#pragma once
// Whole files in one piece: a bounded read of a small file (a playlist), and
// a write that replaces a file's contents as a whole (a playlist, a text
// export). The write goes to a temporary file beside the target, which is
// renamed over it only once every byte is on disk, so a write that fails
// part-way (a full disk, no permission) leaves the old file as it was and no
// half-written file behind.
#include <QByteArray>
#include <QString>
#include <cstdint>

struct WholeFileRead {
  QByteArray bytes;
  int error = 0;  // 0, or the errno value; EFBIG when the file is larger than the limit
};

// The bytes of path, a regular file of at most maxBytes. A FIFO or a device
// of that name is refused (EINVAL) instead of waited for.
WholeFileRead ReadWholeFile(const QString& path, std::int64_t maxBytes);

// Makes bytes the contents of path: 0, or the errno value of the step that
// failed. An existing file keeps its permissions; a symbolic link keeps
// pointing at the file it named, which gets the new contents.
int WriteWholeFile(const QString& path, const QByteArray& bytes);

// The system's text for an errno value.
QString SystemErrorText(int error);
