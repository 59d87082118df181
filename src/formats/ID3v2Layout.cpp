#include "ID3v2Layout.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kUnsynchronised = 0x80;
constexpr std::uint8_t kExtendedHeader = 0x40;

// The header flags each version defines (2.2's 0x40 is compression, which no
// one ever specified, so it counts as undefined).
std::uint8_t KnownFlags(std::uint8_t major) {
  switch (major) {
    case 2: return kUnsynchronised;
    case 3: return 0xE0;
    default: return 0xF0;
  }
}

bool IsIdChar(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes) {
  std::uint32_t n = 0;
  for (std::uint8_t b : bytes) n = (n << 8) | b;
  return n;
}

// The extended header's length, or the reason it cannot be dropped. A 2.3
// extended header holds the padding size and a CRC of the frames, a 2.4 one
// an update flag and a CRC: all of them describe the tag as it was and would
// be wrong after a change. Restrictions (2.4) are the tag author's limits on
// what may be written, so such a tag is not rewritten.
ID3v2Status ExtendedHeaderLength(std::span<const std::uint8_t> body, std::uint8_t major, std::size_t& length) {
  if (body.size() < 6) return ID3v2Status::BadExtendedHeader;
  if (major == 3) {
    const std::uint32_t size = BigEndian(body.first(4));
    const bool crc = (body[4] & 0x80) != 0;
    if (size != (crc ? 10u : 6u) || (body[4] & 0x7F) != 0 || body[5] != 0 || body.size() - 4 < size)
      return ID3v2Status::BadExtendedHeader;
    length = 4 + size;
    return ID3v2Status::Ok;
  }
  for (std::size_t i = 0; i < 4; ++i)
    if (body[i] & 0x80) return ID3v2Status::BadExtendedHeader;
  const std::uint32_t size = ReadSyncSafe(body.first<4>());
  // One flag byte: update (0x40), CRC (0x20), restrictions (0x10).
  if (size < 6 || size > body.size() || body[4] != 1 || (body[5] & ~0x70) != 0) return ID3v2Status::BadExtendedHeader;
  if (body[5] & 0x10) return ID3v2Status::RestrictedTag;
  length = size;
  return ID3v2Status::Ok;
}

// Walks the frames between begin and end. sync: 2.4 sizes read as 7-bit.
ID3v2Status WalkFrames(std::span<const std::uint8_t> tag, std::size_t begin, std::size_t end, std::uint8_t major,
                       bool syncSafe, ID3v2Layout& layout) {
  layout.Frames.clear();
  const std::size_t idLen = major == 2 ? 3 : 4;
  const std::size_t headerLen = major == 2 ? 6 : 10;
  std::size_t pos = begin;
  // Every turn moves pos forward by at least a frame header.
  while (pos < end) {
    if (tag[pos] == 0) {
      // Padding runs to the end of the tag and is zero throughout.
      for (std::size_t i = pos; i < end; ++i)
        if (tag[i] != 0) return ID3v2Status::BadFrames;
      break;
    }
    if (end - pos < headerLen) return ID3v2Status::BadFrames;
    const auto header = tag.subspan(pos, headerLen);
    for (std::size_t i = 0; i < idLen; ++i)
      if (!IsIdChar(header[i])) return ID3v2Status::BadFrames;
    const auto sizeBytes = header.subspan(idLen, idLen);
    std::uint32_t size = 0;
    if (major == 4 && syncSafe) {
      for (std::uint8_t b : sizeBytes)
        if (b & 0x80) return ID3v2Status::BadFrames;
      size = ReadSyncSafe(sizeBytes.first<4>());
    } else {
      size = BigEndian(sizeBytes);
    }
    if (size > end - pos - headerLen) return ID3v2Status::BadFrames;
    // A frame of size 0 holds nothing, but it is the tag author's and is
    // kept like any other.
    ID3v2FrameSpan frame;
    frame.Id.assign(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(idLen));
    frame.Offset = pos;
    frame.HeaderSize = headerLen;
    frame.BodySize = size;
    frame.FormatFlags = major == 2 ? 0 : header[9];
    layout.Frames.push_back(std::move(frame));
    pos += headerLen + size;
  }
  return ID3v2Status::Ok;
}

}  // namespace

std::uint32_t ReadSyncSafe(std::span<const std::uint8_t, 4> bytes) {
  return (std::uint32_t{bytes[0]} & 0x7F) << 21 | (std::uint32_t{bytes[1]} & 0x7F) << 14 |
         (std::uint32_t{bytes[2]} & 0x7F) << 7 | (std::uint32_t{bytes[3]} & 0x7F);
}

void PutSyncSafe(std::span<std::uint8_t, 4> bytes, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>((value >> (21 - 7 * i)) & 0x7F);
}

ID3v2Status ParseID3v2Header(std::span<const std::uint8_t> bytes, ID3v2Header& header) {
  if (bytes.size() < kID3v2HeaderSize || bytes[0] != 'I' || bytes[1] != 'D' || bytes[2] != '3')
    return ID3v2Status::NoTag;
  header.Major = bytes[3];
  header.Revision = bytes[4];
  header.Flags = bytes[5];
  if (header.Major < 2 || header.Major > 4) return ID3v2Status::UnsupportedVersion;
  if (header.Revision == 0xFF) return ID3v2Status::BadHeader;
  for (std::size_t i = 6; i < 10; ++i)
    if (bytes[i] & 0x80) return ID3v2Status::BadHeader;
  header.BodySize = ReadSyncSafe(bytes.subspan<6, 4>());
  return ID3v2Status::Ok;
}

ID3v2Status ParseID3v2Layout(std::span<const std::uint8_t> tag, ID3v2Layout& layout) {
  layout = ID3v2Layout{};
  ID3v2Header& header = layout.Header;
  if (const ID3v2Status s = ParseID3v2Header(tag, header); s != ID3v2Status::Ok) return s;
  if ((header.Flags & ~KnownFlags(header.Major)) != 0) return ID3v2Status::UnknownFlags;
  if (header.Flags & kUnsynchronised) return ID3v2Status::Unsynchronised;
  if (tag.size() < header.TotalSize()) return ID3v2Status::TagPastEnd;
  tag = tag.first(static_cast<std::size_t>(header.TotalSize()));

  const std::size_t end = kID3v2HeaderSize + header.BodySize;
  if (header.HasFooter()) {
    // The footer repeats the header under "3DI"; anything else there is not
    // part of the tag, and dropping it could cut audio.
    const auto footer = tag.subspan(end, kID3v2HeaderSize);
    if (footer[0] != '3' || footer[1] != 'D' || footer[2] != 'I' ||
        !std::equal(footer.begin() + 3, footer.end(), tag.begin() + 3))
      return ID3v2Status::BadHeader;
  }
  std::size_t begin = kID3v2HeaderSize;
  if (header.Flags & kExtendedHeader) {
    std::size_t length = 0;
    const ID3v2Status s = ExtendedHeaderLength(tag.subspan(begin, end - begin), header.Major, length);
    if (s != ID3v2Status::Ok) return s;
    begin += length;
  }
  const ID3v2Status walked = WalkFrames(tag, begin, end, header.Major, true, layout);
  if (walked == ID3v2Status::Ok || header.Major != 4) return walked;
  // Some writers put plain sizes into 2.4 frames. Mixing those with the
  // 7-bit sizes of rewritten frames would leave a tag no reader walks right.
  ID3v2Layout plain;
  plain.Header = header;
  if (WalkFrames(tag, begin, end, header.Major, false, plain) == ID3v2Status::Ok) return ID3v2Status::NonSyncsafeSizes;
  return walked;
}

bool IsEncodedID3v2Frame(std::uint8_t formatFlags, std::uint8_t major) {
  if (major == 2) return false;
  // 2.3: compression 0x80, encryption 0x40, grouping 0x20; 2.4: grouping 0x40,
  // compression 0x08, encryption 0x04 (0x02 unsynchronisation and 0x01 data
  // length are the two that can be undone).
  const std::uint8_t readable = major == 3 ? 0x00 : 0x03;
  return (formatFlags & ~readable) != 0;
}
