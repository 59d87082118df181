/*
 * Catches any std::exception a handler throws, shows its message and returns false; other throws
 * pass on.
 */
#include "Safely.h"

#include "core/HanteraFel.h"
#include "platform/Dialogs.h"

void ShowUnhandledError(const std::exception& E) { Dialogs::Instance().Message(UnhandledErrorText(E)); }

bool Safely(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& E) {
    ShowUnhandledError(E);
    return false;
  }
}
