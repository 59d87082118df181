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
  double floorSeconds = 0;        // of the pair that gives the ratio
  double workSeconds = 0;         // of the pair that gives the ratio
  double ratio = 0;               // work / floor of that pair
  double spread = 0;              // the largest pair ratio over the smallest
  double median = 0;              // the median of the pairs' ratios
  double leastDisturbed = 0;      // the least disturbed pair's ratio
  bool byMedian = false;          // whether the median pair gives the ratio
  double medianFloorSeconds = 0;  // of the median pair (the lower of two)
  double medianWorkSeconds = 0;
};

// Runs floor and work in turn, rounds times each; before runs ahead of each
// of them, unmeasured (making files cold, say). A work that needs its own
// preparation (fresh files of another kind) gives it as beforeWork. The
// least disturbed pair gives the ratio.
Pair Alternate(const std::function<void()>& floor, const std::function<void()>& work, int rounds,
               const std::function<void()>& before = {}, const std::function<void()>& beforeWork = {});

// For figures ruled by the disk's answer times (cold reads, writes synced to
// the disk): those times vary in every round, so no pair is undisturbed and
// the least disturbed one is a matter of chance; the median pair gives the
// ratio. With a build beside, over five pairs of runs, the least disturbed
// pairs of two runs lay more than 10 % apart in thirteen of fifteen cold
// figures and seven of twenty-five synced ones, the medians in one and three.
Pair ByMedian(Pair pair);

// Prints name_ratio, name_spread, name_ms and name_floor_ms (of the pair
// that gives the ratio), and name_median or, where the median gives the
// ratio, name_best.
void PrintPair(const std::string& name, const Pair& pair);

// Prints the machine's load averages: "load_<when>=1m 5m 15m".
void PrintLoad(const char* when);
