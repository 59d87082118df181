#include "PlayerAccess.h"

#include <array>
#include <utility>

#include "core/Paths.h"
#include "platform/Shell.h"

namespace {

// File name of the player (lower case), and its option for "add to the queue".
constexpr std::array<std::pair<const char*, const char*>, 9> kEnqueueOptions{{
    {"winamp.exe", "/ADD"},
    {"winamp", "/ADD"},
    {"audacious", "-e"},
    {"vlc", "--playlist-enqueue"},
    {"strawberry", "-a"},
    {"clementine", "-a"},
    {"qmmp", "-e"},
    {"deadbeef", "--queue"},
    {"smplayer", "-add-to-playlist"},
}};

QString ProgramName(const QString& player) { return FileNamePart(player).toLower(); }

// The folder part of a path ("/" for a program in the root).
QString FolderOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

}  // namespace

bool IsWinamp(const QString& player) {
  const QString name = ProgramName(player);
  return name == QLatin1String("winamp.exe") || name == QLatin1String("winamp");
}

QString EnqueueOption(const QString& player) {
  const QString name = ProgramName(player);
  for (const auto& [program, option] : kEnqueueOptions)
    if (name == QLatin1String(program)) return QString::fromLatin1(option);
  return {};
}

QStringList PlayerArguments(const QString& player, PlayerAction action, const QString& name) {
  const QString option = action == PlayerAction::Enqueue ? EnqueueOption(player) : QString();
  if (option.isEmpty()) return {name};
  return {option, name};
}

bool PlayFile(const QString& player, PlayerAction action, const QString& folder, const QString& name) {
  return Shell::instance().start(player, PlayerArguments(player, action, name), folder);
}

bool StartPlayer(const QString& player) { return Shell::instance().start(player, {}, FolderOf(player)); }

QString CompanionProgram(const QString& folder) { return WithTrailingSeparator(folder) + QStringLiteral("lyssnix"); }

QStringList CompanionArguments(int screenWidth, int windowTop) {
  return Shell::SplitParameters(QString::number(screenWidth - 358) + u' ' + QString::number(windowTop));
}

std::optional<ProcessHandle> StartCompanion(const QString& folder, int screenWidth, int windowTop) {
  qint64 pid = 0;
  if (!Shell::instance().startProcess(CompanionProgram(folder), CompanionArguments(screenWidth, windowTop), {}, pid))
    return std::nullopt;
  return ProcessHandle::Of(pid);
}
