#pragma once
#include <string>
#include <vector>

struct ListAddFigures {
  double addSeconds = 0;    // one add of the tree to the MP3 list, through the window
  double floorSeconds = 0;  // the analysis floor over the same files
  int rows = 0;             // rows the list showed after the add
};

// Makes (or reuses) a tree of `folders` subfolders of `perFolder` files each
// under root; returns every file's path.
std::vector<std::string> MakeBenchTree(const std::string& root, int folders, int perFolder);

// Adds the tree under root to an empty MP3 list through the real list
// window (offscreen, the window shown, the view drawn), best of rounds,
// interleaved with the analysis floor over paths.
ListAddFigures MeasureListAdd(const std::string& root, const std::vector<std::string>& paths, int rounds);
