#pragma once
// Ratios that hold on a busy machine: the floor and the work run in turn
// (floor, work, floor, work, ...), each pair close together in time, so a
// burst of load moves both sides of a pair alike. The pair least disturbed
// (both of its runs nearest the best run of their side) gives the ratio; the
// spread says how far the pairs' ratios lay apart. Under a load that touches
// every pair (reads from a disk other programs use) no pair is undisturbed;
// the median pair's ratio still holds there.
#include <functional>
#include <string>

struct Pair {
  double floorSeconds = 0;        // of the best pair
  double workSeconds = 0;         // of the best pair
  double ratio = 0;               // work / floor of the best pair
  double spread = 0;              // the largest pair ratio over the smallest
  double median = 0;              // the median of the pairs' ratios
  double medianFloorSeconds = 0;  // of the median pair (the lower of two)
  double medianWorkSeconds = 0;
};

// Runs floor and work in turn, rounds times each; before runs ahead of each
// of them, unmeasured (dropping the page cache, say). A work that needs its
// own preparation (fresh files of another kind) gives it as beforeWork.
Pair Alternate(const std::function<void()>& floor, const std::function<void()>& work, int rounds,
               const std::function<void()>& before = {}, const std::function<void()>& beforeWork = {});

// Prints name_ratio, name_spread, name_median, name_ms and name_floor_ms:
// the ratio is the least disturbed pair's.
void PrintPair(const std::string& name, const Pair& pair);

// The same for reads from the disk, whose answer times vary in every round,
// so that no pair is undisturbed and the least disturbed one is a matter of
// chance: the ratio is the median pair's, and name_best the least disturbed
// pair's. With a build beside, two runs' least disturbed cold pairs lay
// 10 to 99 % apart in seven of nine figures, their medians 0.2 to 13 %.
void PrintColdPair(const std::string& name, const Pair& pair);

// Prints the machine's load averages: "load_<when>=1m 5m 15m".
void PrintLoad(const char* when);
