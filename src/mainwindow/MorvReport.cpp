// The failure report of the batch commands and of undo: the report window
// with the lines of the last batch and the status line of its counters.
#include <QListWidget>

#include "MorvMP3Unit.h"
#include "core/FailureReport.h"
#include "dialogs/ErrFrm.h"

QString TMorvForm::ErrFormStatusText(qsizetype lines) const {
  return FailureStatusText(lines, FLB->count(), lastReport_);
}

void TMorvForm::ShowFailureReport(const FailureReport& Report) {
  lastReport_ = Report;
  ErrForm->SetLines(lastReport_.FelLista);
  if (!lastReport_.FelLista.isEmpty()) ErrForm->exec();
  lastReport_.FelLista.clear();
}
