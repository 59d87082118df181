/*
 * Builds a tree of bench folders and measures adding it to the MP3 list through the real main
 * window, drawn offscreen. MakeBenchTree fills numbered subfolders and gathers all their paths.
 * MeasureListAdd finds the list form by name, shows it and adds the tree once to warm up. It then
 * alternates the analysis floor with an add, emptying the list before each run. With coldRounds it
 * also drops the files' cache before each run against the threaded floor, and it reads the row
 * count after the last add.
 */
#include "ListBench.h"

#include <sys/stat.h>

#include <QDir>
#include <QTreeView>
#include <algorithm>
#include <cstdio>

#include "BenchFolder.h"
#include "BenchKit.h"
#include "ByName.h"
#include "Floors.h"
#include "PageCache.h"
#include "lists/LstFrm.h"
#include "mainwindow/MorvMP3Unit.h"

std::vector<std::string> MakeBenchTree(const std::string& root, int folders, int perFolder) {
  ::mkdir(root.c_str(), 0755);
  std::vector<std::string> paths;
  for (int f = 0; f < folders; ++f) {
    char name[32];
    // Subfolders are numbered from 01, so f = 0 gives "/Skiva 01".
    std::snprintf(name, sizeof name, "/Skiva %02d", f + 1);
    const auto some = MakeBenchFolder(root + name, perFolder);
    paths.insert(paths.end(), some.begin(), some.end());
  }
  return paths;
}

ListAddFigures MeasureListAdd(const std::string& root, const std::vector<std::string>& paths, int rounds,
                              int coldRounds) {
  const OffscreenApp app;

  TMorvForm form(QDir::homePath(), QDir::homePath());
  TListForm* list = ByName<TListForm>(form, "ListForm");
  list->show();
  QCoreApplication::processEvents();
  const QString folder = QString::fromStdString(root) + u'/';

  ListAddFigures f;
  list->AddFolder(folder, true, false);  // warms the page cache and the code
  // Each round adds the tree to an empty list; the clearing is not measured.
  auto clear = [&] {
    list->Rensa1Click();
    QCoreApplication::processEvents();
  };
  // The add and the view's drawing of its outcome.
  auto add = [&] {
    list->AddFolder(folder, true, false);
    QCoreApplication::processEvents();
  };
  f.add = Alternate([&] { gSink = gSink + AnalysisFloor(paths); }, add, rounds, clear);
  if (coldRounds > 0) {
    f.addCold = ByMedian(Alternate([&] { gSink = gSink + ParallelFloor(paths, AnalysisFloorFile); }, add, coldRounds,
                                   [&] {
                                     clear();
                                     DropPageCache(paths);
                                   }));
  }
  f.rows = list->Entries->Count();
  return f;
}
