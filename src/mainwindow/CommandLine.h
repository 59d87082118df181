#pragma once
// The program's command line: morvanta-quindle [FOLDER], with --help and
// --version answered without a window. No widgets here: the answer is known
// before the application object (which needs a display) exists.
#include <QString>
#include <QStringList>
#include <optional>

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  QString folder;  // Run: the folder to show at start as a full path; empty when none was named
  QString error;   // Error: what was wrong, for the user
};

// The program's arguments (without the program's own name) as text that keeps
// every byte (platform/NativeNames.h).
QStringList ArgumentsOf(int argc, const char* const* argv);

// The arguments without the options that Qt's start-up takes out of any Qt
// program's command line (-platform xcb, -style=fusion, -reverse, ...; also
// with two dashes, and anywhere, as Qt takes them), so that the rest can be
// judged before the application object, which needs a display, exists.
// It takes the options of the X11 platform (-display :0, -geometry, ...)
// whatever the platform: what Qt then leaves is judged once more.
QStringList WithoutToolkitOptions(const QStringList& arguments);

// Reads the arguments. "-h" or "--help" anywhere before "--" asks for the
// usage, else "--version" for the version; any other option, or more than one
// folder, is an error. A relative folder is taken from workingFolder; an empty
// argument names no folder.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& workingFolder);

// The texts printed for --help and --version, each ending in a new line.
QString UsageText();
QString VersionText();

// Prints what the command line asks for when the program must end without a
// window (help and version on standard output, an error with a hint on
// standard error) and gives the exit status; nullopt when the program runs.
std::optional<int> AnswerWithoutWindow(const CommandLine& line);
