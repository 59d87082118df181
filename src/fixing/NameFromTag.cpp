#include "NameFromTag.h"

#include <sys/stat.h>

#include <QFile>

#include "core/Paths.h"
#include "core/WriteProtection.h"
#include "formats/Ansi.h"
#include "formats/FileSource.h"
#include "formats/MPEGaudio.h"
#include "platform/NativeNames.h"
#include "platform/RenameNoReplace.h"

namespace Fixing {

namespace {

constexpr std::uint8_t kID3v11 = 2;

// Also a dangling link or a folder: whatever holds the name.
bool NameTaken(const QString& name) {
  struct stat st {};
  return ::lstat(EncodeName(name).constData(), &st) == 0;
}

}  // namespace

std::string NameFromTag(const TID3v1& Tag) {
  if (!Tag.TagFound()) return {};
  std::string name;
  if (!Tag.Artist().empty() && !Tag.Title().empty()) name = Tag.Artist() + " - " + Tag.Title();
  if (Tag.TagVersion() == kID3v11) {
    std::string prefix = std::to_string(Tag.Track());
    if (prefix.size() == 1) prefix.insert(0, 1, '0');
    name = prefix + " - " + name;
  }
  return name;
}

QString FixaNamnet(const QString& Folder, const QString& Name, std::optional<FileState>* State) {
  const QString path = WithTrailingSeparator(Folder) + Name;
  if (SkrivSkydd(path, Name)) return {};
  TMPEGaudio mpeg;
  FileSource src(NativePath(path));
  mpeg.ReadFrom(src);
  if (!mpeg.IsValid()) return {};
  // The file as it was read, for the journal, without reading it again.
  if (State) *State = ReadFileState(src);
  return QString::fromStdString(Ansi::ToUtf8(NameFromTag(mpeg.ID3v1())));
}

QString Mp3Name(const QString& NewName) { return NewName + QStringLiteral(".mp3"); }

QString WithoutNul(QString text) {
  text.remove(QChar(u'\0'));
  return text;
}

NameAction SingleFileNameAction(const QString& Folder, const QString& Entry, const QString& NewName) {
  if (NewName.isEmpty()) return NameAction::NoTag;
  // A name that would leave the folder is not looked for: its rename fails
  // quietly like any other name the file system cannot hold.
  const QString target = Mp3Name(NewName);
  if (NewName == Entry || (isSingleFileName(target) && NameTaken(WithTrailingSeparator(Folder) + target)))
    return NameAction::Exists;
  return NameAction::Rename;
}

void NameFromTagBatch(const QString& Folder, const QStringList& Entries, ChangeLog* Log,
                      const std::function<void()>& Step, QString& JournalError) {
  std::optional<FileState> state;
  JournalledRun(Log).Run(
      int(Entries.size()),
      [&](int i) -> std::optional<PlannedChange> {
        const QString NewName = WithoutNul(FixaNamnet(Folder, Entries[i], &state));
        if (NewName.isEmpty()) {
          Step();
          return std::nullopt;
        }
        return PlannedRename(Folder, Entries[i], Mp3Name(NewName), state);
      },
      [&](int, bool) { Step(); }, JournalError);
}

}  // namespace Fixing
