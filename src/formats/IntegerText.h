#pragma once
// Whole numbers in tag texts, read the lenient way the tag writers' tools
// have always read them.
#include <cstdint>
#include <string_view>

// Leading spaces, one optional sign, then decimal digits, or hexadecimal
// after "$" or "0x". Nothing may follow the digits. Decimal text must fit a
// signed 32-bit number (its minimum included); hexadecimal may spell all 32
// bits, so "$FFFFFFFF" is -1. Anything else gives fallback.
std::int32_t LenientInt(std::string_view text, std::int32_t fallback = 0);
