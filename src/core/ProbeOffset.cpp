/*
 * Finds where the first audio frame should begin from the first ten bytes of a file: just after
 * the ID3v2 tag when there is one, else at 0.
 */
#include "ProbeOffset.h"

#include "formats/FileSource.h"

std::int32_t ProbeFrameOffset(std::span<const std::uint8_t, 10> head) {
  if (head[0] != 'I' || head[1] != 'D' || head[2] != '3') return 0;
  // Each size byte gives seven bits: bytes 00 00 02 01 give 2*128+1 = 257, and the offset is 267.
  const std::int32_t size =
      ((head[6] & 0x7F) << 21) | ((head[7] & 0x7F) << 14) | ((head[8] & 0x7F) << 7) | (head[9] & 0x7F);
  return size > 0 ? size + 10 : 0;
}

std::int32_t ProbeFrameOffset(const std::string& FileName) {
  std::array<std::uint8_t, 10> head{};
  FileSource src(FileName);
  src.ReadAt(0, head);
  return ProbeFrameOffset(head);
}
