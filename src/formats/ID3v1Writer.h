#pragma once
// The one way the program writes an ID3v1 block. It never shortens a file and
// never removes a tag: it replaces the last 128 bytes of a file that already
// ends with a tag, or appends 128 bytes to one that does not. When the write
// fails the file is left as it was (an appended partial block is cut off
// again, an overwritten one is put back).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "ID3v1.h"

struct ID3v1Fields {
  std::string Title;                  // Windows-1252 bytes; at most 30 are stored
  std::string Artist;                 // 30
  std::string Album;                  // 30
  std::string Year;                   // 4
  std::string Comment;                // 30, or 28 when a track is stored
  std::optional<std::uint8_t> Track;  // byte 126, the ID3v1.1 position
  std::string GenreName;              // looked up in GenreChoices; no match stores 255
};

// 128 zero bytes, "TAG", the texts left-aligned and cut to their widths (never
// padded with spaces), the track at 126 when given, the genre byte at 127.
std::array<std::uint8_t, kID3v1BlockSize> BuildID3v1Block(const ID3v1Fields& fields);

enum class ID3v1WriteResult {
  Ok,
  OpenFailed,   // missing, no permission, not a regular file
  WriteFailed,  // positioning or writing failed; the file is as it was
};

// fileEndsWithTag: the caller's own finding (it decides replace or append).
ID3v1WriteResult WriteID3v1Block(const std::string& FileName, const std::array<std::uint8_t, kID3v1BlockSize>& block,
                                 bool fileEndsWithTag);

// Taking a write at a file's end back, as the undo does and as a change does
// whose later step failed: an appended block is cut off again, an overwritten
// end gets its old bytes back. Under the file's lock, like the write.
struct FileEndTakeBack {
  // true: the block was appended and the file is cut back to SizeBefore;
  // false: OldEnd is written back as the file's last bytes.
  bool Appended = false;
  std::int64_t SizeBefore = 0;
  std::span<const std::uint8_t> OldEnd;
  // The size the file must still have; nullopt: not checked.
  std::optional<std::int64_t> ExpectedSize;
};
enum class TakeBackStatus {
  Done,
  Failed,   // opening, locking, cutting or writing failed: Error is the errno value
  Changed,  // the file is no regular file any more, or not of the expected size: left alone
};
struct TakeBackResult {
  TakeBackStatus Status = TakeBackStatus::Done;
  int Error = 0;
};
TakeBackResult TakeBackFileEnd(const std::string& FileName, const FileEndTakeBack& takeBack);
