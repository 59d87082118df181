// The two modes the user chooses for the whole program, where the window
// shows them: the double-click action on a file, and whether the ID3v2 tag
// is kept in step.
#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

#include "MorvMP3Unit.h"
#include "core/DetailsText.h"
#include "settings/SettingsCommands.h"
#include "tageditor/Id3Frm.h"

void TMorvForm::ShowModes() {
  const MorvSettings& s = settings_->Current();
  SBPanel1->setText(ActionName(s.ActionMode));
  SB->repaint();
  TBSpela->setToolTip(ActionName(s.ActionMode));
  const bool on = s.KeepID3v2InStep;
  Menus.Allaltarmedsammaartist1->setText(on ? QStringLiteral("Alla låtar med samma artist")
                                            : QStringLiteral("Alla låtar med samma artist (ej klar)"));
  Menus.Allaltarmedsammaartist1->setEnabled(on);
  Menus.Tabort1->setEnabled(on);
  ID3Form->SetKeepID3v2InStep(on);
}
