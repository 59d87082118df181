#pragma once
#include <string>

#include "Pairs.h"

struct ScanFigures {
  Pair filter;            // the "Med ID3v2" scan against the probe floor, warm
  Pair filterCold;        // the same from a dropped cache, against the 8-thread probe floor
  Pair readAheadWarm;     // the warm scan with the readers against the scan reading in its loop
  double allSeconds = 0;  // one scan with "Alla"
  int allOpens = -1;      // files opened during the "Alla" scan
  int filterRows = 0;     // rows the "Med ID3v2" scan showed
};

// Scans folder through the real main window (offscreen); the floors read the
// files in the order the scan does. coldRounds 0 leaves the cold pair empty.
ScanFigures MeasureWindowScan(const std::string& folder, int rounds, int coldRounds);
