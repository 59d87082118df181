#include "ListBench.h"

#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "BenchFolder.h"
#include "Floors.h"
#include "lists/LstFrm.h"
#include "mainwindow/MorvMP3Unit.h"

namespace {

volatile unsigned gFloorSink = 0;

template <class F>
double Seconds(F&& work) {
  const auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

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
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  int argc = 1;
  char name[] = "quindle-bench";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);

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
    f.floorSeconds = std::min(f.floorSeconds, Seconds([&] { gFloorSink = gFloorSink + AnalysisFloor(paths); }));
    // The add and the view's drawing of its outcome.
    f.addSeconds = std::min(f.addSeconds, Seconds([&] {
                              list->LaggTillKatalog(folder, true, false);
                              QCoreApplication::processEvents();
                            }));
  }
  f.rows = list->Entries->Count();
  return f;
}
