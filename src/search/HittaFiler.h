#pragma once
// The files a search examines: every file (anything but a folder) whose name
// fits the mask, in the folder and all its subfolders. No widgets here.
#include <QString>
#include <QStringList>

#include "core/FindFile.h"

// Pattern is a folder ending in "/" followed by a name mask ("*.mp3", letter
// case not counting). The files of a folder come before those of its
// subfolders, each folder in the order the file system lists it; folders
// reached through symbolic links come last, and every real folder (device and
// inode) is visited once, under its direct path where it has one (FindFile).
// A folder that cannot be read is passed over, file systems of the kernel's
// state (proc, sysfs, ...) are never entered. progress.matchIn names each
// folder before its first file, progress.entry runs after every directory
// entry, and progress.stop can end the walk there.
QStringList HittaFiler(const QString& Pattern, const FindFileProgress& progress = {});
