#pragma once
// The one place where bytes move between a descriptor and memory: positioned
// reads and writes that go on after an interruption or a short transfer.
#include <cstddef>
#include <cstdint>
#include <span>

// Reads up to out.size() bytes at pos. Returns how many arrived: fewer at the
// end of the file or on an error (what did arrive is in out, the rest of out
// is left as it was).
std::size_t ReadAt(int fd, std::span<std::uint8_t> out, std::int64_t pos);
// True when all of out could be read at pos.
inline bool ReadAllAt(int fd, std::span<std::uint8_t> out, std::int64_t pos) {
  return ReadAt(fd, out, pos) == out.size();
}
// Writes all of bytes at pos; false on an error or when nothing more goes out
// (a full disk, a file-size limit). errno tells why.
bool WriteAllAt(int fd, std::span<const std::uint8_t> bytes, std::int64_t pos);
