/*
 * Points the run's settings and data at a temporary folder, and uses offscreen when no platform is
 * set.
 */
#include "WindowTestMain.h"

#include <QFile>

WindowTestEnvironment::WindowTestEnvironment() {
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
  qputenv("XDG_DATA_HOME", QFile::encodeName(home_.filePath(QStringLiteral("data"))));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}
