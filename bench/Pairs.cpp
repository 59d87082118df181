/*
 * Runs a floor and a work in turn, keeps both timings of every pair, and reduces them to one Pair.
 * Alternate takes the ratio from the least disturbed pair and records the spread and the median of
 * all the pairs' ratios. ByMedian switches a Pair over to its median pair, and PrintPair and
 * PrintLoad write name=value lines.
 */
#include "Pairs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchKit.h"

Pair Alternate(const std::function<void()>& floor, const std::function<void()>& work, int rounds,
               const std::function<void()>& before, const std::function<void()>& beforeWork) {
  // When given, beforeWork takes the place of before ahead of the work only; the floor always gets
  // before.
  const std::function<void()>& prepareWork = beforeWork ? beforeWork : before;
  struct Run {
    double floor, work;
  };
  std::vector<Run> runs;
  // At least one round runs, so runs is never empty and both min_element and the median have an
  // element.
  for (int r = 0; r < std::max(rounds, 1); ++r) {
    if (before) before();
    const double f = Seconds(floor);
    if (prepareWork) prepareWork();
    runs.push_back({f, Seconds(work)});
  }
  // A pair is as disturbed as the more disturbed of its two runs, each set
  // against the best run of its own side. The least sum of the two would
  // take a pair whose floor ran undisturbed and whose work did not, and give
  // a ratio too high (or, the other way round, too low).
  double bestFloor = 1e300, bestWork = 1e300;
  for (const Run& run : runs) {
    bestFloor = std::min(bestFloor, run.floor);
    bestWork = std::min(bestWork, run.work);
  }
  const auto disturbance = [&](const Run& run) {
    // With a best floor of 1.0 s and a best work of 2.0 s, a pair of 1.1 s and 2.6 s scores
    // max(1.1, 1.3) = 1.3. The 1e-9 lower limit keeps a zero time from dividing by zero.
    return std::max(run.floor / std::max(bestFloor, 1e-9), run.work / std::max(bestWork, 1e-9));
  };
  const auto ratioOf = [](const Run& run) { return run.work / std::max(run.floor, 1e-9); };
  const Run least = *std::min_element(runs.begin(), runs.end(),
                                      [&](const Run& a, const Run& b) { return disturbance(a) < disturbance(b); });
  Pair pair;
  pair.floorSeconds = least.floor;
  pair.workSeconds = least.work;
  pair.ratio = ratioOf(least);
  pair.leastDisturbed = pair.ratio;
  std::sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) { return ratioOf(a) < ratioOf(b); });
  // After the sort by ratio, the last pair has the highest ratio and the first has the lowest.
  pair.spread = ratioOf(runs.back()) / std::max(ratioOf(runs.front()), 1e-9);
  const std::size_t middle = runs.size() / 2;
  const bool odd = runs.size() % 2 == 1;
  // With an even count, the median ratio is the mean of the two middle ratios, but the seconds
  // come from the lower pair: ratios 1.1, 1.2, 1.4 and 1.5 give a median of 1.3 with the 1.2
  // pair's timings.
  pair.median = odd ? ratioOf(runs[middle]) : (ratioOf(runs[middle - 1]) + ratioOf(runs[middle])) / 2;
  const Run& median = odd ? runs[middle] : runs[middle - 1];
  pair.medianFloorSeconds = median.floor;
  pair.medianWorkSeconds = median.work;
  return pair;
}

Pair ByMedian(Pair pair) {
  pair.byMedian = true;
  pair.ratio = pair.median;
  pair.floorSeconds = pair.medianFloorSeconds;
  pair.workSeconds = pair.medianWorkSeconds;
  return pair;
}

void PrintPair(const std::string& name, const Pair& pair) {
  std::printf("%s_ratio=%.3f\n", name.c_str(), pair.ratio);
  std::printf("%s_spread=%.3f\n", name.c_str(), pair.spread);
  // The figure that ratio does not already carry is printed: the least disturbed ratio when the
  // median gives the ratio, otherwise the median.
  if (pair.byMedian)
    std::printf("%s_best=%.3f\n", name.c_str(), pair.leastDisturbed);
  else
    std::printf("%s_median=%.3f\n", name.c_str(), pair.median);
  std::printf("%s_ms=%.1f\n", name.c_str(), pair.workSeconds * 1000);
  std::printf("%s_floor_ms=%.1f\n", name.c_str(), pair.floorSeconds * 1000);
}

void PrintLoad(const char* when) {
  double load[3] = {0, 0, 0};
  if (getloadavg(load, 3) == 3)
    std::printf("load_%s=%.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
  else
    std::printf("load_%s=unknown\n", when);
}
