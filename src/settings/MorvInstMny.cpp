// "Inställningar...": the splash time and the double-click action, edited in
// the settings dialog and applied to the main window on "Spara".
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "InstFrm.h"
#include "core/DetailsText.h"
#include "mainwindow/MorvMP3Unit.h"

void TMorvForm::InstMnyClick() {
  InstForm->UpDown1->setValue(SplashTime);
  InstForm->ActListBox->setCurrentIndex(ActionMode >= 0 && ActionMode < InstForm->ActListBox->count() ? ActionMode
                                                                                                      : -1);
  if (InstForm->exec() != QDialog::Accepted) return;
  InstForm->UpDown1->interpretText();  // a number typed and not yet taken
  SplashTime = InstForm->UpDown1->value();
  // With no action selected the current one stays.
  if (InstForm->ActListBox->currentIndex() >= 0) ActionMode = InstForm->ActListBox->currentIndex();
  SBPanel1->setText(ActionName(ActionMode));
  TBSpela->setToolTip(ActionName(ActionMode));
}
