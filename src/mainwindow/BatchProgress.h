#pragma once
// The screen state of a running fixing batch: the progress bar counting the
// entries and the hourglass. Whatever way the batch ends (a write error, an
// error that escapes), the bar goes back to 0 and the cursor comes back.
#include "dialogs/CommandHost.h"

class QProgressBar;

class BatchProgress : public CommandProgress {
 public:
  BatchProgress(QProgressBar* bar, int entries);
  ~BatchProgress() override;
  BatchProgress(const BatchProgress&) = delete;
  BatchProgress& operator=(const BatchProgress&) = delete;

  void Step() override;
  // The normal cursor again, before the list is refreshed.
  void RestoreCursor() override;

 private:
  QProgressBar* bar_;
  bool busy_ = false;
};
