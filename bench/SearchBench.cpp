/*
 * Times the search window's tag search for the artist "artist" against an analysis floor over the
 * same files. The floor first reads them in the order the search walks them, then in the name
 * order of paths, and also from a dropped cache when coldRounds is positive. The window is shown
 * and one untimed search runs first, so the timed runs start warm.
 */
#include "SearchBench.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <algorithm>

#include "BenchKit.h"
#include "ByName.h"
#include "Floors.h"
#include "PageCache.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/NativeNames.h"
#include "search/Find.h"
#include "search/HittaFiler.h"

SearchFigures MeasureSearch(const std::string& folder, const std::vector<std::string>& paths, int rounds,
                            int coldRounds) {
  const OffscreenApp app;

  TMorvForm form(QDir::homePath(), QDir::homePath());
  TSearchForm* search = ByName<TSearchForm>(form, "SearchForm");
  search->show();
  // Lets the shown window handle its pending events before the fields are filled in.
  QCoreApplication::processEvents();
  search->SetSearchPath(QString::fromStdString(folder));
  search->SokArtist->setText(QStringLiteral("artist"));
  search->ArtCB->setChecked(true);
  search->SokID3->findChildren<QRadioButton*>().at(1)->setChecked(true);  // "Med": by tag

  // The files in the order the search reads them.
  std::vector<std::string> walkOrder;
  for (const QString& path : HittaFiler(QString::fromStdString(folder) + QStringLiteral("/*.mp3")))
    walkOrder.push_back(NativePath(path));

  SearchFigures f;
  search->SokBTNClick();  // warms the page cache and the code
  // The search and the list's drawing of its outcome.
  auto run = [&] {
    search->SokBTNClick();
    // Inside the timed run, so the list's drawing of the found rows is part of the time.
    QCoreApplication::processEvents();
  };
  f.search = Alternate([&] { gSink = gSink + AnalysisFloor(walkOrder); }, run, rounds);
  f.nameOrder = Alternate([&] { gSink = gSink + AnalysisFloor(paths); }, run, rounds);
  if (coldRounds > 0) {
    f.searchCold = ByMedian(Alternate([&] { gSink = gSink + ParallelFloor(walkOrder, AnalysisFloorFile); }, run,
                                      coldRounds, [&] { DropPageCache(walkOrder); }));
  }
  // Taken after the last run; every run searched with the same settings.
  f.found = search->MP3FoundList->count();
  return f;
}
