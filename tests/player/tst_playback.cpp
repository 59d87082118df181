// The playback commands of the main window, offscreen: a small script stands
// in for the player (it writes down its working folder and its arguments),
// another for the companion; the recording shell where only the call
// matters. Playing, enqueueing for Winamp and Linux players, the desktop's
// player started through a launcher, adding to the MP3 list, the one-off
// actions, the status bar's choice, "Alla i listan", "Status..." with the
// companion and its end at shutdown, "Starta Winamp", and every failure
// message.
#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QtTest>

#include "ByName.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "Fixtures.h"
#include "StartMainWindow.h"
#include "WindowTest.h"
#include "dialogs/FolderTree.h"
#include "files/FileCommands.h"
#include "lists/LstFrm.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/NativeNames.h"
#include "player/PlayerCommands.h"
#include "settings/SettingsCommands.h"

using Fx::Bytes;

namespace {

// Writes its working folder and its arguments (one a line) to <itself>.log,
// whole or not at all.
const QByteArray kRecorder =
    "#!/bin/sh\n"
    "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.tmp\" && mv \"$0.tmp\" \"$0.log\"\n";
// The same, then runs until it is asked to end; its process id in <itself>.pid.
const QByteArray kResident = kRecorder.left(kRecorder.size() - 1) +
                             "\n"
                             "echo $$ > \"$0.pid\"\n"
                             "trap 'kill $! 2>/dev/null; exit 0' TERM\n"
                             "sleep 60 &\n"
                             "wait\n";
// One that does not end when asked.
const QByteArray kStubborn = QByteArray(kResident).replace("trap 'kill $! 2>/dev/null; exit 0' TERM", "trap '' TERM");

void WriteScript(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
  f.close();
  QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser));
}

// What a script wrote down: its working folder first, then its arguments.
QStringList Recorded(const QString& script) {
  QFile f(script + ".log");
  if (!QTest::qWaitFor([&] { return f.exists(); }, 5000)) return {};
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList lines;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (!line.isEmpty()) lines << DecodeName(line);
  return lines;
}

qint64 PidOf(const QString& script) {
  QFile f(script + ".pid");
  return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Url(const QString& path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }

// Sets environment variables for as long as it lives (empty: unset).
class Environment {
 public:
  void Set(const char* name, const QByteArray& value) {
    saved_.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    if (value.isEmpty())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->wasSet)
        qputenv(it->name, it->value);
      else
        qunsetenv(it->name);
    }
  }

 private:
  struct Saved {
    const char* name;
    bool wasSet;
    QByteArray value;
  };
  QList<Saved> saved_;
};

}  // namespace

class TestPlayback : public WindowTest {
  Q_OBJECT

 public:
  // Offscreen, one screen 1024 pixels wide at 96 dpi, as the companion's
  // place is reckoned from the screen's width.
  static void initMain();

 private slots:
  void playAndEnqueue_data();
  void playAndEnqueue();
  void desktopPlayerThroughALauncher_data();
  void desktopPlayerThroughALauncher();
  void addToTheList_data();
  void addToTheList();
  void noPlayer();
  void playFailure();
  void statusBarChoice_data();
  void statusBarChoice();
  void allInTheList();
  void statusWithThePlayerOff();
  void statusStartsTheCompanion();
  void companionThatStays();
  void companionMissing();
  void startWinamp();

 private:
  void SetUp() override;
  void TearDown() override;
  QString StartFolder() const override { return Music(); }
  void Started() override;
  QString Music(const QString& name = {}) const {
    return home_->filePath("music") + (name.isEmpty() ? "" : "/" + name);
  }
  QString Bin(const QString& name) const { return home_->filePath("bin/" + name); }
  // The player as the desktop would give it: program, then the Exec line's other words.
  void UsePlayer(const QString& program, const QString& arguments = QStringLiteral("%F")) {
    ByName<PlayerCommands>(Form(), "PlayerCommands")
        ->SetPlayer(program, u'"' + program + QStringLiteral("\" ") + arguments);
  }
  void SelectRow(const QString& name);
  void DoubleClick(const QString& name);
  // The running fake Winamp, started through "&Starta Winamp".
  void StartFakeWinamp();
  void VerifyModeUnchanged(int mode);

  QList<qint64> started_;  // processes to end at cleanup
};

void TestPlayback::initMain() {
  if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
  static QTemporaryDir screens;
  const QString config = screens.filePath(QStringLiteral("screens.json"));
  QFile f(config);
  if (f.open(QIODevice::WriteOnly)) {
    f.write(R"({"screens": [{"name": "Skärm", "x": 0, "y": 0, "width": 1024, "height": 768,)"
            R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
  }
}

void TestPlayback::SetUp() {
  QDir(home_->path()).mkpath("music");
  QDir(home_->path()).mkpath("data");
  QDir(home_->path()).mkpath("exe");
  for (const char* n : {"Låt \"live\".mp3", "b.mp3", "Ärlig.mp3", "A.mp3"})
    Fx::WriteFile(EncodeName(Music(QString::fromUtf8(n))).toStdString(), Fx::Frames(Fx::Mp{}, 30));
}

void TestPlayback::TearDown() {
  // Each script runs in a group of its own, with its sleep.
  for (const qint64 pid : started_) {
    const pid_t group = ::getpgid(pid_t(pid));
    if (group > 1 && group != ::getpgrp()) ::kill(-group, SIGKILL);
  }
  started_.clear();
}

void TestPlayback::Started() {
  ByName<PlayerCommands>(Form(), "PlayerCommands")->SetCompanionFolder(home_->filePath("exe"));
  QCoreApplication::processEvents();
}

void TestPlayback::SelectRow(const QString& name) { QVERIFY2(SelectFile(Form(), name), qPrintable(name)); }

void TestPlayback::DoubleClick(const QString& name) {
  SelectRow(name);
  const QPoint at =
      ByName<QListWidget>(Form(), "FLB")->visualItemRect(ByName<QListWidget>(Form(), "FLB")->currentItem()).center();
  // A double-click as the mouse makes it: press, release, double-click, release.
  QTest::mouseClick(ByName<QListWidget>(Form(), "FLB")->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(ByName<QListWidget>(Form(), "FLB")->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(ByName<QListWidget>(Form(), "FLB")->viewport(), Qt::LeftButton, {}, at);
  QCoreApplication::processEvents();
}

void TestPlayback::VerifyModeUnchanged(int mode) {
  const char* names[] = {"Spela upp", "Lägg på kö", "Lägg till i MP3-Listan"};
  QCOMPARE(ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().ActionMode, mode);
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel1")->text(), QString::fromUtf8(names[mode]));
  QCOMPARE(ByName<QToolButton>(Form(), "TBSpela")->toolTip(), QString::fromUtf8(names[mode]));
}

void TestPlayback::playAndEnqueue_data() {
  QTest::addColumn<QString>("player");
  QTest::addColumn<QString>("exec");  // the Exec line's words after the program
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("how");
  QTest::addColumn<QStringList>("arguments");  // $PATH: the song's full path, $URL: as a file: URL
  // clang-format off
  QTest::newRow("play by double-click") << "winamp.exe" << "%F" << 0 << "double-click" << QStringList{"$PATH"};
  QTest::newRow("play: the play button") << "winamp.exe" << "%F" << 0 << "button" << QStringList{"$PATH"};
  QTest::newRow("play: \"Den valda låten\"") << "winamp.exe" << "%F" << 0 << "menu" << QStringList{"$PATH"};
  QTest::newRow("enqueue in Winamp by double-click") << "winamp.exe" << "%f" << 1 << "double-click"
                                                     << QStringList{"/ADD", "$PATH"};
  QTest::newRow("enqueue in Audacious: the play button") << "audacious" << "%U" << 1 << "button"
                                                         << QStringList{"-e", "$URL"};
  QTest::newRow("\"Lägg på kö\" once, VLC") << "vlc" << "--started-from-file %U" << 0 << "Lggpk2"
      << QStringList{"--one-instance", "--playlist-enqueue", "--started-from-file", "$URL"};
  QTest::newRow("\"Lägg på kö\" once, DeaDBeeF") << "deadbeef" << "%F" << 2 << "Lggpk2" << QStringList{"--queue", "$PATH"};
  QTest::newRow("a player without an enqueue option plays") << "mpv" << "-- %U" << 1 << "double-click"
                                                            << QStringList{"--", "$URL"};
  QTest::newRow("an action out of range: the button plays") << "vlc" << "%U" << 7 << "button" << QStringList{"$URL"};
  // clang-format on
}

// The player gets the whole path (or its file: URL) where its Exec line
// asks for it and runs in the folder shown; the current action, panel 1 and
// the hint stay as they were.
void TestPlayback::playAndEnqueue() {
  QFETCH(QString, player);
  QFETCH(QString, exec);
  QFETCH(int, mode);
  QFETCH(QString, how);
  QFETCH(QStringList, arguments);
  WriteScript(Bin(player), kRecorder);
  Form();
  UsePlayer(Bin(player), exec);
  ByName<SettingsCommands>(Form(), "SettingsCommands")->SetActionMode(mode);
  const QString panel = ByName<QLabel>(Form(), "SBPanel1")->text();
  SelectRow(QStringLiteral("Låt \"live\".mp3"));
  if (how == "double-click") DoubleClick(QStringLiteral("Låt \"live\".mp3"));
  if (how == "button") QTest::mouseClick(ByName<QToolButton>(Form(), "TBSpela"), Qt::LeftButton);
  if (how == "menu") ByName<QAction>(Form(), "Denvaldalten1")->trigger();
  if (how == "Lggpk2") ByName<QAction>(Form(), "Lggpk2")->trigger();
  const QString song = Music(QStringLiteral("Låt \"live\".mp3"));
  arguments.replaceInStrings(QStringLiteral("$PATH"), song).replaceInStrings(QStringLiteral("$URL"), Url(song));
  QCOMPARE(Recorded(Bin(player)), QStringList{Music()} + arguments);
  QCOMPARE(ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().ActionMode, mode);
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel1")->text(), panel);
  QCOMPARE(ByName<QToolButton>(Form(), "TBSpela")->toolTip(), panel);
  QVERIFY(ByName<FileCommands>(Form(), "FileCommands")->DraggedFile().isEmpty());
  QCOMPARE(ByName<TListForm>(Form(), "ListForm")->Entries->Count(), 0);
  QVERIFY(dialogs_->shown().isEmpty());
}

void TestPlayback::desktopPlayerThroughALauncher_data() {
  QTest::addColumn<QString>("exec");  // $BIN: the folder of the scripts
  QTest::addColumn<int>("mode");
  QTest::addColumn<QStringList>("arguments");  // $URL: the song as a file: URL; empty: not started
  // clang-format off
  QTest::newRow("enqueue through env") << "env QUINDLE_SPELARE=1 $BIN/audacious %U" << 1 << QStringList{"-e", "$URL"};
  QTest::newRow("play through env") << "env -u QUINDLE_X QUINDLE_SPELARE=1 $BIN/audacious --ljud=%% %U" << 0
                                    << QStringList{"--ljud=%", "$URL"};
  QTest::newRow("a player env cannot find") << "env QUINDLE_SPELARE=1 $BIN/saknas %U" << 0 << QStringList{};
  // clang-format on
}

// The desktop's player for MP3 files, started from its desktop entry's
// whole Exec line through a launcher (env here), with a file whose name
// begins with "-": the player gets it whole, after its own option to
// enqueue. A player the launcher cannot start is told.
void TestPlayback::desktopPlayerThroughALauncher() {
  QFETCH(QString, exec);
  QFETCH(int, mode);
  QFETCH(QStringList, arguments);
  if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
    QSKIP("xdg-mime (xdg-utils) is not installed");
  WriteScript(Bin("audacious"), kRecorder);
  Fx::WriteFile(EncodeName(Music("-dash.mp3")).toStdString(), Fx::Frames(Fx::Mp{}, 30));
  const QString config = home_->filePath("config");
  const QString data = home_->filePath("xdg-data");
  QDir().mkpath(config);
  QFile list(config + "/mimeapps.list");
  QVERIFY(list.open(QIODevice::WriteOnly));
  list.write("[Default Applications]\naudio/mpeg=quindle-spelare.desktop\n");
  list.close();
  WriteScript(data + "/applications/quindle-spelare.desktop",
              "[Desktop Entry]\nType=Application\nName=Spelare\nExec=" +
                  exec.replace("$BIN", home_->filePath("bin")).toUtf8() + "\n");
  Environment environment;
  environment.Set("XDG_CONFIG_HOME", QFile::encodeName(config));
  environment.Set("XDG_DATA_HOME", QFile::encodeName(data));
  for (const char* desktop : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
    environment.Set(desktop, {});
  Form();
  QCOMPARE(ByName<PlayerCommands>(Form(), "PlayerCommands")->PlayerProgram(),
           QStandardPaths::findExecutable(QStringLiteral("env")));
  ByName<SettingsCommands>(Form(), "SettingsCommands")->SetActionMode(mode);
  DoubleClick(QStringLiteral("-dash.mp3"));
  if (arguments.isEmpty()) {
    QCOMPARE(dialogs_->shownTexts(), QStringList{"Det gick inte att öppna filen!"});
  } else {
    arguments.replaceInStrings(QStringLiteral("$URL"), Url(Music("-dash.mp3")));
    QCOMPARE(Recorded(Bin("audacious")), QStringList{Music()} + arguments);
    QVERIFY(dialogs_->shown().isEmpty());
  }
}

void TestPlayback::addToTheList_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("how");
  QTest::newRow("double-click, action 2") << 2 << "double-click";
  QTest::newRow("play button, action 2") << 2 << "button";
  QTest::newRow("\"Lägg till i listan\" once, action 0") << 0 << "Lggtillilistan1";
  QTest::newRow("\"Lägg till i listan\" once, action 1") << 1 << "Lggtillilistan1";
}

// The file goes to the MP3 list with its folder; no player is started.
void TestPlayback::addToTheList() {
  QFETCH(int, mode);
  QFETCH(QString, how);
  FakeShell shell;
  ByName<PlayerCommands>(Form(), "PlayerCommands")
      ->SetPlayer(QStringLiteral("/usr/bin/vlc"),
                  ByName<PlayerCommands>(Form(), "PlayerCommands")->PlayerCommandLine());
  ByName<SettingsCommands>(Form(), "SettingsCommands")->SetActionMode(mode);
  SelectRow(QStringLiteral("Ärlig.mp3"));
  if (how == "double-click") DoubleClick(QStringLiteral("Ärlig.mp3"));
  if (how == "button") QTest::mouseClick(ByName<QToolButton>(Form(), "TBSpela"), Qt::LeftButton);
  if (how == "Lggtillilistan1") ByName<QAction>(Form(), "Lggtillilistan1")->trigger();
  QCOMPARE(ByName<TListForm>(Form(), "ListForm")->PathList(), QStringList{Music("Ärlig.mp3")});
  QCOMPARE(ByName<TListForm>(Form(), "ListForm")->Entries->Cell(0, Mp3ListModel::Sokvag), Music() + u'/');
  QCOMPARE(ByName<QLabel>(Form(), "MP3ListCount")->text(), QStringLiteral("1"));
  QVERIFY(ByName<FileCommands>(Form(), "FileCommands")->DraggedFile().isEmpty());
  QVERIFY(shell.calls().isEmpty());
  VerifyModeUnchanged(mode);
}

// Without a player, playing and enqueueing do nothing and say nothing; adding
// to the MP3 list still works.
void TestPlayback::noPlayer() {
  FakeShell shell;
  ByName<PlayerCommands>(Form(), "PlayerCommands")
      ->SetPlayer({}, ByName<PlayerCommands>(Form(), "PlayerCommands")->PlayerCommandLine());
  for (int mode : {0, 1}) {
    ByName<SettingsCommands>(Form(), "SettingsCommands")->SetActionMode(mode);
    DoubleClick(QStringLiteral("b.mp3"));
  }
  ByName<QAction>(Form(), "Lggpk2")->trigger();
  QVERIFY(shell.calls().isEmpty());
  QVERIFY(dialogs_->shown().isEmpty());
  ByName<SettingsCommands>(Form(), "SettingsCommands")->SetActionMode(2);
  DoubleClick(QStringLiteral("b.mp3"));
  QCOMPARE(ByName<TListForm>(Form(), "ListForm")->Entries->Count(), 1);
}

// A player that cannot be started: "Det gick inte att öppna filen!", for a
// missing program and for one the shell fails to start.
void TestPlayback::playFailure() {
  Form();
  UsePlayer(Bin("saknas"));
  DoubleClick(QStringLiteral("b.mp3"));
  {
    FakeShell shell;
    shell.result = false;
    UsePlayer(QStringLiteral("/usr/bin/vlc"), QStringLiteral("%U"));
    ByName<QAction>(Form(), "Lggpk2")->trigger();
    QCOMPARE(shell.calls().size(), 1);
  }
  QCOMPARE(dialogs_->shownTexts(), QStringList({"Det gick inte att öppna filen!", "Det gick inte att öppna filen!"}));
  QCOMPARE(dialogs_->shown()[0].caption, QStringLiteral("MORVANTA Quindle"));
}

void TestPlayback::statusBarChoice_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("name");
  QTest::newRow("Spela upp") << "Spelaupp1" << 0 << "Spela upp";
  QTest::newRow("Lägg på kö") << "Lggpk1" << 1 << "Lägg på kö";
  QTest::newRow("Lägg till i MP3-Listan") << "LggtilliMP3Listan1" << 2 << "Lägg till i MP3-Listan";
}

// The status bar's pop-up menu sets the current action, panel 1 and the
// play button's hint; the file list's menu shows it as its default item.
void TestPlayback::statusBarChoice() {
  QFETCH(QString, item);
  QFETCH(int, mode);
  QFETCH(QString, name);
  ByName<SettingsCommands>(Form(), "SettingsCommands")->SetActionMode(mode == 0 ? 2 : 0);
  QAction* action = ByName<QMenu>(Form(), "SBPopup")->findChild<QAction*>(item);
  QVERIFY(action);
  QCOMPARE(action->text(), name);
  action->trigger();
  VerifyModeUnchanged(mode);
  SelectRow(QStringLiteral("b.mp3"));
  const QPoint at =
      ByName<QListWidget>(Form(), "FLB")->visualItemRect(ByName<QListWidget>(Form(), "FLB")->currentItem()).center();
  QTest::mouseClick(ByName<QListWidget>(Form(), "FLB")->viewport(), Qt::RightButton, {}, at);
  QAction* const defaults[] = {ByName<QMenu>(Form(), "Spelupp1")->menuAction(), ByName<QAction>(Form(), "Lggpk2"),
                               ByName<QAction>(Form(), "Lggtillilistan1")};
  QCOMPARE(ByName<QMenu>(Form(), "ListMenyn")->defaultAction(), defaults[mode]);
  ByName<QMenu>(Form(), "ListMenyn")->hide();
}

// "Alla i listan": every file of the list, with its folder, sorted, as the
// temporary playlist, which is then opened.
void TestPlayback::allInTheList() {
  FakeShell shell;
  ByName<QAction>(Form(), "Allailistan1")->trigger();
  const QString temp = home_->filePath("data/spellist.m3u");
  const QString folder = Music() + u'/';
  QCOMPARE(Read(temp),
           (folder + "A.mp3\r\n" + folder + "b.mp3\r\n" + folder + "Låt \"live\".mp3\r\n" + folder + "Ärlig.mp3\r\n")
               .toUtf8());
  QCOMPARE(shell.calls().size(), 1);
  QVERIFY(shell.calls()[0].open);
  QCOMPARE(shell.calls()[0].target, temp);
  QVERIFY(dialogs_->shown().isEmpty());

  shell.result = false;
  ByName<QAction>(Form(), "Allailistan1")->trigger();
  QCOMPARE(dialogs_->shownTexts(), QStringList{"Det gick inte att spela upp låtarna i listan!"});

  // An empty list: nothing.
  QDir().mkpath(Music("tom"));
  ByName<FolderTree>(Form(), "DirectoryListBox1")->SetDirectory(Music("tom"));
  ByName<QAction>(Form(), "Allailistan1")->trigger();
  QCOMPARE(shell.calls().size(), 2);
}

void TestPlayback::StartFakeWinamp() {
  WriteScript(Bin("winamp.exe"), kResident);
  ByName<PlayerCommands>(Form(), "PlayerCommands")
      ->SetPlayer(Bin("winamp.exe"), ByName<PlayerCommands>(Form(), "PlayerCommands")->PlayerCommandLine());
  ByName<QAction>(Form(), "StartaWinamp1")->trigger();
  // Started with no arguments, in its own folder.
  QCOMPARE(Recorded(Bin("winamp.exe")), QStringList{home_->filePath("bin")});
  QVERIFY(QTest::qWaitFor([&] { return PidOf(Bin("winamp.exe")) > 0; }, 5000));
  started_ << PidOf(Bin("winamp.exe"));
}

// The player not running: "Winamp är avstängt!" and no companion.
void TestPlayback::statusWithThePlayerOff() {
  WriteScript(Bin("winamp.exe"), kResident);
  WriteScript(home_->filePath("exe/lyssnix"), kResident);
  ByName<PlayerCommands>(Form(), "PlayerCommands")
      ->SetPlayer(Bin("winamp.exe"), ByName<PlayerCommands>(Form(), "PlayerCommands")->PlayerCommandLine());
  ByName<QAction>(Form(), "WinampVer")->trigger();
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel0")->text(), QStringLiteral("Winamp är avstängt!"));
  QVERIFY(!ByName<PlayerCommands>(Form(), "PlayerCommands")->Companion());
  QVERIFY(!QFile::exists(home_->filePath("exe/lyssnix.log")));
  // Nor when the player is a different program that is not running.
  ByName<PlayerCommands>(Form(), "PlayerCommands")
      ->SetPlayer(QStringLiteral("/bin/true"), ByName<PlayerCommands>(Form(), "PlayerCommands")->PlayerCommandLine());
  ByName<QAction>(Form(), "WinampVer")->trigger();
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel0")->text(), QStringLiteral("Winamp är avstängt!"));
  QVERIFY(dialogs_->shown().isEmpty());
}

// The player running: the companion beside the program gets the screen's
// width less 358 and the window's top ("666 145" on a screen 1024 pixels
// wide). At shutdown it is asked to end, and does.
void TestPlayback::statusStartsTheCompanion() {
  const QString lyssnix = home_->filePath("exe/lyssnix");
  WriteScript(lyssnix, kResident);
  Form();
  StartFakeWinamp();
  Form().move(Form().x(), 145);
  QCoreApplication::processEvents();
  QCOMPARE(Form().y(), 145);
  ByName<QAction>(Form(), "WinampVer")->trigger();
  const int width = QGuiApplication::primaryScreen()->geometry().width();
  const QStringList recorded = Recorded(lyssnix);
  QCOMPARE(recorded.mid(1), QStringList({QString::number(width - 358), "145"}));
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) QCOMPARE(recorded.mid(1).join(u' '), "666 145");
  QCOMPARE(recorded.value(0), Music());  // no working folder of its own
  QVERIFY(ByName<PlayerCommands>(Form(), "PlayerCommands")->Companion());
  QVERIFY(QTest::qWaitFor([&] { return PidOf(lyssnix) > 0; }, 5000));
  started_ << PidOf(lyssnix);
  QCOMPARE(ByName<PlayerCommands>(Form(), "PlayerCommands")->Companion().Pid, PidOf(lyssnix));
  QVERIFY(ByName<PlayerCommands>(Form(), "PlayerCommands")->Companion().IsRunning());
  const ProcessHandle companion = ByName<PlayerCommands>(Form(), "PlayerCommands")->Companion();

  Form().close();
  QVERIFY(!companion.IsRunning());
  QVERIFY(dialogs_->shown().isEmpty());
}

// A companion that does not end when asked: the program says so and ends.
void TestPlayback::companionThatStays() {
  const QString lyssnix = home_->filePath("exe/lyssnix");
  WriteScript(lyssnix, kStubborn);
  Form();
  StartFakeWinamp();
  ByName<QAction>(Form(), "WinampVer")->trigger();
  QVERIFY(QTest::qWaitFor([&] { return PidOf(lyssnix) > 0; }, 5000));
  started_ << PidOf(lyssnix);
  CloseForm();
  QCOMPARE(dialogs_->shownTexts(), QStringList{"Winamp-statusfönstret är förtfarande öppet, stäng det!"});
  QCOMPARE(dialogs_->shown()[0].caption, QStringLiteral("Meddelande"));
}

// No companion beside the program: "Fel", "Gick inte att starta LYSSNIX.EXE!",
// and nothing to end at shutdown.
void TestPlayback::companionMissing() {
  Form();
  StartFakeWinamp();
  ByName<QAction>(Form(), "WinampVer")->trigger();
  QVERIFY(!ByName<PlayerCommands>(Form(), "PlayerCommands")->Companion());
  QCOMPARE(dialogs_->shownTexts(), QStringList{"Gick inte att starta LYSSNIX.EXE!"});
  QCOMPARE(dialogs_->shown()[0].caption, QStringLiteral("Fel"));
  Form().close();
  QCOMPARE(dialogs_->shown().size(), 1);
}

// "&Starta Winamp" starts only Winamp; one that cannot be started is told.
void TestPlayback::startWinamp() {
  FakeShell shell;
  ByName<PlayerCommands>(Form(), "PlayerCommands")
      ->SetPlayer(QStringLiteral("/usr/bin/vlc"),
                  ByName<PlayerCommands>(Form(), "PlayerCommands")->PlayerCommandLine());
  ByName<QAction>(Form(), "StartaWinamp1")->trigger();
  QVERIFY(shell.calls().isEmpty());
  ByName<PlayerCommands>(Form(), "PlayerCommands")
      ->SetPlayer(QStringLiteral("/opt/Winamp/WINAMP.EXE"),
                  ByName<PlayerCommands>(Form(), "PlayerCommands")->PlayerCommandLine());
  shell.result = false;
  ByName<QAction>(Form(), "StartaWinamp1")->trigger();
  QCOMPARE(shell.calls().size(), 1);
  QCOMPARE(shell.calls()[0].workingFolder, QStringLiteral("/opt/Winamp"));
  QCOMPARE(dialogs_->shownTexts(), QStringList{"Gick inte att starta Winamp!"});
  QCOMPARE(dialogs_->shown()[0].caption, QStringLiteral("Fel"));
}

// Offscreen, the screen is 1024 pixels wide, as "Status..." is checked on.
QUINDLE_WINDOW_TEST_MAIN(TestPlayback)

#include "tst_playback.moc"
