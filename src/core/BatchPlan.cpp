/*
 * Turns a plan row's status into the Swedish text the preview shows, with the reason appended for
 * skipped and conflicting rows. It also gives a fixed English code word for machine output.
 */
#include "BatchPlan.h"

QString PlanStatusText(const PlanRow& row) {
  switch (row.Status) {
    case PlanStatus::Changes: return QStringLiteral("Ändras");
    case PlanStatus::Unchanged: return QStringLiteral("Oförändrad");
    case PlanStatus::Skipped: return QStringLiteral("Hoppas över: ") + row.Reason;
    case PlanStatus::Conflict: return QStringLiteral("Krock: ") + row.Reason;
  }
  return {};
}

const char* PlanStatusCode(PlanStatus status) {
  switch (status) {
    case PlanStatus::Changes: return "changes";
    case PlanStatus::Unchanged: return "unchanged";
    case PlanStatus::Skipped: return "skipped";
    case PlanStatus::Conflict: return "conflict";
  }
  return "";
}
