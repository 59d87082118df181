#pragma once
// The screen state of a running fixing batch: the progress bar counting the
// entries and the hourglass. Whatever way the batch ends (a write error, an
// error that escapes), the bar goes back to 0 and the cursor comes back.
class QProgressBar;

class BatchProgress {
 public:
  BatchProgress(QProgressBar* bar, int entries);
  ~BatchProgress();
  BatchProgress(const BatchProgress&) = delete;
  BatchProgress& operator=(const BatchProgress&) = delete;

  void Step();
  // The normal cursor again, before the list is refreshed.
  void RestoreCursor();

 private:
  QProgressBar* bar_;
  bool busy_ = false;
};
