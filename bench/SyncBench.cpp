/*
 * Measures the journalled "Fixa ID3Tagarna" batch on fresh files. MakeFiles builds a folder of
 * named files before each round. Batch runs the command through RunJournalled with keeping the
 * ID3v2 tag in step on or off, and CopyFloor is a synced copy of the same bytes. MeasureSync pairs
 * them twice: padded tags against the batch over tagless files, then unpadded tags against the
 * copy. After each pairing it reads the newest journal's size per file.
 */
#include "SyncBench.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "BenchKit.h"
#include "Fixtures.h"
#include "core/Journal.h"
#include "core/JournalledRun.h"
#include "core/QuickProbe.h"
#include "fixing/TagFromName.h"
#include "formats/FileIo.h"

namespace {

// A tag with a picture after its texts. With padding the names' texts fit
// in place; without it, short texts make sure the names' longer ones must
// grow the tag, so the file is rebuilt.
Fx::Bytes Tag(std::size_t padding) {
  const bool grows = padding == 0;
  return Fx::ID3v2(3,
                   {{"TIT2", Fx::TextContent(grows ? "T" : "A title of some length")},
                    {"TPE1", Fx::TextContent(grows ? "A" : "An artist")},
                    {"TALB", Fx::TextContent("An album")},
                    {"APIC", Fx::Zeros(2500)}},
                   padding);
}

// count files named "Artist n - Title n.mp3" in a fresh folder.
QStringList MakeFiles(const QString& folder, int count, const Fx::Bytes& head) {
  // Removing first means no file or ".copy" left by an earlier round remains in the folder.
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  const Fx::Bytes audio = Fx::Frames(Fx::Mp{}, 24);
  QStringList names;
  for (int i = 0; i < count; ++i) {
    // Zero-padded to five digits: i = 7 gives "Artist 00007 - Title 00007.mp3".
    names << QStringLiteral("Artist %1 - Title %1.mp3").arg(i, 5, 10, QChar(u'0'));
    Fx::WriteFile((folder + u'/' + names.back()).toStdString(), Fx::Cat({head, audio}));
  }
  ::sync();
  return names;
}

// The size of the newest command's journal file.
double NewestJournal(const QString& journal) {
  // Sorted by name, the last entry is taken as the newest; an empty or missing folder gives 0.
  const QFileInfoList files = QDir(journal).entryInfoList({QStringLiteral("*.journal")}, QDir::Files, QDir::Name);
  return files.isEmpty() ? 0 : double(files.back().size());
}

void Batch(const QString& folder, const QStringList& names, Journal& journal, bool keep) {
  RunJournalled(journal, QStringLiteral("Fixa ID3Tagarna"), [&](ChangeLog* log, QString& error) {
    const FailureReport report = Fixing::TagFromNameBatch(
        folder, names, true, {}, log, [] {}, error, keep);
    gSink = gSink + static_cast<unsigned>(report.FelLista.size());
  });
}

// Reads each file whole and writes it to a new file beside it, synced.
void CopyFloor(const QString& folder, const QStringList& names) {
  std::vector<std::uint8_t> buffer;
  for (const QString& name : names) {
    const std::string path = (folder + u'/' + name).toStdString();
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(in, &st);
    buffer.resize(static_cast<std::size_t>(st.st_size));
    gSink = gSink + static_cast<unsigned>(ReadAt(in, buffer, 0));
    ::close(in);
    // The copy goes beside its source with ".copy" added; fsync before close makes each file's
    // data reach the disk inside the timed floor.
    const int out = ::open((path + ".copy").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    gSink = gSink + (WriteAllAt(out, buffer, 0) ? 1u : 0u);
    ::fsync(out);
    ::close(out);
  }
}

}  // namespace

SyncFigures MeasureSync(const std::string& base, int count, int rewriteCount, int rounds) {
  const QString folder = QString::fromStdString(base) + QStringLiteral("/v2-sync");
  const QString journalFolder = QString::fromStdString(base) + QStringLiteral("/v2-sync-journal");
  // Cleared before the Journal is made on it, so NewestJournal sees only this run's files.
  QDir(journalFolder).removeRecursively();
  Journal journal(journalFolder);
  SyncFigures f;
  QStringList names;
  f.inPlace = ByMedian(
      Alternate([&] { Batch(folder, names, journal, false); }, [&] { Batch(folder, names, journal, true); }, rounds,
                [&] { names = MakeFiles(folder, count, {}); }, [&] { names = MakeFiles(folder, count, Tag(1024)); }));
  // The last journal file after all rounds, spread over the count files of one round.
  f.journalInPlace = NewestJournal(journalFolder) / count;
  f.rewritten = ByMedian(Alternate([&] { CopyFloor(folder, names); }, [&] { Batch(folder, names, journal, true); },
                                   rounds, [&] { names = MakeFiles(folder, rewriteCount, Tag(0)); }));
  f.journalRebuilt = NewestJournal(journalFolder) / rewriteCount;
  QDir(folder).removeRecursively();
  QDir(journalFolder).removeRecursively();
  return f;
}
