/*
 * Handles the command line before any window exists. Arguments are decoded from raw bytes, Qt's
 * own start-up options are dropped, and the rest is parsed into one action. Help, version or an
 * error is then printed with an exit status. Parsing does only string work, so nothing here needs
 * a display.
 */
#include "CommandLine.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <cstdio>

#include "core/ProgramVersion.h"
#include "platform/NativeNames.h"

namespace {

// The name used in the version line and in error messages.
constexpr char kProgram[] = "morvanta-quindle";

// The options of Qt 6's start-up, by name without the leading dashes.
constexpr std::array kToolkitOptionsWithValue = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                                 "qwindowgeometry", "qwindowtitle", "qwindowicon", "session", "style",
                                                 "stylesheet", "qmljsdebugger",
                                                 // the X11 platform's
                                                 "display", "geometry", "title", "icon", "name", "visual"};
constexpr std::array kToolkitFlags = {"reverse", "testability", "widgetcount", "qdevel", "qdebug",
                                      // the X11 platform's
                                      "nograb", "dograb"};
// Options whose value is joined to the name by "=", matched as prefixes after the dashes are
// stripped, so "--style=fusion" is dropped whole.
constexpr std::array kToolkitOptionsWithJoinedValue = {"style=", "stylesheet=", "qmljsdebugger="};

template <std::size_t N>
bool OneOf(QStringView name, const std::array<const char*, N>& names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == QLatin1String(n); });
}

// Writes the bytes EncodeName gives for the text with fwrite; nothing is appended and the stream
// is not flushed here.
void Print(std::FILE* to, const QString& text) {
  const QByteArray bytes = EncodeName(text);
  std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
}

}  // namespace

QStringList ArgumentsOf(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << DecodeName(std::string_view(argv[i]));
  return arguments;
}

// Walks by index so that an option with a separate value can skip that value too: ["-platform",
// "xcb", "music"] keeps only "music". A bare "-" or "--" strips to an empty name, matches nothing
// and is kept.
QStringList WithoutToolkitOptions(const QStringList& arguments) {
  QStringList kept;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    QStringView name(argument);
    if (name.startsWith(QLatin1String("--")))
      name = name.mid(2);
    else if (name.startsWith(QLatin1Char('-')))
      name = name.mid(1);
    else {
      kept << argument;
      continue;
    }
    if (OneOf(name, kToolkitOptionsWithValue))
      ++i;  // and its value
    else if (!OneOf(name, kToolkitFlags) &&
             std::none_of(kToolkitOptionsWithJoinedValue.begin(), kToolkitOptionsWithJoinedValue.end(),
                          [&](const char* prefix) { return name.startsWith(QLatin1String(prefix)); }))
      kept << argument;
  }
  return kept;
}

// A relative folder is joined to workingFolder and cleaned: "Music/../x" under "/home/u" gives
// "/home/u/x".
CommandLine ParseCommandLine(const QStringList& arguments, const QString& workingFolder) {
  bool help = false;
  bool version = false;
  QString unknownOption;
  QStringList folders;
  bool options = true;
  // Only "--" switches option reading off; after it every argument, dashes included, is a folder.
  // A lone "-" is too short to be an option and counts as a folder; empty arguments are skipped.
  for (const QString& argument : arguments) {
    if (options && argument == QLatin1String("--"))
      options = false;
    else if (options && (argument == QLatin1String("-h") || argument == QLatin1String("--help")))
      help = true;
    else if (options && argument == QLatin1String("--version"))
      version = true;
    else if (options && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
      // Only the first unknown option is reported.
      if (unknownOption.isEmpty()) unknownOption = argument;
    } else if (!argument.isEmpty())
      folders << argument;
  }

  CommandLine line;
  // Precedence is help, then version, then an unknown option, then too many folders. So "--bogus
  // -h" asks for help, and "a b" gives "one folder at most, 2 given".
  if (help) {
    line.action = CommandLine::Action::Help;
  } else if (version) {
    line.action = CommandLine::Action::Version;
  } else if (!unknownOption.isEmpty()) {
    line.action = CommandLine::Action::Error;
    line.error = QStringLiteral("unknown option '%1'").arg(unknownOption);
  } else if (folders.size() > 1) {
    line.action = CommandLine::Action::Error;
    line.error = QStringLiteral("one folder at most, %1 given").arg(folders.size());
  } else if (!folders.isEmpty()) {
    // String work only: the folder is looked at when the window shows it.
    line.folder =
        QDir::cleanPath(QDir::isAbsolutePath(folders[0]) ? folders[0] : workingFolder + QLatin1Char('/') + folders[0]);
  }
  return line;
}

QString UsageText() {
  return QStringLiteral(
      "Usage: morvanta-quindle [FOLDER]\n"
      "Keeps a collection of MP3 files in order: lists a folder's MP3 and WMA files,\n"
      "shows their ID3 tags and stream facts, and fixes tags and names.\n"
      "\n"
      "  FOLDER        the folder to show at start, for this run only (the folder\n"
      "                kept from the last run stays the start folder)\n"
      "  -h, --help    print this help and exit\n"
      "  --version     print the version and exit\n");
}

QString VersionText() {
  return QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), QLatin1String(ProgramVersion()));
}

// Exit status is 0 for help and version and 2 for a command-line error; Run gives nullopt.
std::optional<int> AnswerWithoutWindow(const CommandLine& line) {
  switch (line.action) {
    case CommandLine::Action::Help: Print(stdout, UsageText()); return 0;
    case CommandLine::Action::Version: Print(stdout, VersionText()); return 0;
    case CommandLine::Action::Error:
      Print(stderr,
            QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(QLatin1String(kProgram), line.error));
      return 2;
    case CommandLine::Action::Run: break;
  }
  return std::nullopt;
}
