#pragma once
// The undo journal: every command that changes files writes down, before it
// changes a file, what it is about to do, and afterwards what it did, so that
// the command can be taken back later, also after a restart, and so that
// after a crash in the middle it is known what may have happened.
//
// One file per command in the journal folder ("0000000042.journal"), one line
// per record, each line ending in a checksum of its own text:
//   H <version> <id> <label>                        the command
//   I <seq> <kind> <before> <after> <dev> <ino> <size before> <size after> <tail before|-> <tail after>
//                                                   (the last bytes in base64; "=" for the same as before)
//   V <seq> ...                                     the head of a kind "V" change (JournalHead.h)
//   D <seq> <dev after> <ino after>                 the change was made
//   F <seq>                                         it was not (the file is as it was)
//   E <files changed>                               the command ended
// The intents of a group of files are flushed to the disk before the first
// of them is changed. Undoing a command renames its file to ".undone"; a file
// that does not read back cleanly is set aside as ".damaged", never trusted.
// The newest commands are kept (kKeep), older ones are deleted.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FileState.h"
#include "formats/UniqueFd.h"

struct HeadChange;

struct JournalChange {
  // A new name or folder; a new last 128 bytes; a new head (ID3v2 tag),
  // with new last bytes when the same write gives them (JournalHead.h).
  enum Kind : char { Rename = 'N', Tag = 'T', Head = 'V' };
  enum class Outcome { Planned, Done, Failed };

  Kind kind = Tag;
  QString PathBefore, PathAfter;  // equal for a tag write
  std::uint64_t Device = 0, Inode = 0;
  std::int64_t SizeBefore = 0, SizeAfter = 0;
  std::optional<QByteArray> TailBefore;  // nullopt: a block is appended (undone by cutting it off)
  QByteArray TailAfter;
  std::shared_ptr<const HeadChange> HeadRecord;  // kind Head only

  // Filled as the change is made, or read back from the journal.
  int Seq = 0;
  Outcome outcome = Outcome::Planned;
  std::uint64_t DeviceAfter = 0, InodeAfter = 0;  // a move to another file system gives a new file
};

// A file that now has another path.
struct FileMove {
  QString From, To;
};

// A command as read back from its file.
struct JournalCommand {
  QString Label;
  QString File;
  std::vector<JournalChange> Changes;
  int EndCount = -1;  // the count of its end line; -1 when it has none (it was stopped)
  // The files it changed; for a command that was stopped in the middle, every
  // planned change not reported as failed counts, as it may have been made.
  int FilesChanged() const;
};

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
  bool Flush(QString& error);

  UniqueFd fd_;
  QString file_;
  QString folder_;
  bool syncFolder_;
  std::string pending_;  // lines not yet written
  int nextSeq_ = 1;
  int done_ = 0;
  std::vector<FileMove> moves_;
  bool finished_ = false;
};

// A command that can be undone, as the menu names it.
struct JournalSummary {
  QString Label;
  int FilesChanged = 0;
};

class Journal {
 public:
  static constexpr int kKeep = 100;

  explicit Journal(QString folder);

  const QString& Folder() const { return folder_; }

  // Starts the record of a command; null with the reason when its file
  // cannot be made (then the command must not run).
  std::unique_ptr<ChangeLog> Begin(const QString& label, QString& error);

  // The newest command not yet undone. Files that do not read back cleanly
  // on the way are set aside; their names go into setAside.
  std::optional<JournalSummary> Latest(QStringList& setAside);
  // The same command whole, for undoing it.
  std::optional<JournalCommand> LatestCommand(QStringList& setAside);
  // Marks a command as undone: the next undo takes the one before it.
  bool MarkUndone(const JournalCommand& command);

 private:
  QStringList CommandFiles() const;  // ".journal" files, newest first
  void Prune() const;
  std::optional<JournalCommand> Read(const QString& file, bool whole, QStringList& setAside) const;

  QString folder_;
};
