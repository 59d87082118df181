#pragma once
// Writing an ID3v1 tag whose artist and title come from a file name of the
// form "Artist - Title.mp3", with album, year and genre from the defaults
// panel. No widgets here: the main window hands in the panel's values.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/FailureReport.h"
#include "core/JournalledRun.h"
#include "formats/ID3v1Writer.h"
#include "formats/ID3v2Editor.h"

namespace Fixing {

// The defaults panel as one tag write sees it; an empty text is not used.
struct TagDefaults {
  QString Album;  // written when its box is checked and it is not empty
  QString Year;
  QString Genre;  // a name of GenreChoices; anything else gives genre 255
};

// Artist and title of a name, as Windows-1252 bytes and not yet cut to the
// field widths. Only the first " - " separates; a final ".mp3" (any ASCII
// case) leaves the title, any other extension stays part of it. A name
// without " - " has neither.
struct NameParts {
  std::string Artist;
  std::string Title;
};
NameParts SplitName(std::string_view name);

// The block's fields for a file name or path (UTF-8 as the file system gives
// it, converted to Windows-1252 here: a character the code page lacks becomes
// "?"); only the name after the last "/" counts. The comment stays empty and
// no track is written.
ID3v1Fields TagFromName(const QString& FileName, const TagDefaults& Defaults);

// The same values for the file's ID3v2 tag: artist and title whole (not cut
// to the block's widths), album, year and genre where the defaults give
// them. The frames of what the name and the panel do not give (the others,
// the comment and the track) stay as they are.
ID3v2Values ID3v2ValuesFromName(const QString& FileName, const TagDefaults& Defaults);

// The tag write for the file at path, its tag taken from the file's name:
// asks SkrivSkydd, then plans to
// append a block (Overwrite false) or to replace the last 128 bytes, which the
// caller knows to be a tag (Overwrite true). nullopt when the file stayed
// read-only. state is the file as last read (the probe's), or nullopt to
// read it here. Making the change writes the block; it fails when the file
// cannot be opened or written (it is then as it was).
// WithID3v2: the file's ID3v2 tag gets the same values (ID3v2ValuesFromName)
// in the same change; when that tag cannot be changed safely nothing is
// planned and *ID3v2Failure says why. stateTag: that tag as read with state
// (ProbeTagsAndID3v2), which spares the plan an open; empty to read it here.
std::optional<PlannedChange> SkrivId3Tag(const QString& path, bool Overwrite, const TagDefaults& Defaults,
                                         std::optional<FileState> state = {}, bool WithID3v2 = false,
                                         QString* ID3v2Failure = nullptr, std::span<const std::uint8_t> stateTag = {});

// What the single-file command does with a file of the given probe result.
// KeepID3v2: a file with only an ID3v2 tag counts as tagged, and gets its
// block appended when the overwrite option is on.
enum class TagAction { Append, Overwrite, Refuse };
TagAction SingleFileAction(int TagKind, bool GoodName, bool OverwriteOption, bool KeepID3v2 = false);

// The tag-from-name batch over names in Folder, journalled in Log (null: not
// journalled). Each file is probed once; the change is planned on the state
// that probe read. step runs after each entry. When the journal cannot be written the batch stops before
// the files it could not journal, and JournalError says why.
// KeepID3v2: files with an ID3v2 tag get the same values in it, and a file
// with only that tag is written like one with an ID3v1 tag; a tag that cannot
// be changed safely leaves its file as it was, with a line saying why.
// With options, only planned, or run for the ticked entries (JournalledRun.h).
FailureReport TagFromNameBatch(const QString& Folder, const QStringList& Entries, bool OverwriteOption,
                               const TagDefaults& Defaults, ChangeLog* Log, const std::function<void()>& Step,
                               QString& JournalError, bool KeepID3v2 = false, const PlanOptions* options = nullptr);

}  // namespace Fixing
