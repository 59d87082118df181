#include "TagFromName.h"

#include <QFile>
#include <cerrno>
#include <vector>

#include "core/ID3v2Change.h"
#include "core/Morv.h"
#include "core/NameRules.h"
#include "core/Paths.h"
#include "core/QuickProbe.h"
#include "core/WriteProtection.h"
#include "formats/Ansi.h"
#include "formats/ID3v1.h"
#include "platform/NativeNames.h"
#include "platform/SystemError.h"

namespace Fixing {

namespace {

constexpr std::string_view kSeparator = " - ";
constexpr std::string_view kMp3 = ".mp3";
// The largest ID3v2 tag the batch reads with its probe; a larger one (big
// pictures) is read by the plan itself.
constexpr std::size_t kTagReadWithProbe = std::size_t(1) << 20;

std::string ToAnsi(const QString& text) { return Ansi::FromUtf8(text.toUtf8().toStdString()); }

// A write that failed for something else than the file being in use or
// write-protected: its own reason says more than the code.
bool IsOtherReason(int error) {
  switch (error) {
    case 0:
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK:
    case ENOENT: return false;
    default: return true;
  }
}

}  // namespace

NameParts SplitName(std::string_view name) {
  const std::size_t at = name.find(kSeparator);
  if (at == std::string_view::npos) return {};
  std::string_view title = name.substr(at + kSeparator.size());
  if (HasExtension(title, kMp3)) title.remove_suffix(kMp3.size());
  return {std::string(name.substr(0, at)), std::string(title)};
}

ID3v1Fields TagFromName(const QString& FileName, const TagDefaults& Defaults) {
  // Split after the conversion: every Windows-1252 character is one byte, so
  // the widths of the block count the same characters the name shows.
  // A name that is not valid UTF-8 counts as the user reads it (its bytes
  // as Windows-1252), which is also what those bytes meant where it was made.
  const NameParts parts = SplitName(ToAnsi(ShownName(FileNamePart(FileName))));
  ID3v1Fields fields;
  fields.Title = parts.Title;
  fields.Artist = parts.Artist;
  fields.Album = ToAnsi(Defaults.Album);
  fields.Year = ToAnsi(Defaults.Year);
  fields.GenreName = ToAnsi(Defaults.Genre);
  return fields;
}

ID3v2Values ID3v2ValuesFromName(const QString& FileName, const TagDefaults& Defaults) {
  // Split as above, in the name's own characters.
  QString name = ShownName(FileNamePart(FileName));
  ID3v2Values values;
  const qsizetype at = name.indexOf(QLatin1String(kSeparator.data(), qsizetype(kSeparator.size())));
  if (at >= 0) {
    QString title = name.mid(at + qsizetype(kSeparator.size()));
    if (HasExtension(title, kMp3)) title.chop(qsizetype(kMp3.size()));
    values.Artist = name.left(at).toStdString();
    values.Title = title.toStdString();
  }
  if (!Defaults.Album.isEmpty()) values.Album = Defaults.Album.toStdString();
  if (!Defaults.Year.isEmpty()) values.Year = Defaults.Year.left(4).toStdString();
  if (!Defaults.Genre.isEmpty()) values.Genre = StandardGenreName(Defaults.Genre.toStdString());
  return values;
}

std::optional<PlannedChange> SkrivId3Tag(const QString& path, bool Overwrite, const TagDefaults& Defaults,
                                         std::optional<FileState> state, bool WithID3v2, QString* ID3v2Failure,
                                         std::span<const std::uint8_t> stateTag) {
  const QString Name = FileNamePart(path);
  if (SkrivSkydd(path, Name)) return std::nullopt;
  const auto block = BuildID3v1Block(TagFromName(Name, Defaults));
  if (WithID3v2) {
    ID3v2ChangePlan plan =
        PlanID3v2Change(path, ID3v2ValuesFromName(Name, Defaults), ID3v1BlockWrite{block, Overwrite}, state, stateTag);
    if (plan.Planned) return std::move(plan.Planned);
    if (plan.Status != ID3v2Status::Ok && plan.Status != ID3v2Status::NoTag) {
      if (ID3v2Failure) *ID3v2Failure = ID3v2StatusText(plan.Status, plan.Errno);
      return std::nullopt;
    }
    // No tag, or it holds the values already: the block alone.
    state.reset();
  }
  if (!state) state = ReadFileState(path);
  const QByteArray bytes(reinterpret_cast<const char*>(block.data()), qsizetype(block.size()));
  PlannedChange planned;
  if (state) {
    planned.Change = TagChange(path, *state, bytes, !Overwrite);
  } else {
    // Not readable: the write fails too, and the journal says so.
    planned.Change = RenameChange(path, path, std::nullopt);
    planned.Change.kind = JournalChange::Tag;
  }
  planned.Make = [native = NativePath(path), block, Overwrite] {
    return WriteID3v1Block(native, block, Overwrite) == ID3v1WriteResult::Ok;
  };
  return planned;
}

TagAction SingleFileAction(int TagKind, bool GoodName, bool OverwriteOption, bool KeepID3v2) {
  if (!GoodName) return TagAction::Refuse;
  if (TagKind == Morv::TagKindNone) return TagAction::Append;
  if (KeepID3v2 && TagKind == Morv::TagKindV2 && OverwriteOption) return TagAction::Append;
  // A file with only an ID3v2 tag has no block to replace.
  if (Morv::HasId3v1(static_cast<std::uint8_t>(TagKind)) && OverwriteOption) return TagAction::Overwrite;
  return TagAction::Refuse;
}

FailureReport TagFromNameBatch(const QString& Folder, const QStringList& Entries, bool OverwriteOption,
                               const TagDefaults& Defaults, ChangeLog* Log, const std::function<void()>& Step,
                               QString& JournalError, bool KeepID3v2, const PlanOptions* options) {
  // Each entry's failure, noted as it becomes known and reported in list order;
  // for a write that failed for another reason than a file in use or
  // write-protected (a full disk), the system's reason.
  std::vector<const char*> codes(std::size_t(Entries.size()), nullptr);
  std::vector<int> errors(std::size_t(Entries.size()), 0);
  QStringList v2Reasons(Entries.size());  // why an ID3v2 tag was left alone
  const QString prefix = WithTrailingSeparator(Folder);
  std::vector<std::uint8_t> tag;  // the file's ID3v2 tag as its probe read it
  auto plan = [&](int i) -> std::optional<PlannedChange> {
    const QString& E = Entries[i];
    const QString path = prefix + E;
    // Kept in step, the probe reads the ID3v2 tag too, so that planning its
    // change needs no second open of the file.
    const ProbeResult probe =
        KeepID3v2 ? ProbeTagsAndID3v2(NativePath(path), tag, kTagReadWithProbe) : ProbeTags(NativePath(path), 0);
    const Morv::TID3Svar& svar = probe.Svar;
    const bool goodName = HarID3Namn(E);
    std::optional<PlannedChange> planned;
    // Unlike the single-file command, the batch leaves a file that carries
    // both tags alone; kept in step, one with only an ID3v2 tag counts as
    // tagged and gets its block appended.
    const bool onlyV2 = KeepID3v2 && svar.TagKind == Morv::TagKindV2;
    if ((svar.TagKind == Morv::TagKindNone || (onlyV2 && OverwriteOption)) && goodName) {
      planned = SkrivId3Tag(path, false, Defaults, probe.State(), onlyV2, &v2Reasons[i], tag);
      if (!planned)
        codes[std::size_t(i)] =
            v2Reasons[i].isEmpty() ? FailureCode::InUseOrWriteProtected : FailureCode::ID3v2NotChanged;
    } else if (svar.TagKind == Morv::TagKindV1 && goodName && OverwriteOption) {
      planned = SkrivId3Tag(path, true, Defaults, probe.State());
      if (!planned) codes[std::size_t(i)] = FailureCode::InUseOrWriteProtected;
    } else {
      codes[std::size_t(i)] = goodName ? FailureCode::AlreadyHasId3v1 : FailureCode::InvalidNameStructure;
    }
    if (!planned) {
      Step();
    } else {
      planned->Make = [make = std::move(planned->Make), &reason = errors[std::size_t(i)]] {
        errno = 0;
        const bool ok = make();
        if (!ok) reason = errno;
        return ok;
      };
    }
    return planned;
  };
  auto made = [&](int i, bool ok) {
    if (!ok) codes[std::size_t(i)] = FailureCode::InUseOrWriteProtected;
    Step();
  };
  JournalledRun(Log, options).Run(int(Entries.size()), plan, made, JournalError);

  FailureReport report;
  for (qsizetype i = 0; i < Entries.size(); ++i) {
    const char* code = codes[std::size_t(i)];
    if (!code) continue;
    if (code == FailureCode::ID3v2NotChanged) {
      report.FelLista << Entries[i] + QString::fromUtf8(code) + v2Reasons[i];
      ++report.AntSkrivfel;
      continue;
    }
    if (const int reason = errors[std::size_t(i)];
        code == FailureCode::InUseOrWriteProtected && IsOtherReason(reason)) {
      report.FelLista << Entries[i] + QStringLiteral(" #24#-Kunde inte skriva: ") + SystemErrorText(reason);
      ++report.AntSkrivfel;
      continue;
    }
    std::int32_t& counter = code == FailureCode::InvalidNameStructure ? report.AntNamnfel
                            : code == FailureCode::AlreadyHasId3v1    ? report.AntID3Skrivskydd
                                                                      : report.AntSkrivfel;
    report.Add(Entries[i], code, counter);
  }
  return report;
}

}  // namespace Fixing
