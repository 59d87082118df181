#pragma once
// The journal's record of a change of a file's first bytes (its ID3v2 tag),
// together with its last bytes (its ID3v1 block) when the same command
// writes those: one record per file, an "I" line of kind "V" followed by a
// "V" line with the head:
//   V <seq> <length before> <sha-256 before> <prefix> <middle> <suffix> <content end after> <length after> <sha-256
//   after>
// The old head is not copied whole. Kept are the bytes where it differs from
// the new head: the new head's first <prefix> bytes, then <middle> (base64),
// then the <suffix> bytes that end the new head's content (before its
// padding, at <content end after>), then zeros up to the old length. A change
// of a few text frames costs a few hundred bytes; frames after them, pictures
// included, are shared with the new head even when the tag was rebuilt with
// new padding. A removed tag is kept whole.
//
// "Tail" in such a record is the last min(128, size - head length) bytes, the
// ones after the head. The change writes the tail first, then the head, so a
// file is in one of three states: before (old head, old tail), half (old head,
// new tail) or after (new head, new tail), each told by the size, the head's
// hash and the tail. An undo takes the head back first, then the tail, through
// the same three states: a command or an undo stopped anywhere leaves a file
// that a (further) undo takes back to before.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "JournalFormat.h"
#include "formats/ID3v1Writer.h"

QByteArray HeadHash(std::span<const std::uint8_t> bytes);
// What the undo says of a file whose last bytes could not be taken back;
// nullopt when they were.
std::optional<QString> TakeBackText(const TakeBackResult& result);
HeadChange MakeHeadChange(std::span<const std::uint8_t> oldHead, std::span<const std::uint8_t> newHead);
// The old head, given the new one; nullopt when newHead is not the one recorded.
std::optional<QByteArray> OldHeadFrom(const HeadChange& head, std::span<const std::uint8_t> newHead);

// The tail of a record: the last min(128, size - headLength) of tail's bytes,
// where tail holds the last min(128, size) bytes of the file.
QByteArray TailAfterHead(const QByteArray& tail, std::int64_t size, std::int64_t headLength);

// What the undo of one "V" change found and did.
enum class HeadUndo {
  NotMade,   // planned and as before: the command stopped before this file
  Restored,  // now as before the command (also when an earlier undo got this far)
  Changed,   // changed since, or its record lost: left alone, and done with
  Gone,      // not where the command left it (perhaps only for now)
  Failed,    // could not be restored yet; why says why
};
// isLeft tells whether a file (device, inode) is the one the command left.
HeadUndo UndoHeadChange(const JournalChange& change, const std::function<bool(std::uint64_t, std::uint64_t)>& isLeft,
                        QString& why);
