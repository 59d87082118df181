/*
 * Adds a named action to a menu; a non-empty shortcut is bound for the whole window.
 */
#include "MenuItem.h"

#include <QAction>
#include <QMenu>

#include "Named.h"

QAction* MenuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut) {
  QAction* a = Named(menu->addAction(caption), name);
  if (!shortcut.isEmpty()) {
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
  }
  return a;
}
