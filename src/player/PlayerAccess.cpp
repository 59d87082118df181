/*
 * Turns the player's registered command line into the words that start it, and hands them to
 * Shell. PlayerStartWords splits the line and, to enqueue, finds the player's word with FindPlayer
 * (skipping env, following flatpak or snap run) and inserts the options from kEnqueueOptions right
 * after it, before the file codes are expanded. PlayFile then searches the finished words again to
 * choose between starting through a launcher and starting the program directly. The companion
 * functions build the "lyssnix" path and its two position arguments.
 */
#include "PlayerAccess.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/Paths.h"
#include "platform/NativeNames.h"
#include "platform/Shell.h"

namespace {

// Name of the player (lower case), and its options for "add to the queue".
struct EnqueueRow {
  const char* player;
  std::initializer_list<const char*> options;
};
// Matched by exact lower-case file name, first row first; a player missing here gets no options,
// so an enqueue request plays the file instead.
const std::array<EnqueueRow, 9> kEnqueueOptions{{
    {"winamp.exe", {"/ADD"}},
    {"winamp", {"/ADD"}},
    {"audacious", {"-e"}},
    {"vlc", {"--one-instance", "--playlist-enqueue"}},
    {"strawberry", {"-a"}},
    {"clementine", {"-a"}},
    {"qmmp", {"-e"}},
    {"deadbeef", {"--queue"}},
    {"smplayer", {"-add-to-playlist"}},
}};

QString ProgramName(const QString& player) { return FileNamePart(player).toLower(); }

bool IsOption(const QString& word) { return word.startsWith(u'-'); }

// The word env runs: after its options (-u and -C take the next word; -S
// splits a text of its own, which is not followed here) and its VAR=value
// words. words.size() when there is none.
qsizetype AfterEnv(const QStringList& words, qsizetype i) {
  // Example: from index 1 of "env -u HOME FOO=1 vlc %U", -u also consumes HOME, FOO=1 is skipped
  // as a VAR=value word, and 4 (vlc) is returned.
  for (; i < words.size() && IsOption(words[i]); ++i) {
    const QString& w = words[i];
    if (w == QLatin1String("--")) {
      ++i;
      break;
    }
    // The program hides inside -S's own text, so returning words.size() ends FindPlayer's loop
    // with no player.
    if (w.startsWith(QLatin1String("-S")) || w.startsWith(QLatin1String("--split-string"))) return words.size();
    if (w == QLatin1String("-u") || w == QLatin1String("-C") || w == QLatin1String("--unset") ||
        w == QLatin1String("--chdir"))
      ++i;
  }
  while (i < words.size() && words[i].contains(u'=')) ++i;
  return i;
}

// The application of "flatpak run" or "snap run" (options written
// --name=value, as their exported desktop entries write them), from i on.
std::optional<PlayerWord> RunApplication(const QStringList& words, qsizetype i) {
  QString command;
  // The last --command= wins; mid(10) drops exactly the ten characters of that prefix.
  for (; i < words.size() && IsOption(words[i]); ++i)
    if (words[i].startsWith(QLatin1String("--command="))) command = words[i].mid(10);
  if (i >= words.size()) return std::nullopt;
  // "org.videolan.VLC", "app/org.videolan.VLC/x86_64/stable", "vlc.vlc".
  const QStringList ref = words[i].split(u'/');
  // Example: "app/org.videolan.VLC/x86_64/stable" gives "org.videolan.VLC", whose last dot part
  // gives "vlc"; snap's "vlc.vlc" gives "vlc" too.
  const QString app =
      ref.size() > 1 && (ref[0] == QLatin1String("app") || ref[0] == QLatin1String("runtime")) ? ref[1] : ref[0];
  const QString name = command.isEmpty() ? app.section(u'.', -1) : FileNamePart(command);
  // The index is the application's word, so enqueue options land after it, among the application's
  // own arguments.
  return PlayerWord{i, name.toLower()};
}

}  // namespace

bool IsWinamp(const QString& player) {
  const QString name = ProgramName(player);
  return name == QLatin1String("winamp.exe") || name == QLatin1String("winamp");
}

QStringList EnqueueOptions(const QString& player) {
  const QString name = ProgramName(player);
  for (const EnqueueRow& row : kEnqueueOptions) {
    if (name != QLatin1String(row.player)) continue;
    QStringList options;
    for (const char* option : row.options) options << QString::fromLatin1(option);
    return options;
  }
  return {};
}

std::optional<PlayerWord> FindPlayer(const QStringList& words) {
  qsizetype i = 0;
  while (i < words.size()) {
    const QString name = ProgramName(words[i]);
    if (name == QLatin1String("env")) {
      i = AfterEnv(words, i + 1);
    } else if (name == QLatin1String("flatpak") || name == QLatin1String("snap")) {
      // Only the "run" subcommand names an application; any other launcher use yields no player.
      if (i + 1 >= words.size() || words[i + 1] != QLatin1String("run")) return std::nullopt;
      return RunApplication(words, i + 2);
    } else {
      return PlayerWord{i, name};
    }
  }
  return std::nullopt;
}

QStringList PlayerStartWords(const QString& commandLine, PlayerAction action, const QString& file) {
  std::optional<QStringList> words = Shell::CommandWords(commandLine);
  if (!words || words->isEmpty()) return {};
  if (action == PlayerAction::Enqueue) {
    if (const std::optional<PlayerWord> player = FindPlayer(*words)) {
      // at moves on with each insert so the options keep table order: "vlc %U" becomes "vlc
      // --one-instance --playlist-enqueue %U".
      qsizetype at = player->index + 1;
      // Options are words of the line too: a percent sign in one stays one.
      for (QString option : EnqueueOptions(player->name))
        words->insert(at++, option.replace(u'%', QStringLiteral("%%")));
    }
  }
  return Shell::ExpandFileCodes(*words, file);
}

bool PlayFile(const QString& commandLine, PlayerAction action, const QString& folder, const QString& file) {
  const QStringList words = PlayerStartWords(commandLine, action, file);
  if (words.isEmpty()) return false;
  // Searched in the expanded words; an index above 0 means env, flatpak or snap comes first, and
  // Shell starts those with StartThrough.
  const std::optional<PlayerWord> player = FindPlayer(words);
  if (player && player->index > 0) return Shell::Instance().StartThrough(words.front(), words.mid(1), folder);
  return Shell::Instance().Start(words.front(), words.mid(1), folder);
}

bool StartPlayer(const QString& player) { return Shell::Instance().Start(player, {}, FolderOf(player)); }

QString CompanionProgram(const QString& folder) { return WithTrailingSeparator(folder) + QStringLiteral("lyssnix"); }

QStringList CompanionArguments(int screenWidth, int windowTop) {
  // Example: width 1920 and top -5 give "1562 0", split into two words.
  return Shell::SplitParameters(QString::number(std::max(0, screenWidth - 358)) + u' ' +
                                QString::number(std::max(0, windowTop)));
}

std::optional<ProcessHandle> StartCompanion(const QString& folder, int screenWidth, int windowTop) {
  qint64 pid = 0;
  // pid starts at 0 and is whatever StartProcess leaves in it; the empty list gives no working
  // folder.
  if (!Shell::Instance().StartProcess(CompanionProgram(folder), CompanionArguments(screenWidth, windowTop), {}, pid))
    return std::nullopt;
  return ProcessHandle::Of(pid);
}
