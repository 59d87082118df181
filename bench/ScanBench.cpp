/*
 * Times scans of one folder through the real main window, each pair run in turn with a floor that
 * reads the same files in the scan's own order. The first SetDirectory does an untimed scan. After
 * it come the "Alla" rounds, which give the best time and an open count. Then the "Id3v2" filter
 * is compared with the probe floor, and the scan without read-ahead threads with the scan using
 * them. When coldRounds is positive, the filter is also timed from a dropped cache.
 */
#include "ScanBench.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "BenchKit.h"
#include "ByName.h"
#include "Floors.h"
#include "OpenWatch.h"
#include "PageCache.h"
#include "core/FolderScan.h"
#include "core/ReadAhead.h"
#include "dialogs/FolderTree.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/NativeNames.h"

ScanFigures MeasureWindowScan(const std::string& folder, int rounds, int coldRounds) {
  const OffscreenApp app;

  ScanFigures f;
  TMorvForm form(QDir::homePath(), QDir::homePath());
  const QString path = QString::fromStdString(folder);
  ByName<FolderTree>(form, "DirectoryListBox1")->SetDirectory(path);  // the first scan, with "Alla"
  // The tree's change signal: the window scans the folder shown, as after any change.
  auto scan = [&] { emit ByName<FolderTree>(form, "DirectoryListBox1")->Changed(); };

  OpenWatch watch(folder);
  // Starts high so the first round's time always replaces it.
  f.allSeconds = 1e30;
  for (int r = 0; r < rounds; ++r) f.allSeconds = std::min(f.allSeconds, Seconds(scan));
  f.allOpens = watch.IsValid() ? watch.TakeOpens() : -1;

  std::vector<std::string> scanOrder;
  for (const QString& file : ListAudioFiles(path)) scanOrder.push_back(NativePath(file));

  ByName<QAction>(form, "Id3v2")->trigger();  // switches the filter (and scans)
  f.filter = Alternate([&] { gSink = gSink + ProbeFloor(scanOrder); }, scan, rounds);
  f.filterRows = ByName<QListWidget>(form, "FLB")->count();

  const int threads = ReadAheadSettings::Threads();
  f.readAheadWarm = Alternate(
      [&] {
        // The floor side is a scan with no read-ahead threads; the setting is put back before the
        // work side runs.
        ReadAheadSettings::Threads() = 0;
        scan();
        ReadAheadSettings::Threads() = threads;
      },
      scan, rounds);

  if (coldRounds > 0) {
    f.filterCold = ByMedian(Alternate([&] { gSink = gSink + ParallelFloor(scanOrder, ProbeFloorFile); }, scan,
                                      coldRounds, [&] { DropPageCache(scanOrder); }));
  }
  return f;
}
