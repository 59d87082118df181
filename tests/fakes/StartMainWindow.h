#pragma once
// The main window as the program starts it, for window tests (settings read,
// shown at once instead of after the splash time), and a file chosen in its
// list as a user does. (Header only: only test programs that link the
// windows include it.)
#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QTest>
#include <memory>

#include "ByName.h"
#include "mainwindow/MorvMP3Unit.h"

// startArgument: the folder named on the command line, if any.
inline std::unique_ptr<TMorvForm> StartMainWindow(const QString& dataFolder, const QString& startFolder,
                                                  const QString& startArgument = {}) {
  auto form = std::make_unique<TMorvForm>(dataFolder, startFolder);
  form->SetStartArgument(startArgument);
  form->FormCreate();
  form->Timer1Timer();  // the splash time is not waited for
  QCoreApplication::processEvents();
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    // On a real X server mapping and activation come later, and a late
    // focus-in would move the activation in the middle of a test: let the
    // windows it shows settle, and start with the main window active.
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) (void)QTest::qWaitForWindowExposed(window);
    form->activateWindow();
    (void)QTest::qWaitForWindowActive(form.get());
  }
  return form;
}

// Selects the file list's row of that name as a keyboard move does, which runs
// the click handler. False when the list has no single row of that name.
inline bool SelectFile(TMorvForm& form, const QString& name) {
  const QList<QListWidgetItem*> rows = ByName<QListWidget>(form, "FLB")->findItems(name, Qt::MatchExactly);
  if (rows.size() != 1) return false;
  ByName<QListWidget>(form, "FLB")->setCurrentItem(rows.front());
  QCoreApplication::processEvents();
  return true;
}
