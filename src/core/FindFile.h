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
  // Asked after every directory entry, after entry: true ends the walk at
  // once, with what was found so far.
  std::function<bool()> stop;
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
// Recursive: the folder, then every subfolder, depth first. Symbolic links to
// folders are followed after that, in the order they were met (the folders
// they lead to in the same way), and every real folder (device and inode) is
// searched only once: a folder reached both directly and through a link is
// listed under its direct path, and a link back up the tree cannot make the
// search endless. A subfolder that cannot be read is passed over, and file
// systems that only show the kernel's state (proc, sysfs, devtmpfs, cgroup
// and the like, known by their type) are never entered.
QStringList FindFile(const QString& Mask, bool Recursive, const FindFileProgress& progress = {},
                     FindKinds kinds = FindKinds::Any);

// The list order of the MP3 list: full paths without regard to letter case,
// in Swedish order (... Z, Å, Ä, Ö), names that are not UTF-8 by what the
// user sees of them.
void SortPaths(QStringList& paths);
