/*
 * Serves bounded, positioned reads either from a regular file opened read-only or from a span the
 * caller keeps alive. Every read is clipped to [0, size_), with size_ taken once at open. ReadAt
 * first tries the head, tail and window caches and falls back to RawRead, the only step that
 * touches the descriptor or the memory span. Each cache is filled at most once, by CacheHead,
 * CacheTail or CacheWindow, and records only the bytes its read delivered. Cached hands out
 * pointers into those buffers or into the memory span without copying.
 */
#include "FileSource.h"

#include "FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// Non-blocking, so that a FIFO that carries an audio file's name is refused at
// once instead of waiting for a writer; for regular files the flag changes nothing.
FileSource::FileSource(const char* path) : fd_(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {
  if (!fd_.Valid()) return;
  struct stat st {};
  // Anything but a regular file (a directory, FIFO or device) is closed again by resetting fd_, so
  // open_ stays false and every read returns 0.
  if (::fstat(fd_.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    fd_ = UniqueFd();
    return;
  }
  // The size is fixed here: bytes appended later are never read, and a file that shrinks just
  // gives short reads.
  size_ = st.st_size;
  device_ = st.st_dev;
  inode_ = st.st_ino;
  links_ = st.st_nlink;
  open_ = true;
}

FileSource::FileSource(std::span<const std::uint8_t> memory)
    : open_(true), size_(static_cast<std::int64_t>(memory.size())), memory_(memory.data()) {}

FileSource::~FileSource() = default;

std::size_t FileSource::RawRead(std::int64_t pos, std::span<std::uint8_t> out) {
  // Clips to what is left. Example: size_ 100, pos 90, out of 32 bytes gives want = 10.
  if (!open_ || pos < 0 || pos >= size_ || out.empty()) return 0;
  const auto avail = static_cast<std::uint64_t>(size_ - pos);
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), avail));
  if (memory_) {
    std::memcpy(out.data(), memory_ + pos, want);
    return want;
  }
  // An error or a file that shrank under us delivers what there is.
  return ::ReadAt(fd_.Get(), out.first(want), pos);
}

bool FileSource::ServeFrom(const Cache& c, const std::uint8_t* data, std::int64_t pos,
                           std::span<std::uint8_t> out) const {
  // All or nothing: out must lie wholly inside the bytes the cache delivered. Example: a cache at
  // pos 0 with len 8192 and a 4-byte read at 8190 gives offset 8190, and 4 > 2, so the read falls
  // through to RawRead.
  if (!c.valid || pos < c.pos) return false;
  const auto offset = static_cast<std::uint64_t>(pos - c.pos);
  // c.len - offset is computed only after offset <= c.len is known, so it cannot wrap.
  if (offset > c.len || out.size() > c.len - offset) return false;
  std::memcpy(out.data(), data + offset, out.size());
  return true;
}

const std::uint8_t* FileSource::Cached(std::int64_t pos, std::size_t len) const {
  // pos == size_ with len 0 passes and yields a pointer just past the last byte.
  if (!open_ || pos < 0 || pos > size_ || len > static_cast<std::uint64_t>(size_ - pos)) return nullptr;
  if (memory_) return memory_ + pos;
  for (const auto& [c, data] : {std::pair{&head_, headData_.data()}, std::pair{&tail_, tailData_.data()},
                                std::pair{&window_, windowData_.data()}}) {
    if (!c->valid || pos < c->pos) continue;
    const auto offset = static_cast<std::uint64_t>(pos - c->pos);
    if (offset <= c->len && len <= c->len - offset) return data + offset;
  }
  return nullptr;
}

std::size_t FileSource::ReadAt(std::int64_t pos, std::span<std::uint8_t> out) {
  if (!open_ || pos < 0 || pos >= size_ || out.empty()) return 0;
  const auto avail = static_cast<std::uint64_t>(size_ - pos);
  out = out.first(static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), avail)));
  // out is already clipped, so a read running past the end can still be served whole from the tail
  // cache.
  if (ServeFrom(head_, headData_.data(), pos, out) || ServeFrom(tail_, tailData_.data(), pos, out) ||
      ServeFrom(window_, windowData_.data(), pos, out))
    return out.size();
  return RawRead(pos, out);
}

void FileSource::CacheHead(std::size_t bytes) {
  // A second call, even with a larger size, changes nothing once the cache is valid.
  if (!open_ || head_.valid) return;
  const auto len = static_cast<std::size_t>(
      std::min<std::int64_t>(size_, static_cast<std::int64_t>(std::min(bytes, kHeadCacheSize))));
  head_.pos = 0;
  // A failed read leaves len 0 with valid set, so the cache serves nothing and is never retried.
  head_.len = RawRead(0, std::span(headData_).first(len));
  head_.valid = true;
}

void FileSource::CacheTail(std::size_t bytes) {
  if (!open_ || tail_.valid) return;
  // A file the head cache holds whole needs no second read.
  if (head_.valid && head_.len == static_cast<std::size_t>(size_)) return;
  const auto len = static_cast<std::size_t>(
      std::min<std::int64_t>(size_, static_cast<std::int64_t>(std::min(bytes, kTailCacheSize))));
  // Example: size_ 10000 and len 3586 put the tail at 6414; a file shorter than len starts it at
  // 0.
  tail_.pos = size_ - static_cast<std::int64_t>(len);
  tail_.len = RawRead(tail_.pos, std::span(tailData_).first(len));
  tail_.valid = true;
}

void FileSource::CacheWindow(std::int64_t pos) {
  // Only the first window counts; later calls at another pos are ignored.
  if (!open_ || window_.valid || pos < 0 || pos >= size_) return;
  const auto len = static_cast<std::size_t>(std::min<std::int64_t>(size_ - pos, kWindowCacheSize));
  window_.pos = pos;
  window_.len = RawRead(pos, std::span(windowData_).first(len));
  window_.valid = true;
}
