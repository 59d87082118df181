/*
 * Builds a file's new name from its tags. FixaNamnet reads the file once and takes the name from
 * the ID3v1 tag alone (NameFromTag) or from both tags (NameFromTags, where Whole restores cut
 * ID3v1 texts), handing back the FileState it read. SingleFileNameAction judges that name for the
 * single-file command, and NameFromTagBatch plans one rename per entry through JournalledRun.
 */
#include "NameFromTag.h"

#include <QFile>

#include "core/ID3v2Change.h"
#include "core/Paths.h"
#include "core/WriteProtection.h"
#include "formats/Ansi.h"
#include "formats/FileSource.h"
#include "formats/ID3v2Texts.h"
#include "formats/MPEGaudio.h"
#include "platform/NativeNames.h"
#include "platform/RenameNoReplace.h"

namespace Fixing {

namespace {

constexpr std::uint8_t kID3v11 = 2;
// An ID3v1 text this long filled its field and may have been cut, so Whole looks at the ID3v2
// value only then.
constexpr std::size_t kID3v1TextWidth = 30;

QString FromAnsi(const std::string& text) { return QString::fromStdString(Ansi::ToUtf8(text)); }

// Pads to at least two digits without cutting: 3 gives "03", 112 gives "112".
QString TrackPrefix(int track) { return QString::number(track).rightJustified(2, u'0'); }

// The ID3v1 text, or the ID3v2 value it was cut from.
QString Whole(const std::string& v1, const std::string& v2) {
  const QString cut = FromAnsi(v1);
  // For example, a 30-byte artist whose converted text begins the ID3v2 artist yields the longer
  // ID3v2 text; an ID3v2 value that differs from the start keeps the cut text.
  if (v1.size() < kID3v1TextWidth || v2.empty()) return cut;
  const QString whole = QString::fromStdString(v2);
  return whole.startsWith(cut) ? whole : cut;
}

}  // namespace

std::string NameFromTag(const TID3v1& Tag) {
  if (!Tag.TagFound()) return {};
  std::string name;
  if (!Tag.Artist().empty() && !Tag.Title().empty()) name = Tag.Artist() + " - " + Tag.Title();
  // The prefix is added even when artist or title is empty, so a v1.1 tag with track 7 and no
  // title gives "07 - ".
  if (Tag.TagVersion() == kID3v11) {
    std::string prefix = std::to_string(Tag.Track());
    if (prefix.size() == 1) prefix.insert(0, 1, '0');
    name = prefix + " - " + name;
  }
  return name;
}

QString NameFromTags(const TID3v1& Tag, const ID3v2Texts& V2) {
  const QString separator = QStringLiteral(" - ");
  if (!Tag.TagFound()) {
    if (V2.Artist.empty() || V2.Title.empty()) return {};
    QString name = QString::fromStdString(V2.Artist) + separator + QString::fromStdString(V2.Title);
    // A negative track number leaves the name without a prefix.
    if (const int track = ID3v2TrackNumber(V2.Track); track >= 0) name = TrackPrefix(track) + separator + name;
    return name;
  }
  QString name;
  if (!Tag.Artist().empty() && !Tag.Title().empty())
    name = Whole(Tag.Artist(), V2.Artist) + separator + Whole(Tag.Title(), V2.Title);
  if (Tag.TagVersion() == kID3v11) name = TrackPrefix(Tag.Track()) + separator + name;
  return name;
}

QString FixaNamnet(const QString& Folder, const QString& Name, std::optional<FileState>* State, bool WithID3v2,
                   QString* Why) {
  const QString path = WithTrailingSeparator(Folder) + Name;
  if (SkrivSkydd(path, Name)) return {};
  TMPEGaudio mpeg;
  FileSource src(NativePath(path));
  mpeg.ReadFrom(src);
  // On these early returns State and Why are left as they were.
  if (!mpeg.IsValid()) return {};
  // The file as it was read, for the journal, without reading it again.
  if (State) *State = ReadFileState(src);
  if (WithID3v2 && mpeg.ID3v2().TagFound()) {
    const ID3v2Texts texts = ReadID3v2Texts(src);
    const QString name = NameFromTags(mpeg.ID3v1(), texts);
    // Why is filled only when no name came and there is no ID3v1 block to blame instead.
    if (name.isEmpty() && Why && !mpeg.ID3v1().TagFound())
      *Why = texts.Unreadable != ID3v2Status::Ok ? QStringLiteral("ID3v2-taggens titel eller artist kan inte läsas: ") +
                                                       ID3v2StatusText(texts.Unreadable)
                                                 : QStringLiteral("ID3v2-taggen saknar titel eller artist");
    return name;
  }
  return FromAnsi(NameFromTag(mpeg.ID3v1()));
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
  if (NewName == Entry || (IsSingleFileName(target) && NameTaken(WithTrailingSeparator(Folder) + target)))
    return NameAction::Exists;
  return NameAction::Rename;
}

void NameFromTagBatch(const QString& Folder, const QStringList& Entries, ChangeLog* Log,
                      const std::function<void()>& Step, QString& JournalError, bool WithID3v2,
                      const PlanOptions* options) {
  // Shared across entries: a non-empty name comes only from a call that reached ReadFileState, so
  // a rename never uses an earlier file's state.
  std::optional<FileState> state;
  JournalledRun(Log, options)
      .Run(
          int(Entries.size()),
          [&](int i) -> std::optional<PlannedChange> {
            const QString NewName = WithoutNul(FixaNamnet(Folder, Entries[i], &state, WithID3v2));
            // A skipped entry steps the progress here; a planned one steps it in the callback
            // after it is made.
            if (NewName.isEmpty()) {
              Step();
              return std::nullopt;
            }
            return PlannedRename(Folder, Entries[i], Mp3Name(NewName), state);
          },
          [&](int, bool) { Step(); }, JournalError);
}

}  // namespace Fixing
