#include "StartupChecks.h"

#include "platform/Dialogs.h"
#include "platform/SingleInstance.h"

bool AnotherInstanceRuns(SingleInstance& instance, Dialogs& dialogs) {
  // A lock that cannot be made at all is no reason to refuse to start.
  if (instance.TryAcquire() != SingleInstance::Result::AlreadyRunning) return false;
  dialogs.Message(QStringLiteral("Det finns redan en instans av detta program igång!"));
  return true;
}
