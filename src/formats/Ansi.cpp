/*
 * Converts between Windows-1252 bytes and UTF-8 or UTF-16. Decoding maps each byte to one UTF-16
 * unit, with 0x80..0x9F going through kHigh. Encoding reverses this with a linear search of kHigh
 * and writes "?" for any character the code page lacks, so each input character yields exactly one
 * byte.
 */
#include "Ansi.h"

#include <array>

#include "Utf8.h"

namespace {

// 0x80..0x9F; the five bytes Windows leaves undefined keep their own value.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Standard UTF-8 encoding by range: 0xE9 gives 0xC3 0xA9. Only the first three branches are
// reachable from ToUtf8, whose input is a single UTF-16 unit.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

namespace Ansi {

char16_t DecodeByte(std::uint8_t b) {
  if (b >= 0x80 && b <= 0x9F) return kHigh[b - 0x80];
  return static_cast<char16_t>(b);
}

char EncodeChar(char32_t c) {
  // Below 0x80 and in 0xA0..0xFF the code point equals the byte, so no lookup is needed.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

std::u16string ToUtf16(std::string_view cp1252) {
  std::u16string out;
  out.reserve(cp1252.size());
  for (char ch : cp1252) out += DecodeByte(static_cast<std::uint8_t>(ch));
  return out;
}

std::string ToUtf8(std::string_view cp1252) {
  std::string out;
  // The reserve is only a lower bound: a byte above 0x7F takes two or three UTF-8 bytes.
  out.reserve(cp1252.size());
  for (char ch : cp1252) AppendUtf8(out, DecodeByte(static_cast<std::uint8_t>(ch)));
  return out;
}

std::string FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    // A lone surrogate falls through to EncodeChar, which gives "?".
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;  // a pair is one character outside the code page
      out += '?';
    } else {
      out += EncodeChar(u);
    }
  }
  return out;
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char32_t c : DecodeUtf8(utf8)) out += EncodeChar(c);  // U+FFFD has no byte: '?'
  return out;
}

}  // namespace Ansi
