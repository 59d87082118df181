/*
 * Reads and sets the owner's write bit through stat and chmod on the encoded name.
 */
#include "FileAttributes.h"
#include "NativeNames.h"

#include <sys/stat.h>
#include <QFile>

bool FileAttributes::IsReadOnly(const QString& path) {
  struct stat st {};
  if (::stat(EncodeName(path).constData(), &st) != 0) return false;
  return (st.st_mode & S_IWUSR) == 0;
}

bool FileAttributes::ClearReadOnly(const QString& path) {
  const QByteArray name = EncodeName(path);
  struct stat st {};
  if (::stat(name.constData(), &st) != 0) return false;
  if ((st.st_mode & S_IWUSR) != 0) return true;
  // The 07777 mask keeps the permission, set-id and sticky bits and drops the file-type bits.
  return ::chmod(name.constData(), (st.st_mode & 07777) | S_IWUSR) == 0;
}
