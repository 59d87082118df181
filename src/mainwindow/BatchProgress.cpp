/*
 * Sets up the bar and wait cursor on construction and undoes both on destruction. busy_ makes the
 * cursor restore happen at most once, so an early RestoreCursor and the destructor never both pop
 * it.
 */
#include "BatchProgress.h"

#include <QApplication>
#include <QProgressBar>
#include <algorithm>

BatchProgress::BatchProgress(QProgressBar* bar, int entries) : bar_(bar) {
  bar_->setValue(0);
  // A maximum of 0 would turn the bar into a busy indicator.
  bar_->setMaximum(std::max(entries, 1));
  if (entries > 0) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    busy_ = true;
  }
}

BatchProgress::~BatchProgress() {
  RestoreCursor();
  bar_->setValue(0);
}

void BatchProgress::Step() { bar_->setValue(std::min(bar_->value() + 1, bar_->maximum())); }

void BatchProgress::RestoreCursor() {
  if (busy_) QApplication::restoreOverrideCursor();
  busy_ = false;
}
