#pragma once
#include <string>

// What journalling costs: the same batch of tag writes (and of renames) over
// `count` files, with the journal and without it, in one run.
struct JournalFigures {
  double tagsWithout = 0, tagsWith = 0;  // seconds, the best round
  double renamesWithout = 0, renamesWith = 0;
};

JournalFigures MeasureJournal(const std::string& folder, int count, int rounds);
