#pragma once
// The managed texts of the ID3v2 tag a file begins with, whole and as UTF-8,
// decoded from every encoding the tag's version allows. The program's reader
// (ID3v2.h) gives Windows-1252 texts cut to its slots, which is what the
// details show; a name built from the tag needs the whole value, and a value
// written in UTF-8 or UTF-16 must not lose its letters on the way.
//
// Everything a reader can undo is undone: a tag unsynchronised as a whole, a
// 2.4 frame's own unsynchronisation and data length, a frame's group byte and
// a compressed frame (inflated, never past kMostID3v2TextBody). The writer
// still refuses to rewrite such tags; reading them costs nothing but time.
//
// Only frame headers and the bodies of the wanted frames are read, each
// inside the tag and the file: a tag with large pictures costs a few small
// reads (a tag unsynchronised as a whole is read through once, a chunk at a
// time). A tag whose frames cannot be walked (a frame past the tag's end)
// gives what was found before that point.
#include <cstdint>
#include <string>

#include "ID3v2Status.h"

class FileSource;

// A text frame whose body (or inflated body) is larger than this holds no name.
inline constexpr std::uint32_t kMostID3v2TextBody = 64 * 1024;

struct ID3v2Texts {
  bool TagFound = false;  // the file begins with an ID3v2 tag of version 2.2 to 2.4
  std::string Title, Artist, Album, Track;
  // Why a title or an artist the tag has could not be read (an encrypted or
  // damaged frame, a compressed 2.2 tag, frames that cannot be walked); Ok
  // when nothing stood in the way.
  ID3v2Status Unreadable = ID3v2Status::Ok;
};

ID3v2Texts ReadID3v2Texts(FileSource& src);

// The track number of a TRCK text ("3/12" gives 3); -1 when the text does not
// begin with a number (after spaces).
int ID3v2TrackNumber(const std::string& text);
