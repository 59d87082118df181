#pragma once
// The undo journal: every command that changes files writes down, before it
// changes a file, what it is about to do, and afterwards what it did, so that
// the command can be taken back later, also after a restart, and so that
// after a crash in the middle it is known what may have happened.
//
// One file per command in the journal folder ("0000000042.journal"); its
// lines are described in JournalFormat.h. The intents of a group of files
// are flushed to the disk, sealed, before the first of them is changed. An
// undo appends what it took back; a command taken back whole is renamed to
// ".undone", one whose journal was found cut short to ".incomplete" once
// everything it names is back. A file that does not read back cleanly is set
// aside as ".damaged", never trusted. Only regular files named with the
// program's own numbers are read; anything else in the folder is left alone.
// The newest commands are kept (kKeep), older ones are deleted, with the
// files their moves replaced.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FileState.h"
#include "JournalFormat.h"
#include "formats/UniqueFd.h"

// The name a file replaced by a move is kept under, beside it, until its
// command leaves the journal ("<mark><16 hex digits>.tmp").
inline constexpr char kReplacedFileMark[] = ".quindle-replaced-";

// The record of one command while it runs.
class ChangeLog {
 public:
  ChangeLog(UniqueFd fd, QString file, bool syncFolder, QString folder);
  ~ChangeLog();
  ChangeLog(const ChangeLog&) = delete;
  ChangeLog& operator=(const ChangeLog&) = delete;

  // Writes the intents of a group of changes (numbering them) and flushes
  // them, with what was recorded before, to the disk. False with the reason
  // when that failed: then none of them may be made.
  bool Plan(std::vector<JournalChange>& group, QString& error);
  // What happened to a planned change; written with the next flush.
  void Done(JournalChange& change, const std::optional<FileState>& after);
  void Failed(JournalChange& change);
  // Ends the command and flushes. A command that changed no file leaves no
  // entry behind.
  void Finish();
  // The files this command gave another name or folder, in order.
  const std::vector<FileMove>& Moves() const { return moves_; }

 private:
  bool Flush(std::string& lines, QString& error);

  UniqueFd fd_;
  QString file_;
  QString folder_;
  bool syncFolder_;
  std::string pending_;  // outcomes not yet written
  int nextSeq_ = 1;
  int done_ = 0;
  std::vector<FileMove> moves_;
  bool finished_ = false;
};

// A command that can be undone, as the menu names it.
struct JournalSummary {
  QString Label;
  int FilesChanged = 0;
  bool Rest = false;  // an undo took back part of it: FilesChanged counts what is left
};

class Journal {
 public:
  static constexpr int kKeep = 100;
  // The program's own numbers have ten to sixteen digits; when the largest
  // is reached the commands kept are numbered afresh from 1.
  static constexpr std::int64_t kLargestId = 9'999'999'999'999'999;

  explicit Journal(QString folder);

  const QString& Folder() const { return folder_; }

  // Starts the record of a command; null with the reason when its file
  // cannot be made (then the command must not run).
  std::unique_ptr<ChangeLog> Begin(const QString& label, QString& error);

  // The newest command not yet undone. Files that do not read back cleanly
  // on the way are set aside; their names go into setAside.
  std::optional<JournalSummary> Latest(QStringList& setAside);
  // The newest command not yet undone, whole, for undoing it, with the
  // identities later undos gave its files. When its file does not read back
  // it is set aside and comes back with the state Damaged (its label when the
  // first line still reads, File the name it was set aside as): nothing
  // older is offered in its place.
  std::optional<JournalCommand> LatestCommand(QStringList& setAside);
  // Marks a command as undone: the next undo takes the one before it.
  bool MarkUndone(const JournalCommand& command);
  // Records what an undo did: the changes it is done with (settled) and the
  // new identities it gave files (seq, device, inode). A command done with
  // whole is marked undone; one cut short is set aside as ".incomplete" once
  // everything it names is done with. The changes still to take back.
  int Settle(const JournalCommand& command, const std::vector<int>& settled,
             const std::vector<std::array<std::uint64_t, 3>>& identities);

  // The program's own command files ("NNN.journal"), newest first.
  QStringList CommandFiles() const;
  // One command file read back; nullopt when it is not there or not a
  // regular file. A file that does not read back is set aside (its new name
  // goes to setAside) and comes back with the state Damaged.
  std::optional<JournalCommand> Read(const QString& name, QStringList& setAside) const;
  // Appends sealed lines to a command's file and flushes them.
  bool Append(const JournalCommand& command, const std::string& lines) const;

 private:
  // A command file's bytes; nullopt when it is not there, not a regular
  // file or not readable. One larger than any journal the program writes
  // gives no bytes and sets tooLarge.
  std::optional<QByteArray> Bytes(const QString& file, bool& tooLarge) const;
  void Prune() const;
  void Renumber() const;
  QString SetAside(const QString& file, const char* suffix) const;

  QString folder_;
};
