#pragma once
#include <string>
#include <vector>

#include "Pairs.h"

struct ListAddFigures {
  Pair add;      // one add of the tree to the MP3 list, through the window, against the analysis floor
  Pair addCold;  // the same from a dropped cache, against the 8-thread analysis floor
  int rows = 0;  // rows the list showed after the add
};

// Makes (or reuses) a tree of `folders` subfolders of `perFolder` files each
// under root; returns every file's path.
std::vector<std::string> MakeBenchTree(const std::string& root, int folders, int perFolder);

// Adds the tree under root to an empty MP3 list through the real list
// window (offscreen, the window shown, the view drawn), in turn with the
// analysis floor over paths. coldRounds 0 leaves the cold pair empty.
ListAddFigures MeasureListAdd(const std::string& root, const std::vector<std::string>& paths, int rounds,
                              int coldRounds);
