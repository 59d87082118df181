#pragma once
// The managed texts of the ID3v2 tag a file begins with, whole and as UTF-8,
// decoded from every encoding the tag's version allows. The program's reader
// (ID3v2.h) gives Windows-1252 texts cut to its slots, which is what the
// details show; a name built from the tag needs the whole value, and a value
// written in UTF-8 or UTF-16 must not lose its letters on the way.
//
// Only frame headers and the bodies of the wanted frames are read, each
// inside the tag and the file: a tag with large pictures costs a few small
// reads. A tag whose frames cannot be walked (the whole tag unsynchronised, a
// frame past the tag's end) gives what was found before that point.
#include <cstdint>
#include <string>

class FileSource;

struct ID3v2Texts {
  bool TagFound = false;  // the file begins with an ID3v2 tag of version 2.2 to 2.4
  std::string Title, Artist, Album, Track;
};

ID3v2Texts ReadID3v2Texts(FileSource& src);

// The track number of a TRCK text ("3/12" gives 3); -1 when the text does not
// begin with a number (after spaces).
int ID3v2TrackNumber(const std::string& text);
