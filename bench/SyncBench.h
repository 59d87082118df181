#pragma once
#include <string>

#include "Pairs.h"

// "ID3Tagarna" with the ID3v2 tag kept in step, journalled, in one run:
// - over `count` files whose ID3v2 tags have padding (each gets its ID3v1
//   block appended and its tag changed in place), against the same batch
//   with the setting off over the same files without their ID3v2 tag (each
//   gets the same block appended): what keeping the tag in step adds;
// - over `rewriteCount` files whose tags have no padding (each is rebuilt
//   beside the old one and renamed into place), against a plain copy of the
//   same bytes to a new file with an fsync per file.
// Every round works on fresh files, made before its clock starts; the two
// sides of each comparison run in turn, round by round.
struct SyncFigures {
  Pair inPlace;    // floor: the batch without ID3v2 tags; work: kept in step
  Pair rewritten;  // floor: the synced copy; work: the batch rebuilding tags
  // What the journal grew by per file: tags changed in place, tags rebuilt
  // (both with a 2,500-byte picture frame after the texts).
  double journalInPlace = 0, journalRebuilt = 0;
};

SyncFigures MeasureSync(const std::string& folder, int count, int rewriteCount, int rounds);
