#pragma once
// The arithmetic of the splash window, without widgets: where it goes on the
// screen, and how its logo is blended over the screen behind it.
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <span>

// The top-left corner that puts a window of the given size in the middle of
// the screen: half the screen less half the window, in whole pixels (integer
// division).
QPoint SplashPlace(const QSize& screen, const QSize& window);

// Blends one row of 32-bit pixels byte by byte: with s the snapshot byte, l
// the logo byte and m the mask byte at the same place, the byte becomes
// (s * (256 - m) + l * m) div 256. Mask 0 keeps the snapshot; 255 shows almost
// all of the logo. Only as many bytes as all three rows hold are blended.
void BlendRow(std::span<std::uint8_t> snapshot, std::span<const std::uint8_t> logo, std::span<const std::uint8_t> mask);
