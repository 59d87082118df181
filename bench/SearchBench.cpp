#include "SearchBench.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <algorithm>

#include "BenchKit.h"
#include "Floors.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/NativeNames.h"
#include "search/Find.h"
#include "search/HittaFiler.h"

SearchFigures MeasureSearch(const std::string& folder, const std::vector<std::string>& paths, int rounds) {
  const OffscreenApp app;

  TMorvForm form(QDir::homePath(), QDir::homePath());
  TSearchForm* search = form.SearchForm;
  search->show();
  QCoreApplication::processEvents();
  search->SetSokPath(QString::fromStdString(folder));
  search->SokArtist->setText(QStringLiteral("artist"));
  search->ArtCB->setChecked(true);
  search->SokID3->findChildren<QRadioButton*>().at(1)->setChecked(true);  // "Med": by tag

  // The files in the order the search reads them.
  std::vector<std::string> walkOrder;
  for (const QString& path : HittaFiler(QString::fromStdString(folder) + QStringLiteral("/*.mp3")))
    walkOrder.push_back(NativePath(path));

  SearchFigures f;
  f.searchSeconds = f.floorSeconds = f.nameFloorSeconds = 1e30;
  search->SokBTNClick();  // warms the page cache and the code
  for (int r = 0; r < rounds; ++r) {
    f.floorSeconds = std::min(f.floorSeconds, Seconds([&] { gSink = gSink + AnalysisFloor(walkOrder); }));
    f.nameFloorSeconds = std::min(f.nameFloorSeconds, Seconds([&] { gSink = gSink + AnalysisFloor(paths); }));
    // The search and the list's drawing of its outcome.
    f.searchSeconds = std::min(f.searchSeconds, Seconds([&] {
                                 search->SokBTNClick();
                                 QCoreApplication::processEvents();
                               }));
  }
  f.found = search->MP3FoundList->count();
  return f;
}
