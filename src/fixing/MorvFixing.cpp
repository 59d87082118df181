// What the main window's fixing commands (tag from name, name from tag,
// capitalisation) share: the tag defaults panel.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "core/TagFieldRules.h"
#include "mainwindow/MorvMP3Unit.h"

namespace {

// A partner control of a check box: usable with the normal background while
// the box is checked, disabled and grey while it is not.
void FollowCheckBox(const QCheckBox* box, QWidget* partner) {
  const bool on = box->isChecked();
  partner->setEnabled(on);
  partner->setStyleSheet(on ? QString() : QStringLiteral("background: palette(button);"));
  if (on) partner->setFocus();
}

}  // namespace

void TMorvForm::GBBtnClick() {
  if (!GB->isHidden()) {
    GB->hide();
  } else {
    FormConstrainedResize();  // over the list as it is now
    GB->show();
    GB->raise();
  }
  ID3Inst->setChecked(!GB->isHidden());
}

void TMorvForm::GenreDoClick() { FollowCheckBox(GenreDo, GenreList); }
void TMorvForm::StdAlbumCBClick() { FollowCheckBox(StdAlbumCB, StdAlbum); }
void TMorvForm::StdArCBClick() { FollowCheckBox(StdArCB, StdAr); }

bool TMorvForm::StdArKeyEvent(QEvent* event) {
  // Every typed character of a key goes through the key-press handler, which
  // discards one by setting it to QChar(). Keys held with Ctrl, Alt or Meta
  // are commands (select all, copy) and pass.
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  for (QChar c : key->text()) {
    StdArKeyPress(c);
    if (c.isNull()) return true;
  }
  return false;
}

void TMorvForm::StdArKeyPress(QChar& Key) {
  // Only ASCII letters are kept out; digits, punctuation, control keys and
  // letters such as Å pass.
  if (IsAsciiLetter(Key)) Key = QChar();
}
