#include "JournalHead.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "Paths.h"
#include "formats/FileIo.h"
#include "formats/ID3v2File.h"
#include "formats/UniqueFd.h"
#include "platform/NativeNames.h"

namespace {

// A head larger than the format allows is no head the program wrote.
constexpr std::int64_t kMostHead = std::int64_t{256} << 20;

std::span<const std::uint8_t> Span(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

std::int64_t ContentEnd(std::span<const std::uint8_t> head) {
  std::size_t end = head.size();
  while (end > 0 && head[end - 1] == 0) --end;
  return std::int64_t(end);
}

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

enum class State { Gone, Other, Before, Half, After };

struct Look {
  State state = State::Other;
  QByteArray newHead;  // the file's first LengthAfter bytes, when After
};

// Which of the three states the file at path is in.
Look LookAt(const JournalChange& c) {
  const HeadChange& h = *c.HeadRecord;
  Look look;
  const UniqueFd fd(::open(EncodeName(c.PathAfter).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0) {
    look.state = State::Gone;
    return look;
  }
  if (!S_ISREG(st.st_mode)) return look;
  const std::int64_t size = st.st_size;
  auto read = [&](std::int64_t pos, std::int64_t length) -> std::optional<QByteArray> {
    if (pos < 0 || length < 0 || length > size - pos) return std::nullopt;
    QByteArray bytes(qsizetype(length), '\0');
    if (!ReadAllAt(fd.get(), std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), std::size_t(length)), pos))
      return std::nullopt;
    return bytes;
  };
  auto tailIs = [&](std::int64_t headLength, const QByteArray& expected) {
    const std::int64_t length = std::min<std::int64_t>(kTailSize, size - headLength);
    const std::optional<QByteArray> tail = read(size - length, length);
    return tail && *tail == expected;
  };
  const std::int64_t appended = (c.SizeAfter - h.LengthAfter) - (c.SizeBefore - h.LengthBefore);
  const bool sameFileAfter =
      c.InodeAfter == 0 || (std::uint64_t(st.st_ino) == c.InodeAfter && std::uint64_t(st.st_dev) == c.DeviceAfter);
  if (size == c.SizeAfter && sameFileAfter) {
    const std::optional<QByteArray> head = read(0, h.LengthAfter);
    if (head && HeadHash(Span(*head)) == h.HashAfter && tailIs(h.LengthAfter, c.TailAfter)) {
      look.state = State::After;
      look.newHead = *head;
      return look;
    }
  }
  if (!c.TailBefore) return look;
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
  if (appended == 0 && c.TailAfter == *c.TailBefore) return std::nullopt;
  const UniqueFd fd(::open(EncodeName(c.PathAfter).constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.valid()) return Reason(errno);
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return Reason(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != c.SizeBefore + appended)
    return QStringLiteral("filen ändrades medan den återställdes");
  if (appended > 0) {
    if (::ftruncate(fd.get(), c.SizeBefore) != 0) return Reason(errno);
    return std::nullopt;
  }
  const QByteArray& old = *c.TailBefore;
  if (!WriteAllAt(fd.get(), Span(old), st.st_size - old.size())) return Reason(errno);
  return std::nullopt;
}

}  // namespace

QByteArray HeadHash(std::span<const std::uint8_t> bytes) {
  return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Sha256)
      .toHex();
}

HeadChange MakeHeadChange(std::span<const std::uint8_t> oldHead, std::span<const std::uint8_t> newHead) {
  HeadChange h;
  h.LengthBefore = std::int64_t(oldHead.size());
  h.LengthAfter = std::int64_t(newHead.size());
  h.HashBefore = HeadHash(oldHead);
  h.HashAfter = HeadHash(newHead);
  const std::size_t oldEnd = std::size_t(ContentEnd(oldHead)), newEnd = std::size_t(ContentEnd(newHead));
  std::size_t prefix = 0;
  while (prefix < oldEnd && prefix < newEnd && oldHead[prefix] == newHead[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < oldEnd - prefix && suffix < newEnd - prefix &&
         oldHead[oldEnd - 1 - suffix] == newHead[newEnd - 1 - suffix])
    ++suffix;
  h.Prefix = std::int64_t(prefix);
  h.Suffix = std::int64_t(suffix);
  h.ContentEndAfter = std::int64_t(newEnd);
  h.Middle = QByteArray(reinterpret_cast<const char*>(oldHead.data() + prefix), qsizetype(oldEnd - suffix - prefix));
  return h;
}

std::optional<QByteArray> OldHeadFrom(const HeadChange& h, std::span<const std::uint8_t> newHead) {
  if (std::int64_t(newHead.size()) != h.LengthAfter || HeadHash(newHead) != h.HashAfter) return std::nullopt;
  QByteArray old;
  old.reserve(qsizetype(h.LengthBefore));
  old.append(reinterpret_cast<const char*>(newHead.data()), qsizetype(h.Prefix));
  old.append(h.Middle);
  old.append(reinterpret_cast<const char*>(newHead.data() + h.ContentEndAfter - h.Suffix), qsizetype(h.Suffix));
  if (old.size() > h.LengthBefore) return std::nullopt;
  old.append(qsizetype(h.LengthBefore - old.size()), '\0');
  if (HeadHash(Span(old)) != h.HashBefore) return std::nullopt;
  return old;
}

bool ReadHeadLine(const QList<QByteArray>& f, std::vector<JournalChange>& changes) {
  if (f.size() != 10) return false;
  bool ok[7] = {};
  const int seq = f[1].toInt(&ok[0]);
  HeadChange h;
  h.LengthBefore = f[2].toLongLong(&ok[1]);
  h.HashBefore = f[3];
  h.Prefix = f[4].toLongLong(&ok[2]);
  const auto middle = QByteArray::fromBase64Encoding(f[5], QByteArray::AbortOnBase64DecodingErrors);
  h.Suffix = f[6].toLongLong(&ok[3]);
  h.ContentEndAfter = f[7].toLongLong(&ok[4]);
  h.LengthAfter = f[8].toLongLong(&ok[5]);
  h.HashAfter = f[9];
  ok[6] = bool(middle);
  if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; })) return false;
  h.Middle = middle.decoded;
  // Every length inside the heads, so that rebuilding the old one stays in bounds.
  if (seq < 1 || seq > int(changes.size()) || h.HashBefore.size() != 64 || h.HashAfter.size() != 64) return false;
  if (h.LengthBefore < 0 || h.LengthBefore > kMostHead || h.LengthAfter < 0 || h.LengthAfter > kMostHead ||
      h.ContentEndAfter < 0 || h.ContentEndAfter > h.LengthAfter || h.Prefix < 0 || h.Suffix < 0 ||
      h.Prefix > h.ContentEndAfter - h.Suffix || h.Prefix + h.Middle.size() + h.Suffix > h.LengthBefore)
    return false;
  JournalChange& c = changes[std::size_t(seq - 1)];
  if (c.kind != JournalChange::Head || c.HeadRecord || !c.TailBefore) return false;
  c.HeadRecord = std::make_shared<const HeadChange>(std::move(h));
  return true;
}

QByteArray TailAfterHead(const QByteArray& tail, std::int64_t size, std::int64_t headLength) {
  const std::int64_t length = std::clamp<std::int64_t>(size - headLength, 0, kTailSize);
  return tail.right(qsizetype(std::min<std::int64_t>(length, tail.size())));
}

void UndoHeadChange(const JournalChange& c, UndoResult& result) {
  const QString shown = ShownName(FileNamePart(c.PathAfter));
  if (!c.HeadRecord) {
    ++result.Total;
    result.Lines << shown + QStringLiteral(" - kunde inte återställas (ändringen saknas i ångraloggen)");
    return;
  }
  Look look = LookAt(c);
  if (look.state == State::Before) {
    // Planned and as before: the command stopped before this file.
    if (c.outcome == JournalChange::Outcome::Planned) return;
    ++result.Total;
    ++result.Restored;  // an undo stopped in the middle got this far
    return;
  }
  ++result.Total;
  if (look.state == State::Gone) {
    result.Lines << shown + QStringLiteral(" - finns inte längre där kommandot lämnade den");
    return;
  }
  if (look.state == State::Other) {
    result.Lines << shown + QStringLiteral(" - har ändrats sedan dess och lämnades orörd");
    return;
  }
  const auto failed = [&](const QString& why) {
    result.Lines << shown + QStringLiteral(" - kunde inte återställas (") + why + u')';
  };
  if (look.state == State::After) {
    const HeadChange& h = *c.HeadRecord;
    const std::optional<QByteArray> old = OldHeadFrom(h, Span(look.newHead));
    if (!old) return failed(QStringLiteral("ångraloggens ID3v2-tagg stämmer inte"));
    const ID3v2FileResult r = ReplaceFileHead(
        EncodeName(c.PathAfter).toStdString(), h.LengthAfter, Span(*old), [&](const ID3v2FileChange& now) {
          return now.SizeBefore == c.SizeAfter && HeadHash(now.OldHead) == h.HashAfter;
        });
    if (r.Status != ID3v2Status::Ok)
      return failed(r.SystemError.empty() ? QStringLiteral("filen ändrades medan den återställdes")
                                          : QString::fromLocal8Bit(r.SystemError.c_str()));
  }
  if (const std::optional<QString> why = RestoreTail(c)) return failed(*why);
  ++result.Restored;
}
