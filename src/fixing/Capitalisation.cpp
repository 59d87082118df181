#include "Capitalisation.h"

#include "core/NameRules.h"
#include "core/Paths.h"
#include "core/WriteProtection.h"
#include "platform/NativeNames.h"
#include "platform/RenameNoReplace.h"

namespace Fixing {

GemenerResult FixaGemener(const QString& Folder, const QString& Name) {
  // The capitalised name is always valid UTF-8: a name that was not is
  // repaired from the way the user reads it.
  const QString New = PCase(ShownName(Name));
  if (SkrivSkydd(WithTrailingSeparator(Folder) + Name, Name)) return GemenerResult::WriteProtected;
  if (New.isEmpty() || New == Name) return GemenerResult::NameTaken;
  // The rename's own answer counts: where case matters, ABBA.mp3 and
  // Abba.mp3 can both exist, and the file that holds the name stays.
  switch (RenameNoReplace(Folder, Name, New).error) {
    case RenameError::None: return GemenerResult::Renamed;
    case RenameError::Exists: return GemenerResult::NameTaken;
    case RenameError::Other: break;
  }
  return GemenerResult::WriteProtected;
}

FailureReport CapitalisationBatch(const QString& Folder, const QStringList& Entries) {
  FailureReport report;
  for (const QString& E : Entries) {
    switch (FixaGemener(Folder, E)) {
      case GemenerResult::Renamed: break;
      case GemenerResult::NameTaken: report.Add(E, FelKod::NamnetFinnsRedan, report.AntNamnfel); break;
      case GemenerResult::WriteProtected: report.Add(E, FelKod::Skrivskyddad, report.AntSkrivfel); break;
    }
  }
  return report;
}

}  // namespace Fixing
