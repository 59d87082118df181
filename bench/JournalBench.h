#pragma once
#include <string>

// What journalling costs: the same batch of tag writes (and of renames) over
// `count` files, with the journal and without it, in one run.
#include "Pairs.h"

// Each pair: the batch without the journal (floor), then with it (work).
struct JournalFigures {
  Pair tags, renames;
};

JournalFigures MeasureJournal(const std::string& folder, int count, int rounds);
