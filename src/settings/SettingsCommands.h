#pragma once
// "Inställningar..." and "Om Morvanta Quindle..." of the main window, apart
// from it. They own the settings kept from one run to the next, the
// settings dialog, and the two modes the user picks there (the double-click
// action and "Håll ID3v2-taggen i takt"); the window shows the modes when
// ModesChanged says so.
#include <QObject>

#include "core/MorvSettings.h"

class CommandHost;
class QWidget;
class TInstForm;

class SettingsCommands : public QObject {
  Q_OBJECT
 public:
  SettingsCommands(CommandHost& host, QWidget* window);

  // The splash time, the double-click action and whether the ID3v2 tag is
  // kept in step, edited in the settings dialog and applied on "Spara".
  void InstMnyClick();
  // The about window, made for this one showing.
  void OmMorvantaVindrel1Click();

  // The settings as they stand; stored at the program's end.
  MorvSettings& Current() { return settings_; }
  const MorvSettings& Current() const { return settings_; }
  // 0 play, 1 enqueue, 2 add to the MP3 list.
  void SetActionMode(int mode);
  void SetKeepID3v2InStep(bool on);

 signals:
  void ModesChanged();

 private:
  CommandHost& host_;
  QWidget* window_;
  TInstForm* InstForm;
  MorvSettings settings_;
};
