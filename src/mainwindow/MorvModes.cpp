// The two modes the user chooses for the whole program: the double-click
// action on a file, and whether the ID3v2 tag is kept in step.
#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

#include "MorvMP3Unit.h"
#include "core/DetailsText.h"
#include "tageditor/Id3Frm.h"

void TMorvForm::SetActionMode(int mode) {
  Settings.ActionMode = mode;
  SBPanel1->setText(ActionName(mode));
  SB->repaint();
  TBSpela->setToolTip(ActionName(mode));
}

void TMorvForm::SetKeepID3v2InStep(bool on) {
  Settings.KeepID3v2InStep = on;
  Allaltarmedsammaartist1->setText(on ? QStringLiteral("Alla låtar med samma artist")
                                      : QStringLiteral("Alla låtar med samma artist (ej klar)"));
  Allaltarmedsammaartist1->setEnabled(on);
  Tabort1->setEnabled(on);
  ID3Form->SetKeepID3v2InStep(on);
}
