/*
 * Previews for the three fixing batches, built by running each batch's own code in plan-only mode
 * while its PlanOptions collects every planned change paired with its entry index. MakePlan turns
 * each collected change into a row of before and after text, marks rename conflicts (name too
 * long, duplicate target within the list, name held by another file) and drops the change from
 * those rows. Entries with no planned change take their reason from the report line the batch
 * wrote for them, or from a fixed text. CarryOut then turns the ticked rows into PlanOptions, so
 * that a real run changes only those files and only as the plan read them.
 */
#include "FixingPlans.h"

#include <sys/stat.h>

#include <map>

#include "Capitalisation.h"
#include "NameFromTag.h"
#include "core/FailureReport.h"
#include "core/Paths.h"
#include "core/WriteProtection.h"
#include "formats/Ansi.h"
#include "formats/FileSource.h"
#include "formats/ID3v1.h"
#include "formats/ID3v2Texts.h"
#include "platform/NativeNames.h"

namespace Fixing {

namespace {

// Compared with the encoded byte length of the name part alone, not with the whole path.
constexpr qsizetype kLongestName = 255;  // bytes, on the file systems the program meets

// The ID3v1 block a file's last bytes hold, if any.
std::optional<TID3v1> BlockIn(const std::optional<QByteArray>& last) {
  // A tail shorter than one block cannot hold a tag; only its last kID3v1BlockSize bytes are
  // parsed.
  if (!last || last->size() < qsizetype(kID3v1BlockSize)) return std::nullopt;
  const QByteArray block = last->right(qsizetype(kID3v1BlockSize));
  TID3v1 tag;
  tag.ParseBlock(std::span<const std::uint8_t, kID3v1BlockSize>(reinterpret_cast<const std::uint8_t*>(block.data()),
                                                                kID3v1BlockSize));
  // A tail whose block is not a tag reads as no tag, the same as a missing tail.
  if (!tag.TagFound()) return std::nullopt;
  return tag;
}

struct Field {
  const char* name;
  QString before, after;
};

QString Text(const std::string& cp1252) { return QString::fromStdString(Ansi::ToUtf8(cp1252)); }

// Both tags give seven fields in the fixed order of kNames, the index choosing both the getter
// case and the label; a missing tag gives empty texts, so every non-empty field of the other tag
// counts as changed.
std::vector<Field> BlockFields(const std::optional<TID3v1>& a, const std::optional<TID3v1>& b) {
  const auto get = [](const std::optional<TID3v1>& t, int which) -> QString {
    if (!t) return {};
    switch (which) {
      case 0: return Text(t->Title());
      case 1: return Text(t->Artist());
      case 2: return Text(t->Album());
      case 3: return Text(t->Year());
      case 4: return Text(t->Comment());
      // The track is shown only when TagVersion() is 2; otherwise it stays empty on that side.
      case 5: return t->TagVersion() == 2 ? QString::number(t->Track()) : QString();
      default: return QString::fromStdString(t->GenreName());
    }
  };
  static constexpr const char* kNames[] = {"Titel", "Artist", "Album", "År", "Kommentar", "Spår", "Genre"};
  std::vector<Field> fields;
  for (int i = 0; i < 7; ++i) fields.push_back({kNames[i], get(a, i), get(b, i)});
  return fields;
}

// "Titel: X, Artist: Y" of the fields that change, as they are or become.
QString Join(const std::vector<Field>& fields, bool after) {
  // For example, before "a"/"Bo" and after "A"/"Bo" for Titel and Artist give "Titel: a" and
  // "Titel: A"; fields that are equal on both sides are left out.
  QStringList parts;
  for (const Field& f : fields)
    if (f.before != f.after) parts << QString::fromUtf8(f.name) + QStringLiteral(": ") + (after ? f.after : f.before);
  return parts.join(QStringLiteral(", "));
}

QString ShownPathPart(const QString& path, const QString& other) {
  // Within one folder only the file name is shown; for example, a rename inside a folder shows
  // "a.mp3" and "A.mp3", while a move to another folder shows the whole path.
  return ShownName(FolderOf(path) == FolderOf(other) ? FileNamePart(path) : path);
}

// Whether the name to is held by another file than the one at from (a name
// that differs only in case may be the file's own).
bool HeldByAnother(const QString& from, const QString& to) {
  // A free name is never held by another file.
  if (!NameTaken(to)) return false;
  struct stat a {
  }, b{};
  // If either lstat fails, the name counts as held, so the rename is marked as a conflict rather
  // than planned.
  if (::lstat(EncodeName(from).constData(), &a) != 0 || ::lstat(EncodeName(to).constData(), &b) != 0) return true;
  // The same device and inode mean that the target name reaches the file itself.
  return a.st_dev != b.st_dev || a.st_ino != b.st_ino;
}

// How the ID3v2 tag of a file reads and will read, for a row that changes it.
using ID3v2Becomes = std::function<std::optional<ID3v2Values>(int)>;

void DescribeChange(PlanRow& row, const JournalChange& c, const std::optional<ID3v2Values>& v2) {
  if (c.kind == JournalChange::Rename) {
    row.Now = ShownPathPart(c.PathBefore, c.PathAfter);
    row.Becomes = ShownPathPart(c.PathAfter, c.PathBefore);
    // A rename to the identical path is shown as unchanged, and MakePlan then keeps no change for
    // it.
    row.Status = c.PathBefore == c.PathAfter ? PlanStatus::Unchanged : PlanStatus::Changes;
    return;
  }
  // A change without a recorded tail before it reads as having had no v1 tag, shown as "ingen
  // ID3v1-tagg".
  const std::optional<TID3v1> before = c.TailBefore ? BlockIn(c.TailBefore) : std::nullopt;
  const std::vector<Field> fields = BlockFields(before, BlockIn(c.TailAfter));
  QString now = before ? Join(fields, false) : QStringLiteral("ingen ID3v1-tagg");
  QString becomes = Join(fields, true);
  // Only Head changes with known ID3v2 values read the file's current ID3v2 texts, from its path
  // before the change.
  if (c.kind == JournalChange::Head && v2) {
    FileSource src(NativePath(c.PathBefore));
    const ID3v2Texts old = ReadID3v2Texts(src);
    std::vector<Field> v2Fields;
    const auto add = [&](const char* name, const std::string& was, const std::optional<std::string>& is) {
      // A field appears only when the new value is set and differs from the current text.
      if (is && *is != was) v2Fields.push_back({name, QString::fromStdString(was), QString::fromStdString(*is)});
    };
    add("Titel", old.Title, v2->Title);
    add("Artist", old.Artist, v2->Artist);
    add("Album", old.Album, v2->Album);
    add("Spår", old.Track, v2->Track);
    // Year and genre are listed whenever they are set, with an empty before-value, because the
    // current texts are not compared for them.
    if (v2->Year) v2Fields.push_back({"År", QString(), QString::fromStdString(*v2->Year)});
    if (v2->Genre) v2Fields.push_back({"Genre", QString(), QString::fromStdString(*v2->Genre)});
    if (!v2Fields.empty()) {
      now += QStringLiteral("; ID3v2: ") + Join(v2Fields, false);
      becomes += QStringLiteral("; ID3v2: ") + Join(v2Fields, true);
    }
  }
  row.Now = now;
  row.Becomes = becomes;
  // Only a Tag change with identical tails counts as unchanged; a Head change always counts as a
  // change.
  const bool same = c.kind == JournalChange::Tag && c.TailBefore && *c.TailBefore == c.TailAfter;
  row.Status = same ? PlanStatus::Unchanged : PlanStatus::Changes;
}

// The rows of a batch run with nothing made: the planned changes, then the
// lines of its report for the files it would leave alone.
CommandPlan MakePlan(const QString& Folder, const QStringList& Entries,
                     const std::function<FailureReport(const PlanOptions&)>& run, const ID3v2Becomes& v2,
                     const QString& unplanned) {
  std::vector<std::pair<int, PlannedChange>> planned;
  PlanOptions options;
  // With PlanOnly set, the batch writes nothing, and Planned collects each change together with
  // its entry index.
  options.PlanOnly = true;
  options.Planned = &planned;
  FailureReport report;
  {
    // The guard lasts only while the batch runs, so write-protection questions are held back for
    // the plan alone.
    const NoWriteProtectionQuestions quiet;
    report = run(options);
  }
  CommandPlan plan;
  plan.Rows.resize(std::size_t(Entries.size()));
  plan.Changes.resize(std::size_t(Entries.size()));
  const QString prefix = WithTrailingSeparator(Folder);
  // Every row starts with its full path and its shown name, so an entry that is neither planned
  // nor reported still has a row.
  for (qsizetype i = 0; i < Entries.size(); ++i) {
    PlanRow& row = plan.Rows[std::size_t(i)];
    row.File = prefix + Entries[i];
    row.Now = ShownName(Entries[i]);
  }
  // The report's line of an entry names it first, then its code.
  std::map<QString, QString> lines;
  for (const QString& line : report.FelLista) {
    const qsizetype code = line.lastIndexOf(QStringLiteral(" #2"));
    // For example, a line "x.mp3 #2…" is split at its last " #2" into the key "x.mp3" and the code
    // "#2…", without the space; code must be above 0, so a line with no name before its code is
    // ignored.
    if (code > 0) lines[line.left(code)] = line.mid(code + 1);
  }
  std::vector<bool> hasChange(std::size_t(Entries.size()), false);
  // Targets are keyed by the encoded full path, so two entries that reach the same bytes collide.
  std::map<QByteArray, int> targets;  // each new name, with the first row that takes it
  for (const auto& [i, p] : planned) {
    PlanRow& row = plan.Rows[std::size_t(i)];
    DescribeChange(row, p.Change, v2 ? v2(i) : std::nullopt);
    hasChange[std::size_t(i)] = true;
    if (row.Status != PlanStatus::Changes) continue;
    plan.Changes[std::size_t(i)] = p.Change;
    if (p.Change.kind != JournalChange::Rename) continue;
    const QByteArray target = EncodeName(p.Change.PathAfter);
    if (EncodeName(FileNamePart(p.Change.PathAfter)).size() > kLongestName) {
      row.Status = PlanStatus::Conflict;
      row.Reason = QStringLiteral("namnet blir för långt (mer än 255 byte)");
    } else if (targets.count(target)) {
      row.Status = PlanStatus::Conflict;
      row.Reason = QStringLiteral("en annan fil i listan får samma namn");
    } else if (HeldByAnother(p.Change.PathBefore, p.Change.PathAfter)) {
      row.Status = PlanStatus::Conflict;
      row.Reason = QStringLiteral("namnet är upptaget");
    }
    targets.emplace(target, int(i));
    // A conflicting row loses its change, so CarryOut can never tick it and no real run acts on
    // it.
    if (row.Status == PlanStatus::Conflict) plan.Changes[std::size_t(i)].reset();
  }
  for (qsizetype i = 0; i < Entries.size(); ++i) {
    if (hasChange[std::size_t(i)]) continue;
    PlanRow& row = plan.Rows[std::size_t(i)];
    const auto line = lines.find(Entries[i]);
    if (line != lines.end()) {
      // Codes are compared after trimming; only the name-exists and name-too-long codes count as
      // conflicts, and any other reported code makes the row skipped with that code as its reason.
      const bool taken = line->second == QString::fromUtf8(FailureCode::NameExists).trimmed() ||
                         line->second == QString::fromUtf8(FailureCode::NameTooLong).trimmed();
      row.Status = taken ? PlanStatus::Conflict : PlanStatus::Skipped;
      row.Reason = line->second;
    } else if (!unplanned.isEmpty()) {
      row.Status = PlanStatus::Skipped;
      row.Reason = unplanned;
    }
  }
  return plan;
}

}  // namespace

int CommandPlan::Count(PlanStatus status) const {
  return int(std::count_if(Rows.begin(), Rows.end(), [status](const PlanRow& r) { return r.Status == status; }));
}

PlanOptions CommandPlan::CarryOut(const std::vector<int>& ticked, std::function<void(int)> changedSince) const {
  // The ticks sit behind a shared_ptr, so every copy of the Ticked callback shares one vector that
  // lives as long as the callbacks; indices out of range, and rows without a change, are never
  // ticked.
  auto wanted = std::make_shared<std::vector<bool>>(Rows.size(), false);
  for (const int i : ticked)
    if (i >= 0 && std::size_t(i) < Rows.size() && Changes[std::size_t(i)]) (*wanted)[std::size_t(i)] = true;
  PlanOptions options;
  options.Ticked = [wanted](int i) { return i >= 0 && std::size_t(i) < wanted->size() && (*wanted)[std::size_t(i)]; };
  // Shown captures this, so the plan must outlive the returned options; for an untickable row it
  // gives null.
  options.Shown = [this](int i) -> const JournalChange* {
    const auto& c = Changes[std::size_t(i)];
    return c ? &*c : nullptr;
  };
  options.ChangedSince = std::move(changedSince);
  return options;
}

CommandPlan PlanTagFromName(const QString& Folder, const QStringList& Entries, bool OverwriteOption,
                            const TagDefaults& Defaults, bool KeepID3v2) {
  return MakePlan(
      Folder, Entries,
      [&](const PlanOptions& o) {
        QString error;
        return TagFromNameBatch(
            Folder, Entries, OverwriteOption, Defaults, nullptr, [] {}, error, KeepID3v2, &o);
      },
      [&](int i) { return std::optional<ID3v2Values>(ID3v2ValuesFromName(Entries[i], Defaults)); }, QString());
}

CommandPlan PlanNameFromTag(const QString& Folder, const QStringList& Entries, bool WithID3v2) {
  return MakePlan(
      Folder, Entries,
      [&](const PlanOptions& o) {
        QString error;
        // The batch's own report is not used; the empty report returned here means every entry
        // without a planned change is skipped with the fixed text below.
        NameFromTagBatch(
            Folder, Entries, nullptr, [] {}, error, WithID3v2, &o);
        return FailureReport{};
      },
      {}, QStringLiteral("inget namn kan byggas av taggen"));
}

CommandPlan PlanCapitalisation(const QString& Folder, const QStringList& Entries) {
  return MakePlan(
      Folder, Entries,
      [&](const PlanOptions& o) {
        QString error;
        return CapitalisationBatch(Folder, Entries, nullptr, error, &o);
      },
      {}, QString());
}

// Begins with " #2", the marker MakePlan splits report lines at, so an entry name followed by this
// text parses like any other report line.
QString ChangedSinceText() { return QStringLiteral(" #26#-Filen har ändrats sedan förhandsgranskningen"); }

}  // namespace Fixing
