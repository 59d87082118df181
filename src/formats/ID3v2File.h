#pragma once
// Changing, removing and restoring the ID3v2 tag at the start of a file, by
// full path. Each operation opens the file once (read-write, locked against
// the program's other writers), reads the tag (with its header, up to a page
// of the file in one read), works out the file's new first bytes, shows them to the caller, and
// then either writes them over the old ones in place (same length: only the
// bytes that differ are written) or rebuilds the file beside the old one and
// renames it into place (another length; see FileRebuild.h). A file with
// more than one name is only written in place: a rebuilt file would take
// this name alone and leave the others with the old bytes, so a change of
// length is refused (HardLinked). Whatever fails, the file is as it was.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "FileRebuild.h"
#include "ID3v2Editor.h"
#include "ID3v2Status.h"

// What is about to happen to a file, shown before any byte of it changes, so
// that the caller can record what undoing it takes.
struct ID3v2FileChange {
  std::span<const std::uint8_t> OldHead;  // the file's first bytes, about to be replaced
  std::span<const std::uint8_t> NewHead;  // what takes their place; every byte after them stays
  std::int64_t SizeBefore = 0, SizeAfter = 0;
  std::uint64_t Device = 0, Inode = 0;
  bool InPlace = false;  // else the file is rebuilt and gets a new inode
};
// False cancels the change (the result is then Cancelled).
using ID3v2BeforeChange = std::function<bool(const ID3v2FileChange&)>;

struct ID3v2FileResult {
  ID3v2Status Status = ID3v2Status::Ok;
  int Errno = 0;  // of the system call that failed, else 0
  // The file already held the new bytes: nothing was written and `before`
  // was not asked.
  bool Unchanged = false;
  bool Rewritten = false;  // rebuilt beside the old file and renamed into place
  bool ConvertedFromV22 = false;
  bool TailWritten = false;  // the file was rebuilt with the new tail asked for
  std::int64_t SizeAfter = 0;
  std::uint64_t DeviceAfter = 0, InodeAfter = 0;
};

// The managed texts into the tag the file begins with (ID3v2Editor.h); a
// second tag after it is left as it is. NoTag when the file has none.
// tail: new last bytes for the file, written with the tag through the same
// open file (TailWritten). In place the tail is written first, then the tag,
// and a failed tag write takes the tail back; a rebuilt file gets the tail in
// its copy, which spares the old file a write it would lose anyway. When the
// file already holds the new tag nothing is written, the tail neither.
ID3v2FileResult UpdateID3v2Tag(const std::string& path, const ID3v2Values& values, const ID3v2BeforeChange& before = {},
                               const RebuildTail& tail = {});

// Which file a preview is of, as its reader saw it.
struct ID3v2FileSeen {
  std::int64_t Size = 0;
  std::uint64_t Device = 0, Inode = 0;
  std::uint64_t Links = 1;
};
// What UpdateID3v2Tag would do to a file whose tag is `tag` (read whole, from
// its first byte), shown to `before` as it would be, without opening or
// writing anything: Unchanged when the tag holds the values already, else
// Cancelled once the change was shown (or a reason it cannot be made).
ID3v2FileResult PreviewID3v2Update(std::span<const std::uint8_t> tag, const ID3v2FileSeen& file,
                                   const ID3v2Values& values, const ID3v2BeforeChange& before);

// Removes the ID3v2 tags the file begins with (header, frames, padding and
// footer of each; a tag that directly follows another is removed too). The
// audio and an ID3v1 block stay byte for byte. NoTag when there is none.
ID3v2FileResult RemoveID3v2Tags(const std::string& path, const ID3v2BeforeChange& before = {});

// Puts `head` in place of the file's first currentLength bytes, the rest
// staying byte for byte: the undo of the two above, given the OldHead they
// showed and the length of their NewHead. A `before` that compares OldHead
// with what the change wrote makes sure a later change is never undone (after
// a removal that head is empty: then the file's size and identity tell).
ID3v2FileResult ReplaceFileHead(const std::string& path, std::int64_t currentLength, std::span<const std::uint8_t> head,
                                const ID3v2BeforeChange& before = {});
