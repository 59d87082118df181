#pragma once
// The plans of the three fixing batches: what "ID3Tagarna", "Namnen" and
// "Gemenerna" would do to each file of a list, made by the batches' own code
// with nothing written, nothing journalled and no question asked (a
// read-only file is shown as left alone). A plan is then carried out for the
// entries a person ticked by running the same batch with PlanOptions built
// from it: a file that changed since the plan is left alone and named.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "TagFromName.h"
#include "core/BatchPlan.h"
#include "core/JournalledRun.h"

namespace Fixing {

struct CommandPlan {
  std::vector<PlanRow> Rows;  // one per entry, in list order
  // What each row's change is, as the plan read the file; none for a row
  // without a change.
  std::vector<std::optional<JournalChange>> Changes;

  int Count(PlanStatus status) const;
  // The options that carry this plan out for the ticked rows (indices into
  // Rows): each file only as the plan read it; changedSince hears of the
  // others.
  PlanOptions CarryOut(const std::vector<int>& ticked, std::function<void(int)> changedSince) const;
};

CommandPlan PlanTagFromName(const QString& Folder, const QStringList& Entries, bool OverwriteOption,
                            const TagDefaults& Defaults, bool KeepID3v2);
CommandPlan PlanNameFromTag(const QString& Folder, const QStringList& Entries, bool WithID3v2);
CommandPlan PlanCapitalisation(const QString& Folder, const QStringList& Entries);

// The line of a file that changed between its plan and its change.
QString ChangedSinceText();

}  // namespace Fixing
