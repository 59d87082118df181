#pragma once
// The one way a window adds a named item to a menu: the name becomes the
// item's objectName (tests and users reach it by that name), and a given
// shortcut works wherever the focus is in the item's window.
#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;

QAction* MenuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {});
