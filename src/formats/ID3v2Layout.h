#pragma once
// Where everything is in an ID3v2 tag held in memory: the header, an
// extended header, each frame's bytes and the padding. The writer works from
// this; nothing here decodes texts. A tag is only accepted when every byte of
// it is accounted for, so that rewriting it can lose nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ID3v2Status.h"

inline constexpr std::size_t kID3v2HeaderSize = 10;
inline constexpr std::uint32_t kID3v2MaxBodySize = 0x0FFFFFFF;  // 28 bits of 7-bit size

struct ID3v2Header {
  std::uint8_t Major = 0, Revision = 0, Flags = 0;
  std::uint32_t BodySize = 0;  // everything between the header and the footer
  bool HasFooter() const { return Major == 4 && (Flags & 0x10) != 0; }
  // Header, body and footer: the bytes the tag takes at the start of the file.
  std::uint64_t TotalSize() const { return kID3v2HeaderSize + BodySize + (HasFooter() ? kID3v2HeaderSize : 0); }
};

// Ok, NoTag (fewer than 10 bytes, or not "ID3"), UnsupportedVersion or BadHeader.
ID3v2Status ParseID3v2Header(std::span<const std::uint8_t> bytes, ID3v2Header& header);

struct ID3v2FrameSpan {
  std::string Id;              // 3 characters in 2.2, else 4
  std::size_t Offset = 0;      // of the frame header, from the start of the tag
  std::size_t HeaderSize = 0;  // 6 in 2.2, else 10
  std::size_t BodySize = 0;
  std::uint8_t FormatFlags = 0;  // the second flag byte; 0 in 2.2
  std::size_t Size() const { return HeaderSize + BodySize; }
};

struct ID3v2Layout {
  ID3v2Header Header;
  std::vector<ID3v2FrameSpan> Frames;  // in tag order, frames of size 0 too
};

// tag: the whole tag, header to footer (bytes after it are not looked at). Ok, or why it cannot be rewritten
// safely (the extended header, when there is one, holds nothing that
// outlives a rewrite unless it carries restrictions; those are refused).
ID3v2Status ParseID3v2Layout(std::span<const std::uint8_t> tag, ID3v2Layout& layout);

// formatFlags: a frame's second flag byte. True for a frame whose body is compressed, encrypted or grouped (or carries
// format flags this version does not define): it can be kept, not read or replaced. Unsynchronisation and a data length
// of a 2.4 frame can be undone.
bool IsEncodedID3v2Frame(std::uint8_t formatFlags, std::uint8_t major);

std::uint32_t ReadSyncSafe(std::span<const std::uint8_t, 4> bytes);
void PutSyncSafe(std::span<std::uint8_t, 4> bytes, std::uint32_t value);  // value < 2^28
