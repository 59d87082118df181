#pragma once
// How many bytes two ranges share at their start or at their end. Tags run to
// kilobytes of padding and pictures that an edit leaves alone, so these
// compare a block at a time before the last bytes.
#include <cstddef>
#include <cstdint>

// How many first bytes a and b share, at most limit.
std::size_t SharedStart(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit);

// How many last bytes the ranges ending before aEnd and bEnd share, at most limit.
std::size_t SharedEnd(const std::uint8_t* aEnd, const std::uint8_t* bEnd, std::size_t limit);

// The length of bytes without the zeros that end it.
std::size_t WithoutTrailingZeros(const std::uint8_t* bytes, std::size_t size);
