#include "Capitalisation.h"

#include <vector>

#include "core/NameRules.h"
#include "core/Paths.h"
#include "core/WriteProtection.h"
#include "platform/NativeNames.h"

namespace Fixing {

namespace {

constexpr qsizetype kLongestName = 255;  // bytes, on the file systems the program meets

// The result of a rename the capitalisation made. The rename's own answer
// counts: where case matters, ABBA.mp3 and Abba.mp3 can both exist, and the
// file that holds the name stays.
CapitalisationResult AfterRename(bool ok, RenameError error) {
  if (ok) return CapitalisationResult::Renamed;
  return error == RenameError::Exists ? CapitalisationResult::NameTaken : CapitalisationResult::WriteProtected;
}

}  // namespace

std::optional<PlannedChange> PlanGemener(const QString& Folder, const QString& Name, CapitalisationResult& Result,
                                         RenameError* Error) {
  // The capitalised name is always valid UTF-8: a name that was not is
  // repaired from the way the user reads it.
  const QString New = PCase(ShownName(Name));
  Result = CapitalisationResult::Renamed;
  if (SkrivSkydd(WithTrailingSeparator(Folder) + Name, Name))
    Result = CapitalisationResult::WriteProtected;
  else if (New.isEmpty() || New == Name)
    Result = CapitalisationResult::NameTaken;
  else if (EncodeName(New).size() > kLongestName)  // a repaired name can grow: one byte becomes two
    Result = CapitalisationResult::NameTooLong;
  if (Result != CapitalisationResult::Renamed) return std::nullopt;
  return PlannedRename(Folder, Name, New, std::nullopt, Error);
}

CapitalisationResult FixaGemener(const QString& Folder, const QString& Name, ChangeLog* Log, QString& JournalError) {
  CapitalisationResult result = CapitalisationResult::NameTaken;
  RenameError error = RenameError::None;
  JournalledRun(Log).Run(
      1, [&](int) { return PlanGemener(Folder, Name, result, &error); },
      [&](int, bool ok) { result = AfterRename(ok, error); }, JournalError);
  return result;
}

FailureReport CapitalisationBatch(const QString& Folder, const QStringList& Entries, ChangeLog* Log,
                                  QString& JournalError, const PlanOptions* options) {
  std::vector<CapitalisationResult> results(std::size_t(Entries.size()), CapitalisationResult::Renamed);
  std::vector<RenameError> errors(std::size_t(Entries.size()), RenameError::None);
  JournalledRun(Log, options)
      .Run(
          int(Entries.size()),
          [&](int i) { return PlanGemener(Folder, Entries[i], results[std::size_t(i)], &errors[std::size_t(i)]); },
          [&](int i, bool ok) { results[std::size_t(i)] = AfterRename(ok, errors[std::size_t(i)]); }, JournalError);
  FailureReport report;
  for (qsizetype i = 0; i < Entries.size(); ++i) {
    switch (results[std::size_t(i)]) {
      case CapitalisationResult::Renamed: break;
      case CapitalisationResult::NameTaken: report.Add(Entries[i], FailureCode::NameExists, report.AntNamnfel); break;
      case CapitalisationResult::WriteProtected:
        report.Add(Entries[i], FailureCode::WriteProtected, report.AntSkrivfel);
        break;
      case CapitalisationResult::NameTooLong:
        report.Add(Entries[i], FailureCode::NameTooLong, report.AntNamnfel);
        break;
    }
  }
  return report;
}

}  // namespace Fixing
