// Files per second of the hot paths, each beside a plain system-call loop over
// the same files in the same run. Prints name=value lines.
//   quindle-bench [FOLDER] [COUNT]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "BenchKit.h"
#include "Floors.h"
#include "ID3v2Bench.h"
#include "JournalBench.h"
#include "ListBench.h"
#include "ScanBench.h"
#include "SearchBench.h"
#include "SyncBench.h"
#include "core/QuickProbe.h"
#include "formats/MPEGaudio.h"

namespace {

// The best of several rounds: the least disturbed by the rest of the machine.
double BestSeconds(const std::function<void()>& work, int rounds) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) best = std::min(best, Seconds(work));
  return best;
}

// "ID3Tagarna" keeping the ID3v2 tag in step, journalled: tags with padding
// changed in place against the same batch without the ID3v2 tag, and tags
// without padding rebuilt against a plain synced copy per file.
void PrintSync(const std::string& folder, int count, int rewriteCount) {
  const SyncFigures sync = MeasureSync(folder, count, rewriteCount, 3);
  std::printf("v2_sync_files=%d\n", count);
  std::printf("v2_sync_on_ms=%.1f\n", sync.on * 1000);
  std::printf("v2_sync_off_ms=%.1f\n", sync.off * 1000);
  std::printf("v2_sync_overhead=%.3f\n", sync.on / sync.off - 1);
  std::printf("v2_rewrite_files=%d\n", rewriteCount);
  std::printf("v2_rewrite_batch_ms=%.1f\n", sync.rewritten * 1000);
  std::printf("v2_rewrite_copy_ms=%.1f\n", sync.copied * 1000);
  std::printf("v2_rewrite_ratio=%.3f\n", sync.rewritten / sync.copied);
  std::printf("v2_journal_bytes_per_file_in_place=%.0f\n", sync.journalInPlace);
  std::printf("v2_journal_bytes_per_file_rebuilt=%.0f\n", sync.journalRebuilt);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp/quindle-bench";
  const int count = argc > 2 ? std::atoi(argv[2]) : 10000;
  // A third argument "v2-sync" measures only the batch keeping the ID3v2 tag in step.
  if (argc > 3 && std::string(argv[3]) == "v2-sync") {
    PrintSync(folder, count, std::min(count, 2000));
    return 0;
  }
  const int rounds = 9;
  const auto paths = MakeBenchFolder(folder, count);
  const double n = static_cast<double>(paths.size());

  TagProbe probe;
  probe.ProbeQuiet = true;
  auto runProbe = [&] {
    Morv::TID3Svar svar;
    unsigned sum = 0;
    for (const auto& p : paths) {
      probe.HamtaId3Tag(p, 0, svar);
      sum += svar.TagKind;
    }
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

  // Warm the page cache and the code once, then interleave the measurements.
  runProbeFloor();
  runProbe();
  runAnalysisFloor();
  runAnalysis();
  double probeFloor = 1e30, probeTime = 1e30, analysisFloor = 1e30, analysisTime = 1e30;
  for (int r = 0; r < rounds; ++r) {
    probeFloor = std::min(probeFloor, BestSeconds(runProbeFloor, 1));
    probeTime = std::min(probeTime, BestSeconds(runProbe, 1));
    analysisFloor = std::min(analysisFloor, BestSeconds(runAnalysisFloor, 1));
    analysisTime = std::min(analysisTime, BestSeconds(runAnalysis, 1));
  }

  std::printf("files=%zu\n", paths.size());
  std::printf("probe_files_per_s=%.0f\n", n / probeTime);
  std::printf("probe_floor_files_per_s=%.0f\n", n / probeFloor);
  std::printf("probe_ratio=%.3f\n", probeTime / probeFloor);
  std::printf("analysis_files_per_s=%.0f\n", n / analysisTime);
  std::printf("analysis_floor_files_per_s=%.0f\n", n / analysisFloor);
  std::printf("analysis_ratio=%.3f\n", analysisTime / analysisFloor);

  // The folder scan through the main window, against the probe floor.
  const ScanFigures scan = MeasureWindowScan(folder, rounds);
  std::printf("scan_filter_ms=%.1f\n", scan.filterSeconds * 1000);
  std::printf("scan_filter_rows=%d\n", scan.filterRows);
  std::printf("scan_filter_ratio=%.3f\n", scan.filterSeconds / probeFloor);
  std::printf("scan_all_ms=%.1f\n", scan.allSeconds * 1000);
  std::printf("scan_all_opens=%d\n", scan.allOpens);

  // What the undo journal costs a batch of tag writes and one of renames.
  const JournalFigures journal = MeasureJournal(folder, count, 7);
  const double tagCost = journal.tagsWith / journal.tagsWithout - 1;
  const double renameCost = journal.renamesWith / journal.renamesWithout - 1;
  std::printf("journal_tags_ms=%.1f\n", journal.tagsWith * 1000);
  std::printf("journal_tags_unjournalled_ms=%.1f\n", journal.tagsWithout * 1000);
  std::printf("journal_renames_ms=%.1f\n", journal.renamesWith * 1000);
  std::printf("journal_renames_unjournalled_ms=%.1f\n", journal.renamesWithout * 1000);
  std::printf("journal_overhead_tags=%.3f\n", tagCost);
  std::printf("journal_overhead_renames=%.3f\n", renameCost);
  std::printf("journal_overhead=%.3f\n", std::max(tagCost, renameCost));
  // The ID3v2 tag kept in step: changed in place beside an ID3v1 write, and
  // grown by rebuilding the file, against a plain synced copy.
  const int rewriteCount = std::min(count, 2000);
  const ID3v2Figures v2 = MeasureID3v2(folder, count, rewriteCount, 3);
  std::printf("v2_inplace_v1_only_ms=%.1f\n", v2.v1Only * 1000);
  std::printf("v2_inplace_v1_and_v2_ms=%.1f\n", v2.v1AndV2 * 1000);
  std::printf("v2_inplace_overhead=%.3f\n", v2.v1AndV2 / v2.v1Only - 1);
  std::printf("v2_rewrite_files=%d\n", rewriteCount);
  std::printf("v2_rewrite_ms=%.1f\n", v2.rebuilt * 1000);
  std::printf("v2_rewrite_copy_floor_ms=%.1f\n", v2.copied * 1000);
  std::printf("v2_rewrite_writer_ratio=%.3f\n", v2.rebuilt / v2.copied);
  PrintSync(folder, count, rewriteCount);
  // A tree of as many files added to the MP3 list, against the analysis floor.
  const auto tree = MakeBenchTree(folder + "-tree", 10, (count + 9) / 10);
  const ListAddFigures add = MeasureListAdd(folder + "-tree", tree, rounds);
  std::printf("list_add_files=%zu\n", tree.size());
  std::printf("list_add_rows=%d\n", add.rows);
  std::printf("list_add_ms=%.1f\n", add.addSeconds * 1000);
  std::printf("list_add_floor_ms=%.1f\n", add.floorSeconds * 1000);
  std::printf("list_add_ratio=%.3f\n", add.addSeconds / add.floorSeconds);
  // A search of the same tree by artist in the tags, through the search
  // window, against the same floor.
  const SearchFigures search = MeasureSearch(folder + "-tree", tree, rounds);
  std::printf("search_files=%zu\n", tree.size());
  std::printf("search_found=%d\n", search.found);
  std::printf("search_ms=%.1f\n", search.searchSeconds * 1000);
  std::printf("search_floor_ms=%.1f\n", search.floorSeconds * 1000);
  std::printf("search_name_order_floor_ms=%.1f\n", search.nameFloorSeconds * 1000);
  std::printf("search_ratio=%.3f\n", search.searchSeconds / search.floorSeconds);
  std::printf("search_name_order_ratio=%.3f\n", search.searchSeconds / search.nameFloorSeconds);
  return 0;
}
