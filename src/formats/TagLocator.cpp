/*
 * "ID3" must match exactly, while "TAG" matches in any letter case.
 */
#include "TagLocator.h"

#include "AsciiCase.h"

TagsFound LocateTags(std::span<const std::uint8_t, 3> head, std::span<const std::uint8_t, kID3v1BlockSize> lastBlock) {
  TagsFound found;
  found.ID3v2 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
  found.ID3v1 = AsciiUpper(lastBlock[0]) == 'T' && AsciiUpper(lastBlock[1]) == 'A' && AsciiUpper(lastBlock[2]) == 'G';
  return found;
}
