#include "Journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <span>
#include <string_view>

#include "formats/FileIo.h"
#include "platform/NativeNames.h"
#include "platform/RenameSteps.h"
#include "platform/SystemError.h"

namespace {

constexpr char kSuffix[] = ".journal";
constexpr char kUndone[] = ".undone";
constexpr char kIncomplete[] = ".incomplete";
constexpr char kDamaged[] = ".damaged";
// A journal file is the program's own: one far beyond what 100,000 files of
// one command write is not one of them.
constexpr std::int64_t kMostBytes = std::int64_t{512} << 20;
constexpr int kFewestDigits = 10, kMostDigits = 16;
constexpr int kNameTries = 64;

bool WriteAllAtEnd(int fd, const std::string& bytes) {
  const off_t end = ::lseek(fd, 0, SEEK_END);
  if (end < 0) return false;
  return WriteAllAt(fd, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), end);
}

bool SyncFolder(const QString& folder) {
  const UniqueFd dir(::open(EncodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.Valid() && ::fsync(dir.Get()) == 0;
}

// One of the program's own names: its number and what follows it.
struct OwnName {
  std::int64_t Id = -1;
  std::string_view Suffix;
};

// Ten to sixteen digits and one of the program's suffixes; anything else is
// not the program's and is never read, numbered after or removed.
OwnName ParseName(std::string_view name) {
  std::size_t digits = 0;
  while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
  if (digits < std::size_t(kFewestDigits) || digits > std::size_t(kMostDigits)) return {};
  const std::string_view suffix = name.substr(digits);
  if (suffix != kSuffix && suffix != kUndone && suffix != kIncomplete && !suffix.starts_with(kDamaged)) return {};
  std::int64_t id = 0;
  for (std::size_t i = 0; i < digits; ++i) id = id * 10 + (name[i] - '0');
  if (id < 1) return {};
  return {id, suffix};
}

struct OwnFile {
  std::int64_t Id;
  std::string Name;
  std::string Suffix;
};

// The program's own names in folder, newest first.
std::vector<OwnFile> OwnFiles(const QString& folder) {
  std::vector<OwnFile> files;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(EncodeName(folder).constData()), ::closedir);
  if (!dir) return files;
  while (const dirent* e = ::readdir(dir.get())) {
    const std::string_view name(e->d_name);
    const OwnName own = ParseName(name);
    if (own.Id > 0) files.push_back({own.Id, std::string(name), std::string(own.Suffix)});
  }
  std::sort(files.begin(), files.end(),
            [](const OwnFile& a, const OwnFile& b) { return a.Id != b.Id ? a.Id > b.Id : a.Name < b.Name; });
  return files;
}

QString NumberedName(std::int64_t id, std::string_view suffix) {
  return QString::number(id).rightJustified(kFewestDigits, u'0') +
         QString::fromLatin1(suffix.data(), qsizetype(suffix.size()));
}

}  // namespace

// ---- recording ---------------------------------------------------------------

ChangeLog::ChangeLog(UniqueFd fd, QString file, bool syncFolder, QString folder)
    : fd_(std::move(fd)), file_(std::move(file)), folder_(std::move(folder)), syncFolder_(syncFolder) {}

ChangeLog::~ChangeLog() { Finish(); }

bool ChangeLog::Flush(std::string& lines, QString& error) {
  if (!lines.empty() && !WriteAllAtEnd(fd_.Get(), lines)) {
    error = SystemErrorText(errno);
    return false;
  }
  if (::fsync(fd_.Get()) != 0) {
    error = SystemErrorText(errno);
    return false;
  }
  // The first flush also makes the new file's name lasting.
  if (syncFolder_) {
    syncFolder_ = false;
    if (!SyncFolder(folder_)) {
      error = SystemErrorText(errno);
      return false;
    }
  }
  return true;
}

bool ChangeLog::Plan(std::vector<JournalChange>& group, QString& error) {
  // The intents first, then the outcomes of the group before, then the seal:
  // a file cut anywhere in between has intents without a seal after them.
  std::string lines;
  lines.reserve(group.size() * 480 + pending_.size() + 32);
  for (JournalChange& c : group) {
    c.Seq = nextSeq_++;
    AppendIntent(lines, c);
  }
  lines += pending_;
  JournalLine(lines, 'S').Number(nextSeq_ - 1).Seal();
  const off_t before = ::lseek(fd_.Get(), 0, SEEK_END);
  if (Flush(lines, error)) {
    pending_.clear();
    return true;
  }
  // What did not reach the disk is not trusted: the command ends here, and
  // the reader finds the intents unsealed if any of them stayed.
  if (before >= 0 && ::ftruncate(fd_.Get(), before) != 0) { /* the reader checks every line */
  }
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
  JournalLine(pending_, 'D').Number(change.Seq).Unsigned(change.DeviceAfter).Unsigned(change.InodeAfter).Seal();
}

void ChangeLog::Failed(JournalChange& change) {
  change.outcome = JournalChange::Outcome::Failed;
  JournalLine(pending_, 'F').Number(change.Seq).Seal();
}

void ChangeLog::Finish() {
  if (finished_) return;
  finished_ = true;
  if (done_ == 0) {
    // Nothing was changed: nothing to take back.
    ::unlink(EncodeName(file_).constData());
    return;
  }
  JournalLine(pending_, 'E').Number(done_).Seal();
  QString ignored;
  Flush(pending_, ignored);
}

// ---- the folder of commands ----------------------------------------------------

Journal::Journal(QString folder) : folder_(std::move(folder)) {}

QStringList Journal::CommandFiles() const {
  QStringList files;
  for (const OwnFile& f : OwnFiles(folder_))
    if (f.Suffix == kSuffix) files << QString::fromStdString(f.Name);
  return files;
}

QString Journal::SetAside(const QString& file, const char* suffix) const {
  const QString stem = file.chopped(qsizetype(std::strlen(kSuffix)));
  QString aside = stem + QLatin1String(suffix);
  if (std::strcmp(suffix, kDamaged) == 0)
    aside += QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMddHHmmss"));
  // Never over another file: a second one set aside in the same second gets a count.
  for (int i = 1; i <= kNameTries; ++i) {
    const int error =
        RenameAtNoReplace(AT_FDCWD, EncodeName(file).constData(), AT_FDCWD, EncodeName(aside).constData());
    if (error != EEXIST) break;
    aside = stem + QLatin1String(suffix) + QStringLiteral("-%1").arg(i);
  }
  SyncFolder(folder_);
  return aside;
}

std::optional<QByteArray> Journal::Bytes(const QString& file, bool& tooLarge) const {
  // Never blocking, never through a link, and only a regular file: a pipe
  // or a device of that name is not one of the program's files.
  const UniqueFd fd(::open(EncodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY));
  struct stat st {};
  if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  tooLarge = st.st_size > kMostBytes;
  if (tooLarge) return QByteArray();
  QByteArray text(qsizetype(st.st_size), Qt::Uninitialized);
  if (!ReadAllAt(fd.Get(), std::span(reinterpret_cast<std::uint8_t*>(text.data()), std::size_t(st.st_size)), 0))
    return std::nullopt;
  return text;
}

std::optional<JournalCommand> Journal::Read(const QString& name, QStringList& setAside) const {
  const QString file = folder_ + u'/' + name;
  bool tooLarge = false;
  const std::optional<QByteArray> bytes = Bytes(file, tooLarge);
  if (!bytes) return std::nullopt;
  const QByteArray& text = *bytes;
  JournalCommand command;  // damaged unless its bytes parse
  if (!tooLarge) command = ParseJournal(text);
  if (command.State == JournalState::Damaged) {
    // The first line may still name the command.
    const qsizetype eol = text.indexOf('\n');
    if (eol > 0) command.Label = ParseJournal(QByteArrayView(text).first(eol + 1)).Label;
    command.File = SetAside(file, kDamaged);
    setAside << command.File;
    return command;
  }
  command.File = file;
  command.Id = ParseName(EncodeName(name).toStdString()).Id;
  return command;
}

bool Journal::Append(const JournalCommand& command, const std::string& lines) const {
  const UniqueFd fd(
      ::open(EncodeName(command.File).constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY));
  struct stat st {};
  if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return WriteAllAtEnd(fd.Get(), lines) && ::fsync(fd.Get()) == 0;
}

void Journal::Prune() const {
  // The newest commands stay, undone or not, set-aside files with them. A
  // command that leaves takes the files its moves replaced with it.
  const std::vector<OwnFile> all = OwnFiles(folder_);
  // Room for the command about to be made.
  for (std::size_t i = kKeep - 1; i < all.size(); ++i) {
    const QString file = folder_ + u'/' + QString::fromStdString(all[i].Name);
    if (KindOfName(file) != PathKind::RegularFile) continue;
    bool tooLarge = false;
    const std::optional<QByteArray> bytes = Bytes(file, tooLarge);
    // Only a command that moved a file onto another's name kept one aside,
    // and the kept file's name holds the mark: a command without it (most,
    // and every large tag or rename batch) leaves without being parsed.
    if (bytes && !tooLarge && !all[i].Suffix.starts_with(kDamaged) && bytes->contains(kReplacedFileMark)) {
      const JournalCommand c = ParseJournal(*bytes);
      if (c.State != JournalState::Damaged) {
        for (const JournalChange& change : c.Changes)
          if (!change.Aside.isEmpty() && KindOfName(change.Aside) == PathKind::RegularFile)
            ::unlink(EncodeName(change.Aside).constData());
      }
    }
    ::unlink(EncodeName(file).constData());
  }
}

void Journal::Renumber() const {
  // Oldest first, each to the smallest free number: a file never goes over
  // another, as every number given is below the ones still to come.
  std::vector<OwnFile> all = OwnFiles(folder_);
  std::reverse(all.begin(), all.end());
  std::int64_t next = 0, last = -1;
  for (const OwnFile& f : all) {
    if (f.Id != last) ++next, last = f.Id;
    const QString from = folder_ + u'/' + QString::fromStdString(f.Name);
    const QString to = folder_ + u'/' + NumberedName(next, f.Suffix);
    if (from != to) RenameAtNoReplace(AT_FDCWD, EncodeName(from).constData(), AT_FDCWD, EncodeName(to).constData());
  }
  SyncFolder(folder_);
}

std::unique_ptr<ChangeLog> Journal::Begin(const QString& label, QString& error) {
  if (!QDir().mkpath(folder_)) {
    error = SystemErrorText(errno);
    return nullptr;
  }
  Prune();
  std::vector<OwnFile> all = OwnFiles(folder_);
  if (!all.empty() && all.front().Id > kLargestId - kNameTries) {
    Renumber();
    all = OwnFiles(folder_);
  }
  const std::int64_t largest = all.empty() ? 0 : all.front().Id;
  // The next number, or the one after when something not made by this
  // program has taken it.
  for (std::int64_t next = largest + 1; next <= largest + kNameTries; ++next) {
    const QString file = folder_ + u'/' + NumberedName(next, kSuffix);
    UniqueFd fd(::open(EncodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.Valid()) {
      if (errno == EEXIST) continue;
      error = SystemErrorText(errno);
      return nullptr;
    }
    std::string header;
    JournalLine(header, 'H').Mark(kJournalVersion).Number(next).Text(label).Seal();
    if (!WriteAllAtEnd(fd.Get(), header)) {
      error = SystemErrorText(errno);
      ::unlink(EncodeName(file).constData());
      return nullptr;
    }
    return std::make_unique<ChangeLog>(std::move(fd), file, true, folder_);
  }
  error = SystemErrorText(EEXIST);
  return nullptr;
}

std::optional<JournalSummary> Journal::Latest(QStringList& setAside) {
  for (const QString& name : CommandFiles()) {
    const std::optional<JournalCommand> c = Read(name, setAside);
    if (!c || c->State == JournalState::Damaged || c->Unsettled() == 0) continue;
    if (c->Settling) return JournalSummary{c->Label, c->Unsettled(), true};
    return JournalSummary{c->Label, c->FilesChanged(), false};
  }
  return std::nullopt;
}

std::optional<JournalCommand> Journal::LatestCommand(QStringList& setAside) {
  for (const QString& name : CommandFiles()) {
    QStringList aside;
    std::optional<JournalCommand> c = Read(name, aside);
    if (!c) continue;
    if (c->State == JournalState::Damaged) return c;
    if (c->Unsettled() == 0) continue;
    // What later commands and their undos made of its files.
    for (const OwnFile& f : OwnFiles(folder_)) {
      if (f.Id <= c->Id || f.Suffix.starts_with(kDamaged)) continue;
      if (const std::optional<JournalCommand> later = Read(QString::fromStdString(f.Name), setAside);
          later && later->State != JournalState::Damaged)
        c->Identities.insert(c->Identities.end(), later->Identities.begin(), later->Identities.end());
    }
    return c;
  }
  return std::nullopt;
}

bool Journal::MarkUndone(const JournalCommand& command) {
  const QString undone = command.File.chopped(qsizetype(std::strlen(kSuffix))) + QLatin1String(kUndone);
  const bool ok = ::rename(EncodeName(command.File).constData(), EncodeName(undone).constData()) == 0;
  SyncFolder(folder_);
  return ok;
}

int Journal::Settle(const JournalCommand& command, const std::vector<int>& settled,
                    const std::vector<std::array<std::uint64_t, 3>>& identities) {
  const std::set<int> now(settled.begin(), settled.end());
  const int remaining = int(std::count_if(command.Changes.begin(), command.Changes.end(), [&](const JournalChange& c) {
    return c.outcome != JournalChange::Outcome::Failed && !c.Settled && !now.contains(c.Seq);
  }));
  if (command.State == JournalState::Incomplete) {
    // Nothing is added to a file cut short (it would seal what is missing);
    // once all it names is back it is kept aside, no longer offered.
    if (remaining == 0) SetAside(command.File, kIncomplete);
    return remaining;
  }
  std::string lines;
  for (const int seq : now) JournalLine(lines, 'X').Number(seq).Seal();
  for (const auto& [seq, device, inode] : identities)
    JournalLine(lines, 'U').Number(std::int64_t(seq)).Unsigned(device).Unsigned(inode).Seal();
  JournalLine(lines, 'S').Number(std::int64_t(command.Changes.size())).Seal();
  // Not written: the next undo checks the same files again and finds them back.
  Append(command, lines);
  if (remaining == 0) MarkUndone(command);
  return remaining;
}
