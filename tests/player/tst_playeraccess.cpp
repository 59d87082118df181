// What the player and the companion are started with: the enqueue options
// of each known player, the player found behind a launcher, the file always
// whole where the desktop entry's field code puts it, the companion's place
// and its two numbers, and failures told.
#include <QtTest>

#include "FakeShell.h"
#include "platform/NativeNames.h"
#include "player/PlayerAccess.h"

// QTest runs each private slot as a test; a slot named X_data fills a table, and QTest then calls
// X once per row, with QFETCH reading that row's columns by name.
class TestPlayerAccess : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs a player path with the options EnqueueOptions must return for it; an empty list
  // means the player has no way to add to a playlist.
  void enqueueOptions_data();
  void enqueueOptions();
  void startWords_data();
  void startWords();
  void isWinamp_data();
  void isWinamp();
  void startsThroughTheShell();
  void companion_data();
  void companion();
};

void TestPlayerAccess::enqueueOptions_data() {
  QTest::addColumn<QString>("player");
  QTest::addColumn<QStringList>("options");
  // clang-format off
  QTest::newRow("Winamp") << "/opt/Winamp/winamp.exe" << QStringList{"/ADD"};
  // Only the letter case differs from the row above, so the name is matched without regard to
  // case.
  QTest::newRow("Winamp, any case") << "/opt/Winamp/WinAmp.EXE" << QStringList{"/ADD"};
  QTest::newRow("Audacious") << "/usr/bin/audacious" << QStringList{"-e"};
  QTest::newRow("VLC, in its one-instance mode") << "/usr/bin/vlc" << QStringList{"--one-instance", "--playlist-enqueue"};
  QTest::newRow("Strawberry") << "/usr/bin/strawberry" << QStringList{"-a"};
  QTest::newRow("Clementine") << "/usr/bin/clementine" << QStringList{"-a"};
  QTest::newRow("qmmp") << "/usr/bin/qmmp" << QStringList{"-e"};
  QTest::newRow("DeaDBeeF") << "/opt/deadbeef/bin/deadbeef" << QStringList{"--queue"};
  QTest::newRow("SMPlayer") << "/usr/bin/smplayer" << QStringList{"-add-to-playlist"};
  // A player with no known options gets an empty list rather than a guess.
  QTest::newRow("unknown player") << "/usr/bin/mpv" << QStringList{};
  // "vlc" appears here only as a folder and the file is "player", so only the last part of the
  // path picks the options.
  QTest::newRow("a folder named like a player") << "/usr/vlc/player" << QStringList{};
  // clang-format on
}

void TestPlayerAccess::enqueueOptions() {
  QFETCH(QString, player);
  QFETCH(QStringList, options);
  QCOMPARE(EnqueueOptions(player), options);
}

// Each row gives the command line, whether to enqueue, the chosen file and the exact argument
// list, with the program first, that PlayerStartWords must build.
void TestPlayerAccess::startWords_data() {
  QTest::addColumn<QString>("line");  // as FileAssociation gives it
  QTest::addColumn<bool>("enqueue");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QStringList>("words");
  const QString song = QStringLiteral("/musik/Åsa/Låt.mp3");
  // The same path as song, written as a file URL with each non-ASCII letter percent-encoded as
  // UTF-8 bytes, for example Å becoming %C3%85; %U and %u rows expect this form, and %F and %f
  // rows expect the plain path.
  const QString url = QStringLiteral("file:///musik/%C3%85sa/L%C3%A5t.mp3");
  // clang-format off
  QTest::newRow("play, %U") << "\"/usr/bin/audacious\" %U" << false << song
      << QStringList{"/usr/bin/audacious", url};
  // The enqueue option goes directly after the program word, ahead of the field code.
  QTest::newRow("enqueue, %U") << "\"/usr/bin/audacious\" %U" << true << song
      << QStringList{"/usr/bin/audacious", "-e", url};
  // The enqueue options go in front of the options the line already carries, not after them.
  QTest::newRow("VLC's options before its own") << "\"/usr/bin/vlc\" --started-from-file %U" << true << song
      << QStringList{"/usr/bin/vlc", "--one-instance", "--playlist-enqueue", "--started-from-file", url};
  QTest::newRow("Winamp, %f") << "\"/opt/Winamp/winamp.exe\" %f" << true << song
      << QStringList{"/opt/Winamp/winamp.exe", "/ADD", song};
  // A line with no field code gets the file appended as its last word.
  QTest::newRow("no file code: the file at the end") << "\"/usr/bin/qmmp\"" << true << song
      << QStringList{"/usr/bin/qmmp", "-e", song};
  // Enqueue with a player that has no options gives the same words that Play would give, and the
  // "--" stays in front of the file.
  QTest::newRow("a player with no option plays") << "\"/usr/bin/mpv\" --player-operation-mode=pseudo-gui -- %U"
      << true << song << QStringList{"/usr/bin/mpv", "--player-operation-mode=pseudo-gui", "--", url};
  // Behind env, the player is the first word that is not a VAR=value setting, and its options
  // follow that word.
  QTest::newRow("env: the player after VAR=value") << "\"/usr/bin/env\" VAR=1 audacious %U" << true << song
      << QStringList{"/usr/bin/env", "VAR=1", "audacious", "-e", url};
  // -u takes the next word as its value, so "HOME" is skipped and /usr/bin/vlc is taken as the
  // player.
  QTest::newRow("env with options") << "\"/usr/bin/env\" -i -u HOME --chdir=/ A=b /usr/bin/vlc %U" << true << song
      << QStringList{"/usr/bin/env", "-i", "-u", "HOME", "--chdir=/", "A=b", "/usr/bin/vlc", "--one-instance",
                     "--playlist-enqueue", url};
  // The VAR=value word contains "vlc" but is skipped as a setting; the player is /snap/bin/vlc.
  QTest::newRow("snap's env") << "\"/usr/bin/env\" BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/vlc_vlc.desktop /snap/bin/vlc %U"
      << true << song << QStringList{"/usr/bin/env", "BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/vlc_vlc.desktop",
                                     "/snap/bin/vlc", "--one-instance", "--playlist-enqueue", url};
  // With flatpak run, the options follow the application id; %F puts the plain path between the @@
  // markers, which stay in place.
  QTest::newRow("flatpak run, the application") << "\"/usr/bin/flatpak\" run org.atheme.audacious @@ %F @@" << true
      << song << QStringList{"/usr/bin/flatpak", "run", "org.atheme.audacious", "-e", "@@", song, "@@"};
  // --command=vlc names the player, while the options still go after the application id and before
  // the application's own --started-from-file.
  QTest::newRow("flatpak run, --command") << "\"/usr/bin/flatpak\" run --branch=stable --arch=x86_64 --command=vlc "
                                             "--file-forwarding org.videolan.VLC --started-from-file @@u %U @@"
      << true << song << QStringList{"/usr/bin/flatpak", "run", "--branch=stable", "--arch=x86_64", "--command=vlc",
                                     "--file-forwarding", "org.videolan.VLC", "--one-instance", "--playlist-enqueue",
                                     "--started-from-file", "@@u", url, "@@"};
  // With Play, flatpak's words pass through unchanged except for %U.
  QTest::newRow("flatpak run, played") << "\"/usr/bin/flatpak\" run org.videolan.VLC @@u %U @@" << false << song
      << QStringList{"/usr/bin/flatpak", "run", "org.videolan.VLC", "@@u", url, "@@"};
  QTest::newRow("snap run") << "\"/usr/bin/snap\" run vlc.vlc %U" << true << song
      << QStringList{"/usr/bin/snap", "run", "vlc.vlc", "--one-instance", "--playlist-enqueue", url};
  // A path starting with '-' is passed whole, with no separator added in front of it.
  QTest::newRow("a name beginning with -, %F") << "\"/usr/bin/deadbeef\" %F" << false << "/musik/-dash.mp3"
      << QStringList{"/usr/bin/deadbeef", "/musik/-dash.mp3"};
  QTest::newRow("a name beginning with -, %U") << "\"/usr/bin/smplayer\" %U" << true << "/musik/-dash.mp3"
      << QStringList{"/usr/bin/smplayer", "-add-to-playlist", "file:///musik/-dash.mp3"};
  // The quoted option stays one word and %% becomes a single %, while the URL encodes the file's
  // %, blank and quote as %25, %20 and %22.
  QTest::newRow("blanks, quotes and %") << "\"/usr/bin/vlc\" \"--meta-title=a b\" --rate=50%% %U" << false
      << "/musik/50% \"live\".mp3"
      << QStringList{"/usr/bin/vlc", "--meta-title=a b", "--rate=50%", "file:///musik/50%25%20%22live%22.mp3"};
  QTest::newRow("a name that is not UTF-8, as a path") << "\"/usr/bin/qmmp\" %F" << false
      << DecodeName(QByteArray("/musik/K\xf6r.mp3")) << QStringList{"/usr/bin/qmmp", DecodeName(QByteArray("/musik/K\xf6r.mp3"))};
  // As a URL, the name's original byte is percent-encoded as it stands (%F6) rather than first
  // being re-encoded as UTF-8.
  QTest::newRow("a name that is not UTF-8, as a URL") << "\"/usr/bin/vlc\" %U" << false
      << DecodeName(QByteArray("/musik/K\xf6r.mp3")) << QStringList{"/usr/bin/vlc", "file:///musik/K%F6r.mp3"};
  // An empty line gives no words at all, not even the file.
  QTest::newRow("no words") << "" << false << song << QStringList{};
  // clang-format on
}

void TestPlayerAccess::startWords() {
  QFETCH(QString, line);
  QFETCH(bool, enqueue);
  QFETCH(QString, file);
  QFETCH(QStringList, words);
  QCOMPARE(PlayerStartWords(line, enqueue ? PlayerAction::Enqueue : PlayerAction::Play, file), words);
}

// Only the names winamp and winamp.exe count, in any case; a longer name that begins with them
// does not, and neither does an empty path.
void TestPlayerAccess::isWinamp_data() {
  QTest::addColumn<QString>("player");
  QTest::addColumn<bool>("winamp");
  QTest::newRow("winamp.exe") << "/opt/Winamp/winamp.exe" << true;
  QTest::newRow("WINAMP.EXE") << "/opt/Winamp/WINAMP.EXE" << true;
  QTest::newRow("winamp") << "/usr/local/bin/winamp" << true;
  QTest::newRow("vlc") << "/usr/bin/vlc" << false;
  QTest::newRow("winamp.exe.sh") << "/usr/bin/winamp.exe.sh" << false;
  QTest::newRow("none") << "" << false;
}

void TestPlayerAccess::isWinamp() {
  QFETCH(QString, player);
  QFETCH(bool, winamp);
  QCOMPARE(IsWinamp(player), winamp);
}

// A file is played with the folder shown as working folder; the player alone
// starts in its own folder; each start tells whether it worked.
void TestPlayerAccess::startsThroughTheShell() {
  // The starts below are read back in order from shell.calls(), and shell.result decides what each
  // start reports.
  FakeShell shell;
  // The target is the player alone; /ADD and the plain path become the arguments, and the folder
  // passed in becomes the working folder.
  QVERIFY(PlayFile("\"/opt/Winamp/winamp.exe\" %F", PlayerAction::Enqueue, "/musik/Åsa", "/musik/Åsa/Vals.mp3"));
  // Everything after env becomes the arguments, "vlc" gets no options because this is Play, and %U
  // becomes the file URL.
  QVERIFY(PlayFile("\"/usr/bin/env\" A=1 vlc %U", PlayerAction::Play, "/musik", "/musik/a.mp3"));
  QVERIFY(StartPlayer("/opt/Winamp/winamp.exe"));
  // A player that sits at the root starts in "/".
  QVERIFY(StartPlayer("/winamp.exe"));
  QCOMPARE(shell.calls().size(), 4);
  QCOMPARE(shell.calls()[0].target, QStringLiteral("/opt/Winamp/winamp.exe"));
  QCOMPARE(shell.calls()[0].arguments, QStringList({"/ADD", "/musik/Åsa/Vals.mp3"}));
  QCOMPARE(shell.calls()[0].workingFolder, QStringLiteral("/musik/Åsa"));
  QCOMPARE(shell.calls()[1].target, QStringLiteral("/usr/bin/env"));
  QCOMPARE(shell.calls()[1].arguments, QStringList({"A=1", "vlc", "file:///musik/a.mp3"}));
  QCOMPARE(shell.calls()[2].arguments, QStringList{});
  QCOMPARE(shell.calls()[2].workingFolder, QStringLiteral("/opt/Winamp"));
  QCOMPARE(shell.calls()[3].workingFolder, QStringLiteral("/"));
  // With the shell reporting failure, each kind of start returns false.
  shell.result = false;
  QVERIFY(!PlayFile("\"/opt/Winamp/winamp.exe\" %F", PlayerAction::Play, "/musik", "/musik/a.mp3"));
  QVERIFY(!PlayFile("\"/usr/bin/env\" A=1 vlc %U", PlayerAction::Play, "/musik", "/musik/a.mp3"));
  QVERIFY(!StartPlayer("/opt/Winamp/winamp.exe"));
  shell.result = true;
  // An empty line fails even though the shell succeeds, and it makes no call: the count rises from
  // 4 to 7 only through the three failed starts above.
  QVERIFY(!PlayFile({}, PlayerAction::Play, "/musik", "/musik/a.mp3"));
  QCOMPARE(shell.calls().size(), 7);
}

// x is the screen width minus 358, but never below 0, and y is top, but never below 0.
void TestPlayerAccess::companion_data() {
  QTest::addColumn<int>("screenWidth");
  QTest::addColumn<int>("top");
  QTest::addColumn<QStringList>("arguments");
  // 1024 − 358 gives 666, and the top is passed through unchanged.
  QTest::newRow("1024 wide, top at 145") << 1024 << 145 << QStringList{"666", "145"};
  QTest::newRow("1920 wide, top at 0") << 1920 << 0 << QStringList{"1562", "0"};
  // A number with a minus sign would read as an option: the edge instead.
  QTest::newRow("above the screen") << 800 << -20 << QStringList{"442", "0"};
  // 320 − 358 would be −38, so x becomes 0.
  QTest::newRow("a screen narrower than 358") << 320 << 10 << QStringList{"0", "10"};
}

// "lyssnix" beside the program, with x and y; its process is kept when the
// shell can tell it, none when the start failed.
void TestPlayerAccess::companion() {
  QFETCH(int, screenWidth);
  QFETCH(int, top);
  QFETCH(QStringList, arguments);
  QCOMPARE(CompanionArguments(screenWidth, top), arguments);
  FakeShell shell;
  // The test's own pid is used, so IsRunning() on the returned handle looks at a process that is
  // alive.
  shell.processId = QCoreApplication::applicationPid();
  const std::optional<ProcessHandle> started = StartCompanion("/usr/bin", screenWidth, top);
  QVERIFY(started);
  QCOMPARE(started->Pid, QCoreApplication::applicationPid());
  QVERIFY(started->IsRunning());
  QCOMPARE(shell.calls().size(), 1);
  // The companion's path is the given folder with "/lyssnix" appended.
  QCOMPARE(shell.calls()[0].target, QStringLiteral("/usr/bin/lyssnix"));
  QCOMPARE(shell.calls()[0].arguments, arguments);
  // The companion is started with no working folder: the string is empty, not "/usr/bin".
  QCOMPARE(shell.calls()[0].workingFolder, QString());
  shell.result = false;
  // A failed start returns an empty optional, so there is no handle to check.
  QVERIFY(!StartCompanion("/usr/bin", screenWidth, top));
}

QTEST_GUILESS_MAIN(TestPlayerAccess)
#include "tst_playeraccess.moc"
