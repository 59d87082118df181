#pragma once
// Capitalising file names: all lower case except the first letter and the
// letters after a space or "(" (PCase), extension included. No widgets here.
#include <QString>
#include <QStringList>

#include "core/FailureReport.h"

namespace Fixing {

enum class GemenerResult {
  Renamed,         // the file now has its capitalised name
  NameTaken,       // the name is already capitalised, or another file has that name
  WriteProtected,  // the file stayed read-only, or the rename was refused for another reason
};

// Capitalises and renames the file Name in Folder. The write-protection
// question comes after the new name is known, also when the name will not
// change.
GemenerResult FixaGemener(const QString& Folder, const QString& Name);

// The capitalisation batch over names in Folder.
FailureReport CapitalisationBatch(const QString& Folder, const QStringList& Entries);

}  // namespace Fixing
