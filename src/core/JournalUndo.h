#pragma once
// Taking back one journalled command. Each file is first checked to be
// exactly as the command left it (the same file, name, size and last 128
// bytes); a file changed since is left alone and listed. A new name goes back
// without ever replacing a file that has taken the old name since; a
// replaced block gets its old 128 bytes back; an appended block is cut off
// again; a file a move replaced is put back. A file already as it was before
// the command (an earlier undo was stopped in the middle) counts as restored,
// so an undo that was interrupted can simply be run again.
//
// A change is done with when its file is restored or was found changed
// since; a file that could not be restored yet (gone from where the command
// left it, locked, its name taken) stays for the next undo, which takes back
// exactly that rest.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "Journal.h"

struct UndoResult {
  int Restored = 0;             // files now as they were before the command
  int Total = 0;                // files the undo looked at
  QStringList Lines;            // each file that could not be restored, and why
  std::vector<FileMove> Moved;  // the files that got their old name or folder back
  // For the journal: the changes done with, and the new identities (seq,
  // device, inode) the undo gave files by copying them to another file system.
  std::vector<int> Settled;
  std::vector<std::array<std::uint64_t, 3>> Identities;
};

// afterEach runs after each file the undo has handled.
UndoResult UndoCommand(const JournalCommand& command, const std::function<void()>& afterEach = {});

// "Ångra: Fixa namnen (12 filer)", "Ångra: Fixa namnen (rest: 3 filer)".
QString UndoCaption(const QString& label, int files, bool rest = false);
// The report's status line: "Återställda filer: 11 av 12".
QString UndoStatusText(const UndoResult& result);
// The first report line of an undo from a journal that was cut short.
QString IncompleteJournalText();

// What the start finds of commands stopped in the middle (the program was
// ended): each is finished in its record with the files it actually
// changed, and copies left half-made are removed.
struct JournalRecovery {
  QStringList Removed;     // half-made copies removed
  QStringList NotRemoved;  // the same that could not be removed, with the reason
  QStringList SetAside;    // command files that did not read back, set aside
};
JournalRecovery RecoverJournal(Journal& journal);
