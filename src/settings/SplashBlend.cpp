/*
 * Widget-free arithmetic for the splash window: centring it and blending logo bytes over snapshot
 * bytes by mask weight.
 */
#include "SplashBlend.h"

#include <algorithm>

QPoint SplashPlace(const QSize& screen, const QSize& window) {
  return {screen.width() / 2 - window.width() / 2, screen.height() / 2 - window.height() / 2};
}

void BlendRow(std::span<std::uint8_t> snapshot, std::span<const std::uint8_t> logo,
              std::span<const std::uint8_t> mask) {
  const std::size_t n = std::min({snapshot.size(), logo.size(), mask.size()});
  for (std::size_t x = 0; x < n; ++x) {
    const unsigned s = snapshot[x], l = logo[x], m = mask[x];
    // The sum is at most 255 * 256, so the result fits a byte; s 100, l 200, m 128 gives 150.
    snapshot[x] = static_cast<std::uint8_t>((s * (256 - m) + l * m) / 256);
  }
}
