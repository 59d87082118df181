#pragma once
#include <string>
#include <vector>

struct SearchFigures {
  double searchSeconds = 0;     // one search through the window
  double floorSeconds = 0;      // the analysis floor over the same files, in the order the search reads them
  double nameFloorSeconds = 0;  // the same floor over the files in name order
  int found = 0;                // rows the result list showed
};

// Searches folder (all of paths) for the artist "artist" by tag ("Med")
// through the real search window (offscreen, the window shown, the list
// drawn), best of rounds, interleaved with the analysis floor over the same
// files. A search reads the files in the order the file system lists them
// (on ext4 the order of the names' hashes), which costs more than reading
// them in name order: the floor takes them in the search's order, and once
// more in paths' order (name order) for comparison.
SearchFigures MeasureSearch(const std::string& folder, const std::vector<std::string>& paths, int rounds);
