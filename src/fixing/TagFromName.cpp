#include "TagFromName.h"

#include <QFile>

#include "core/Morv.h"
#include "core/NameRules.h"
#include "core/Paths.h"
#include "core/QuickProbe.h"
#include "core/WriteProtection.h"
#include "formats/Ansi.h"
#include "platform/NativeNames.h"

namespace Fixing {

namespace {

constexpr std::string_view kSeparator = " - ";
constexpr std::string_view kMp3 = ".mp3";

std::string ToAnsi(const QString& text) { return Ansi::FromUtf8(text.toUtf8().toStdString()); }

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

TagWrite SkrivId3Tag(const QString& Folder, const QString& Name, bool Overwrite, const TagDefaults& Defaults) {
  const QString path = WithTrailingSeparator(Folder) + Name;
  if (SkrivSkydd(path, Name)) return TagWrite::WriteProtected;
  const auto block = BuildID3v1Block(TagFromName(Name, Defaults));
  switch (WriteID3v1Block(NativePath(path), block, Overwrite)) {
    case ID3v1WriteResult::Ok: return TagWrite::Written;
    case ID3v1WriteResult::OpenFailed: return TagWrite::OpenFailed;
    case ID3v1WriteResult::WriteFailed: break;
  }
  return TagWrite::WriteFailed;
}

TagAction SingleFileAction(int TagKind, bool GoodName, bool OverwriteOption) {
  if (!GoodName) return TagAction::Refuse;
  if (TagKind == Morv::TagKindNone) return TagAction::Append;
  // A file with only an ID3v2 tag has no block to replace.
  if (Morv::HasId3v1(static_cast<std::uint8_t>(TagKind)) && OverwriteOption) return TagAction::Overwrite;
  return TagAction::Refuse;
}

FailureReport TagFromNameBatch(const QString& Folder, const QStringList& Entries, TagProbe& Probe, bool OverwriteOption,
                               const std::function<bool(const QString&, bool)>& Write,
                               const std::function<void()>& Step) {
  FailureReport report;
  const QString prefix = WithTrailingSeparator(Folder);
  Morv::TID3Svar svar;
  for (const QString& E : Entries) {
    Probe.HamtaId3Tag(NativePath(prefix + E), 0, svar);
    const bool goodName = HarID3Namn(E);
    if (svar.TagKind == Morv::TagKindNone && goodName) {
      if (!Write(E, false)) report.Add(E, FelKod::KundeInteSkriva, report.AntSkrivfel);
    } else if (svar.TagKind == Morv::TagKindV1 && goodName && OverwriteOption) {
      // Unlike the single-file command, the batch leaves a file that also
      // carries an ID3v2 tag alone.
      if (!Write(E, true)) report.Add(E, FelKod::KundeInteSkriva, report.AntSkrivfel);
    } else if (goodName) {
      report.Add(E, FelKod::HarRedanId3Tag, report.AntID3Skrivskydd);
    } else {
      report.Add(E, FelKod::OgiltigNamnstruktur, report.AntNamnfel);
    }
    Step();
  }
  return report;
}

}  // namespace Fixing
