#pragma once
#include <string>
#include <vector>

#include "Pairs.h"

struct SearchFigures {
  Pair search;      // one search through the window against the analysis floor in the search's order
  Pair nameOrder;   // the same search against the floor over the files in name order
  Pair searchCold;  // from a dropped cache, against the 8-thread floor in the search's order
  int found = 0;    // rows the result list showed
};

// Searches folder (all of paths) for the artist "artist" by tag ("Med")
// through the real search window (offscreen, the window shown, the list
// drawn), in turn with the analysis floor over the same
// files. A search reads the files in the order the file system lists them
// (on ext4 the order of the names' hashes), which costs more than reading
// them in name order: the floor takes them in the search's order, and once
// more in paths' order (name order) for comparison.
// coldRounds 0 leaves the cold pair empty.
SearchFigures MeasureSearch(const std::string& folder, const std::vector<std::string>& paths, int rounds,
                            int coldRounds);
