// The ID3v2 editor over arbitrary bytes. The first byte chooses which texts
// are set (and to what), the rest is taken as a tag followed by audio. Every
// tag the editor accepts must come out whole: the new tag parses, is as long
// as the old one when it says so, gives itself back unchanged when edited
// without values, and the program's reader reads the file it starts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "formats/FileSource.h"
#include "formats/ID3v2.h"
#include "formats/ID3v2Editor.h"
#include "formats/ID3v2Layout.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

ID3v2Values ValuesFrom(std::uint8_t choice) {
  static const std::string kTexts[] = {"", "Ny titel", "\xCE\xA9mega \xE2\x80\x93 \xC3\xA5\xC3\xA4\xC3\xB6",
                                       std::string(300, 'x')};
  ID3v2Values v;
  if (choice & 0x01) v.Title = kTexts[(choice >> 6) & 3];
  if (choice & 0x02) v.Comment = kTexts[((choice >> 6) + 1) & 3];
  if (choice & 0x04) v.Year = (choice & 0x20) ? "" : "1999";
  if (choice & 0x08) v.Artist = kTexts[((choice >> 6) + 2) & 3];
  if (choice & 0x10) {
    v.Track = "3/12";
    v.Genre = "Rock";
    v.Album = kTexts[((choice >> 6) + 3) & 3];
  }
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ID3v2Values values = ValuesFrom(data[0]);
  const std::span<const std::uint8_t> file(data + 1, size - 1);

  const ID3v2Edit edit = EditID3v2Tag(file, values);
  if (edit.Status != ID3v2Status::Ok) {
    Require(edit.Tag.empty());
    return 0;
  }
  ID3v2Header old;
  Require(ParseID3v2Header(file, old) == ID3v2Status::Ok);
  Require(edit.SameSize == (edit.Tag.size() == old.TotalSize()));
  ID3v2Layout layout;
  Require(ParseID3v2Layout(edit.Tag, layout) == ID3v2Status::Ok);
  const ID3v2Edit again = EditID3v2Tag(edit.Tag, ID3v2Values{});
  Require(again.Status == ID3v2Status::Ok && again.Tag == edit.Tag);

  std::vector<std::uint8_t> rewritten(edit.Tag);
  rewritten.insert(rewritten.end(), file.begin() + static_cast<std::ptrdiff_t>(old.TotalSize()), file.end());
  FileSource src{std::span<const std::uint8_t>(rewritten)};
  TID3v2 reader;
  Require(reader.ReadFrom(src) && reader.TagFound() && reader.TagSize() == static_cast<std::int32_t>(edit.Tag.size()));
  return 0;
}
