// "Inställningar...": the splash time, the double-click action and whether
// the ID3v2 tag is kept in step, edited in the settings dialog and applied to
// the main window on "Spara".
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include "InstFrm.h"
#include "mainwindow/MorvMP3Unit.h"

void TMorvForm::InstMnyClick() {
  InstForm->UpDown1->setValue(SplashTime);
  InstForm->ActListBox->setCurrentIndex(ActionMode >= 0 && ActionMode < InstForm->ActListBox->count() ? ActionMode
                                                                                                      : -1);
  InstForm->KeepID3v2InStep->setChecked(Settings.KeepID3v2InStep);
  if (InstForm->exec() != QDialog::Accepted) return;
  InstForm->UpDown1->interpretText();  // a number typed and not yet taken
  SplashTime = InstForm->UpDown1->value();
  // With no action selected the current one stays.
  const int chosen = InstForm->ActListBox->currentIndex();
  SetActionMode(chosen >= 0 ? chosen : ActionMode);
  SetKeepID3v2InStep(InstForm->KeepID3v2InStep->isChecked());
}
