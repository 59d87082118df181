/*
 * Turns journal records into sealed text lines and reads a journal file's bytes back as a
 * JournalCommand. Writing goes through JournalLine, which appends tab-separated fields to a
 * caller's string and closes each line with the CRC-32 of its text; AppendIntent uses it for an
 * intent and, for a head change, the V line that must follow it at once. ParseJournal reads whole
 * lines only, checks each checksum with CheckedFields, then parses by tag with ParseIntent and
 * ParseHead. Any line that fails makes the whole command Damaged, while a cut last line or
 * unsealed version 3 intents make it Incomplete. JournalCrc serves both sides, so a seal and its
 * check always agree.
 */
#include "JournalFormat.h"

#include <QList>
#include <algorithm>
#include <array>
#include <charconv>

#include "platform/NativeNames.h"

namespace {

// CRC-32 (the one of zip and PNG), enough to tell a torn or altered line;
// eight bytes a step, as a batch of thousands of files writes megabytes.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;
// Slicing-by-8 tables: t[0] is the usual byte-at-a-time table, and each t[k][n] advances t[k-1][n]
// by one more zero byte, so eight lookups consume eight input bytes together.
constexpr CrcTables MakeCrcTables() {
  CrcTables t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][n] = c;
  }
  for (std::size_t k = 1; k < 8; ++k)
    for (std::size_t n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
  return t;
}
// constexpr, so the tables are built while compiling and reading or writing never pays for them.
constexpr CrcTables kCrc = MakeCrcTables();

constexpr char kHex[] = "0123456789abcdef";
constexpr std::int64_t kTailBytes = 128;
// The names the program gives the files it keeps beside the user's: nothing
// else is ever removed or put back on the journal's word.
constexpr char kOwnPrefix[] = ".quindle-";

using Fields = std::vector<QByteArrayView>;

// The checked fields of one line; false when its checksum does not match.
bool CheckedFields(QByteArrayView line, Fields& fields) {
  // The checksum is the field after the last tab and must be exactly eight hex digits; it covers
  // everything before that tab, tag included.
  const qsizetype tab = line.lastIndexOf('\t');
  if (tab < 0 || line.size() - tab - 1 != 8) return false;
  std::uint32_t crc = 0;
  const char* digits = line.data() + tab + 1;
  const auto [end, ec] = std::from_chars(digits, digits + 8, crc, 16);
  if (ec != std::errc() || end != digits + 8 || crc != JournalCrc(line.data(), std::size_t(tab))) return false;
  fields.clear();
  // The text before the checksum always yields at least one field, so callers may take
  // fields.front() as the tag.
  const QByteArrayView text = line.first(tab);
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = text.indexOf('\t', from);
    if (at < 0) {
      fields.push_back(text.sliced(from));
      return true;
    }
    fields.push_back(text.sliced(from, at - from));
    from = at + 1;
  }
}

// A decimal number without sign, spaces or anything after it.
template <typename N>
bool NumberOf(QByteArrayView field, N& n) {
  // from_chars accepts a leading minus for signed N, so signs are refused here; "-1" therefore
  // fails, which is why sizes handle it apart.
  if (field.isEmpty() || field.front() == '-' || field.front() == '+') return false;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), n);
  // The whole field must be used and an overflow reports an error, so "12x" or a 30-digit number
  // is refused.
  return ec == std::errc() && end == field.data() + field.size();
}

std::optional<QByteArray> BytesOf(QByteArrayView field) {
  const QByteArray text = field.toByteArray();
  const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  // Re-encoding must give back the same text, so only the padded standard form is taken; more than
  // 128 decoded bytes is no tail the program wrote.
  if (!decoded || decoded.decoded.size() > kTailBytes || decoded.decoded.toBase64() != text) return std::nullopt;
  return decoded.decoded;
}

// Undoes Text: percent escapes first, then DecodeName turns the bytes back into a name.
QString TextOf(QByteArrayView field) { return DecodeName(QByteArray::fromPercentEncoding(field.toByteArray())); }

bool IsFullPath(const QString& path) { return path.startsWith(u'/') && !path.contains(QChar(0)); }

// An empty text, or a full path whose name is one of the program's own.
bool OwnFileOrNone(QByteArrayView field, QString& path) {
  if (field == "-") return true;
  path = TextOf(field);
  // Only the last path part is checked: "/music/.quindle-replaced-….tmp" passes, "/music/song.mp3"
  // fails, so the journal can never name a user's own file for removal or restoring.
  return IsFullPath(path) && path.mid(path.lastIndexOf(u'/') + 1).startsWith(QLatin1String(kOwnPrefix));
}

bool ParseIntent(const Fields& f, int version, int seq, JournalChange& c) {
  // Field 0 is the tag; version 2 lines lack the two kept-file fields, hence 11 against 13.
  if (f.size() != (version == 2 ? 11u : 13u)) return false;
  // Each intent's number must equal its position, so intents run 1, 2, 3 with no gap or repeat.
  if (!NumberOf(f[1], c.Seq) || c.Seq != seq) return false;
  if (f[2] != "N" && f[2] != "T" && (f[2] != "V" || version == 2)) return false;
  c.kind = JournalChange::Kind(f[2].front());
  c.PathBefore = TextOf(f[3]);
  // "=" means the path does not change, as AppendIntent writes it for tag writes.
  c.PathAfter = f[4] == "=" ? c.PathBefore : TextOf(f[4]);
  if (!IsFullPath(c.PathBefore) || !IsFullPath(c.PathAfter)) return false;
  if (!NumberOf(f[5], c.Device) || !NumberOf(f[6], c.Inode)) return false;
  // A file that could not be read when planned is recorded with the size -1.
  auto size = [](QByteArrayView field, std::int64_t& n) {
    // Only -1 is accepted as negative; any other sign is refused by NumberOf.
    if (field == "-1") return (n = -1), true;
    return NumberOf(field, n);
  };
  if (!size(f[7], c.SizeBefore) || !size(f[8], c.SizeAfter)) return false;
  // "-" means a block is appended; TailBefore stays nullopt.
  if (f[9] != "-") {
    c.TailBefore = BytesOf(f[9]);
    if (!c.TailBefore) return false;
  }
  // "=" is only a copy when a before tail exists; otherwise it is decoded as base64, which can
  // never re-encode to one character, so the line is refused.
  const std::optional<QByteArray> after = f[10] == "=" && c.TailBefore ? c.TailBefore : BytesOf(f[10]);
  if (!after) return false;
  c.TailAfter = *after;
  if (version == 2) return true;
  return OwnFileOrNone(f[11], c.Temporary) && OwnFileOrNone(f[12], c.Aside);
}

bool IsHash(QByteArrayView field) {
  return field.size() == 64 && std::all_of(field.begin(), field.end(), [](char ch) {
           return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f');
         });
}

// A head line's fields into the change it follows; false when they do not
// make a head that lies within both tags, so that rebuilding the old one
// stays in bounds.
bool ParseHead(const Fields& f, JournalChange& c) {
  // A head line belongs only to an intent of kind Head that has no head line yet and has a before
  // tail.
  if (f.size() != 10 || c.kind != JournalChange::Head || c.HeadRecord || !c.TailBefore) return false;
  int seq = 0;
  HeadChange h;
  if (!NumberOf(f[1], seq) || seq != c.Seq || !NumberOf(f[2], h.LengthBefore) || !IsHash(f[3]) ||
      !NumberOf(f[4], h.Prefix) || !NumberOf(f[6], h.Suffix) || !NumberOf(f[7], h.ContentEndAfter) ||
      !NumberOf(f[8], h.LengthAfter) || !IsHash(f[9]))
    return false;
  // Written as a difference so no sum is formed before the bounds hold: with ContentEndAfter 1000
  // and Suffix 200, a Prefix of 900 is refused as 900 > 800.
  if (h.LengthBefore > kMostHeadBytes || h.LengthAfter > kMostHeadBytes || h.ContentEndAfter > h.LengthAfter ||
      h.Prefix > h.ContentEndAfter - h.Suffix)
    return false;
  const QByteArray text = f[5].toByteArray();
  // Checked before decoding, so the middle can be no longer than LengthBefore bytes would encode
  // to: a LengthBefore of 10 allows 16 characters.
  if (text.size() > (h.LengthBefore + 2) / 3 * 4) return false;
  const auto middle = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  if (!middle || middle.decoded.toBase64() != text) return false;
  h.Middle = middle.decoded;
  // Prefix and Suffix are each at most ContentEndAfter, itself bounded by kMostHeadBytes, so this
  // sum cannot overflow.
  if (h.Prefix + h.Middle.size() + h.Suffix > h.LengthBefore) return false;
  h.HashBefore = f[3].toByteArray();
  h.HashAfter = f[9].toByteArray();
  c.HeadRecord = std::make_shared<const HeadChange>(std::move(h));
  return true;
}

// True when every head change has its head line.
bool HeadsComplete(const std::vector<JournalChange>& changes) {
  // Used before S and E lines, so a seal never covers a head change that lacks its head line.
  return std::all_of(changes.begin(), changes.end(),
                     [](const JournalChange& c) { return c.kind != JournalChange::Head || c.HeadRecord; });
}

}  // namespace

std::uint32_t JournalCrc(const char* text, std::size_t size) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(text);
  // Starts from all ones and ends with a final inversion, as CRC-32 does; the main loop folds the
  // running value into the first four bytes and looks the next four up directly.
  std::uint32_t c = 0xFFFFFFFFu;
  for (; size >= 8; size -= 8, p += 8) {
    const std::uint32_t lo =
        c ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
    c = kCrc[7][lo & 0xFF] ^ kCrc[6][(lo >> 8) & 0xFF] ^ kCrc[5][(lo >> 16) & 0xFF] ^ kCrc[4][lo >> 24] ^
        kCrc[3][p[4]] ^ kCrc[2][p[5]] ^ kCrc[1][p[6]] ^ kCrc[0][p[7]];
  }
  for (; size > 0; --size, ++p) c = kCrc[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// ---- writing -------------------------------------------------------------------

JournalLine::JournalLine(std::string& out, char tag) : out_(out), start_(out.size()) { out_ += tag; }

// 24 characters hold any 64-bit number, sign included.
JournalLine& JournalLine::Number(std::int64_t n) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
  out_ += '\t';
  out_.append(buffer, end);
  return *this;
}

JournalLine& JournalLine::Unsigned(std::uint64_t n) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
  out_ += '\t';
  out_.append(buffer, end);
  return *this;
}

JournalLine& JournalLine::Text(const QString& text) {
  out_ += '\t';
  // Plain ASCII (most names) goes straight in; anything else through the
  // name's bytes. Only what would split a field or a line, and "%", is
  // escaped.
  const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
  const std::size_t n = std::size_t(text.size());
  std::size_t i = 0;
  const std::size_t at = out_.size();
  out_.resize(at + n);
  char* p = out_.data() + at;
  // Printable ASCII other than "%" is copied straight into the space made above; at the first
  // other character the string is cut back and the rest goes through EncodeName.
  for (; i < n && in[i] > 0x20 - 1 && in[i] < 0x7F && in[i] != '%'; ++i) p[i] = char(in[i]);
  if (i == n) return *this;
  out_.resize(at + i);
  const QByteArray rest = EncodeName(text.mid(qsizetype(i)));
  for (const char c : rest) {
    const auto b = static_cast<std::uint8_t>(c);
    // Control bytes, 0x7F and "%" become "%xx" in lowercase: a tab becomes "%09"; bytes from 0x80
    // up pass as they are.
    if (b >= 0x20 && b != 0x7F && b != '%') {
      out_ += c;
    } else {
      out_ += '%';
      out_ += kHex[b >> 4];
      out_ += kHex[b & 0xF];
    }
  }
  return *this;
}

// Bytes as base64 (the standard alphabet, padded): a third shorter than hex,
// for the two blocks of every tag write.
JournalLine& JournalLine::Bytes(const QByteArray& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  out_ += '\t';
  const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  const std::size_t n = std::size_t(bytes.size());
  const std::size_t at = out_.size();
  // The exact padded size is made at once: 128 bytes take 172 characters.
  out_.resize(at + (n + 2) / 3 * 4);
  char* p = out_.data() + at;
  std::size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    const std::uint32_t v = std::uint32_t(in[i]) << 16 | std::uint32_t(in[i + 1]) << 8 | in[i + 2];
    *p++ = kAlphabet[v >> 18];
    *p++ = kAlphabet[(v >> 12) & 63];
    *p++ = kAlphabet[(v >> 6) & 63];
    *p++ = kAlphabet[v & 63];
  }
  // One byte left gives two characters and "==", two bytes give three and "=", the padded form
  // that BytesOf requires.
  if (i < n) {
    const std::uint32_t v = std::uint32_t(in[i]) << 16 | (i + 1 < n ? std::uint32_t(in[i + 1]) << 8 : 0);
    *p++ = kAlphabet[v >> 18];
    *p++ = kAlphabet[(v >> 12) & 63];
    *p++ = i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
    *p++ = '=';
  }
  return *this;
}

// Written as it is, without escaping, so a mark must hold no tab or line end; callers pass fixed
// marks or hex hashes.
JournalLine& JournalLine::Mark(const char* mark) {
  out_ += '\t';
  out_ += mark;
  return *this;
}

void JournalLine::Seal() {
  // The checksum covers the line from its tag to its last field, the same span CheckedFields
  // checks; it is written as eight lowercase hex digits, highest first.
  const std::uint32_t crc = JournalCrc(out_.data() + start_, out_.size() - start_);
  out_ += '\t';
  for (int shift = 28; shift >= 0; shift -= 4) out_ += kHex[(crc >> shift) & 0xF];
  out_ += '\n';
}

void AppendIntent(std::string& out, const JournalChange& c) {
  JournalLine line(out, 'I');
  line.Number(c.Seq).Mark(c.kind == JournalChange::Rename ? "N" : c.kind == JournalChange::Head ? "V" : "T");
  line.Text(c.PathBefore);
  if (c.PathAfter == c.PathBefore)
    line.Mark("=");
  else
    line.Text(c.PathAfter);
  line.Unsigned(c.Device).Unsigned(c.Inode).Number(c.SizeBefore).Number(c.SizeAfter);
  if (c.TailBefore)
    line.Bytes(*c.TailBefore);
  else
    line.Mark("-");
  // "=" only when a before tail exists, the one case the reader copies it.
  if (c.TailBefore && c.TailAfter == *c.TailBefore)
    line.Mark("=");
  else
    line.Bytes(c.TailAfter);
  if (c.Temporary.isEmpty())
    line.Mark("-");
  else
    line.Text(c.Temporary);
  if (c.Aside.isEmpty())
    line.Mark("-");
  else
    line.Text(c.Aside);
  line.Seal();
  if (c.kind != JournalChange::Head || !c.HeadRecord) return;
  const HeadChange& h = *c.HeadRecord;
  JournalLine head(out, 'V');
  // The hashes are already hex text, so they go in as marks.
  head.Number(c.Seq).Number(h.LengthBefore).Mark(h.HashBefore.constData()).Number(h.Prefix).Bytes(h.Middle);
  head.Number(h.Suffix).Number(h.ContentEndAfter).Number(h.LengthAfter).Mark(h.HashAfter.constData()).Seal();
}

// ---- reading -------------------------------------------------------------------

int JournalCommand::FilesChanged() const {
  if (State == JournalState::Damaged) return 0;
  // A command that ended uses its end line's count; otherwise each change not reported failed
  // counts: five intents with one F line give 4.
  if (EndCount >= 0 && State == JournalState::Ended) return EndCount;
  return int(std::count_if(Changes.begin(), Changes.end(),
                           [](const JournalChange& c) { return c.outcome != JournalChange::Outcome::Failed; }));
}

int JournalCommand::Unsettled() const {
  if (State == JournalState::Damaged) return 0;
  // Changes an undo closed with an X line no longer count.
  return int(std::count_if(Changes.begin(), Changes.end(), [](const JournalChange& c) {
    return c.outcome != JournalChange::Outcome::Failed && !c.Settled;
  }));
}

JournalCommand ParseJournal(QByteArrayView bytes) {
  JournalCommand command;
  // Resets everything read so far, so a damaged command keeps no partial label, id or changes.
  auto damaged = [&command] {
    command = JournalCommand();
    return command;
  };
  // A last line without its end was being written when the file was left.
  bool torn = false;
  qsizetype end = bytes.size();
  if (end > 0 && bytes[end - 1] != '\n') {
    torn = true;
    // The cut line is dropped; with no line end at all end becomes 0, no H line is read and the
    // file counts as damaged.
    end = bytes.lastIndexOf('\n') + 1;
  }
  int version = 0;
  bool ended = false, unsealedIntent = false;
  Fields f;
  // Only whole lines are walked, so indexOf always finds the line's end before end.
  for (qsizetype from = 0, line = 0; from < end; ++line) {
    const qsizetype eol = bytes.indexOf('\n', from);
    const QByteArrayView text = bytes.sliced(from, eol - from);
    from = eol + 1;
    if (!CheckedFields(text, f)) return damaged();
    const QByteArrayView tag = f.front();
    // A head change's intent is followed at once by its head line.
    const bool awaitingHead = !command.Changes.empty() && command.Changes.back().kind == JournalChange::Head &&
                              !command.Changes.back().HeadRecord;
    if (awaitingHead && tag != "V") return damaged();
    if (line == 0) {
      // The first line must be H, version 2 or the current one.
      if (tag != "H" || f.size() != 4 || (f[1] != "2" && f[1] != kJournalVersion)) return damaged();
      version = f[1] == "2" ? 2 : 3;
      if (!NumberOf(f[2], command.Id)) return damaged();
      command.Label = TextOf(f[3]);
      continue;
    }
    // Intents, D and F are taken only before the end line; after it only undo records (X, U) and
    // seals may follow.
    if (tag == "I" && !ended) {
      JournalChange c;
      if (!ParseIntent(f, version, int(command.Changes.size()) + 1, c)) return damaged();
      command.Changes.push_back(std::move(c));
      unsealedIntent = true;
      continue;
    }
    // A head line follows its intent at once.
    if (tag == "V" && !ended && unsealedIntent && !command.Changes.empty()) {
      if (!ParseHead(f, command.Changes.back())) return damaged();
      continue;
    }
    // D and U carry a device and inode; F and X carry only the number.
    if ((tag == "D" && f.size() == 4) || (tag == "F" && f.size() == 2) || (tag == "X" && f.size() == 2) ||
        (tag == "U" && f.size() == 4)) {
      std::size_t seq = 0;
      if (!NumberOf(f[1], seq) || seq < 1 || seq > command.Changes.size()) return damaged();
      JournalChange& c = command.Changes[seq - 1];
      std::uint64_t device = 0, inode = 0;
      if (f.size() == 4 && (!NumberOf(f[2], device) || !NumberOf(f[3], inode))) return damaged();
      if (tag == "D" && !ended) {
        c.outcome = JournalChange::Outcome::Done;
        c.DeviceAfter = device;
        c.InodeAfter = inode;
      } else if (tag == "F" && !ended) {
        c.outcome = JournalChange::Outcome::Failed;
      } else if (tag == "X") {
        c.Settled = true;
        command.Settling = true;
      } else if (tag == "U") {
        // Maps the identity the intent recorded to the one the undo gave the file.
        command.Identities.push_back({c.Device, c.Inode, device, inode});
        command.Settling = true;
      } else {
        return damaged();
      }
      continue;
    }
    if (tag == "S" && f.size() == 2) {
      std::size_t count = 0;
      // A seal must count every intent so far and leave no head change without its head line.
      if (!NumberOf(f[1], count) || count != command.Changes.size() || !HeadsComplete(command.Changes))
        return damaged();
      unsealedIntent = false;
      continue;
    }
    if (tag == "E" && f.size() == 2 && !ended) {
      if (!NumberOf(f[1], command.EndCount) || command.EndCount > int(command.Changes.size()) ||
          !HeadsComplete(command.Changes))
        return damaged();
      ended = true;
      unsealedIntent = false;
      continue;
    }
    return damaged();
  }
  // No H line was read at all.
  if (version == 0) return damaged();
  // Cut between a head change's intent and its head line: the change is
  // named by nothing that could take it back, like an intent cut itself.
  if (!command.Changes.empty() && command.Changes.back().kind == JournalChange::Head &&
      !command.Changes.back().HeadRecord)
    command.Changes.pop_back();
  // Version 2 files are not judged by seals; in version 3, intents after the last S or E may have
  // been followed by unnamed changes.
  if (torn || (version == 3 && unsealedIntent))
    command.State = JournalState::Incomplete;
  else
    command.State = ended ? JournalState::Ended : JournalState::Stopped;
  return command;
}
