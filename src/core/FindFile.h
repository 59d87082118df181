#pragma once
// The files of a folder, or of the whole tree below it, for the MP3 list and
// the search. No widgets here.
#include <QString>
#include <QStringList>
#include <functional>

struct FindFileProgress {
  // The folder about to be searched (the MP3 list's status line shows it).
  std::function<void(const QString& folder)> searching;
  // A folder's first match, before it is added (the search shows the folders
  // that have files).
  std::function<void(const QString& folder)> matchIn;
  // After every directory entry: the caller lets pending input in.
  std::function<void()> entry;
};

// What an entry whose name matches must be to count.
enum class FindKinds {
  Any,        // any entry, folders too
  FilesOnly,  // anything but a folder (or a link to one)
};

// Mask is a folder ending in "/" followed by a name pattern ("*.mp3"; letter
// case does not count). Returns folder + name for every entry that matches,
// hidden entries included, and folders whose names match too unless kinds
// says FilesOnly, in the order the file system lists them.
//
// Not recursive: the folder alone, with the fixed pattern "*.mp3".
// Recursive: the folder, then every subfolder, depth first. A symbolic link
// to a folder is followed, but every real folder (device and inode) is
// searched only once, so a link back up the tree cannot make the search
// endless. A subfolder that cannot be read is passed over.
QStringList FindFile(const QString& Mask, bool Recursive, const FindFileProgress& progress = {},
                     FindKinds kinds = FindKinds::Any);

// The list order of the MP3 list: full paths without regard to letter case,
// in Swedish order (... Z, Å, Ä, Ö), names that are not UTF-8 by what the
// user sees of them.
void SortPaths(QStringList& paths);
