/*
 * Counts matching or trailing-zero bytes by stepping over whole 64-byte blocks with memcmp, then
 * going byte by byte. The block loops test limit − n, which never goes below zero.
 */
#include "SharedBytes.h"

#include <cstring>

namespace {
constexpr std::size_t kBlock = 64;
}  // namespace

std::size_t SharedStart(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit) {
  std::size_t n = 0;
  while (limit - n >= kBlock && std::memcmp(a + n, b + n, kBlock) == 0) n += kBlock;
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

std::size_t SharedEnd(const std::uint8_t* aEnd, const std::uint8_t* bEnd, std::size_t limit) {
  std::size_t n = 0;
  while (limit - n >= kBlock && std::memcmp(aEnd - n - kBlock, bEnd - n - kBlock, kBlock) == 0) n += kBlock;
  while (n < limit && *(aEnd - n - 1) == *(bEnd - n - 1)) ++n;
  return n;
}

std::size_t WithoutTrailingZeros(const std::uint8_t* bytes, std::size_t size) {
  static constexpr std::uint8_t kZeros[kBlock] = {};
  // For example, 130 bytes ending in 70 zeros lose one block (end 66), then six single bytes,
  // which gives 60.
  std::size_t end = size;
  while (end >= kBlock && std::memcmp(bytes + end - kBlock, kZeros, kBlock) == 0) end -= kBlock;
  while (end > 0 && bytes[end - 1] == 0) --end;
  return end;
}
