/*
 * Records a change of a file's head and takes it back. MakeHeadChange stores both lengths, both
 * SHA-256 hex hashes and only the stretch of the old head that differs from the new one, and
 * OldHeadFrom rebuilds the old head from the new one, checking it against the stored hash. At
 * undo, LookAt sorts the file by identity, size, head hash and tail into before, half, after, gone
 * or other. UndoHeadChange then rewrites the head (after to half) and RestoreTail puts the tail
 * back (half to before). The head must go first, since half is told by the old head with the new
 * tail.
 */
#include "JournalHead.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "FileState.h"
#include "ID3v2Change.h"
#include "formats/FileIo.h"
#include "formats/ID3v2File.h"
#include "formats/SharedBytes.h"
#include "formats/UniqueFd.h"
#include "platform/NativeNames.h"
#include "platform/SystemError.h"

namespace {

std::span<const std::uint8_t> Span(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// Where the head's content ends once its trailing zero padding is left out; prefix and suffix are
// measured only up to this point.
std::int64_t ContentEnd(std::span<const std::uint8_t> head) {
  return std::int64_t(WithoutTrailingZeros(head.data(), head.size()));
}

// Gone means the path could not be opened or stat'ed; Other means a non-regular file or one
// matching none of the recorded states.
enum class State { Gone, Other, Before, Half, After };

struct Look {
  State state = State::Other;
  QByteArray newHead;  // the file's first LengthAfter bytes, when After
};

// Which of the three states the file at path is in.
Look LookAt(const JournalChange& c, const std::function<bool(std::uint64_t, std::uint64_t)>& isLeft) {
  const HeadChange& h = *c.HeadRecord;
  Look look;
  // O_NONBLOCK keeps the open from hanging on a FIFO or device; the S_ISREG check below rejects
  // such a file afterwards.
  const UniqueFd fd(::open(EncodeName(c.PathAfter).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat st {};
  if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0) {
    look.state = State::Gone;
    return look;
  }
  if (!S_ISREG(st.st_mode)) return look;
  const std::int64_t size = st.st_size;
  auto read = [&](std::int64_t pos, std::int64_t length) -> std::optional<QByteArray> {
    // Written as length > size - pos so pos + length cannot overflow; any range past the stat'ed
    // size gives nullopt, so a head longer than the file never matches.
    if (pos < 0 || length < 0 || length > size - pos) return std::nullopt;
    QByteArray bytes(qsizetype(length), '\0');
    if (!ReadAllAt(fd.Get(), std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), std::size_t(length)), pos))
      return std::nullopt;
    return bytes;
  };
  auto tailIs = [&](std::int64_t headLength, const QByteArray& expected) {
    // The tail is what lies after the head, at most kTailSize bytes: with size 200 and head 100
    // the last 100 bytes are read, from offset 100.
    const std::int64_t length = std::min<std::int64_t>(kTailSize, size - headLength);
    const std::optional<QByteArray> tail = read(size - length, length);
    return tail && *tail == expected;
  };
  // Growth of the part after the head. Example: before 5000 bytes with a 1000-byte head (body
  // 4000), after 5328 with a 1200-byte head (body 4128), so appended is 128 and the half state has
  // size 5128.
  const std::int64_t appended = (c.SizeAfter - h.LengthAfter) - (c.SizeBefore - h.LengthBefore);
  const bool sameFileAfter = isLeft(std::uint64_t(st.st_dev), std::uint64_t(st.st_ino));
  // After is tried first and also needs the file to be the one the command left.
  if (size == c.SizeAfter && sameFileAfter) {
    const std::optional<QByteArray> head = read(0, h.LengthAfter);
    if (head && HeadHash(Span(*head)) == h.HashAfter && tailIs(h.LengthAfter, c.TailAfter)) {
      look.state = State::After;
      look.newHead = *head;
      return look;
    }
  }
  // Before and half both need the recorded old tail, so without it only after can be recognised.
  if (!c.TailBefore) return look;
  // With nothing appended, before and half share a size; the tail comparison then decides, and
  // before wins when both tails are equal.
  const bool before = size == c.SizeBefore, half = size == c.SizeBefore + appended;
  if (!before && !half) return look;
  const std::optional<QByteArray> head = read(0, h.LengthBefore);
  if (!head || HeadHash(Span(*head)) != h.HashBefore) return look;
  if (before && tailIs(h.LengthBefore, *c.TailBefore)) {
    look.state = State::Before;
  } else if (half && tailIs(h.LengthBefore, c.TailAfter)) {
    look.state = State::Half;
  }
  return look;
}

// From half to before: the old tail back (or an appended block cut off),
// under the file's lock, after checking its size once more.
std::optional<QString> RestoreTail(const JournalChange& c) {
  const HeadChange& h = *c.HeadRecord;
  const std::int64_t appended = (c.SizeAfter - h.LengthAfter) - (c.SizeBefore - h.LengthBefore);
  // Nothing appended and the same tail means the half state already is the before state.
  if (appended == 0 && c.TailAfter == *c.TailBefore) return std::nullopt;
  FileEndTakeBack takeBack;
  takeBack.Appended = appended > 0;
  takeBack.SizeBefore = c.SizeBefore;
  takeBack.OldEnd = Span(*c.TailBefore);
  // In the half state the file has the old body size plus the appended block; TakeBackFileEnd
  // checks this size before writing.
  takeBack.ExpectedSize = c.SizeBefore + appended;
  return TakeBackText(TakeBackFileEnd(NativePath(c.PathAfter), takeBack));
}

}  // namespace

std::optional<QString> TakeBackText(const TakeBackResult& result) {
  switch (result.Status) {
    case TakeBackStatus::Done: return std::nullopt;
    case TakeBackStatus::Failed: return SystemErrorText(result.Error);
    // Changed leaves the switch and falls through to the message below.
    case TakeBackStatus::Changed: break;
  }
  return QStringLiteral("filen ändrades medan den återställdes");
}

QByteArray HeadHash(std::span<const std::uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    // Without a hash no change can be recognised later; planning refuses a
    // change whose hashes are empty.
    return {};
  }
  // A SHA-256 digest is 32 bytes, so the stored hash is 64 hex characters.
  return QByteArray(reinterpret_cast<const char*>(digest), qsizetype(length)).toHex();
}

HeadChange MakeHeadChange(std::span<const std::uint8_t> oldHead, std::span<const std::uint8_t> newHead) {
  HeadChange h;
  h.LengthBefore = std::int64_t(oldHead.size());
  h.LengthAfter = std::int64_t(newHead.size());
  h.HashBefore = HeadHash(oldHead);
  h.HashAfter = HeadHash(newHead);
  const std::size_t oldEnd = std::size_t(ContentEnd(oldHead)), newEnd = std::size_t(ContentEnd(newHead));
  // Example: old content "ABCDEF" padded to 10, new "ABXYEF" padded to 12; both ends are 6, the
  // shared start is 2 ("AB"), and the shared end is looked for within the remaining 4 bytes,
  // giving 2 ("EF").
  const std::size_t prefix = SharedStart(oldHead.data(), newHead.data(), std::min(oldEnd, newEnd));
  const std::size_t suffix =
      SharedEnd(oldHead.data() + oldEnd, newHead.data() + newEnd, std::min(oldEnd, newEnd) - prefix);
  h.Prefix = std::int64_t(prefix);
  h.Suffix = std::int64_t(suffix);
  h.ContentEndAfter = std::int64_t(newEnd);
  // In the example Middle is old bytes 2 to 4, "CD"; the old padding is not stored, since
  // OldHeadFrom refills it with zeros.
  h.Middle = QByteArray(reinterpret_cast<const char*>(oldHead.data() + prefix), qsizetype(oldEnd - suffix - prefix));
  return h;
}

std::optional<QByteArray> OldHeadFrom(const HeadChange& h, std::span<const std::uint8_t> newHead) {
  // The new head must be exactly the recorded one, or its prefix and suffix bytes would rebuild a
  // wrong old head.
  if (std::int64_t(newHead.size()) != h.LengthAfter || HeadHash(newHead) != h.HashAfter) return std::nullopt;
  QByteArray old;
  old.reserve(qsizetype(h.LengthBefore));
  old.append(reinterpret_cast<const char*>(newHead.data()), qsizetype(h.Prefix));
  old.append(h.Middle);
  old.append(reinterpret_cast<const char*>(newHead.data() + h.ContentEndAfter - h.Suffix), qsizetype(h.Suffix));
  // A record whose pieces exceed the old length cannot be rebuilt; the hash check below catches
  // any other mismatch.
  if (old.size() > h.LengthBefore) return std::nullopt;
  old.append(qsizetype(h.LengthBefore - old.size()), '\0');
  if (HeadHash(Span(old)) != h.HashBefore) return std::nullopt;
  return old;
}

QByteArray TailAfterHead(const QByteArray& tail, std::int64_t size, std::int64_t headLength) {
  // Example: tail holding 128 bytes, size 150, head 100 gives the last 50 bytes; a size at or
  // below the head length gives an empty tail.
  const std::int64_t length = std::clamp<std::int64_t>(size - headLength, 0, kTailSize);
  return tail.right(qsizetype(std::min<std::int64_t>(length, tail.size())));
}

HeadUndo UndoHeadChange(const JournalChange& c, const std::function<bool(std::uint64_t, std::uint64_t)>& isLeft,
                        QString& why) {
  // Without its head the change cannot be taken back, ever.
  if (!c.HeadRecord) {
    why = QStringLiteral("ändringen saknas i ångraloggen");
    return HeadUndo::Changed;
  }
  Look look = LookAt(c, isLeft);
  switch (look.state) {
    // Before while only planned means the command never reached this file; before after it was
    // done means an earlier undo got this far.
    case State::Before: return c.outcome == JournalChange::Outcome::Planned ? HeadUndo::NotMade : HeadUndo::Restored;
    case State::Gone: return HeadUndo::Gone;
    case State::Other: return HeadUndo::Changed;
    case State::Half:
    case State::After: break;
  }
  if (look.state == State::After) {
    const HeadChange& h = *c.HeadRecord;
    const std::optional<QByteArray> old = OldHeadFrom(h, Span(look.newHead));
    if (!old) {
      why = QStringLiteral("ångraloggens ID3v2-tagg stämmer inte");
      return HeadUndo::Failed;
    }
    const ID3v2FileResult r = ReplaceFileHead(
        EncodeName(c.PathAfter).toStdString(), h.LengthAfter, Span(*old), [&](const ID3v2FileChange& now) {
          // Checked again by ReplaceFileHead when it writes, so a file changed since LookAt is not
          // overwritten.
          return now.SizeBefore == c.SizeAfter && HeadHash(now.OldHead) == h.HashAfter;
        });
    if (r.Status != ID3v2Status::Ok) {
      why = r.Errno != 0 ? SystemErrorText(r.Errno)
            : r.Status == ID3v2Status::Changed || r.Status == ID3v2Status::Cancelled
                ? QStringLiteral("filen ändrades medan den återställdes")
                : ID3v2StatusText(r.Status);
      return HeadUndo::Failed;
    }
  }
  // Reached from half directly, or from after once the head is back; either way the file is now
  // half and only its tail remains.
  if (const std::optional<QString> failed = RestoreTail(c)) {
    why = *failed;
    return HeadUndo::Failed;
  }
  return HeadUndo::Restored;
}
