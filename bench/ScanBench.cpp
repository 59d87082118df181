#include "ScanBench.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <algorithm>

#include "BenchKit.h"
#include "OpenWatch.h"
#include "dialogs/FolderTree.h"
#include "mainwindow/MorvMP3Unit.h"

ScanFigures MeasureWindowScan(const std::string& folder, int rounds) {
  const OffscreenApp app;

  ScanFigures f;
  TMorvForm form(QDir::homePath(), QDir::homePath());
  const QString path = QString::fromStdString(folder);
  form.DirectoryListBox1->SetDirectory(path);  // the first scan, with "Alla"

  OpenWatch watch(folder);
  f.allSeconds = 1e30;
  for (int r = 0; r < rounds; ++r)
    f.allSeconds = std::min(f.allSeconds, Seconds([&] { form.DirectoryListBox1Change(); }));
  f.allOpens = watch.IsValid() ? watch.TakeOpens() : -1;

  form.Id3v2->trigger();  // switches the filter (and scans)
  f.filterSeconds = 1e30;
  for (int r = 0; r < rounds; ++r)
    f.filterSeconds = std::min(f.filterSeconds, Seconds([&] { form.DirectoryListBox1Change(); }));
  f.filterRows = form.FLB->count();
  return f;
}
