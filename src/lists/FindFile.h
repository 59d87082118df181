#pragma once
// The files of a folder for the MP3 list: those of the folder alone, or of
// the whole tree below it. No widgets here.
#include <QString>
#include <QStringList>
#include <functional>

struct FindFileProgress {
  // The folder about to be searched (the status line shows it).
  std::function<void(const QString& folder)> searching;
  // After every directory entry: the caller lets pending input in.
  std::function<void()> entry;
};

// Mask is a folder ending in "/" followed by a name pattern ("*.mp3"; letter
// case does not count). Returns folder + name for every entry that matches,
// hidden entries and folders whose names match included, in the order the
// file system lists them.
//
// Not recursive: the folder alone, with the fixed pattern "*.mp3".
// Recursive: the folder, then every subfolder, depth first. A symbolic link
// to a folder is followed, but every real folder (device and inode) is
// searched only once, so a link back up the tree cannot make the search
// endless. A subfolder that cannot be read is passed over.
QStringList FindFile(const QString& Mask, bool Recursive, const FindFileProgress& progress = {});

// The list order of the MP3 list: full paths without regard to letter case,
// in Swedish order (... Z, Å, Ä, Ö), names that are not UTF-8 by what the
// user sees of them.
void SortPaths(QStringList& paths);
