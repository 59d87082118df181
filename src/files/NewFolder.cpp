#include "NewFolder.h"

#include <sys/stat.h>

#include <QFile>

#include "platform/NativeNames.h"
#include "platform/RenameNoReplace.h"

bool CreateFolderIn(const QString& parent, const QString& name) {
  if (!IsSingleFileName(name)) return false;
  QString path = parent;
  if (!path.endsWith(u'/')) path += u'/';
  path += name;
  // One level only, and never an existing folder taken as success.
  return ::mkdir(EncodeName(path).constData(), 0777) == 0;
}
