/*
 * Decodes each character by taking its length from the lead byte and folding in six bits per
 * continuation byte. It then rejects overlong, surrogate and out-of-range results.
 */
#include "Utf8.h"

#include <cstdint>

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<std::uint8_t>(utf8[i]);
    // 0xC0–0xDF starts two bytes, 0xE0–0xEF three and 0xF0–0xF7 four; a continuation byte or 0xF8
    // and above gives length 0.
    const std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len != 0 && len <= utf8.size() - i;
    for (std::size_t k = 1; ok && k < len; ++k) {
      const auto cb = static_cast<std::uint8_t>(utf8[i + k]);
      ok = (cb & 0xC0) == 0x80;
      c = (c << 6) | (cb & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below kMin[2], so it becomes U+FFFD. Decoding resumes at the 80, which
    // gives a second U+FFFD.
    if (ok && (c < kMin[len] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
    if (!ok) {
      out += kReplacementCharacter;
      ++i;
      continue;
    }
    out += c;
    i += len;
  }
  return out;
}
