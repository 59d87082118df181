#pragma once
// The text of one journal file, without any file: how its lines are built
// and sealed, and how a file's bytes read back as a command. Reading is a
// pure function of the bytes, so that no content of a file can do more than
// make it "damaged" or "incomplete".
//
// One line per record, fields separated by tabs, each line ending in the
// CRC-32 of its text:
//   H <version> <id> <label>                        the command
//   I <seq> <kind> <before> <after> <dev> <ino> <size before> <size after>
//     <tail before|-> <tail after|=> <copy in progress|-> <replaced file kept|->
//                                                   a change about to be made
//   D <seq> <dev after> <ino after>                 the change was made
//   F <seq>                                         it was not (the file is as it was)
//   S <changes so far>                              everything above is on the disk
//   E <files changed>                               the command ended
//   X <seq>                                         an undo is done with the change
//   U <seq> <dev> <ino>                             an undo gave the file a new identity
//   V <seq> <length before> <sha-256 before> <prefix> <middle> <suffix> <content end after>
//     <length after> <sha-256 after>                the head of a kind "V" change, right after
//                                                   its intent (JournalHead.h)
// Every write ends with an S or E line. A file whose last line is cut, or
// whose last intents have no seal after them, may lack intents whose changes
// were made: it is incomplete.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The old head (ID3v2 tag) of a kind "V" change, kept as the bytes where it
// differs from the new one (JournalHead.h).
struct HeadChange {
  std::int64_t LengthBefore = 0, LengthAfter = 0;
  QByteArray HashBefore, HashAfter;  // SHA-256 in hex
  std::int64_t Prefix = 0, Suffix = 0, ContentEndAfter = 0;
  QByteArray Middle;
};

// A head larger than the format allows is no head the program wrote.
inline constexpr std::int64_t kMostHeadBytes = std::int64_t{256} << 20;

struct JournalChange {
  // A new name or folder; a new last 128 bytes; a new head (ID3v2 tag), with
  // new last bytes when the same write gives them.
  enum Kind : char { Rename = 'N', Tag = 'T', Head = 'V' };
  enum class Outcome { Planned, Done, Failed };

  Kind kind = Tag;
  QString PathBefore, PathAfter;  // equal for a tag write
  std::uint64_t Device = 0, Inode = 0;
  std::int64_t SizeBefore = 0, SizeAfter = 0;
  std::optional<QByteArray> TailBefore;  // nullopt: a block is appended (undone by cutting it off)
  QByteArray TailAfter;
  // A move to another file system copies into Temporary first; a file the
  // move replaces is kept as Aside. Empty when not used.
  QString Temporary, Aside;
  std::shared_ptr<const HeadChange> HeadRecord;  // kind Head only

  // Filled as the change is made, or read back from the journal.
  int Seq = 0;
  Outcome outcome = Outcome::Planned;
  std::uint64_t DeviceAfter = 0, InodeAfter = 0;  // a move to another file system gives a new file
  bool Settled = false;                           // an undo is done with it
};

// A file the program itself gave a new identity (a copy to another file
// system, or the undo of one).
struct IdentityChange {
  std::uint64_t DeviceFrom = 0, InodeFrom = 0, DeviceTo = 0, InodeTo = 0;
};

// A file that now has another path.
struct FileMove {
  QString From, To;
};

enum class JournalState {
  Ended,       // the command ran to its end
  Stopped,     // the program stopped in the middle; every intent is there
  Incomplete,  // cut short: changes may have been made that it does not name
  Damaged,     // does not read back: never used
};

// A command as read back from its file.
struct JournalCommand {
  JournalState State = JournalState::Damaged;
  std::int64_t Id = 0;
  QString Label;
  QString File;
  std::vector<JournalChange> Changes;
  std::vector<IdentityChange> Identities;  // from its U lines
  int EndCount = -1;                       // the count of its end line; -1 when it has none
  bool Settling = false;                   // an undo has taken back part of it

  // The files it changed; for a command that was stopped in the middle, every
  // planned change not reported as failed counts, as it may have been made.
  int FilesChanged() const;
  // The changes an undo still has to take back.
  int Unsettled() const;
};

inline constexpr char kJournalVersion[] = "3";

std::uint32_t JournalCrc(const char* text, std::size_t size);

// Builds one line at the end of out, field by field, and seals it with the
// checksum of its text. Texts are percent-encoded, so no field holds a tab
// or a line end.
class JournalLine {
 public:
  JournalLine(std::string& out, char tag);
  JournalLine& Number(std::int64_t n);
  JournalLine& Unsigned(std::uint64_t n);
  JournalLine& Text(const QString& text);
  JournalLine& Bytes(const QByteArray& bytes);
  JournalLine& Mark(const char* mark);
  void Seal();

 private:
  std::string& out_;
  std::size_t start_;
};

// The intent line of one change, with its head line for kind Head.
void AppendIntent(std::string& out, const JournalChange& change);

// The command the bytes of a journal file hold; State is Damaged when they
// do not read back.
JournalCommand ParseJournal(QByteArrayView bytes);
