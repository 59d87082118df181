#pragma once
// What a search looks for, and the two tests of one file against it: by its
// name and by its ID3v1 tag. Texts are compared as the user typed them, with
// only the ASCII letters A to Z taken without regard to case (Å and å stay
// different), and names and typed texts in their composed form: a name
// copied from a Mac spells "Ä" as "A" and a combining diaeresis, and still
// holds the typed "Ä". No widgets here.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "core/ReadAhead.h"
#include "core/TextFold.h"

class TMPEGaudio;

// The four texts of one search. A criterion that is not given is empty.
struct SearchCriteria {
  QString Artist;
  QString Title;
  QString Album;
  QString Genre;

  bool AnyGiven() const { return !Artist.isEmpty() || !Title.isEmpty() || !Album.isEmpty() || !Genre.isEmpty(); }
};

// The match modes, as the items of "Sök med ID3Tag?" are numbered.
enum SearchMode {
  SearchNameOrTag = 0,  // "Med eller utan": the name, and if it does not match, the tag
  SearchTag = 1,        // "Med": the tag only
  SearchName = 2,       // "Utan": the name only
};

class SearchTest {
 public:
  explicit SearchTest(const SearchCriteria& criteria);

  // The name test: a given criterion among artist, title and album occurs in
  // the base name of path (its name as the user sees it, without its last
  // four characters, ".mp3"). The genre plays no part.
  bool NameMatches(const QString& path) const;
  // The tag test on a file read into mpeg: false when mpeg found no valid
  // stream; otherwise every given criterion occurs in its ID3v1 field, the
  // genre in the name of the genre byte (none for 148 and above). A file
  // without an ID3v1 tag has empty fields.
  bool TagMatches(const TMPEGaudio& mpeg) const;

 private:
  // The criteria for the name, folded.
  QString artist_, title_, album_;
  // The criteria as a tag holds text (Windows-1252 bytes), folded; nullopt
  // for one with a character no tag can hold, which no tag contains.
  struct TagNeedle {
    bool given = false;
    std::optional<std::string> bytes;
  };
  TagNeedle tagArtist_, tagTitle_, tagAlbum_, tagGenre_;
};

// Reads the file at path for the tag test: its stream and its ID3v1 tag,
// with one open and two or three small reads. A file that cannot be read
// leaves mpeg without a valid stream.
void ReadForSearch(TMPEGaudio& mpeg, const QString& path);

// What the search learns of one file in a mode: whether it was opened for
// its tag (the name alone decides "Utan") and whether it matches. Touches
// nothing but mpeg, so reader threads can judge files ahead of the loop.
struct FileVerdict {
  bool Examined = false;
  bool Matches = false;
};
FileVerdict JudgeFile(const SearchTest& test, int mode, TMPEGaudio& mpeg, const QString& path);
// JudgeFile for each of files on reader threads, each with its own stream
// analyser, handing the verdicts over in order. test and files must outlive it.
std::unique_ptr<ReadAhead<FileVerdict>> JudgeFilesAhead(const SearchTest& test, int mode, const QStringList& files);
