// Files per second of the hot paths, each beside a plain system-call loop over
// the same files in the same run. Prints name=value lines.
//   quindle-bench [FOLDER] [COUNT] [BIG_COUNT | v2-sync | journal | list-add]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "BenchKit.h"
#include "Floors.h"
#include "ID3v2Bench.h"
#include "JournalBench.h"
#include "ListBench.h"
#include "PageCache.h"
#include "Pairs.h"
#include "Priority.h"
#include "RssBench.h"
#include "ScanBench.h"
#include "SearchBench.h"
#include "SyncBench.h"
#include "core/QuickProbe.h"
#include "formats/MPEGaudio.h"

namespace {

// "ID3Tagarna" keeping the ID3v2 tag in step, journalled: tags with padding
// changed in place against the same batch without the ID3v2 tag, and tags
// without padding rebuilt against a plain synced copy per file.
void PrintSync(const std::string& folder, int count, int rewriteCount, int rounds) {
  const SyncFigures sync = MeasureSync(folder, count, rewriteCount, rounds);
  std::printf("v2_sync_files=%d\n", count);
  PrintPair("v2_sync", sync.inPlace);
  std::printf("v2_sync_overhead=%.3f\n", sync.inPlace.ratio - 1);
  std::printf("v2_rewrite_files=%d\n", rewriteCount);
  PrintPair("v2_rewrite", sync.rewritten);
  std::printf("v2_journal_bytes_per_file_in_place=%.0f\n", sync.journalInPlace);
  std::printf("v2_journal_bytes_per_file_rebuilt=%.0f\n", sync.journalRebuilt);
}

// What the undo journal costs a batch of tag writes and one of renames.
void PrintJournal(const std::string& folder, int count, int rounds) {
  const JournalFigures journal = MeasureJournal(folder, count, rounds);
  PrintPair("journal_tags", journal.tags);
  PrintPair("journal_renames", journal.renames);
  const double tagCost = journal.tags.ratio - 1;
  const double renameCost = journal.renames.ratio - 1;
  std::printf("journal_overhead_tags=%.3f\n", tagCost);
  std::printf("journal_overhead_renames=%.3f\n", renameCost);
  std::printf("journal_overhead=%.3f\n", std::max(tagCost, renameCost));
}

// A tree of count files added to the MP3 list, against the analysis floor;
// returns the tree's files.
std::vector<std::string> PrintListAdd(const std::string& folder, int count, int rounds, int coldRounds) {
  const auto tree = MakeBenchTree(folder + "-tree", 10, (count + 9) / 10);
  const ListAddFigures add = MeasureListAdd(folder + "-tree", tree, rounds, coldRounds);
  std::printf("list_add_files=%zu\n", tree.size());
  std::printf("list_add_rows=%d\n", add.rows);
  PrintPair("list_add", add.add);
  if (coldRounds > 0) PrintPair("list_add_cold", add.addCold);
  return tree;
}

// Cold rounds read from the disk: the measured files are made cold before
// each run. The disk's answer times vary more than the cache's, so there are
// enough rounds for the median pair to hold (the best of three moved by a
// tenth, the median of eleven by up to a seventh with a build beside).
int ColdRounds() {
  std::string why;
  if (MayDropPageCache(why)) return 15;
  std::printf("cold=skipped (%s)\n", why.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--scan-rss") return ScanRssChild(argv[2]);
  const std::string folder = argc > 1 ? argv[1] : "/tmp/quindle-bench";
  const int count = argc > 2 ? std::atoi(argv[2]) : 10000;
  // A third argument "v2-sync" measures only the batch keeping the ID3v2 tag in step.
  // "journal" and "list-add" measure only that figure, for trying a change.
  const std::string only = argc > 3 ? argv[3] : "";
  // Enough pairs that a busy machine (a build beside) still leaves one
  // undisturbed: with 9 the best pair of a warm scan moved by a quarter, and
  // with 15 a burst of a few seconds beside still reached every pair of a
  // warm search once.
  const int rounds = 21;
  // The ID3v2 batches sync every file, so a writer beside moves each of their
  // rounds; five left the best pairs of two runs a third apart.
  const int writeRounds = 9;
  std::printf("priority=%s\n", RaisePriority().c_str());
  if (only == "v2-sync" || only == "journal" || only == "list-add") {
    PrintLoad("start");
    if (only == "v2-sync") PrintSync(folder, count, std::min(count, 2000), writeRounds);
    if (only == "journal") PrintJournal(folder, count, rounds);
    if (only == "list-add") PrintListAdd(folder, count, rounds, ColdRounds());
    PrintLoad("end");
    return 0;
  }
  PrintLoad("start");
  const auto paths = MakeBenchFolder(folder, count);
  const double n = static_cast<double>(paths.size());

  auto runProbe = [&] {
    unsigned sum = 0;
    for (const auto& p : paths) sum += ProbeTags(p, 0).Svar.TagKind;
    gSink = gSink + sum;
  };
  TMPEGaudio mpeg;
  auto runAnalysis = [&] {
    unsigned sum = 0;
    for (const auto& p : paths) sum += mpeg.ReadFromFile(p) && mpeg.IsValid() ? 1 : 0;
    gSink = gSink + sum;
  };
  auto runProbeFloor = [&] { gSink = gSink + ProbeFloor(paths); };
  auto runAnalysisFloor = [&] { gSink = gSink + AnalysisFloor(paths); };

  // Warm the page cache and the code once, then measure floor and work in turn.
  runProbeFloor();
  runProbe();
  runAnalysisFloor();
  runAnalysis();
  const Pair probePair = Alternate(runProbeFloor, runProbe, rounds);
  const Pair analysisPair = Alternate(runAnalysisFloor, runAnalysis, rounds);

  std::printf("files=%zu\n", paths.size());
  std::printf("probe_files_per_s=%.0f\n", n / probePair.workSeconds);
  std::printf("probe_floor_files_per_s=%.0f\n", n / probePair.floorSeconds);
  PrintPair("probe", probePair);
  std::printf("analysis_files_per_s=%.0f\n", n / analysisPair.workSeconds);
  std::printf("analysis_floor_files_per_s=%.0f\n", n / analysisPair.floorSeconds);
  PrintPair("analysis", analysisPair);

  const int coldRounds = ColdRounds();

  // The folder scan through the main window, against the probe floor.
  const ScanFigures scan = MeasureWindowScan(folder, rounds, coldRounds);
  PrintPair("scan_filter", scan.filter);
  std::printf("scan_filter_rows=%d\n", scan.filterRows);
  std::printf("scan_all_ms=%.1f\n", scan.allSeconds * 1000);
  std::printf("scan_all_opens=%d\n", scan.allOpens);
  // The readers against the scan reading in its own loop, both warm.
  PrintPair("scan_readahead_warm", scan.readAheadWarm);
  if (coldRounds > 0) PrintPair("scan_filter_cold", scan.filterCold);

  PrintJournal(folder, count, rounds);
  // The ID3v2 tag kept in step: changed in place beside an ID3v1 write, and
  // grown by rebuilding the file, against a plain synced copy.
  const int rewriteCount = std::min(count, 2000);
  const ID3v2Figures v2 = MeasureID3v2(folder, count, rewriteCount, writeRounds);
  PrintPair("v2_inplace", v2.inPlace);
  std::printf("v2_inplace_overhead=%.3f\n", v2.inPlace.ratio - 1);
  std::printf("v2_rewrite_files=%d\n", rewriteCount);
  PrintPair("v2_rewrite_writer", v2.rebuilt);
  PrintSync(folder, count, rewriteCount, writeRounds);
  const auto tree = PrintListAdd(folder, count, rounds, coldRounds);
  // A search of the same tree by artist in the tags, through the search
  // window, against the same floor.
  const SearchFigures search = MeasureSearch(folder + "-tree", tree, rounds, coldRounds);
  std::printf("search_files=%zu\n", tree.size());
  std::printf("search_found=%d\n", search.found);
  PrintPair("search", search.search);
  PrintPair("search_name_order", search.nameOrder);
  if (coldRounds > 0) PrintPair("search_cold", search.searchCold);
  // The listing's memory for 100,000 files against an empty folder.
  const int bigCount = argc > 3 ? std::atoi(argv[3]) : 100000;
  if (bigCount > 0) {
    const std::string empty = folder + "-empty";
    MakeBenchFolder(empty, 0);
    MakeBenchFolder(folder + "-big", bigCount);
    const long emptyKb = ScanPeakKb(empty);
    const long bigKb = ScanPeakKb(folder + "-big");
    std::printf("scan_big_files=%d\n", bigCount);
    std::printf("scan_empty_rss_mb=%.1f\n", emptyKb / 1024.0);
    std::printf("scan_100k_rss_mb=%.1f\n", (bigKb - emptyKb) / 1024.0);
    std::printf("scan_rss_bytes_per_file=%.0f\n", (bigKb - emptyKb) * 1024.0 / bigCount);
  }
  PrintLoad("end");
  return 0;
}
