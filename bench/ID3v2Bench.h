#pragma once
#include <string>

// What keeping an ID3v2 tag in step costs a batch of tag writes, measured at
// the level of the file operations, each beside its own floor in one run:
// - in place: an ID3v1 block written and the ID3v2 tag changed within its
//   padding, against the ID3v1 block alone, over `count` files;
// - rebuilt: ID3v2 tags that must grow (no padding), against a plain copy of
//   the same bytes to a new file with an fsync per file, over `rewriteCount`
//   files (both sync every file, so fewer files keep the run short).
#include "Pairs.h"

struct ID3v2Figures {
  Pair inPlace;  // floor: the ID3v1 block alone; work: with the ID3v2 tag changed
  Pair rebuilt;  // floor: a plain synced copy; work: the tag grown by a rebuild
};

ID3v2Figures MeasureID3v2(const std::string& folder, int count, int rewriteCount, int rounds);
