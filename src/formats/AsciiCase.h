#pragma once
// Letter case of the ASCII letters alone: tag markers, frame names and list
// keywords are compared this way, never through the locale, so a byte of
// Windows-1252 text is never taken for a letter.
#include <concepts>
#include <string>
#include <string_view>

template <std::integral Byte>
constexpr Byte AsciiUpper(Byte b) {
  return (b >= Byte('a') && b <= Byte('z')) ? static_cast<Byte>(b - (Byte('a') - Byte('A'))) : b;
}

inline std::string AsciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}
