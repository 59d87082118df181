#pragma once
// Which tags a file carries, told by the bytes at its two ends: an ID3v2 tag
// begins the file with "ID3"; an ID3v1 block is the file's last 128 bytes
// and begins with "TAG", in whatever letter case its writer left it. The
// callers read those bytes themselves, each within its own bounds.
#include <cstdint>
#include <span>

#include "ID3v1.h"

struct TagsFound {
  bool ID3v2 = false;
  bool ID3v1 = false;
};

// head: the file's first three bytes; lastBlock: its last 128 bytes (zeros
// where the file is shorter or they could not be read).
TagsFound LocateTags(std::span<const std::uint8_t, 3> head, std::span<const std::uint8_t, kID3v1BlockSize> lastBlock);
