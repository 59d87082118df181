// The reader pool: results in index order whatever the threads' timing, a
// bounded number waiting, a job's exception at its own index, a cancel that
// stops the readers, and the same results with no threads at all. Also built
// with ThreadSanitizer (tst_readahead_tsan).
#include <QtTest>
#include <atomic>
#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

#include "core/ReadAhead.h"

namespace {

// A job whose run time varies, so later indices often finish first.
ReadAhead<std::size_t>::Job Jittery(std::atomic<int>* running = nullptr, std::atomic<int>* peak = nullptr) {
  return [running, peak, rng = std::make_shared<std::minstd_rand>(std::random_device{}())](std::size_t i) {
    if (running) {
      const int now = ++*running;
      int seen = peak->load();
      while (now > seen && !peak->compare_exchange_weak(seen, now)) {
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds((*rng)() % 200));
    if (running) --*running;
    return i * i;
  };
}

}  // namespace

class TestReadAhead : public QObject {
  Q_OBJECT

 private slots:
  // The readers start at once here; startsReadersOnlyForSlowJobs tests the default.
  void initTestCase() { ReadAheadSettings::StartAtOnce() = true; }
  void deliversInOrder_data();
  void deliversInOrder();
  void holdsAtMostTheWindow();
  void exceptionAtItsIndex();
  void cancelStopsTheReaders();
  void manyShortScansWithCancels();
  void startsReadersOnlyForSlowJobs();
};

void TestReadAhead::deliversInOrder_data() {
  QTest::addColumn<int>("threads");
  QTest::addColumn<int>("count");
  QTest::newRow("in the loop") << 0 << 300;
  QTest::newRow("one reader") << 1 << 300;
  QTest::newRow("eight readers") << 8 << 1000;
  QTest::newRow("more readers than files") << 8 << 3;
  QTest::newRow("no files") << 8 << 0;
}

void TestReadAhead::deliversInOrder() {
  QFETCH(int, threads);
  QFETCH(int, count);
  ReadAhead<std::size_t> reads(
      std::size_t(count), [] { return Jittery(); }, threads, 16);
  for (std::size_t i = 0; i < std::size_t(count); ++i) {
    const auto r = reads.Next();
    QVERIFY(r.has_value());
    QCOMPARE(*r, i * i);
  }
  QVERIFY(!reads.Next().has_value());
  QVERIFY(!reads.Next().has_value());
}

void TestReadAhead::holdsAtMostTheWindow() {
  constexpr std::size_t kWindow = 8;
  std::atomic<int> started{0};
  ReadAhead<std::size_t> reads(
      1000,
      [&] {
        return [&](std::size_t i) {
          ++started;
          return i;
        };
      },
      4, kWindow);
  // Nothing taken yet: the readers stop once the window is full.
  QTRY_COMPARE(reads.Pending(), kWindow);
  QTest::qWait(50);
  QCOMPARE(started.load(), int(kWindow));
  QCOMPARE(reads.Pending(), kWindow);
  for (std::size_t i = 0; i < 500; ++i) QCOMPARE(*reads.Next(), i);
  QVERIFY(reads.Pending() <= kWindow);
  QVERIFY(started.load() <= int(500 + kWindow));
}

void TestReadAhead::exceptionAtItsIndex() {
  for (const int threads : {0, 4}) {
    ReadAhead<std::size_t> reads(
        10,
        [] {
          return [](std::size_t i) -> std::size_t {
            if (i == 6) throw std::runtime_error("unreadable");
            return i;
          };
        },
        threads);
    for (std::size_t i = 0; i < 6; ++i) QCOMPARE(*reads.Next(), i);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, reads.Next());
    QCOMPARE(*reads.Next(), std::size_t(7));
  }
}

void TestReadAhead::cancelStopsTheReaders() {
  std::atomic<int> started{0};
  {
    ReadAhead<std::size_t> reads(
        100000,
        [&] {
          return [&](std::size_t i) {
            ++started;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            return i;
          };
        },
        8, 64);
    for (std::size_t i = 0; i < 100; ++i) QCOMPARE(*reads.Next(), i);
    reads.Cancel();
    QVERIFY(!reads.Next().has_value());
    const int atCancel = started.load();
    QTest::qWait(20);
    // A job already running finishes; none starts after the cancel.
    QVERIFY2(started.load() <= atCancel + 8, qPrintable(QString::number(started.load() - atCancel)));
  }
  QVERIFY(started.load() < 100 + 64 + 8 + 8);
}

// Thousands of scans, each left at a random point (the destructor cancels
// and joins): no deadlock, no lost or reordered result.
void TestReadAhead::manyShortScansWithCancels() {
  std::minstd_rand rng(7);
  std::atomic<int> running{0}, peak{0};
  for (int scan = 0; scan < 2000; ++scan) {
    const std::size_t count = rng() % 40;
    const std::size_t stopAt = rng() % (count + 1);
    ReadAhead<std::size_t> reads(
        count, [&] { return Jittery(&running, &peak); }, int(rng() % 9), 1 + rng() % 8);
    for (std::size_t i = 0; i < stopAt; ++i) QCOMPARE(*reads.Next(), i * i);
    if (rng() % 2) reads.Cancel();
  }
  QCOMPARE(running.load(), 0);
  QVERIFY(peak.load() <= 8);
}

// By default the loop runs fast jobs itself (a warm cache) and hands slow
// ones (a cold disk) to the readers, without changing what it gets.
void TestReadAhead::startsReadersOnlyForSlowJobs() {
  ReadAheadSettings::StartAtOnce() = false;
  const std::thread::id loop = std::this_thread::get_id();
  // How many of 200 jobs ran off the loop's thread.
  auto offTheLoop = [&](int sleepUs) {
    std::atomic<int> others{0};
    ReadAhead<std::size_t> reads(
        200,
        [&] {
          return [&](std::size_t i) {
            if (sleepUs) std::this_thread::sleep_for(std::chrono::microseconds(sleepUs));
            if (std::this_thread::get_id() != loop) ++others;
            return i;
          };
        },
        8);
    for (std::size_t i = 0; i < 200; ++i)
      if (reads.Next() != i) return -1;
    return reads.Next().has_value() ? -1 : others.load();
  };
  QVERIFY(offTheLoop(400) > 150);
  // A busy machine can stall a fast job past the mark now and then: one run
  // of the fast jobs in a few must stay on the loop's thread throughout.
  bool stayed = false;
  for (int attempt = 0; attempt < 5 && !stayed; ++attempt) {
    const int others = offTheLoop(0);
    QVERIFY(others >= 0);
    stayed = others == 0;
  }
  QVERIFY(stayed);
  ReadAheadSettings::StartAtOnce() = true;
}

QTEST_GUILESS_MAIN(TestReadAhead)
#include "tst_readahead.moc"
