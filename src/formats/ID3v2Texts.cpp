#include "ID3v2Texts.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "FileSource.h"
#include "ID3v2Layout.h"
#include "Utf8.h"

namespace {

// Frames looked at, at most: a tag of only tiny frames ends the walk anyway.
constexpr int kMostFrames = 4096;
// What a tag unsynchronised as a whole is read in.
constexpr std::size_t kChunk = 64 * 1024;

void PutUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// The first text of a text frame's body (a 2.4 frame may hold several,
// separated by NUL), as UTF-8, without spaces at its end.
std::string DecodeTextBody(std::span<const std::uint8_t> body) {
  std::string out;
  if (body.empty()) return out;
  const std::uint8_t encoding = body[0];
  const auto text = body.subspan(1);
  if (encoding == 1 || encoding == 2) {
    bool big = encoding == 2;
    std::size_t i = 0;
    if (encoding == 1 && text.size() >= 2) {
      if (text[0] == 0xFE && text[1] == 0xFF)
        big = true, i = 2;
      else if (text[0] == 0xFF && text[1] == 0xFE)
        i = 2;
    }
    for (; i + 1 < text.size(); i += 2) {
      char32_t u = big ? char32_t(text[i] << 8 | text[i + 1]) : char32_t(text[i + 1] << 8 | text[i]);
      if (u == 0) break;
      if (u >= 0xD800 && u < 0xDC00 && i + 3 < text.size()) {
        const char32_t low = big ? char32_t(text[i + 2] << 8 | text[i + 3]) : char32_t(text[i + 3] << 8 | text[i + 2]);
        if (low >= 0xDC00 && low < 0xE000) {
          u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        }
      }
      if (u >= 0xD800 && u < 0xE000) u = kReplacementCharacter;  // a lone surrogate
      PutUtf8(out, u);
    }
  } else {
    std::size_t n = 0;
    while (n < text.size() && text[n] != 0) ++n;
    if (encoding == 3) {
      for (const char32_t c : DecodeUtf8(std::string_view(reinterpret_cast<const char*>(text.data()), n)))
        PutUtf8(out, c);
    } else {
      for (std::size_t i = 0; i < n; ++i) PutUtf8(out, text[i]);  // ISO-8859-1
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Bytes written before unsynchronisation: every 0xFF 0x00 read as 0xFF.
std::vector<std::uint8_t> Resynchronised(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> plain;
  plain.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    plain.push_back(bytes[i]);
    if (bytes[i] == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == 0x00) ++i;
  }
  return plain;
}

// A compressed frame's data inflated; nullopt when it is not whole zlib data
// or would pass kMostID3v2TextBody.
std::optional<std::vector<std::uint8_t>> Inflated(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> out(kMostID3v2TextBody + 1);
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&z, Z_FINISH);
  const std::size_t made = out.size() - z.avail_out;
  inflateEnd(&z);
  if (result != Z_STREAM_END || made > kMostID3v2TextBody) return std::nullopt;
  out.resize(made);
  return out;
}

std::uint32_t BigEndian(std::span<const std::uint8_t> b) {
  std::uint32_t v = 0;
  for (const std::uint8_t x : b) v = v << 8 | x;
  return v;
}

// A frame body as its writer made it, before the frame's format flags:
// without group byte and data length, resynchronised, inflated. nullopt with
// the reason when it cannot be read (encrypted, or not what the flags say).
std::optional<std::vector<std::uint8_t>> PlainBody(std::vector<std::uint8_t> body, std::uint8_t flags,
                                                   std::uint8_t major, bool tagUnsynchronised, ID3v2Status& why) {
  why = ID3v2Status::EncryptedFrame;
  std::span<const std::uint8_t> rest(body);
  bool compressed = false;
  const auto drop = [&rest](std::size_t n) {
    if (rest.size() < n) return false;
    rest = rest.subspan(n);
    return true;
  };
  if (major == 3) {
    // Added in the order of the flags: decompressed size, encryption method, group.
    if (flags & 0x40) return std::nullopt;  // encrypted
    why = ID3v2Status::BadFrames;
    compressed = (flags & 0x80) != 0;
    if ((flags & 0x1F) != 0 || (compressed && !drop(4)) || ((flags & 0x20) && !drop(1))) return std::nullopt;
  } else if (major == 4) {
    if (flags & 0x04) return std::nullopt;  // encrypted
    why = ID3v2Status::BadFrames;
    compressed = (flags & 0x08) != 0;
    if ((flags & 0xB0) != 0 || ((flags & 0x40) && !drop(1)) || ((flags & 0x01) && !drop(4))) return std::nullopt;
    if ((flags & 0x02) || tagUnsynchronised) {
      std::vector<std::uint8_t> plain = Resynchronised(rest);
      body.swap(plain);
      rest = body;
    }
  }
  if (!compressed) return std::vector<std::uint8_t>(rest.begin(), rest.end());
  return Inflated(rest);
}

// The tag's frames as a reader walks them: the bytes from the file, except
// that a 2.2 or 2.3 tag unsynchronised as a whole (frame headers too) is read
// through once, a chunk at a time, with every 0xFF 0x00 read as 0xFF.
class TagWalk {
 public:
  TagWalk(FileSource& src, std::int64_t pos, std::int64_t end, bool unsynchronised)
      : src_(src), pos_(pos), end_(end), unsync_(unsynchronised) {}
  // Bytes of the file between here and the tag's end: at least as many as
  // the reader can still be given.
  std::int64_t Left() const { return end_ - pos_ + static_cast<std::int64_t>(chunk_.size() - at_); }
  bool Read(std::span<std::uint8_t> out) {
    if (!unsync_) {
      if (std::int64_t(out.size()) > Left() || !src_.ReadExact(pos_, out)) return false;
      pos_ += std::int64_t(out.size());
      return true;
    }
    for (std::uint8_t& b : out)
      if (!Next(b)) return false;
    return true;
  }
  bool Skip(std::int64_t n) {
    if (!unsync_) {
      if (n > Left()) return false;
      pos_ += n;
      return true;
    }
    std::uint8_t b = 0;
    for (; n > 0; --n)
      if (!Next(b)) return false;
    return true;
  }

 private:
  bool Next(std::uint8_t& b) {
    for (;;) {
      if (at_ == chunk_.size()) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(std::int64_t(kChunk), end_ - pos_));
        if (n == 0) return false;
        chunk_.resize(n);
        if (!src_.ReadExact(pos_, chunk_)) return false;
        pos_ += std::int64_t(n);
        at_ = 0;
      }
      b = chunk_[at_++];
      const bool dropped = afterFF_ && b == 0x00;
      afterFF_ = !dropped && b == 0xFF;
      if (!dropped) return true;
    }
  }

  FileSource& src_;
  std::int64_t pos_, end_;
  bool unsync_;
  std::vector<std::uint8_t> chunk_;
  std::size_t at_ = 0;
  bool afterFF_ = false;
};

}  // namespace

ID3v2Texts ReadID3v2Texts(FileSource& src) {
  ID3v2Texts texts;
  std::array<std::uint8_t, kID3v2HeaderSize> headerBytes{};
  if (!src.IsOpen() || !src.ReadExact(0, headerBytes)) return texts;
  ID3v2Header header;
  if (ParseID3v2Header(headerBytes, header) != ID3v2Status::Ok) return texts;
  texts.TagFound = true;
  const bool v22 = header.Major == 2;
  if (v22 && (header.Flags & 0x40)) {
    // Compression of a whole 2.2 tag was never defined.
    texts.Unreadable = ID3v2Status::UnknownFlags;
    return texts;
  }
  const bool unsynchronised = (header.Flags & 0x80) != 0;
  const std::int64_t end =
      std::min<std::int64_t>(src.Size(), std::int64_t{kID3v2HeaderSize} + std::int64_t{header.BodySize});
  TagWalk walk(src, kID3v2HeaderSize, end, unsynchronised && header.Major < 4);
  if (!v22 && (header.Flags & 0x40)) {
    // The extended header: its size counts itself in 2.4, not in 2.3.
    std::array<std::uint8_t, 4> size{};
    if (!walk.Read(size)) return texts;
    const std::int64_t rest = header.Major == 4 ? std::int64_t{ReadSyncSafe(size)} - 4 : std::int64_t{BigEndian(size)};
    if (rest < 0 || !walk.Skip(rest)) return texts;
  }
  const std::size_t headerLen = v22 ? 6 : 10, idLen = v22 ? 3 : 4;
  const auto unreadable = [&texts](ID3v2Status why) {
    if (texts.Unreadable == ID3v2Status::Ok) texts.Unreadable = why;
  };
  for (int n = 0; n < kMostFrames && walk.Left() >= std::int64_t(headerLen); ++n) {
    std::array<std::uint8_t, 10> fh{};
    if (!walk.Read(std::span(fh).first(headerLen))) break;
    if (fh[0] == 0) break;  // padding
    const std::string_view id(reinterpret_cast<const char*>(fh.data()), idLen);
    const auto sizeBytes = std::span<const std::uint8_t>(fh).subspan(idLen, idLen);
    const std::uint32_t size = header.Major == 4 ? ReadSyncSafe(sizeBytes.first<4>()) : BigEndian(sizeBytes);
    if (size > walk.Left()) {
      unreadable(ID3v2Status::BadFrames);
      break;
    }
    std::string* slot = nullptr;
    if (id == "TIT2" || id == "TT2")
      slot = &texts.Title;
    else if (id == "TPE1" || id == "TP1")
      slot = &texts.Artist;
    else if (id == "TALB" || id == "TAL")
      slot = &texts.Album;
    else if (id == "TRCK" || id == "TRK")
      slot = &texts.Track;
    if (!slot || !slot->empty() || size == 0 || size > kMostID3v2TextBody) {
      if (!walk.Skip(size)) break;
      continue;
    }
    std::vector<std::uint8_t> body(size);
    if (!walk.Read(body)) break;
    ID3v2Status why = ID3v2Status::Ok;
    const auto plain = PlainBody(std::move(body), v22 ? 0 : fh[9], header.Major, unsynchronised, why);
    if (plain)
      *slot = DecodeTextBody(*plain);
    else if (slot == &texts.Title || slot == &texts.Artist)
      unreadable(why);
  }
  // A value found after all is no reason any more.
  if (!texts.Title.empty() && !texts.Artist.empty()) texts.Unreadable = ID3v2Status::Ok;
  return texts;
}

int ID3v2TrackNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  int n = -1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    n = (n < 0 ? 0 : n) * 10 + (text[i] - '0');
    if (n > 99999) return -1;
  }
  return n;
}
