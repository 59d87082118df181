/*
 * Collects the files a search examines: a recursive walk via FindFile, files only.
 */
#include "HittaFiler.h"

QStringList HittaFiler(const QString& Pattern, const FindFileProgress& progress) {
  return FindFile(Pattern, true, progress, FindKinds::FilesOnly);
}
