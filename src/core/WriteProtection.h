#pragma once
// The question every file-changing operation asks first: a read-only file is
// changed only when the user agrees to take the protection away.
#include <QString>

// Path is the file; Shown is how the question names it (the entry's name as
// the file list shows it, or the full path). True when the file is still
// read-only afterwards (the caller must leave it alone), false when it is not.
// A file that is gone is not read-only: there is nothing to ask about, and the
// caller's own attempt fails on its own.
bool SkrivSkydd(const QString& Path, const QString& Shown);

// While one lives (on this thread), SkrivSkydd asks nothing and changes
// nothing: a read-only file stays read-only and the caller leaves it alone.
// A plan of what a command would do is made under it.
class NoWriteProtectionQuestions {
 public:
  NoWriteProtectionQuestions();
  ~NoWriteProtectionQuestions();
  NoWriteProtectionQuestions(const NoWriteProtectionQuestions&) = delete;
  NoWriteProtectionQuestions& operator=(const NoWriteProtectionQuestions&) = delete;
};
inline bool SkrivSkydd(const QString& Path) { return SkrivSkydd(Path, Path); }
