#include "Shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QDir>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "FileAssociation.h"
#include "NativeNames.h"

extern char** environ;

namespace {

DesktopShell desktop;
Shell* current = nullptr;

// A link names its scheme first ("https://...", "mailto:..."); a path does not.
QString SchemeOf(const QString& document) {
  const qsizetype colon = document.indexOf(u':');
  if (colon < 2) return {};  // "C:" would be a drive, "" no scheme
  for (qsizetype i = 0; i < colon; ++i) {
    const QChar c = document[i];
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (!letter && !(i > 0 && (c.isDigit() || c == u'+' || c == u'-' || c == u'.'))) return {};
  }
  return document.left(colon).toLower();
}

// The MIME types whose default application opens document, most specific first.
QStringList TypesOf(const QString& document) {
  const QString scheme = SchemeOf(document);
  if (!scheme.isEmpty() && scheme != QLatin1String("file")) return {QStringLiteral("x-scheme-handler/") + scheme};
  // Every type the name fits (".m3u" has more than one), each with its aliases.
  QStringList types;
  const qsizetype slash = document.lastIndexOf(u'/');
  for (const QMimeType& mime : QMimeDatabase().mimeTypesForFileName(document.mid(slash + 1)))
    types << mime.name() << mime.aliases();
  return types;
}

// A local path as a file: URL: its bytes, every one but the unreserved
// characters and "/" written as %XX.
QString FileUrl(const QString& path) {
  return QStringLiteral("file://") + QString::fromLatin1(EncodeName(path).toPercentEncoding("/"));
}

bool IsExecutableFile(const QByteArray& path) {
  struct stat st {};
  return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.constData(), X_OK) == 0;
}

// The program's file (a full path, or a name looked up in PATH); empty when
// there is none that may be run.
QByteArray ExecutablePath(const QString& program) {
  QByteArray path = EncodeName(program);
  if (!path.contains('/')) path = EncodeName(QStandardPaths::findExecutable(program));
  return !path.isEmpty() && IsExecutableFile(path) ? path : QByteArray();
}

// Everything the child needs, made before the fork: after it only system
// calls run.
struct SpawnPlan {
  QByteArray program;
  std::vector<QByteArray> arguments;
  std::vector<char*> argv;
  QByteArray folder;
  // For a launcher: the file it runs from, to see when it hands over.
  bool watchHandOver = false;
  dev_t launcherDevice = 0;
  ino_t launcherInode = 0;
  posix_spawnattr_t attr{};
  posix_spawn_file_actions_t actions{};
  bool ready = false;

  SpawnPlan(QByteArray prog, const QStringList& args, const QString& workingFolder)
      : program(std::move(prog)), folder(EncodeName(workingFolder)) {
    arguments.push_back(program);
    for (const QString& a : args) arguments.push_back(EncodeName(a));
    for (QByteArray& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnattr_init(&attr) != 0) return;
    if (posix_spawn_file_actions_init(&actions) != 0) {
      posix_spawnattr_destroy(&attr);
      return;
    }
    ready = true;
    // The program starts with every signal at its default and none blocked,
    // whatever this process changed; it reads nothing from our input.
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  ~SpawnPlan() {
    if (!ready) return;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  SpawnPlan(const SpawnPlan&) = delete;
  SpawnPlan& operator=(const SpawnPlan&) = delete;
};

std::int64_t MonotonicMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// "/proc/<pid>/exe", made with nothing but stores (it runs between fork and exit).
void ExeLink(pid_t pid, char (&path)[32]) {
  char digits[16];
  int n = 0;
  do {
    digits[n++] = char('0' + pid % 10);
    pid /= 10;
  } while (pid > 0 && n < 16);
  const char head[] = "/proc/";
  int at = 0;
  for (const char c : head)
    if (c) path[at++] = c;
  while (n > 0) path[at++] = digits[--n];
  for (const char c : "/exe") path[at++] = c;  // the terminating zero too
}

// In the child, for a launcher: waits until it runs another program (its
// executable is no longer the launcher's), ends, or has run for
// kHandOverMs. True unless it ended with a failure first.
bool HandedOver(const SpawnPlan& plan, pid_t launcher) {
  char exe[32];
  ExeLink(launcher, exe);
  const std::int64_t until = MonotonicMs() + Shell::kHandOverMs;
  while (MonotonicMs() < until) {
    int status = 0;
    if (::waitpid(launcher, &status, WNOHANG) == launcher) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    struct stat st {};
    if (::stat(exe, &st) == 0 && (st.st_dev != plan.launcherDevice || st.st_ino != plan.launcherInode)) return true;
    const timespec pause{0, 2 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
  return true;
}

// Starts the plan's program as a grandchild: the child enters the folder,
// starts a session of its own, starts the program and ends, so the program is
// nobody's child here and never becomes a zombie of ours. The child's exit
// status says whether the program was started (posix_spawn reports a failed
// exec as its result, the watch of a launcher its early failure); the
// program's process id comes back through a pipe.
bool Spawn(SpawnPlan& plan, qint64& processId) {
  processId = 0;
  if (!plan.ready) return false;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return false;
  }
  if (child == 0) {
    ::close(pipeFds[0]);
    if (!plan.folder.isEmpty() && ::chdir(plan.folder.constData()) != 0) ::_exit(1);
    ::setsid();
    pid_t program = 0;
    const int result =
        ::posix_spawn(&program, plan.program.constData(), &plan.actions, &plan.attr, plan.argv.data(), environ);
    const bool started = result == 0 && (!plan.watchHandOver || HandedOver(plan, program));
    if (started) {
      const std::int64_t id = program;
      [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &id, sizeof id);
    }
    ::_exit(started ? 0 : 1);
  }
  ::close(pipeFds[1]);
  int status = 0;
  bool waited = true;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      waited = false;
      break;
    }
  }
  const bool started = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::int64_t id = 0;
  ssize_t got = 0;
  do {
    got = ::read(pipeFds[0], &id, sizeof id);
  } while (got < 0 && errno == EINTR);
  ::close(pipeFds[0]);
  if (started && got == static_cast<ssize_t>(sizeof id)) processId = id;
  return started;
}

}  // namespace

Shell::~Shell() = default;

bool Shell::StartProcess(const QString& program, const QStringList& arguments, const QString& workingFolder,
                         qint64& processId) {
  processId = 0;
  return Start(program, arguments, workingFolder);
}

bool Shell::StartThrough(const QString& launcher, const QStringList& arguments, const QString& workingFolder) {
  return Start(launcher, arguments, workingFolder);
}

Shell& Shell::Instance() { return current ? *current : desktop; }

Shell* Shell::SetInstance(Shell* shell) {
  Shell* before = current;
  current = shell;
  return before;
}

QStringList Shell::SplitParameters(const QString& text) {
  QStringList out;
  QString arg;
  bool inArg = false, quoted = false;
  for (qsizetype i = 0; i < text.size();) {
    const QChar c = text[i];
    if (c == u'\\') {
      qsizetype n = 0;
      while (i < text.size() && text[i] == u'\\') ++n, ++i;
      inArg = true;
      if (i < text.size() && text[i] == u'"') {
        arg += QString(n / 2, u'\\');
        if (n % 2 == 1) {
          arg += u'"';
          ++i;
        }  // an even count leaves the quote to open or close a quoted part
      } else {
        arg += QString(n, u'\\');
      }
      continue;
    }
    if (c == u'"') {
      inArg = true;
      if (quoted && i + 1 < text.size() && text[i + 1] == u'"') {
        arg += u'"';
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    if (!quoted && (c == u' ' || c == u'\t')) {
      if (inArg) out << arg;
      arg.clear();
      inArg = false;
      ++i;
      continue;
    }
    arg += c;
    inArg = true;
    ++i;
  }
  if (inArg) out << arg;
  return out;
}

std::optional<QStringList> Shell::CommandWords(const QString& commandLine) {
  QStringList words;
  QString word;
  bool inWord = false, quoted = false;
  for (qsizetype i = 0; i < commandLine.size(); ++i) {
    const QChar c = commandLine[i];
    if (quoted) {
      if (c == u'"') {
        quoted = false;
      } else if (c == u'\\' && i + 1 < commandLine.size()) {
        word += commandLine[++i];
      } else {
        word += c;
      }
    } else if (c == u'"') {
      quoted = inWord = true;
    } else if (c == u' ' || c == u'\t' || c == u'\n') {
      if (inWord) words << word;
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) return std::nullopt;
  if (inWord) words << word;
  return words;
}

QStringList Shell::ExpandFileCodes(const QStringList& words, const QString& document) {
  const bool link = !SchemeOf(document).isEmpty();
  const QString url = link ? document : FileUrl(document);
  QStringList out;
  bool placed = false;
  for (const QString& word : words) {
    QString expanded;
    for (qsizetype i = 0; i < word.size(); ++i) {
      if (word[i] != u'%' || i + 1 == word.size()) {
        expanded += word[i];
        continue;
      }
      const QChar code = word[++i];
      if (code == u'%') {
        expanded += u'%';
      } else if (code == u'f' || code == u'F') {
        expanded += document;
        placed = true;
      } else if (code == u'u' || code == u'U') {
        expanded += url;
        placed = true;
      }  // any other code was taken care of with the entry (FileAssociation)
    }
    out << expanded;
  }
  if (!placed) out << document;
  return out;
}

bool DesktopShell::Open(const QString& document) {
  // A path always whole, so that no program takes a name beginning with "-" for an option.
  const QString whole = !SchemeOf(document).isEmpty() || document.startsWith(u'/')
                            ? document
                            : QDir::current().absoluteFilePath(document);
  for (const QString& type : TypesOf(document)) {
    const QString id = FileAssociation::DefaultDesktopId(type);
    if (id.isEmpty()) continue;
    const std::optional<QStringList> words = CommandWords(FileAssociation::CommandLineForDesktopId(id));
    if (!words || words->isEmpty()) return false;
    const QStringList command = ExpandFileCodes(*words, whole);
    return Start(command.front(), command.mid(1));
  }
  return false;
}

bool DesktopShell::Start(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  qint64 processId = 0;
  return StartProcess(program, arguments, workingFolder, processId);
}

bool DesktopShell::StartProcess(const QString& program, const QStringList& arguments, const QString& workingFolder,
                                qint64& processId) {
  processId = 0;
  const QByteArray path = ExecutablePath(program);
  if (path.isEmpty()) return false;
  SpawnPlan plan(path, arguments, workingFolder);
  return Spawn(plan, processId);
}

bool DesktopShell::StartThrough(const QString& launcher, const QStringList& arguments, const QString& workingFolder) {
  const QByteArray path = ExecutablePath(launcher);
  struct stat st {};
  if (path.isEmpty() || ::stat(path.constData(), &st) != 0) return false;
  SpawnPlan plan(path, arguments, workingFolder);
  plan.watchHandOver = true;
  plan.launcherDevice = st.st_dev;
  plan.launcherInode = st.st_ino;
  qint64 processId = 0;
  return Spawn(plan, processId);
}
