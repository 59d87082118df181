#include "ListBench.h"

#include <sys/stat.h>

#include <QDir>
#include <QTreeView>
#include <algorithm>
#include <cstdio>

#include "BenchFolder.h"
#include "BenchKit.h"
#include "Floors.h"
#include "lists/LstFrm.h"
#include "mainwindow/MorvMP3Unit.h"

std::vector<std::string> MakeBenchTree(const std::string& root, int folders, int perFolder) {
  ::mkdir(root.c_str(), 0755);
  std::vector<std::string> paths;
  for (int f = 0; f < folders; ++f) {
    char name[32];
    std::snprintf(name, sizeof name, "/Skiva %02d", f + 1);
    const auto some = MakeBenchFolder(root + name, perFolder);
    paths.insert(paths.end(), some.begin(), some.end());
  }
  return paths;
}

ListAddFigures MeasureListAdd(const std::string& root, const std::vector<std::string>& paths, int rounds) {
  const OffscreenApp app;

  TMorvForm form(QDir::homePath(), QDir::homePath());
  TListForm* list = form.ListForm;
  list->show();
  QCoreApplication::processEvents();
  const QString folder = QString::fromStdString(root) + u'/';

  ListAddFigures f;
  f.addSeconds = f.floorSeconds = 1e30;
  list->LaggTillKatalog(folder, true, false);  // warms the page cache and the code
  for (int r = 0; r < rounds; ++r) {
    // Each round adds the tree to an empty list.
    list->Rensa1Click();
    QCoreApplication::processEvents();
    f.floorSeconds = std::min(f.floorSeconds, Seconds([&] { gSink = gSink + AnalysisFloor(paths); }));
    // The add and the view's drawing of its outcome.
    f.addSeconds = std::min(f.addSeconds, Seconds([&] {
                              list->LaggTillKatalog(folder, true, false);
                              QCoreApplication::processEvents();
                            }));
  }
  f.rows = list->Entries->Count();
  return f;
}
