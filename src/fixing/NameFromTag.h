#pragma once
// Renaming files to "Artist - Title.mp3" from their ID3v1 tags, with a
// two-digit track prefix for an ID3v1.1 tag. No widgets here.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "core/JournalledRun.h"

class TID3v1;
struct ID3v2Texts;

namespace Fixing {

// The new name without extension, as the tag's Windows-1252 bytes; empty
// when none can be built (no tag, or an ID3v1.0 tag with an empty artist or
// title). The texts are used as they stand, NUL bytes included.
std::string NameFromTag(const TID3v1& Tag);

// The new name from both tags, as UTF-8. A file without an ID3v1 block is
// named from its ID3v2 artist and title (both needed), with the number of
// its track text as the prefix ("3/12" gives "03"). With an ID3v1 block the
// rules above hold, except that an artist or title that fills its whole
// field takes the ID3v2 value that begins with it: the field cut it.
QString NameFromTags(const TID3v1& Tag, const ID3v2Texts& V2);

// Asks SkrivSkydd about the file Name in Folder, reads its tag and builds its
// new name, converted to UTF-8; empty when the file stayed read-only, has no
// usable stream or no name can be built. WithID3v2: from both tags
// (NameFromTags), else from the ID3v1 tag alone.
// State, when given, receives the file as it was read. Why, when given,
// receives why a file with an ID3v2 tag and no ID3v1 block gave no name
// (WithID3v2 only; empty otherwise).
QString FixaNamnet(const QString& Folder, const QString& Name, std::optional<FileState>* State = nullptr,
                   bool WithID3v2 = false, QString* Why = nullptr);

// Text without its NUL characters: a NUL would end the name early.
QString WithoutNul(QString text);

// The file name for a new name: ".mp3" appended, whatever the old extension.
QString Mp3Name(const QString& NewName);

// The single-file command's answer for an entry of Folder and its new name.
enum class NameAction { NoTag, Exists, Rename };
NameAction SingleFileNameAction(const QString& Folder, const QString& Entry, const QString& NewName);

// The name-from-tag batch over names in Folder, journalled in Log (null: not
// journalled): each file with a new name is renamed to it; a rename that
// fails (the name exists, the file system cannot hold it) leaves the file as
// it was, silently. step runs after each entry. When the journal cannot be
// written the batch stops there, and JournalError says why.
// With options, only planned, or run for the ticked entries (JournalledRun.h).
void NameFromTagBatch(const QString& Folder, const QStringList& Entries, ChangeLog* Log,
                      const std::function<void()>& Step, QString& JournalError, bool WithID3v2 = false,
                      const PlanOptions* options = nullptr);

}  // namespace Fixing
