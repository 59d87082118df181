// The file list's mouse and keys: the click that shows a file's details, the
// right click and the menu key that open the list's menu, and the press that
// may become a drag.
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "MorvMP3Unit.h"
#include "dialogs/Safely.h"
#include "files/FileCommands.h"
#include "settings/SettingsCommands.h"

void TMorvForm::SetListMenuDefault() {
  QAction* const entries[] = {Menus.Spelupp1->menuAction(), Menus.Lggpk2, Menus.Lggtillilistan1};
  Menus.ListMenyn->setDefaultAction(entries[std::clamp(settings_->Current().ActionMode, 0, 2)]);
}

void TMorvForm::FLBMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, const QPoint& pos) {
  if (Button == Qt::RightButton) {
    files_->ClearDraggedFile();
    SetListMenuDefault();
    QListWidgetItem* under = FLB->itemAt(pos);
    {
      const QSignalBlocker quiet(FLB);
      FLB->setCurrentItem(under);
      if (!under) FLB->clearSelection();
    }
    FLBClick();
  }
  listMenuAttached_ = FLB->count() > 0 && FLB->currentRow() >= 0 && FLB->currentItem()->isSelected();
  const bool dragMayStart = Button == Qt::LeftButton && Modifiers == Qt::NoModifier;
  files_->FLBPressed(dragMayStart, pos);
  if (!dragMayStart) FLBClick();
}

bool TMorvForm::FLBMouseEvent(QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() == Qt::RightButton) {
      Safely([&] { FLBMouseDown(me->button(), me->modifiers(), me->position().toPoint()); });
      return true;  // the row was chosen above
    }
    leftPressOnList_ = me->button() == Qt::LeftButton;
    // Let the list select the row first, then run the handler.
    QMetaObject::invokeMethod(
        this,
        [this, button = me->button(), mods = me->modifiers(), pos = me->position().toPoint()] {
          Safely([&] { FLBMouseDown(button, mods, pos); });
        },
        Qt::QueuedConnection);
    return false;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* me = static_cast<QMouseEvent*>(event);
    files_->FLBReleased();
    leftPressOnList_ = false;
    if (me->button() == Qt::RightButton && listMenuAttached_) Menus.ListMenyn->popup(me->globalPosition().toPoint());
    if (me->button() == Qt::LeftButton) {
      QMetaObject::invokeMethod(
          this, [this] { Safely([this] { FLBClick(); }); }, Qt::QueuedConnection);
    }
    return me->button() == Qt::RightButton;
  }
  return false;
}

bool TMorvForm::FLBKeyMenuEvent(QEvent* event) {
  // The Menu key and Shift+F10 open the list's menu for the selected file,
  // as everywhere on the desktop (the mouse's own way is FLBMouseDown).
  bool wanted = false;
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    wanted = key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
  } else if (event->type() == QEvent::ContextMenu) {
    wanted = static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
  }
  if (!wanted) return false;
  const QListWidgetItem* row = FLB->currentItem();
  if (!Menus.ListMenyn->isVisible() && row && row->isSelected()) {
    SetListMenuDefault();
    FLB->scrollToItem(row);
    Menus.ListMenyn->popup(FLB->viewport()->mapToGlobal(FLB->visualItemRect(row).bottomLeft()));
  }
  return true;
}
