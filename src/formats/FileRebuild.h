#pragma once
// A file's new version built beside it and renamed into place: the way to
// change a file's length at its start without ever leaving it half-written.
//
// The new file is made in the same folder (unnamed while it is written, where
// the file system allows), filled with `head` and then the old file's bytes
// from `keepFrom` to its end (and a new tail, if given), given the old file's permission bits (and its
// owner and group where the process may give them), synced to the disk, and
// only then renamed over the old name. A crash at any moment leaves the old
// file or the new one, whole, under the name; at worst a hidden
// ".quindle-*.tmp" file beside it. A symbolic link is followed: the file it
// points at is replaced, the link stays. Other hard links of the old file
// keep the old bytes. Extended attributes and ACLs are not carried over.
#include <sys/stat.h>

#include <cstdint>
#include <span>
#include <string>

struct RebuildOutcome {
  enum class Result {
    Done,
    Changed,  // the name no longer refers to the file that was read, or that file changed meanwhile
    Failed,   // see Errno; the old file is as it was and no new file is left behind
  };
  Result result = Result::Failed;
  int Errno = 0;
  std::uint64_t Device = 0, Inode = 0;  // of the new file
};

// The new file's last bytes, when they change with it: `bytes` take the
// place of the old file's last `replaceLast` bytes (0: they are appended).
struct RebuildTail {
  std::span<const std::uint8_t> bytes;
  std::int64_t replaceLast = 0;
};

// fd: the old file, open for reading; before: its fstat when it was read.
RebuildOutcome RebuildFile(const std::string& path, int fd, const struct stat& before,
                           std::span<const std::uint8_t> head, std::int64_t keepFrom, const RebuildTail& tail = {});
