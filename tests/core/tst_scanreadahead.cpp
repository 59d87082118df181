// The scans that read ahead on reader threads (the file list's filter scan,
// the MP3 list's folder add, the search's tag test) against the same scans
// reading one file at a time in their loop: the same results, in the same
// order, over a tree with unreadable files, a FIFO, a folder named like a
// song, empty and cut files; files that vanish or appear while the readers
// run; and a scan left in the middle.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "Fixtures.h"
#include "PlainPermissions.h"
#include "core/FolderScan.h"
#include "core/QuickProbe.h"
#include "core/ReadAhead.h"
#include "lists/ListReading.h"
#include "platform/NativeNames.h"
#include "search/SearchTest.h"

using Fx::Bytes;

namespace {

// Sets the reader threads for as long as it lives; they start at once, as
// they do on a cold disk.
class ReaderThreads {
 public:
  explicit ReaderThreads(int n) : old_(ReadAheadSettings::Threads()) {
    ReadAheadSettings::Threads() = n;
    ReadAheadSettings::StartAtOnce() = true;
  }
  ~ReaderThreads() {
    ReadAheadSettings::Threads() = old_;
    ReadAheadSettings::StartAtOnce() = false;
  }
  ReaderThreads(const ReaderThreads&) = delete;
  ReaderThreads& operator=(const ReaderThreads&) = delete;

 private:
  int old_;
};

Bytes Kind(int i) {
  const Bytes audio = Fx::Frames(Fx::Mp{}, 8 + i % 5);
  const std::string n = std::to_string(i);
  switch (i % 6) {
    case 0: return Fx::Cat({audio, Fx::ID3v1({.title = "T" + n, .artist = i % 12 ? "Queen" : "ABBA"})});
    case 1: return Fx::Cat({Fx::ID3v2(3, {{"TIT2", Fx::TextContent("T" + n)}}, 100), audio});
    case 2:
      return Fx::Cat({Fx::ID3v2(4, {{"TPE1", Fx::TextContent("Queen")}}), audio,
                      Fx::ID3v1({.title = "B" + n, .artist = "Queen", .genre = 17})});
    case 3: return Fx::Cat({Fx::XingFrame(Fx::Mp{}, 10, 4170, 50, "LAME3.99"), audio});
    case 4: return Bytes(std::size_t(i % 200), 0x55);  // no stream, some of them shorter than a block
    default: return audio;
  }
}

std::string Native(const QString& path) { return NativePath(path); }

bool Same(const LstFrm::ListRead& a, const LstFrm::ListRead& b) {
  return a.Opened == b.Opened && a.R.TagKind == b.R.TagKind && a.R.Layer == b.R.Layer &&
         a.R.VersionText == b.R.VersionText && a.R.ProtectionBit == b.R.ProtectionBit &&
         a.R.SampleRate == b.R.SampleRate && a.R.ChannelMode == b.R.ChannelMode && a.R.BitRate == b.R.BitRate &&
         a.R.TimeText == b.R.TimeText && a.R.Seconds == b.R.Seconds && a.R.VbrFlag == b.R.VbrFlag;
}

template <class T>
std::vector<T> TakeAll(ReadAhead<T>& reads, std::size_t count) {
  std::vector<T> out;
  for (std::size_t i = 0; i < count; ++i) out.push_back(*reads.Next());
  return out;
}

}  // namespace

class TestScanReadAhead : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void filterScanGivesTheSameLists();
  void listReadsAreTheSame();
  void searchVerdictsAreTheSame();
  void filesVanishAndAppearWhileReading();
  void leftInTheMiddle();

 private:
  QString Path(const QString& name) const { return dir_->filePath(name); }
  std::unique_ptr<QTemporaryDir> dir_;
  QStringList files_;
  std::unique_ptr<PlainPermissions> plain_;
};

void TestScanReadAhead::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  for (int i = 0; i < 240; ++i) Fx::WriteFile(Native(Path(QStringLiteral("Artist - S%1.mp3").arg(i))), Kind(i));
  Fx::WriteFile(Native(Path("Locked - Song.mp3")), Kind(0));
  ::chmod(Native(Path("Locked - Song.mp3")).c_str(), 0);
  QVERIFY(::mkfifo(Native(Path("Pipe - Song.mp3")).c_str(), 0644) == 0);
  QVERIFY(QDir(dir_->path()).mkdir("Folder - Song.mp3"));
  Fx::WriteFile(Native(Path("empty.mp3")), {});
  Fx::WriteFile(Native(Path("Cut - v2.mp3")), Fx::Text("ID3\x03"));
  files_ = ListAudioFiles(dir_->path());
  QCOMPARE(files_.size(), 245);
  // As an ordinary user sees them: the locked file cannot be opened.
  plain_ = std::make_unique<PlainPermissions>();
}

void TestScanReadAhead::cleanup() {
  plain_.reset();
  dir_.reset();
}

void TestScanReadAhead::filterScanGivesTheSameLists() {
  QList<int> steps;
  auto scan = [&](int threads) {
    const ReaderThreads readers(threads);
    FileLists lists;
    lists.AllFiles = files_;
    ClassifyFiles(lists, [&](int i) { steps << i; });
    return lists;
  };
  const FileLists a = scan(0);
  const QList<int> sequentialSteps = steps;
  steps.clear();
  const FileLists b = scan(8);
  QCOMPARE(steps, sequentialSteps);
  QCOMPARE(steps.size(), files_.size());
  QCOMPARE(b.WithId3v1, a.WithId3v1);
  QCOMPARE(b.WithId3v2, a.WithId3v2);
  QCOMPARE(b.WithoutTag, a.WithoutTag);
  QCOMPARE(b.BadNames, a.BadNames);
  QVERIFY(!a.WithId3v1.isEmpty() && !a.WithId3v2.isEmpty() && !a.WithoutTag.isEmpty());
  if (plain_->IsValid()) QVERIFY(a.WithoutTag.contains(Path("Locked - Song.mp3")));
}

void TestScanReadAhead::listReadsAreTheSame() {
  std::vector<LstFrm::ListRead> a, b;
  {
    const ReaderThreads readers(0);
    a = TakeAll(*LstFrm::ReadFilesAhead(files_), std::size_t(files_.size()));
  }
  {
    const ReaderThreads readers(8);
    b = TakeAll(*LstFrm::ReadFilesAhead(files_), std::size_t(files_.size()));
  }
  int unopened = 0, vbr = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    QVERIFY2(Same(a[i], b[i]), qPrintable(files_[qsizetype(i)]));
    unopened += a[i].Opened ? 0 : 1;
    vbr += a[i].R.VbrFlag ? 1 : 0;
  }
  QVERIFY(vbr > 0);
  // The folder cannot be read as a file; the locked file only where permissions hold.
  QVERIFY(unopened >= 1);
}

void TestScanReadAhead::searchVerdictsAreTheSame() {
  const SearchTest test({QStringLiteral("queen"), QString(), QString(), QString()});
  for (const int mode : {int(SearchNameOrTag), 1, int(SearchName)}) {
    std::vector<FileVerdict> a, b;
    {
      const ReaderThreads readers(0);
      a = TakeAll(*JudgeFilesAhead(test, mode, files_), std::size_t(files_.size()));
    }
    {
      const ReaderThreads readers(8);
      b = TakeAll(*JudgeFilesAhead(test, mode, files_), std::size_t(files_.size()));
    }
    int matches = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      QCOMPARE(b[i].Examined, a[i].Examined);
      QCOMPARE(b[i].Matches, a[i].Matches);
      matches += a[i].Matches ? 1 : 0;
    }
    QVERIFY2(mode == SearchName ? matches == 0 : matches > 0, qPrintable(QString::number(mode)));
  }
}

// While the loop takes results, files further on are deleted, replaced by
// another kind, or created where nothing was: each result is what a read of
// the file gives either before or after its change, never a mix, and every
// index is delivered once.
void TestScanReadAhead::filesVanishAndAppearWhileReading() {
  QStringList list = files_;
  for (int i = 0; i < 20; ++i) list << Path(QStringLiteral("Later - %1.mp3").arg(i));  // not there yet
  auto readAll = [&](int threads, const std::function<void(int)>& atStep) {
    const ReaderThreads readers(threads);
    std::vector<LstFrm::ListRead> out;
    const auto reads = LstFrm::ReadFilesAhead(list);
    for (qsizetype i = 0; i < list.size(); ++i) {
      out.push_back(*reads->Next());
      if (atStep) atStep(int(i));
    }
    if (reads->Next().has_value()) out.clear();  // one index too many: fails the size check below
    return out;
  };
  // Each new file appears whole, as a program that saves safely makes it: a
  // file caught half-written by another program is neither reading.
  auto appearWhole = [](const std::string& path, const Fx::Bytes& bytes) {
    Fx::WriteFile(path + ".part", bytes);
    QCOMPARE(::rename((path + ".part").c_str(), path.c_str()), 0);
  };
  auto change = [&](int i) {
    if (i != 30) return;
    for (int k = 40; k < 240; k += 3) ::unlink(Native(files_[k]).c_str());
    for (int k = 41; k < 240; k += 3) appearWhole(Native(files_[k]), Kind(k + 1));
    for (int k = 0; k < 20; ++k) appearWhole(Native(list[files_.size() + k]), Kind(k));
  };
  const auto before = readAll(0, {});
  const auto during = readAll(8, change);
  const auto after = readAll(0, {});
  QCOMPARE(during.size(), std::size_t(list.size()));
  for (std::size_t i = 0; i < during.size(); ++i)
    QVERIFY2(Same(during[i], before[i]) || Same(during[i], after[i]), qPrintable(list[qsizetype(i)]));
}

// A scan left in the middle (a cancel, a closed window) gives what it gave
// so far, in order, and ends its readers at once.
void TestScanReadAhead::leftInTheMiddle() {
  const ReaderThreads readers(8);
  std::vector<LstFrm::ListRead> whole;
  {
    const ReaderThreads sequential(0);
    whole = TakeAll(*LstFrm::ReadFilesAhead(files_), std::size_t(files_.size()));
  }
  auto reads = LstFrm::ReadFilesAhead(files_);
  for (std::size_t i = 0; i < 100; ++i) QVERIFY(Same(*reads->Next(), whole[i]));
  reads->Cancel();
  QVERIFY(!reads->Next().has_value());
  QElapsedTimer t;
  t.start();
  reads.reset();
  QVERIFY(t.elapsed() < 1000);
}

QTEST_GUILESS_MAIN(TestScanReadAhead)
#include "tst_scanreadahead.moc"
