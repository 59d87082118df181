// "Inställningar...": the splash time and the double-click action, edited in
// the settings dialog and applied to the main window on "Spara".
#include <QComboBox>
#include <QSpinBox>

#include "InstFrm.h"
#include "mainwindow/MorvMP3Unit.h"

void TMorvForm::InstMnyClick() {
  InstForm->UpDown1->setValue(SplashTime);
  InstForm->ActListBox->setCurrentIndex(ActionMode >= 0 && ActionMode < InstForm->ActListBox->count() ? ActionMode
                                                                                                      : -1);
  if (InstForm->exec() != QDialog::Accepted) return;
  InstForm->UpDown1->interpretText();  // a number typed and not yet taken
  SplashTime = InstForm->UpDown1->value();
  // With no action selected the current one stays.
  const int chosen = InstForm->ActListBox->currentIndex();
  SetActionMode(chosen >= 0 ? chosen : ActionMode);
}
