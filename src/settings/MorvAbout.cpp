// "Om Morvanta Quindle..." (F1): the about window, made for this one showing.
#include "Help.h"
#include "mainwindow/MorvMP3Unit.h"

void TMorvForm::OmMorvantaVindrel1Click() {
  THelpForm HelpForm(this, ProgramFolder(), THelpForm::ShippedHelpFile());
  HelpForm.exec();
}
