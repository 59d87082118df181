/*
 * Finds the folder of shipped data files relative to the executable's folder, trying one level up
 * and then two, and builds the paths of files in it.
 */
#include "ProgramData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr char kDataFolder[] = "share/morvanta-quindle";

}  // namespace

QString ProgramDataFolderFor(const QString& executableFolder) {
  if (executableFolder.isEmpty()) return {};
  // Installed: one level up from bin/. Build tree: two levels up from the
  // folder of the target (src/mainwindow, tests/core, ...).
  for (const char* up : {"..", "../.."}) {
    const QString candidate =
        QDir::cleanPath(executableFolder + QLatin1Char('/') + QLatin1String(up) + QLatin1Char('/') + kDataFolder);
    if (QFileInfo(candidate).isDir()) return candidate;
  }
  return {};
}

QString ProgramDataFolder() { return ProgramDataFolderFor(QCoreApplication::applicationDirPath()); }

QString ProgramDataPathFor(const QString& executableFolder, const QString& name) {
  QString folder = ProgramDataFolderFor(executableFolder);
  // With no data folder the path is still built one level up, so an executable in /usr/bin gives
  // /usr/share/morvanta-quindle/name, and a message about the missing file names that place.
  if (folder.isEmpty()) folder = QDir::cleanPath(executableFolder + QLatin1String("/../") + QLatin1String(kDataFolder));
  return folder + QLatin1Char('/') + name;
}

QString ProgramDataFile(const QString& name) {
  const QString folder = ProgramDataFolder();
  // Unlike ProgramDataPathFor, a missing folder, an empty name or a path that is not a file gives
  // an empty string.
  if (folder.isEmpty() || name.isEmpty()) return {};
  const QString path = folder + QLatin1Char('/') + name;
  return QFileInfo(path).isFile() ? path : QString();
}
