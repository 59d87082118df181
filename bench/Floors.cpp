/*
 * Plain system-call loops that read the same bytes the probe and the analysis read, giving the
 * lower bound each measured reader is set against. Each per-file function opens, stats, preads a
 * few fixed spans and closes, then returns the byte counts plus one byte from each buffer, so the
 * reads feed a result. Floor runs one such function over the list in order, and ParallelFloor
 * spreads the same calls over threads that take the next index from a shared counter.
 */
#include "Floors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <thread>

unsigned ProbeFloorFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A file that cannot be opened adds nothing to the checksum and does not stop the loop.
  if (fd < 0) return 0;
  unsigned sum = 0;
  struct stat st {};
  ::fstat(fd, &st);
  std::uint8_t head[3] = {}, block[128] = {}, header[4] = {};
  sum += static_cast<unsigned>(::pread(fd, head, sizeof head, 0));
  // Files shorter than 128 bytes skip the tail read and leave block zeroed.
  if (st.st_size >= 128) sum += static_cast<unsigned>(::pread(fd, block, sizeof block, st.st_size - 128));
  sum += static_cast<unsigned>(::pread(fd, header, sizeof header, 0));
  ::close(fd);
  return sum + head[0] + block[0] + header[0];
}

unsigned AnalysisFloorFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  unsigned sum = 0;
  struct stat st {};
  ::fstat(fd, &st);
  std::uint8_t head[10] = {}, block[128] = {}, window[3458] = {};
  sum += static_cast<unsigned>(::pread(fd, head, sizeof head, 0));
  if (st.st_size >= 128) sum += static_cast<unsigned>(::pread(fd, block, sizeof block, st.st_size - 128));
  off_t tag = 0;
  // An ID3v2 header stores its size in bytes 6 to 9 as four 7-bit groups, and the 10 header bytes
  // are added to give the audio's offset: 00 00 02 01 gives 2*128+1+10 = 267. Without the header,
  // the window is read from offset 0.
  if (head[0] == 'I' && head[1] == 'D' && head[2] == '3')
    tag = ((head[6] & 0x7F) << 21 | (head[7] & 0x7F) << 14 | (head[8] & 0x7F) << 7 | (head[9] & 0x7F)) + 10;
  sum += static_cast<unsigned>(::pread(fd, window, sizeof window, tag));
  ::close(fd);
  return sum + block[0] + window[0];
}

unsigned Floor(const std::vector<std::string>& paths, FloorFile file) {
  unsigned sum = 0;
  for (const auto& path : paths) sum += file(path);
  return sum;
}

unsigned ParallelFloor(const std::vector<std::string>& paths, FloorFile file, int threads) {
  std::atomic<std::size_t> next{0};
  std::atomic<unsigned> total{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < threads; ++t)
    readers.emplace_back([&] {
      unsigned sum = 0;
      // The atomic counter hands out each index once, so every file is read exactly once across
      // all threads, and each thread adds its sum to total only once, at its end.
      for (std::size_t i = next++; i < paths.size(); i = next++) sum += file(paths[i]);
      total += sum;
    });
  for (auto& r : readers) r.join();
  return total;
}
