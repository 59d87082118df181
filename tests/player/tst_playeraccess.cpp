// What the player and the companion are started with: the enqueue option of
// each known player, the bare name, the player's own folder, the companion's
// place and its two numbers, and failures told.
#include <QtTest>

#include "FakeShell.h"
#include "player/PlayerAccess.h"

class TestPlayerAccess : public QObject {
  Q_OBJECT

 private slots:
  void arguments_data();
  void arguments();
  void isWinamp_data();
  void isWinamp();
  void startsThroughTheShell();
  void companion_data();
  void companion();
};

void TestPlayerAccess::arguments_data() {
  QTest::addColumn<QString>("player");
  QTest::addColumn<QStringList>("enqueue");  // the arguments to enqueue "Låt.mp3"
  const QString song = QStringLiteral("Låt.mp3");
  // clang-format off
  QTest::newRow("Winamp") << "/opt/Winamp/winamp.exe" << QStringList{"/ADD", song};
  QTest::newRow("Winamp, any case") << "/opt/Winamp/WinAmp.EXE" << QStringList{"/ADD", song};
  QTest::newRow("Audacious") << "/usr/bin/audacious" << QStringList{"-e", song};
  QTest::newRow("VLC") << "/usr/bin/vlc" << QStringList{"--playlist-enqueue", song};
  QTest::newRow("Strawberry") << "/usr/bin/strawberry" << QStringList{"-a", song};
  QTest::newRow("Clementine") << "/usr/bin/clementine" << QStringList{"-a", song};
  QTest::newRow("qmmp") << "/usr/bin/qmmp" << QStringList{"-e", song};
  QTest::newRow("DeaDBeeF") << "/opt/deadbeef/bin/deadbeef" << QStringList{"--queue", song};
  QTest::newRow("SMPlayer") << "/usr/bin/smplayer" << QStringList{"-add-to-playlist", song};
  QTest::newRow("unknown player: plays") << "/usr/bin/mpv" << QStringList{song};
  QTest::newRow("a folder named like a player") << "/usr/vlc/player" << QStringList{song};
  // clang-format on
}

void TestPlayerAccess::arguments() {
  QFETCH(QString, player);
  QFETCH(QStringList, enqueue);
  QCOMPARE(PlayerArguments(player, PlayerAction::Enqueue, QStringLiteral("Låt.mp3")), enqueue);
  QCOMPARE(PlayerArguments(player, PlayerAction::Play, QStringLiteral("Låt.mp3")), QStringList{"Låt.mp3"});
  // A name is one argument whatever it holds.
  const QString odd = QStringLiteral("Queen - \"Live\" \\ at Wembley.mp3");
  QCOMPARE(PlayerArguments(player, PlayerAction::Play, odd), QStringList{odd});
}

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

// A file is played in the folder that holds it; the player alone starts in
// its own folder; each start tells whether it worked.
void TestPlayerAccess::startsThroughTheShell() {
  FakeShell shell;
  QVERIFY(PlayFile("/opt/Winamp/winamp.exe", PlayerAction::Enqueue, "/musik/Åsa", "Vals.mp3"));
  QVERIFY(StartPlayer("/opt/Winamp/winamp.exe"));
  QVERIFY(StartPlayer("/winamp.exe"));
  QCOMPARE(shell.calls().size(), 3);
  QCOMPARE(shell.calls()[0].target, QStringLiteral("/opt/Winamp/winamp.exe"));
  QCOMPARE(shell.calls()[0].arguments, QStringList({"/ADD", "Vals.mp3"}));
  QCOMPARE(shell.calls()[0].workingFolder, QStringLiteral("/musik/Åsa"));
  QCOMPARE(shell.calls()[1].arguments, QStringList{});
  QCOMPARE(shell.calls()[1].workingFolder, QStringLiteral("/opt/Winamp"));
  QCOMPARE(shell.calls()[2].workingFolder, QStringLiteral("/"));
  shell.result = false;
  QVERIFY(!PlayFile("/opt/Winamp/winamp.exe", PlayerAction::Play, "/musik", "a.mp3"));
  QVERIFY(!StartPlayer("/opt/Winamp/winamp.exe"));
}

void TestPlayerAccess::companion_data() {
  QTest::addColumn<int>("screenWidth");
  QTest::addColumn<int>("top");
  QTest::addColumn<QStringList>("arguments");
  QTest::newRow("1024 wide, top at 145") << 1024 << 145 << QStringList{"666", "145"};
  QTest::newRow("1920 wide, top at 0") << 1920 << 0 << QStringList{"1562", "0"};
  QTest::newRow("above the screen") << 800 << -20 << QStringList{"442", "-20"};
}

// "lyssnix" beside the program, with x and y; its process is kept when the
// shell can tell it, none when the start failed.
void TestPlayerAccess::companion() {
  QFETCH(int, screenWidth);
  QFETCH(int, top);
  QFETCH(QStringList, arguments);
  QCOMPARE(CompanionArguments(screenWidth, top), arguments);
  FakeShell shell;
  shell.processId = QCoreApplication::applicationPid();
  const std::optional<ProcessHandle> started = StartCompanion("/usr/bin", screenWidth, top);
  QVERIFY(started);
  QCOMPARE(started->Pid, QCoreApplication::applicationPid());
  QVERIFY(started->IsRunning());
  QCOMPARE(shell.calls().size(), 1);
  QCOMPARE(shell.calls()[0].target, QStringLiteral("/usr/bin/lyssnix"));
  QCOMPARE(shell.calls()[0].arguments, arguments);
  QCOMPARE(shell.calls()[0].workingFolder, QString());
  shell.result = false;
  QVERIFY(!StartCompanion("/usr/bin", screenWidth, top));
}

QTEST_GUILESS_MAIN(TestPlayerAccess)
#include "tst_playeraccess.moc"
