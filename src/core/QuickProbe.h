#pragma once
// The main window's fast look at one file: does it begin with an ID3v2 tag,
// does it end with an ID3v1 block, and what does the MPEG frame header at a
// given position say. At most three small reads per file; it reads the bytes
// itself instead of going through the tag reader classes, because it runs for
// every file of a folder.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "FileState.h"
#include "Morv.h"
#include "formats/ID3v1.h"

// The tag editor's fields, as a caller fills them from a probe's result;
// the editor window implements it.
class ITagEditorFields {
 public:
  virtual ~ITagEditorFields() = default;
  virtual void SetTitel(const QString& text) = 0;
  virtual void SetArtist(const QString& text) = 0;
  virtual void SetAlbum(const QString& text) = 0;
  virtual void SetAr(const QString& text) = 0;
  virtual void SetKommentar(const QString& text) = 0;
  virtual void SetTrack(const QString& text) = 0;
  // Selects the entry of the editor's genre list that equals name without
  // regard to letter case (the list is sorted, so its position is no genre byte).
  virtual void SelectGenre(const QString& name) = 0;
  virtual void ClearGenreSelection() = 0;
};

// The bytes a probe looks at, read in one go: what the file's start, its
// last block and the frame header say, and which file it was. Reading them
// touches nothing shared, so a folder scan can read ahead on other threads
// and apply the results in order.
struct ProbeBytes {
  bool Opened = false;
  std::uint64_t Device = 0, Inode = 0, Links = 1;
  std::int64_t Size = -1;  // -1 when the size could not be had
  std::array<std::uint8_t, 3> Head{};
  std::array<std::uint8_t, 4> Header{};
  std::array<std::uint8_t, kID3v1BlockSize> Block{};
};
ProbeBytes ReadProbeBytes(const std::string& FileName, std::int32_t FrameOffset);

// What one probe found, as one value: the tag kind and the frame header's
// facts, and the file as it was read. A command that changes the file next
// takes the file's state from here instead of reading it again.
struct ProbeResult {
  Morv::TID3Svar Svar;  // the tag kind and the stream facts; BitRate stays 0
  ProbeBytes Bytes;

  bool HasID3v1() const { return Morv::HasId3v1(Svar.TagKind); }
  // Which file, its size and its last 128 bytes; nullopt when the file could
  // not be opened or is shorter than a block (its last bytes were not read).
  std::optional<FileState> State() const;

  // The ID3v1 block's fields as raw Windows-1252 bytes, empty without a
  // block: each field whole (zero bytes and padding included), the comment
  // without trailing spaces.
  std::string_view Title() const { return Field(3, 30); }
  std::string_view Artist() const { return Field(33, 30); }
  std::string_view Album() const { return Field(63, 30); }
  std::string_view Year() const { return Field(93, 4); }
  std::string_view Comment() const;
  // Byte 126 of the block; 0 without a block.
  std::uint8_t Track() const { return HasID3v1() ? Bytes.Block[126] : 0; }

 private:
  std::string_view Field(std::size_t at, std::size_t length) const;
};

// FileName is a path (UTF-8) or a name relative to the current directory;
// FrameOffset is where the caller expects the first frame header. A file
// that cannot be opened counts as having no tag and no header.
ProbeResult ProbeTags(const std::string& FileName, std::int32_t FrameOffset);
// The same, on bytes already read by ReadProbeBytes.
ProbeResult ProbeTags(const ProbeBytes& Bytes);
// ProbeTags at 0, and through the same open file the whole ID3v2 tag the
// file begins with, into tag, when its header checks out and it is at most
// maxTag bytes and inside the file; else tag is left empty. A command that
// changes the tag next plans from these bytes instead of opening the file
// once more (its write still reads and checks them under the lock).
ProbeResult ProbeTagsAndID3v2(const std::string& FileName, std::vector<std::uint8_t>& tag, std::size_t maxTag);

// Shows a probe's ID3v1 fields in the tag editor; a file without a block
// leaves the editor as it is. Each text ends at its first zero byte; the
// track by the probe's own rule (unlike the ID3v1 version rule, a full
// comment shows its last character's code, and a space at 125 shows none).
void ShowProbeInEditor(const ProbeResult& result, ITagEditorFields& editor);

// What an MPEG frame header says: layer, version, protection bit, sample rate
// and channel mode. Bytes that do not begin with 0xFF leave Svar as it is.
void DecodeFrameHeader(std::span<const std::uint8_t, 4> header, Morv::TID3Svar& Svar);

// S without its trailing spaces; only 0x20 counts, any other byte ends the trimming.
std::string RTrim(std::string_view S);
