#pragma once
// Moves one file to a full target path, in the role the shell's file
// operation had: within one file system by renaming, across file systems by
// copying and then deleting the source. It asks before it replaces an
// existing file ("No" leaves both files as they were) and reports its own
// failures in a message box, so callers show nothing of their own.
//
// The source is deleted only after the copy is complete, on disk and of the
// source's size; a failed copy leaves the source untouched and no part of
// the copy behind. The target's own folder is used for the copy in progress,
// under a temporary name, so an existing target is replaced in one step, or,
// when the replaced file is to be kept, moved aside just before.
#include <QString>

// Names chosen beforehand, so that whoever records the move knows them
// before it starts: the copy in progress (in the target's folder) and, when
// the move replaces a file, the name that file is kept under (in its own
// folder, so on its own file system). Empty: a name of its own for the copy,
// and a replaced file is gone.
struct MoveNames {
  QString Temporary;
  QString Aside;
};

class FileMover {
 public:
  // True when the file now is at target and no longer at source.
  static bool Move(const QString& source, const QString& target);
  static bool Move(const QString& source, const QString& target, const MoveNames& names);
};
