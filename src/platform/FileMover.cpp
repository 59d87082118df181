#include "FileMover.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <vector>

#include "Dialogs.h"
#include "NativeNames.h"
#include "RenameSteps.h"
#include "SystemError.h"
#include "formats/FileIo.h"
#include "formats/UniqueFd.h"

namespace {

constexpr std::size_t kCopyBuffer = 1U << 20;
constexpr int kTemporaryNameTries = 16;

const QString kErrorCaption = QStringLiteral("Fel vid flyttning av fil");
const QString kReplaceCaption = QStringLiteral("Bekräfta ersättning av fil");

QByteArray Native(const QString& path) { return EncodeName(path); }

void Report(const QString& source, const QString& target, const QString& why) {
  Dialogs::Instance().MessageBox(kErrorCaption,
                                 QStringLiteral("Det gick inte att flytta \"%1\" till \"%2\".\r\n\r\n%3")
                                     .arg(ShownName(source), ShownName(target), why),
                                 Dialogs::Icon::Error);
}

int Rename(const QByteArray& from, const QByteArray& to, bool replace) {
  if (!replace) return RenameAtNoReplace(AT_FDCWD, from.constData(), AT_FDCWD, to.constData());
  return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// The bytes of `in` into `out`; the number copied, or -1 with errno set. A
// read error ends the copy short, which the caller's size check catches.
off_t CopyBytes(int in, int out) {
  std::vector<std::uint8_t> buffer(kCopyBuffer);
  off_t total = 0;
  for (;;) {
    const std::size_t n = ReadAt(in, buffer, total);
    if (n == 0) return total;
    if (!WriteAllAt(out, std::span(buffer).first(n), total)) return -1;
    total += static_cast<off_t>(n);
  }
}

// A new file next to target that nobody else has opened: under the name
// given, or one of its own.
UniqueFd CreateTemporary(const QString& target, const QString& given, mode_t mode, QByteArray& name) {
  if (!given.isEmpty()) {
    name = Native(given);
    return UniqueFd(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
  }
  const QString folder = target.left(target.lastIndexOf(u'/'));
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    name = Native(
        folder +
        QStringLiteral("/.quindle-move-%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0')));
    UniqueFd fd(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.Valid() || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return UniqueFd();
}

// Moves an existing target aside (no file is replaced on the way), makes
// the rename, and on failure puts the target back. 0 or the errno value.
int RenameKeepingTarget(const QByteArray& from, const QByteArray& to, const QByteArray& aside) {
  if (const int error = RenameAtNoReplace(AT_FDCWD, to.constData(), AT_FDCWD, aside.constData())) return error;
  const int error = RenameAtNoReplace(AT_FDCWD, from.constData(), AT_FDCWD, to.constData());
  if (error != 0) RenameAtNoReplace(AT_FDCWD, aside.constData(), AT_FDCWD, to.constData());
  return error;
}

int RenameInto(const QByteArray& from, const QByteArray& to, bool replace, const QByteArray& aside) {
  return replace && !aside.isEmpty() ? RenameKeepingTarget(from, to, aside) : Rename(from, to, replace);
}

// Copies source to a temporary file beside target, checks it, and puts it in
// place. 0, or the errno value of the step that failed; the temporary file
// never stays behind.
int CopyIntoPlace(const QByteArray& source, const QString& target, bool replace, const MoveNames& names) {
  const UniqueFd in(::open(source.constData(), O_RDONLY | O_CLOEXEC));
  if (!in.Valid()) return errno;
  struct stat before {};
  if (::fstat(in.Get(), &before) != 0) return errno;

  QByteArray temporary;
  const UniqueFd out = CreateTemporary(target, names.Temporary, before.st_mode & 0777, temporary);
  if (!out.Valid()) return errno;
  auto fail = [&](int error) {
    ::unlink(temporary.constData());
    return error;
  };

  const off_t copied = CopyBytes(in.Get(), out.Get());
  if (copied < 0) return fail(errno);
  if (::fsync(out.Get()) != 0) return fail(errno);
  // Complete means: as long as the source was and is, and as long on disk.
  struct stat after {
  }, written{};
  if (::fstat(in.Get(), &after) != 0 || ::fstat(out.Get(), &written) != 0) return fail(errno);
  if (copied != before.st_size || after.st_size != before.st_size || written.st_size != before.st_size)
    return fail(EIO);
  // The copy keeps the source's permissions and times, as a move would.
  ::fchmod(out.Get(), before.st_mode & 07777);
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ::futimens(out.Get(), times);
  const int error = RenameInto(temporary, Native(target), replace, Native(names.Aside));
  return error == 0 ? 0 : fail(error);
}

}  // namespace

bool FileMover::Move(const QString& source, const QString& target) { return Move(source, target, MoveNames()); }

bool FileMover::Move(const QString& source, const QString& target, const MoveNames& names) {
  const QByteArray from = Native(source), to = Native(target);
  struct stat src {};
  if (::stat(from.constData(), &src) != 0) {
    Report(source, target, SystemErrorText(errno));
    return false;
  }
  if (!S_ISREG(src.st_mode)) {
    Report(source, target, QStringLiteral("Källan är ingen vanlig fil."));
    return false;
  }

  bool replace = false;
  struct stat dst {};
  if (::stat(to.constData(), &dst) == 0) {
    if (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) {
      Report(source, target, QStringLiteral("Källfilen och målfilen är samma fil."));
      return false;
    }
    if (S_ISDIR(dst.st_mode)) {
      Report(source, target, QStringLiteral("Det finns redan en mapp med det namnet."));
      return false;
    }
    const QString question = QStringLiteral(
                                 "Det finns redan en fil med namnet \"%1\" i mappen \"%2\".\r\n\r\n"
                                 "Vill du ersätta den befintliga filen med den här?")
                                 .arg(ShownName(target.mid(target.lastIndexOf(u'/') + 1)),
                                      ShownName(target.left(std::max<qsizetype>(target.lastIndexOf(u'/'), 1))));
    if (!Dialogs::Instance().Question(kReplaceCaption, question)) return false;
    replace = true;
  }

  int error = RenameInto(from, to, replace, Native(names.Aside));
  if (error == EXDEV) {
    error = CopyIntoPlace(from, target, replace, names);
    if (error == 0 && ::unlink(from.constData()) != 0) {
      Report(source, target,
             QStringLiteral("Filen kopierades, men originalet kunde inte tas bort: %1").arg(SystemErrorText(errno)));
      return false;
    }
  }
  if (error != 0) {
    Report(source, target, SystemErrorText(error));
    return false;
  }
  return true;
}
