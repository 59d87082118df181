// Feeds arbitrary bytes through the whole MP3 analysis, tags included, and
// through the window searches directly.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/FileSource.h"
#include "formats/MPEGaudio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FileSource src{std::span<const std::uint8_t>(data, size)};
  TMPEGaudio mpeg;
  mpeg.ReadFrom(src);
  // Writing the results to a volatile keeps the getter calls from being optimised away.
  volatile double sink = mpeg.Duration() + mpeg.BitRate() + (mpeg.IsValid() ? 1 : 0);
  (void)sink;

  // The window starts zeroed, so shorter inputs are zero-padded and longer ones cut to
  // kWindowSize.
  std::array<std::uint8_t, MPEG::kWindowSize> window{};
  std::copy_n(data, std::min(size, window.size()), window.begin());
  FrameInfo frame{};
  VBRInfo vbr{};
  MPEG::LocateFirstFrame(window, frame, vbr);
  // The first byte sets the span: 0 gives -100 and 255 gives 9335, so negative and positive spans
  // are both tried; empty input gives 0.
  const std::int64_t span = size > 0 ? static_cast<std::int64_t>(data[0]) * 37 - 100 : 0;
  (void)MPEG::FindEncoderTag(window, span);
  return 0;
}
