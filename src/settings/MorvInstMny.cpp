// "Inställningar...": the splash time, the double-click action and whether
// the ID3v2 tag is kept in step, edited in the settings dialog and applied to
// the main window on "Spara".
#include "InstFrm.h"
#include "mainwindow/MorvMP3Unit.h"

void TMorvForm::InstMnyClick() {
  const std::optional<TInstForm::Choices> chosen =
      InstForm->Edit({Settings.SplashTime, Settings.ActionMode, Settings.KeepID3v2InStep});
  if (!chosen) return;
  Settings.SplashTime = chosen->SplashTime;
  SetActionMode(chosen->ActionMode);
  SetKeepID3v2InStep(chosen->KeepID3v2InStep);
}
