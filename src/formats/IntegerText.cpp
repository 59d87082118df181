/*
 * Parses text by dropping leading spaces, one sign and a base prefix, then adds up the digits in
 * 64 bits and compares them with a limit after each digit. Because of that check, a long digit run
 * gives fallback instead of wrapping.
 */
#include "IntegerText.h"

std::int32_t LenientInt(std::string_view s, std::int32_t fallback) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  unsigned base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return fallback;
  // Hexadecimal may reach all 32 bits whatever the sign. Decimal allows one more in magnitude when
  // negative, so "-2147483648" passes while "2147483648" gives fallback.
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : negative ? 0x80000000ull : 0x7FFFFFFFull;
  std::uint64_t value = 0;
  for (const char c : s) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      return fallback;
    value = value * base + digit;
    if (value > limit) return fallback;
  }
  const auto bits = static_cast<std::uint32_t>(value);
  // Negation is done on unsigned bits. "-$1" gives 0xFFFFFFFF, read as -1, and "-2147483648" gives
  // 0x80000000, the minimum.
  return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}
