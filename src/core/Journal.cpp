#include "Journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <span>

#include "JournalHead.h"
#include "formats/FileIo.h"
#include "platform/NativeNames.h"

namespace {

constexpr char kVersion[] = "2";
constexpr char kSuffix[] = ".journal";
constexpr char kUndone[] = ".undone";
constexpr char kDamaged[] = ".damaged";
// A journal file is the program's own: one far beyond what 100,000 files of
// one command write is not one of them.
constexpr std::int64_t kMostBytes = std::int64_t{512} << 20;

// CRC-32 (the one of zip and PNG), enough to tell a torn or altered line;
// eight bytes a step, as a batch of thousands of files writes megabytes.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;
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
constexpr CrcTables kCrc = MakeCrcTables();

std::uint32_t Crc32(const char* text, qsizetype size) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(text);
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

constexpr char kHex[] = "0123456789abcdef";

// Builds one line at the end of out, field by field, and seals it with the
// checksum of its text. Fields are separated by tabs; texts are
// percent-encoded, so no field holds a tab or a line end. "=" stands for a
// field equal to the one before it of the same kind (a tag write's path, a
// rename's last bytes).
class Line {
 public:
  Line(std::string& out, char tag) : out_(out), start_(out.size()) { out_ += tag; }
  Line& Number(std::int64_t n) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    out_ += '\t';
    out_.append(buffer, end);
    return *this;
  }
  Line& Unsigned(std::uint64_t n) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    out_ += '\t';
    out_.append(buffer, end);
    return *this;
  }
  Line& Text(const QString& text) {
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
    for (; i < n && in[i] > 0x20 - 1 && in[i] < 0x7F && in[i] != '%'; ++i) p[i] = char(in[i]);
    if (i == n) return *this;
    out_.resize(at + i);
    const QByteArray rest = EncodeName(text.mid(qsizetype(i)));
    for (const char c : rest) {
      const auto b = static_cast<std::uint8_t>(c);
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
  // Bytes as base64 (the standard alphabet, padded): a third shorter than
  // hex, for the two blocks of every tag write.
  Line& Bytes(const QByteArray& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    out_ += '\t';
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const std::size_t n = std::size_t(bytes.size());
    const std::size_t at = out_.size();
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
    if (i < n) {
      const std::uint32_t v = std::uint32_t(in[i]) << 16 | (i + 1 < n ? std::uint32_t(in[i + 1]) << 8 : 0);
      *p++ = kAlphabet[v >> 18];
      *p++ = kAlphabet[(v >> 12) & 63];
      *p++ = i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
      *p++ = '=';
    }
    return *this;
  }
  Line& Mark(const char* mark) {
    out_ += '\t';
    out_ += mark;
    return *this;
  }
  void Seal() {
    const std::uint32_t crc = Crc32(out_.data() + start_, qsizetype(out_.size() - start_));
    out_ += '\t';
    for (int shift = 28; shift >= 0; shift -= 4) out_ += kHex[(crc >> shift) & 0xF];
    out_ += '\n';
  }

 private:
  std::string& out_;
  std::size_t start_;
};

QString TextOf(const QByteArray& field) { return DecodeName(QByteArray::fromPercentEncoding(field)); }

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool WriteAllAtEnd(int fd, const std::string& bytes) {
  const off_t end = ::lseek(fd, 0, SEEK_END);
  if (end < 0) return false;
  return WriteAllAt(fd, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), end);
}

bool SyncFolder(const QString& folder) {
  const UniqueFd dir(::open(EncodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.valid() && ::fsync(dir.get()) == 0;
}

qint64 IdOf(const QString& name) {
  bool ok = false;
  const qint64 id = name.left(name.indexOf(u'.')).toLongLong(&ok);
  return ok ? id : -1;
}

// The checked fields of one line; nullopt when its checksum does not match.
std::optional<QList<QByteArray>> CheckedFields(const QByteArray& line) {
  const qsizetype tab = line.lastIndexOf('\t');
  if (tab < 0) return std::nullopt;
  bool ok = false;
  const std::uint32_t crc = line.mid(tab + 1).toUInt(&ok, 16);
  if (!ok || line.size() - tab - 1 != 8 || crc != Crc32(line.constData(), tab)) return std::nullopt;
  return line.left(tab).split('\t');
}

std::optional<QByteArray> BytesOf(const QByteArray& field) {
  const auto decoded = QByteArray::fromBase64Encoding(field, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.size() > kTailSize || decoded.decoded.toBase64() != field) return std::nullopt;
  return decoded.decoded;
}

}  // namespace

int JournalCommand::FilesChanged() const {
  if (EndCount >= 0) return EndCount;
  return int(std::count_if(Changes.begin(), Changes.end(),
                           [](const JournalChange& c) { return c.outcome != JournalChange::Outcome::Failed; }));
}

// ---- recording ---------------------------------------------------------------

ChangeLog::ChangeLog(UniqueFd fd, QString file, bool syncFolder, QString folder)
    : fd_(std::move(fd)), file_(std::move(file)), folder_(std::move(folder)), syncFolder_(syncFolder) {}

ChangeLog::~ChangeLog() { Finish(); }

bool ChangeLog::Flush(QString& error) {
  if (!pending_.empty()) {
    if (!WriteAllAtEnd(fd_.get(), pending_)) {
      error = Reason(errno);
      return false;
    }
    pending_.clear();
  }
  if (::fsync(fd_.get()) != 0) {
    error = Reason(errno);
    return false;
  }
  // The first flush also makes the new file's name lasting.
  if (syncFolder_) {
    syncFolder_ = false;
    if (!SyncFolder(folder_)) {
      error = Reason(errno);
      return false;
    }
  }
  return true;
}

bool ChangeLog::Plan(std::vector<JournalChange>& group, QString& error) {
  pending_.reserve(pending_.size() + group.size() * 420);
  for (JournalChange& c : group) {
    c.Seq = nextSeq_++;
    Line line(pending_, 'I');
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
    if (c.TailBefore && c.TailAfter == *c.TailBefore)
      line.Mark("=");
    else
      line.Bytes(c.TailAfter);
    line.Seal();
    if (c.kind == JournalChange::Head && c.HeadRecord) {
      const HeadChange& h = *c.HeadRecord;
      Line head(pending_, 'V');
      head.Number(c.Seq).Number(h.LengthBefore).Mark(h.HashBefore.constData()).Number(h.Prefix).Bytes(h.Middle);
      head.Number(h.Suffix).Number(h.ContentEndAfter).Number(h.LengthAfter).Mark(h.HashAfter.constData()).Seal();
    }
  }
  const off_t before = ::lseek(fd_.get(), 0, SEEK_END);
  if (Flush(error)) return true;
  // What did not reach the disk is not trusted: the intents go again, and
  // the command ends here.
  if (before >= 0 && ::ftruncate(fd_.get(), before) != 0) { /* the reader checks every line */
  }
  pending_.clear();
  return false;
}

void ChangeLog::Done(JournalChange& change, const std::optional<FileState>& after) {
  change.outcome = JournalChange::Outcome::Done;
  if (after) {
    change.DeviceAfter = after->Device;
    change.InodeAfter = after->Inode;
  }
  ++done_;
  if (change.kind == JournalChange::Rename) moves_.push_back({change.PathBefore, change.PathAfter});
  // Written with the next group's intents: an undo checks every file anyway,
  // so a program stopped before that loses nothing by not having the line.
  Line(pending_, 'D').Number(change.Seq).Unsigned(change.DeviceAfter).Unsigned(change.InodeAfter).Seal();
}

void ChangeLog::Failed(JournalChange& change) {
  change.outcome = JournalChange::Outcome::Failed;
  Line(pending_, 'F').Number(change.Seq).Seal();
}

void ChangeLog::Finish() {
  if (finished_) return;
  finished_ = true;
  if (done_ == 0) {
    // Nothing was changed: nothing to take back.
    ::unlink(EncodeName(file_).constData());
    return;
  }
  Line(pending_, 'E').Number(done_).Seal();
  QString ignored;
  Flush(ignored);
}

// ---- the folder of commands ----------------------------------------------------

Journal::Journal(QString folder) : folder_(std::move(folder)) {}

QStringList Journal::CommandFiles() const {
  QStringList files;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(EncodeName(folder_).constData()), ::closedir);
  if (!dir) return files;
  while (const dirent* e = ::readdir(dir.get())) {
    const QString name = DecodeName(std::string_view(e->d_name));
    if (name.endsWith(QLatin1String(kSuffix)) && IdOf(name) >= 0) files << name;
  }
  std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) { return IdOf(a) > IdOf(b); });
  return files;
}

void Journal::Prune() const {
  // The newest commands stay, undone or not, set-aside files with them.
  QStringList all;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(EncodeName(folder_).constData()), ::closedir);
  if (!dir) return;
  while (const dirent* e = ::readdir(dir.get())) {
    const QString name = DecodeName(std::string_view(e->d_name));
    if (IdOf(name) >= 0 && (name.endsWith(QLatin1String(kSuffix)) || name.endsWith(QLatin1String(kUndone)) ||
                            name.contains(QLatin1String(kDamaged))))
      all << name;
  }
  std::sort(all.begin(), all.end(), [](const QString& a, const QString& b) { return IdOf(a) > IdOf(b); });
  // Room for the command about to be made.
  for (qsizetype i = kKeep - 1; i < all.size(); ++i) ::unlink(EncodeName(folder_ + u'/' + all[i]).constData());
}

std::unique_ptr<ChangeLog> Journal::Begin(const QString& label, QString& error) {
  if (!QDir().mkpath(folder_)) {
    error = Reason(errno);
    return nullptr;
  }
  Prune();
  qint64 next = 1;
  {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(EncodeName(folder_).constData()), ::closedir);
    if (!dir) {
      error = Reason(errno);
      return nullptr;
    }
    while (const dirent* e = ::readdir(dir.get())) next = std::max(next, IdOf(QString::fromLatin1(e->d_name)) + 1);
  }
  const QString file = folder_ + u'/' + QString::number(next).rightJustified(10, u'0') + QLatin1String(kSuffix);
  UniqueFd fd(::open(EncodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (!fd.valid()) {
    error = Reason(errno);
    return nullptr;
  }
  std::string header;
  Line(header, 'H').Mark(kVersion).Number(next).Text(label).Seal();
  if (!WriteAllAtEnd(fd.get(), header)) {
    error = Reason(errno);
    ::unlink(EncodeName(file).constData());
    return nullptr;
  }
  return std::make_unique<ChangeLog>(std::move(fd), file, true, folder_);
}

std::optional<JournalCommand> Journal::Read(const QString& name, bool whole, QStringList& setAside) const {
  const QString file = folder_ + u'/' + name;
  auto damaged = [&]() -> std::optional<JournalCommand> {
    const QString aside = file.chopped(int(std::strlen(kSuffix))) + QLatin1String(kDamaged) +
                          QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMddHHmmss"));
    ::rename(EncodeName(file).constData(), EncodeName(aside).constData());
    setAside << aside;
    return std::nullopt;
  };
  const UniqueFd fd(::open(EncodeName(file).constData(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0) return std::nullopt;  // gone meanwhile
  if (st.st_size > kMostBytes) return damaged();

  // A summary needs the header and the end line only.
  QByteArray text;
  std::int64_t tailFrom = 0;
  if (!whole && st.st_size > 4096) {
    QByteArray head(4096, '\0'), tail(4096, '\0');
    ReadAt(fd.get(), std::span(reinterpret_cast<std::uint8_t*>(head.data()), 4096), 0);
    tailFrom = st.st_size - 4096;
    ReadAt(fd.get(), std::span(reinterpret_cast<std::uint8_t*>(tail.data()), 4096), tailFrom);
    const QList<QByteArray> last = tail.split('\n');
    if (tail.endsWith('\n') && last.size() >= 2 && last[last.size() - 2].startsWith("E\t")) {
      text = head.left(head.indexOf('\n') + 1) + last[last.size() - 2] + '\n';
    }
  }
  if (text.isEmpty()) {
    text.resize(qsizetype(st.st_size));
    if (!ReadAllAt(fd.get(), std::span(reinterpret_cast<std::uint8_t*>(text.data()), std::size_t(st.st_size)), 0))
      return std::nullopt;
  }

  JournalCommand command;
  command.File = file;
  QList<QByteArray> lines = text.split('\n');
  // A last line without its end was being written when the program stopped:
  // nothing of it was flushed, so nothing it speaks of was changed.
  lines.removeLast();
  bool ended = false;
  int endCount = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const std::optional<QList<QByteArray>> f = CheckedFields(lines[i]);
    if (!f || f->isEmpty()) return damaged();
    const QByteArray& tag = f->front();
    if (i == 0) {
      if (tag != "H" || f->size() != 4 || f->at(1) != kVersion) return damaged();
      command.Label = TextOf(f->at(3));
      continue;
    }
    if (tag == "I" && f->size() == 11) {
      JournalChange c;
      bool ok[6] = {};
      c.Seq = f->at(1).toInt(&ok[0]);
      const QByteArray& kind = f->at(2);
      if (kind != "N" && kind != "T" && kind != "V") return damaged();
      c.kind = JournalChange::Kind(kind[0]);
      c.PathBefore = TextOf(f->at(3));
      c.PathAfter = f->at(4) == "=" ? c.PathBefore : TextOf(f->at(4));
      c.Device = f->at(5).toULongLong(&ok[1]);
      c.Inode = f->at(6).toULongLong(&ok[2]);
      c.SizeBefore = f->at(7).toLongLong(&ok[3]);
      c.SizeAfter = f->at(8).toLongLong(&ok[4]);
      if (f->at(9) != "-") {
        c.TailBefore = BytesOf(f->at(9));
        if (!c.TailBefore) return damaged();
      }
      const std::optional<QByteArray> after = f->at(10) == "=" && c.TailBefore ? c.TailBefore : BytesOf(f->at(10));
      ok[5] = after.has_value();
      if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) ||
          c.Seq != int(command.Changes.size()) + 1)
        return damaged();
      c.TailAfter = *after;
      command.Changes.push_back(std::move(c));
    } else if ((tag == "D" && f->size() == 4) || (tag == "F" && f->size() == 2)) {
      bool ok = false;
      const int seq = f->at(1).toInt(&ok);
      if (!ok || seq < 1 || seq > int(command.Changes.size())) return damaged();
      JournalChange& c = command.Changes[std::size_t(seq - 1)];
      if (tag == "F") {
        c.outcome = JournalChange::Outcome::Failed;
      } else {
        c.outcome = JournalChange::Outcome::Done;
        c.DeviceAfter = f->at(2).toULongLong();
        c.InodeAfter = f->at(3).toULongLong();
      }
    } else if (tag == "V") {
      if (!ReadHeadLine(*f, command.Changes)) return damaged();
    } else if (tag == "E" && f->size() == 2) {
      ended = true;
      endCount = f->at(1).toInt();
    } else {
      return damaged();
    }
  }
  if (lines.isEmpty()) return damaged();
  if (ended) command.EndCount = std::max(0, endCount);
  return command;
}

std::optional<JournalSummary> Journal::Latest(QStringList& setAside) {
  for (const QString& name : CommandFiles()) {
    const std::optional<JournalCommand> c = Read(name, false, setAside);
    if (c && c->FilesChanged() > 0) return JournalSummary{c->Label, c->FilesChanged()};
  }
  return std::nullopt;
}

std::optional<JournalCommand> Journal::LatestCommand(QStringList& setAside) {
  for (const QString& name : CommandFiles()) {
    std::optional<JournalCommand> c = Read(name, true, setAside);
    if (c && c->FilesChanged() > 0) return c;
  }
  return std::nullopt;
}

bool Journal::MarkUndone(const JournalCommand& command) {
  const QString undone = command.File.chopped(int(std::strlen(kSuffix))) + QLatin1String(kUndone);
  const bool ok = ::rename(EncodeName(command.File).constData(), EncodeName(undone).constData()) == 0;
  SyncFolder(folder_);
  return ok;
}
