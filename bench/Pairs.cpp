#include "Pairs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchKit.h"

Pair Alternate(const std::function<void()>& floor, const std::function<void()>& work, int rounds,
               const std::function<void()>& before, const std::function<void()>& beforeWork) {
  const std::function<void()>& prepareWork = beforeWork ? beforeWork : before;
  Pair best;
  double bestSum = 1e300, lowest = 1e300, highest = 0;
  std::vector<double> ratios;
  for (int r = 0; r < std::max(rounds, 1); ++r) {
    if (before) before();
    const double f = Seconds(floor);
    if (prepareWork) prepareWork();
    const double w = Seconds(work);
    const double ratio = w / std::max(f, 1e-9);
    ratios.push_back(ratio);
    lowest = std::min(lowest, ratio);
    highest = std::max(highest, ratio);
    if (f + w < bestSum) {
      bestSum = f + w;
      best.floorSeconds = f;
      best.workSeconds = w;
      best.ratio = ratio;
    }
  }
  best.spread = highest / std::max(lowest, 1e-9);
  std::sort(ratios.begin(), ratios.end());
  const std::size_t middle = ratios.size() / 2;
  best.median = ratios.size() % 2 == 1 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
  return best;
}

void PrintPair(const std::string& name, const Pair& pair) {
  std::printf("%s_ratio=%.3f\n", name.c_str(), pair.ratio);
  std::printf("%s_spread=%.3f\n", name.c_str(), pair.spread);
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
