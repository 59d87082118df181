/*
 * Captures a file's device, inode, size, link count and last bytes (up to 128), either by path or
 * from an already open FileSource. Failing to open, stat or read gives nullopt.
 */
#include "FileState.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <span>

#include "formats/FileIo.h"
#include "formats/FileSource.h"
#include "formats/UniqueFd.h"
#include "platform/NativeNames.h"

std::optional<FileState> ReadFileState(const QString& path) {
  // O_NONBLOCK and O_NOCTTY keep the open from waiting on a FIFO or taking a terminal; such files
  // then fail the regular-file test below.
  const UniqueFd fd(::open(EncodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat st {};
  if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileState state;
  state.Device = st.st_dev;
  state.Inode = st.st_ino;
  state.Size = st.st_size;
  state.Links = st.st_nlink;
  // A 50-byte file gives a 50-byte tail read from offset 0; a 1,000-byte file gives 128 bytes from
  // offset 872.
  const std::int64_t tail = std::min<std::int64_t>(kTailSize, state.Size);
  state.Tail.resize(tail);
  auto* bytes = reinterpret_cast<std::uint8_t*>(state.Tail.data());
  if (!ReadAllAt(fd.Get(), std::span(bytes, std::size_t(tail)), state.Size - tail)) return std::nullopt;
  return state;
}

std::optional<FileState> ReadFileState(FileSource& src) {
  if (!src.IsOpen()) return std::nullopt;
  FileState state;
  state.Device = src.Device();
  state.Inode = src.Inode();
  state.Size = src.Size();
  state.Links = src.Links();
  const std::int64_t tail = std::min<std::int64_t>(kTailSize, state.Size);
  state.Tail.resize(tail);
  auto* bytes = reinterpret_cast<std::uint8_t*>(state.Tail.data());
  if (!src.ReadExact(state.Size - tail, std::span(bytes, std::size_t(tail)))) return std::nullopt;
  return state;
}
