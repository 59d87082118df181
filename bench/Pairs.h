#pragma once
// Ratios that hold on a busy machine: the floor and the work run in turn
// (floor, work, floor, work, ...), each pair close together in time, so a
// burst of load moves both sides of a pair alike. The pair least disturbed
// (both of its runs nearest the best run of their side) gives the ratio; the
// spread says how far the pairs' ratios lay apart. Under a load that touches
// every pair (a build beside that reads from the disk each time the cold
// rounds drop the cache) no pair is undisturbed; the median pair's ratio
// still holds there.
#include <functional>
#include <string>

struct Pair {
  double floorSeconds = 0;  // of the best pair
  double workSeconds = 0;   // of the best pair
  double ratio = 0;         // work / floor of the best pair
  double spread = 0;        // the largest pair ratio over the smallest
  double median = 0;        // the median of the pairs' ratios
};

// Runs floor and work in turn, rounds times each; before runs ahead of each
// of them, unmeasured (dropping the page cache, say). A work that needs its
// own preparation (fresh files of another kind) gives it as beforeWork.
Pair Alternate(const std::function<void()>& floor, const std::function<void()>& work, int rounds,
               const std::function<void()>& before = {}, const std::function<void()>& beforeWork = {});

// Prints name_ratio, name_spread, name_median, name_ms and name_floor_ms.
void PrintPair(const std::string& name, const Pair& pair);

// Prints the machine's load averages: "load_<when>=1m 5m 15m".
void PrintLoad(const char* when);
