#pragma once
// Reading a folder's files one at a time leaves a cold disk (or a network
// share) idle between requests. ReadAhead runs a per-file job on a few reader
// threads ahead of the loop that consumes the results, and hands the results
// over in index order, so the loop sees exactly what it would have computed
// itself, in the same order. Jobs must not touch widgets or shared state.
//
// At most `window` results wait at any time, whatever the number of files,
// so memory stays flat. Cancel() (and the destructor) stop the readers from
// starting another job; a job already running finishes.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace ReadAheadSettings {
// Reader threads per scan; 0 makes Next() run each job itself, in the loop,
// as a plain sequential scan would (the comparison tests and the bench use it).
// A cold disk answers a few requests at a time no slower than one, and the
// loop that takes the results shares the cores with the readers: 16 keep
// the disk as busy as 8 plain readers without a loop beside them would.
inline int& Threads() {
  static int threads = 16;
  return threads;
}
// The readers start only once the jobs the loop runs itself turn out slow
// (the files come from a disk, not from the page cache): on a warm cache
// handing results between threads costs more than it saves. Tests and the
// bench set this to start them at once.
inline bool& StartAtOnce() {
  static bool atOnce = false;
  return atOnce;
}
inline constexpr std::size_t kWindow = 256;
// A job slower than this on average (over kProbeJobs) had to wait for the disk.
inline constexpr std::chrono::microseconds kSlowJob{60};
inline constexpr int kProbeJobs = 8;
}  // namespace ReadAheadSettings

template <class Result>
class ReadAhead {
 public:
  // A job for one index, run on one thread. MakeJob is called once per
  // reader thread (on the calling thread, before any job runs), so each
  // thread can own its state (a stream analyser, buffers).
  using Job = std::function<Result(std::size_t)>;

  ReadAhead(std::size_t count, const std::function<Job()>& makeJob, int threads = ReadAheadSettings::Threads(),
            std::size_t window = ReadAheadSettings::kWindow)
      : count_(count),
        window_(window == 0 ? 1 : window),
        threads_(threads <= 0 ? 0 : std::min<std::size_t>(std::size_t(threads), count)),
        slots_(window_),
        makeJob_(makeJob) {
    if (threads_ > 0 && ReadAheadSettings::StartAtOnce()) {
      StartReaders();
    } else {
      inline_ = makeJob();
    }
  }

  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  ~ReadAhead() {
    Cancel();
    for (std::thread& t : readers_) t.join();
  }

  // The result of the next index, in order; nullopt after the last one or
  // after Cancel(). A job's exception is thrown here, at its index.
  std::optional<Result> Next() {
    if (readers_.empty()) {
      if (cancelled_ || delivered_ >= count_) return std::nullopt;
      const auto start = std::chrono::steady_clock::now();
      std::optional<Result> result = inline_(delivered_++);
      if (threads_ > 0) WatchInlineJob(std::chrono::steady_clock::now() - start);
      return result;
    }
    std::unique_lock lock(mutex_);
    if (cancelled_ || delivered_ >= count_) return std::nullopt;
    Slot& slot = slots_[delivered_ % window_];
    resultReady_.wait(lock, [&] { return slot.ready || cancelled_; });
    if (!slot.ready) return std::nullopt;
    std::optional<Result> result = std::move(slot.result);
    const std::exception_ptr error = slot.error;
    slot = Slot{};
    ++delivered_;
    lock.unlock();
    slotFree_.notify_one();  // one more index may be taken
    if (error) std::rethrow_exception(error);
    return result;
  }

  // Stops the readers from starting another job; Next() returns nullopt.
  void Cancel() {
    {
      const std::lock_guard lock(mutex_);
      cancelled_ = true;
    }
    slotFree_.notify_all();
    resultReady_.notify_all();
  }

  // Results computed but not yet taken (for tests of the bound).
  std::size_t Pending() {
    const std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const Slot& s : slots_) n += s.ready ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    std::optional<Result> result;
    std::exception_ptr error;
    bool ready = false;
  };

  // The loop's own jobs decide whether readers are worth their hand-over:
  // the mean of each run of kProbeJobs jobs is held against kSlowJob.
  void WatchInlineJob(std::chrono::steady_clock::duration took) {
    inlineTime_ += took;
    if (++inlineJobs_ < ReadAheadSettings::kProbeJobs) return;
    if (inlineTime_ > ReadAheadSettings::kSlowJob * ReadAheadSettings::kProbeJobs && delivered_ < count_) {
      StartReaders();
      inline_ = nullptr;
    }
    inlineTime_ = {};
    inlineJobs_ = 0;
  }

  void StartReaders() {
    claimed_ = delivered_;
    readers_.reserve(threads_);
    for (std::size_t t = 0; t < threads_; ++t) readers_.emplace_back(&ReadAhead::Read, this, makeJob_());
  }

  void Read(Job job) {
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock lock(mutex_);
        // A reader may run at most a window ahead of the consumer: the slot
        // of its index is free only then.
        slotFree_.wait(lock, [&] { return cancelled_ || claimed_ >= count_ || claimed_ < delivered_ + window_; });
        if (cancelled_ || claimed_ >= count_) return;
        index = claimed_++;
      }
      Slot done;
      try {
        done.result.emplace(job(index));
      } catch (...) {
        done.error = std::current_exception();
      }
      done.ready = true;
      {
        const std::lock_guard lock(mutex_);
        slots_[index % window_] = std::move(done);
      }
      resultReady_.notify_one();  // only the consumer waits for results
    }
  }

  const std::size_t count_;
  const std::size_t window_;
  const std::size_t threads_;
  std::mutex mutex_;
  std::condition_variable resultReady_, slotFree_;
  std::vector<Slot> slots_;
  std::size_t claimed_ = 0;    // next index a reader takes
  std::size_t delivered_ = 0;  // next index Next() hands over
  bool cancelled_ = false;
  std::function<Job()> makeJob_;
  Job inline_;  // the loop's own job until the readers start
  std::chrono::steady_clock::duration inlineTime_{};
  int inlineJobs_ = 0;
  std::vector<std::thread> readers_;
};
