#pragma once
// Puts the texts the program manages into an ID3v2 tag held in memory and
// gives the new tag; no file is touched here.
//
// Managed: title TIT2, artist TPE1, album TALB, year (TYER in 2.3, TDRC in
// 2.4), track TRCK, genre TCON, and the comment: the COMM frames with an
// empty description. A value that is set replaces the first frame of its kind
// where it stands and removes the others of that kind, so that no reader can
// see an old value beside the new one (for the year that includes a TDRC in
// a 2.3 tag and a TYER in a 2.4 one; for the comment, empty-description COMM
// frames of other languages). The comment keeps the replaced frame's
// language ("eng" for a new one) and goes where the tag's last COMM frame is,
// after it when that one has a description: readers that take the last
// comment of any description (the program's own) then show this one too. A
// value for which the tag has no frame goes in front of all frames, in the
// order above, where readers that look only at the start of a file find it.
// Every other frame (pictures, lyrics, replay gain, private and unknown
// frames, COMM frames with a description) keeps its bytes and its order.
//
// The tag keeps its version, except that a 2.2 tag becomes a 2.3 one (see
// ID3v2Upgrade.h). An extended header and a footer are left out: they only
// describe the old tag. A frame of size 0 is kept like any other. The new
// tag is as long as the old one when its frames fit (the padding takes up
// the difference), so it can be written over the old one in place;
// otherwise it gets kID3v2GrowthPadding bytes of padding, so that the next
// change fits.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ID3v2Status.h"

struct ID3v2Values {
  // UTF-8 text. nullopt leaves the frames of that kind as they are; an empty
  // text removes them.
  std::optional<std::string> Title, Artist, Album, Year, Track, Genre, Comment;
};

struct ID3v2Edit {
  ID3v2Status Status = ID3v2Status::Ok;
  std::vector<std::uint8_t> Tag;  // the new tag, header to padding; empty unless Ok
  bool SameSize = false;          // as long as the old tag, so it can take its place in the file
  bool ConvertedFromV22 = false;
};

inline constexpr std::size_t kID3v2GrowthPadding = 1024;

// tag: the old tag, header to footer (see ID3v2Layout.h for what is refused).
ID3v2Edit EditID3v2Tag(std::span<const std::uint8_t> tag, const ID3v2Values& values);
