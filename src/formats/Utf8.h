#pragma once
// UTF-8 to code points, strictly: a byte that does not begin a well-formed
// character (a stray continuation, a cut or overlong form, a surrogate, a
// value past U+10FFFF) becomes one U+FFFD and decoding goes on at the next
// byte, so every input gives an answer and none is read past its end.
#include <string>
#include <string_view>

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view utf8);
