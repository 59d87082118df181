#include "ID3v2Texts.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <vector>

#include "FileSource.h"
#include "ID3v2Layout.h"

namespace {

// A text frame larger than this holds no name.
constexpr std::uint32_t kMostTextBody = 64 * 1024;
// Frames looked at, at most: a tag of only tiny frames ends the walk anyway.
constexpr int kMostFrames = 4096;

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

// UTF-8 checked sequence by sequence; a malformed byte becomes U+FFFD.
void PutCheckedUtf8(std::string& out, std::string_view in) {
  for (std::size_t i = 0; i < in.size();) {
    const auto b = static_cast<std::uint8_t>(in[i]);
    const std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    bool ok = len > 0 && len <= in.size() - i;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; ok && k < len; ++k) {
      const auto n = static_cast<std::uint8_t>(in[i + k]);
      ok = (n & 0xC0) == 0x80;
      c = (c << 6) | (n & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (c < kLeast[len] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))) ok = false;
    if (!ok) {
      PutUtf8(out, 0xFFFD);
      ++i;
      continue;
    }
    PutUtf8(out, c);
    i += len;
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
      if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;  // a lone surrogate
      PutUtf8(out, u);
    }
  } else {
    std::size_t n = 0;
    while (n < text.size() && text[n] != 0) ++n;
    if (encoding == 3) {
      PutCheckedUtf8(out, std::string_view(reinterpret_cast<const char*>(text.data()), n));
    } else {
      for (std::size_t i = 0; i < n; ++i) PutUtf8(out, text[i]);  // ISO-8859-1
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A 2.4 frame's body as written before unsynchronisation and without its
// data length indicator.
std::vector<std::uint8_t> UndoFrameFormat(std::vector<std::uint8_t> body, std::uint8_t formatFlags) {
  if (formatFlags & 0x01) body.erase(body.begin(), body.begin() + std::min<std::ptrdiff_t>(4, std::ssize(body)));
  if (formatFlags & 0x02) {
    std::vector<std::uint8_t> plain;
    plain.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
      plain.push_back(body[i]);
      if (body[i] == 0xFF && i + 1 < body.size() && body[i + 1] == 0x00) ++i;
    }
    body.swap(plain);
  }
  return body;
}

std::uint32_t BigEndian(std::span<const std::uint8_t> b) {
  std::uint32_t v = 0;
  for (const std::uint8_t x : b) v = v << 8 | x;
  return v;
}

}  // namespace

ID3v2Texts ReadID3v2Texts(FileSource& src) {
  ID3v2Texts texts;
  std::array<std::uint8_t, kID3v2HeaderSize> headerBytes{};
  if (!src.IsOpen() || !src.ReadExact(0, headerBytes)) return texts;
  ID3v2Header header;
  if (ParseID3v2Header(headerBytes, header) != ID3v2Status::Ok) return texts;
  texts.TagFound = true;
  if (header.Flags & 0x80) return texts;  // the whole tag unsynchronised: its frames cannot be walked
  const std::int64_t end =
      std::min<std::int64_t>(src.Size(), std::int64_t{kID3v2HeaderSize} + std::int64_t{header.BodySize});
  std::int64_t pos = kID3v2HeaderSize;
  const bool v22 = header.Major == 2;
  if (!v22 && (header.Flags & 0x40)) {
    // The extended header: its size counts itself in 2.4, not in 2.3.
    std::array<std::uint8_t, 4> size{};
    if (!src.ReadExact(pos, size)) return texts;
    pos += header.Major == 4 ? std::int64_t{ReadSyncSafe(size)} : 4 + std::int64_t{BigEndian(size)};
  }
  const std::size_t headerLen = v22 ? 6 : 10, idLen = v22 ? 3 : 4;
  for (int n = 0; n < kMostFrames && pos >= std::int64_t{kID3v2HeaderSize} && end - pos >= std::int64_t(headerLen);
       ++n) {
    std::array<std::uint8_t, 10> fh{};
    if (!src.ReadExact(pos, std::span(fh).first(headerLen))) break;
    if (fh[0] == 0) break;  // padding
    const std::string_view id(reinterpret_cast<const char*>(fh.data()), idLen);
    const auto sizeBytes = std::span<const std::uint8_t>(fh).subspan(idLen, idLen);
    const std::uint32_t size = header.Major == 4 ? ReadSyncSafe(sizeBytes.first<4>()) : BigEndian(sizeBytes);
    if (size > end - pos - std::int64_t(headerLen)) break;
    const std::uint8_t formatFlags = v22 ? 0 : fh[9];
    std::string* slot = nullptr;
    if (id == "TIT2" || id == "TT2")
      slot = &texts.Title;
    else if (id == "TPE1" || id == "TP1")
      slot = &texts.Artist;
    else if (id == "TALB" || id == "TAL")
      slot = &texts.Album;
    else if (id == "TRCK" || id == "TRK")
      slot = &texts.Track;
    if (slot && slot->empty() && size > 0 && size <= kMostTextBody && !IsEncodedID3v2Frame(formatFlags, header.Major)) {
      std::vector<std::uint8_t> body(size);
      if (!src.ReadExact(pos + std::int64_t(headerLen), body)) break;
      if (header.Major == 4) body = UndoFrameFormat(std::move(body), formatFlags);
      *slot = DecodeTextBody(body);
    }
    pos += std::int64_t(headerLen) + size;
  }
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
