#pragma once
// Starting other programs, in the role the Windows shell's "open" had: a
// document (a file, or a link such as "https://...") is opened with the
// program the desktop associates with its type, and a program is started with
// its arguments and a working folder. Each call tells only whether the
// program could be started; it then runs on by itself and is never waited for.
//
// Names and arguments go to the system as the bytes they stand for
// (platform/NativeNames.h), so a file whose name is not UTF-8 reaches the
// program under its own name.
//
// Tests install a recording fake with setInstance().
#include <QString>
#include <QStringList>
#include <optional>

class Shell {
 public:
  virtual ~Shell();

  // Opens document (a path, taken from the current directory when relative,
  // or a link) with the desktop's program for its type, a path always whole
  // so that no name is taken for an option. False when the type has no
  // program, the program is missing, or it could not be started.
  virtual bool Open(const QString& document) = 0;
  // Starts program (a full path, or a name looked up in PATH) with arguments.
  // An empty workingFolder keeps the process's current directory. False when
  // the program is missing or not executable, the folder cannot be entered,
  // or the start failed.
  virtual bool Start(const QString& program, const QStringList& arguments, const QString& workingFolder = {}) = 0;
  // As start(), and tells which process runs the program: its id in
  // processId, 0 when this shell cannot tell (or the start failed). For a
  // program that this one may later ask to end.
  virtual bool StartProcess(const QString& program, const QStringList& arguments, const QString& workingFolder,
                            qint64& processId);
  // As start(), for a launcher that starts the real program in turn (env,
  // flatpak run, snap run): the start counts as failed also when the
  // launcher ends with a failure before it has handed over to another
  // program (env finds no such program, flatpak no such application). It
  // has handed over once its process runs another program, or still runs
  // after a short while (kHandOverMs).
  virtual bool StartThrough(const QString& launcher, const QStringList& arguments, const QString& workingFolder = {});
  static constexpr int kHandOverMs = 2000;

  // The words of a command line as the desktop entry format writes them
  // (FileAssociation's lines): blanks separate words outside double quotes;
  // inside them a backslash takes the next character as it is. Field codes
  // stay. nullopt for a quote that is not closed.
  static std::optional<QStringList> CommandWords(const QString& commandLine);
  // words (program first) made ready to start for one document, a full path
  // or a link: %f and %F become the path, %u and %U the document as a URL (a
  // path as a file: URL of its bytes), %% a percent sign. Without a file
  // code the document goes at the end.
  static QStringList ExpandFileCodes(const QStringList& words, const QString& document);

  // A parameter text split into arguments as a Windows program splits its
  // command line: blanks separate arguments outside double quotes; 2n
  // backslashes before a quote give n backslashes and the quote opens or
  // closes a quoted part, 2n + 1 give n backslashes and a literal quote; ""
  // inside quotes is a literal quote; other backslashes are literal.
  static QStringList SplitParameters(const QString& text);

  // The process-wide shell: the desktop's own until another is installed.
  static Shell& Instance();
  // Does not take ownership; nullptr goes back to the desktop's shell.
  // Returns the one installed before.
  static Shell* SetInstance(Shell* shell);
};

// The desktop's shell: the program for a type comes from the desktop's
// default application (xdg-mime and the application's .desktop file, as
// platform/FileAssociation.h finds it); programs are started in a session of
// their own, so they outlive this one.
class DesktopShell final : public Shell {
 public:
  bool Open(const QString& document) override;
  bool Start(const QString& program, const QStringList& arguments, const QString& workingFolder = {}) override;
  bool StartProcess(const QString& program, const QStringList& arguments, const QString& workingFolder,
                    qint64& processId) override;
  bool StartThrough(const QString& launcher, const QStringList& arguments, const QString& workingFolder = {}) override;
};
