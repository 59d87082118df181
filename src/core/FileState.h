#pragma once
// What a file is at one moment, as far as a change and its undoing need to
// know: which file (device and inode), how long, and its last 128 bytes, the
// only bytes the program ever writes.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

inline constexpr std::int64_t kTailSize = 128;

struct FileState {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = 0;
  std::uint64_t Links = 1;  // names the file has: a rebuilt file would leave the others behind
  QByteArray Tail;          // the last min(128, Size) bytes
};

class FileSource;

// nullopt when path is not a regular file that can be read.
std::optional<FileState> ReadFileState(const QString& path);
// The same of a file already open (its tail usually comes from the cache).
std::optional<FileState> ReadFileState(FileSource& src);
