// "Inställningar...": the splash time, the double-click action and whether
// the ID3v2 tag is kept in step, edited in the settings dialog and applied to
// the main window on "Spara"; "Om Morvanta Quindle..." (F1): the about window.
#include "SettingsCommands.h"

#include "Help.h"
#include "InstFrm.h"
#include "dialogs/CommandHost.h"

SettingsCommands::SettingsCommands(CommandHost& host, QWidget* window)
    : QObject(window), host_(host), window_(window), InstForm(new TInstForm(window)) {
  setObjectName(QStringLiteral("SettingsCommands"));
}

void SettingsCommands::InstMnyClick() {
  const std::optional<TInstForm::Choices> chosen =
      InstForm->Edit({settings_.SplashTime, settings_.ActionMode, settings_.KeepID3v2InStep});
  if (!chosen) return;
  settings_.SplashTime = chosen->SplashTime;
  SetActionMode(chosen->ActionMode);
  SetKeepID3v2InStep(chosen->KeepID3v2InStep);
}

void SettingsCommands::OmMorvantaVindrel1Click() {
  THelpForm HelpForm(window_, host_.ProgramFolder(), THelpForm::ShippedHelpFile());
  HelpForm.exec();
}

void SettingsCommands::SetActionMode(int mode) {
  settings_.ActionMode = mode;
  emit ModesChanged();
}

void SettingsCommands::SetKeepID3v2InStep(bool on) {
  settings_.KeepID3v2InStep = on;
  emit ModesChanged();
}
