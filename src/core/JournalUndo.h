#pragma once
// Taking back one journalled command. Each file is first checked to be
// exactly as the command left it (the same file, name, size and last 128
// bytes); a file changed since, moved or gone is left alone and listed. A
// new name goes back without ever replacing a file that has taken the old
// name since; a replaced block gets its old 128 bytes back; an appended block
// is cut off again. A file already as it was before the command (an earlier
// undo was stopped in the middle) counts as restored, so an undo that was
// interrupted can simply be run again.
#include <QString>
#include <QStringList>

#include "Journal.h"

struct UndoResult {
  int Restored = 0;             // files now as they were before the command
  int Total = 0;                // files the command changed
  QStringList Lines;            // each file that could not be restored, and why
  std::vector<FileMove> Moved;  // the files that got their old name or folder back
};

UndoResult UndoCommand(const JournalCommand& command);

// "Ångra: Fixa namnen (12 filer)".
QString UndoCaption(const QString& label, int files);
// The report's status line: "Återställda filer: 11 av 12".
QString UndoStatusText(const UndoResult& result);
