#pragma once
// Capitalising file names: all lower case except the first letter and the
// letters after a space or "(" (PCase), extension included. No widgets here.
#include <QString>
#include <QStringList>

#include "core/FailureReport.h"
#include "core/JournalledRun.h"

namespace Fixing {

enum class CapitalisationResult {
  Renamed,         // the file now has its capitalised name
  NameTaken,       // the name is already capitalised, or another file has that name
  WriteProtected,  // the file stayed read-only, or the rename was refused for another reason
  NameTooLong,     // the capitalised name would be longer than 255 bytes
};

// The capitalisation of the file Name in Folder: the write-protection
// question comes after the new name is known, also when the name will not
// change. The planned rename, or nullopt with the Result when there is none.
std::optional<PlannedChange> PlanGemener(const QString& Folder, const QString& Name, CapitalisationResult& Result,
                                         RenameError* Error);

// Capitalises and renames the file Name in Folder, journalled in Log (null:
// not journalled). A journal that cannot be written leaves the file as it is,
// and JournalError says why.
CapitalisationResult FixaGemener(const QString& Folder, const QString& Name, ChangeLog* Log, QString& JournalError);

// The capitalisation batch over names in Folder, journalled in Log. With
// options, only planned, or run for the ticked entries (JournalledRun.h).
FailureReport CapitalisationBatch(const QString& Folder, const QStringList& Entries, ChangeLog* Log,
                                  QString& JournalError, const PlanOptions* options = nullptr);

}  // namespace Fixing
