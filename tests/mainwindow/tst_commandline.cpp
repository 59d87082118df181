// The program's command line: the folder to show, --help and --version, and
// the mistakes that end the program before a window.
#include <QtTest>

#include "mainwindow/CommandLine.h"
#include "platform/NativeNames.h"

using Action = CommandLine::Action;
// Registers Action with Qt's meta-type system so that a QTest column can hold it.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject {
  Q_OBJECT
 private slots:
  void parses_data();
  void parses();
  void keepsTheBytesOfAFolderName();
  void setsQtsOwnOptionsAside_data();
  void setsQtsOwnOptionsAside();
};

void TestCommandLine::parses_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<Action>("action");
  QTest::addColumn<QString>("folder");
  QTest::addColumn<QString>("error");
  // The working folder is /home/anna.
  // clang-format off
  QTest::newRow("nothing")            << QStringList{}                         << Action::Run     << "" << "";
  // An empty argument is treated like no argument: the program runs with no folder.
  QTest::newRow("empty argument")     << QStringList{""}                       << Action::Run     << "" << "";
  QTest::newRow("full path")          << QStringList{"/music/Abba"}            << Action::Run     << "/music/Abba" << "";
  // The trailing slash is dropped from the folder.
  QTest::newRow("trailing slash")     << QStringList{"/music/Abba/"}           << Action::Run     << "/music/Abba" << "";
  // Relative names are joined to the given working folder and ".." is collapsed: "/home/anna" and
  // "Musik/../Musik/Abba" give "/home/anna/Musik/Abba".
  QTest::newRow("relative")           << QStringList{"Musik/../Musik/Abba"}    << Action::Run     << "/home/anna/Musik/Abba" << "";
  QTest::newRow("dot")                << QStringList{"."}                      << Action::Run     << "/home/anna" << "";
  // After "--" every argument is a folder name, even one that starts with a dash, and it is
  // resolved like any relative name.
  QTest::newRow("name after --")      << QStringList{"--", "-x"}               << Action::Run     << "/home/anna/-x" << "";
  QTest::newRow("--help after --")    << QStringList{"--", "--help"}           << Action::Run     << "/home/anna/--help" << "";
  // A lone "-" is not an option, so it becomes a folder name under the working folder.
  QTest::newRow("lone dash is a name")<< QStringList{"-"}                      << Action::Run     << "/home/anna/-" << "";
  QTest::newRow("--help")             << QStringList{"--help"}                 << Action::Help    << "" << "";
  // Help found after a folder still wins, and the folder is left empty.
  QTest::newRow("-h after a folder")  << QStringList{"/music", "-h"}           << Action::Help    << "" << "";
  // Help outranks version, and both outrank an unknown option such as "-x".
  QTest::newRow("help beats the rest")<< QStringList{"-x", "--version", "-h"}  << Action::Help    << "" << "";
  QTest::newRow("--version")          << QStringList{"--version"}              << Action::Version << "" << "";
  QTest::newRow("version beats -x")   << QStringList{"-x", "--version"}        << Action::Version << "" << "";
  // An unknown option makes an error whose text quotes it, and the folder is cleared.
  QTest::newRow("unknown option")     << QStringList{"/music", "--verbose"}    << Action::Error   << "" << "unknown option '--verbose'";
  // Two names are an error that states how many were given.
  QTest::newRow("two folders")        << QStringList{"/a", "b"}                << Action::Error   << "" << "one folder at most, 2 given";
  // clang-format on
}

void TestCommandLine::parses() {
  QFETCH(QStringList, arguments);
  QFETCH(Action, action);
  QFETCH(QString, folder);
  QFETCH(QString, error);
  // The working folder is passed in, so the results do not depend on where the test process runs.
  const CommandLine line = ParseCommandLine(arguments, "/home/anna");
  QCOMPARE(line.action, action);
  QCOMPARE(line.folder, folder);
  QCOMPARE(line.error, error);
  // Only a run goes on to a window; the others end with their status.
  const std::optional<int> status = AnswerWithoutWindow(line);
  if (action == Action::Run)
    QVERIFY(!status);
  else
    QCOMPARE(*status, action == Action::Error ? 2 : 0);
}

void TestCommandLine::keepsTheBytesOfAFolderName() {
  // A folder copied from an old Windows disk: "Kör" in Windows-1252.
  const char* argv[] = {"morvanta-quindle", "/music/K\xf6r", "S\xe5ng"};
  // ArgumentsOf drops argv[0], so two entries give one argument.
  const QStringList arguments = ArgumentsOf(2, argv);
  QCOMPARE(arguments.size(), 1);
  // The bytes outside ASCII survive the trip through QString: EncodeName returns exactly the bytes
  // given in argv.
  QCOMPARE(EncodeName(ParseCommandLine(arguments, "/").folder), QByteArray("/music/K\xf6r"));
  // A relative name and a working folder, both with bytes outside ASCII, are joined without
  // changing either byte run.
  const QStringList relative = ArgumentsOf(3, argv).mid(1);
  // The working folder itself comes from DecodeName, so both halves of the joined path take the
  // same road back through EncodeName.
  QCOMPARE(EncodeName(ParseCommandLine(relative, DecodeName(QByteArray("/m\xe5"))).folder),
           QByteArray("/m\xe5/S\xe5ng"));
}

void TestCommandLine::setsQtsOwnOptionsAside_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QStringList>("kept");
  // As Qt 6.4 takes them out of argv (offscreen and xcb).
  // clang-format off
  QTest::newRow("platform and folder")  << QStringList{"-platform", "xcb", "/music"}         << QStringList{"/music"};
  // The two-dash spelling of an option is removed as well.
  QTest::newRow("two dashes")           << QStringList{"--platform", "offscreen", "-x"}     << QStringList{"-x"};
  // Each of these options is removed together with the value that follows it.
  QTest::newRow("values")               << QStringList{"-platformtheme", "gtk3", "-plugin", "p", "-qwindowgeometry", "1x1",
                                                       "-qwindowtitle", "T", "-qwindowicon", "i", "-session", "s",
                                                       "-style", "fusion", "-stylesheet", "a.qss", "-qmljsdebugger", "port",
                                                       "-platformpluginpath", "/p", "a"}      << QStringList{"a"};
  // A value joined with "=" goes away with its option as one argument, and nothing is left.
  QTest::newRow("joined values")        << QStringList{"-style=fusion", "--stylesheet=a.qss", "-qmljsdebugger=port:1"}
                                                                                            << QStringList{};
  QTest::newRow("flags")                << QStringList{"-reverse", "-testability", "-widgetcount", "-qdevel", "-qdebug",
                                                       "-nograb", "-dograb", "b"}             << QStringList{"b"};
  QTest::newRow("X11 values")           << QStringList{"-display", ":0", "-geometry", "9x9", "-title", "T", "-icon", "i",
                                                       "-name", "n", "-visual", "v"}          << QStringList{};
  // "--" does not stop the removal, but "--" itself is kept for ParseCommandLine.
  QTest::newRow("after -- too, as Qt")  << QStringList{"--", "-reverse", "-x"}              << QStringList{"--", "-x"};
  // The program's own options and unknown ones all pass through unchanged.
  QTest::newRow("ours stay")            << QStringList{"--help", "-h", "--version", "-", "--verbose", "-sync"}
                                        << QStringList{"--help", "-h", "--version", "-", "--verbose", "-sync"};
  // clang-format on
}

void TestCommandLine::setsQtsOwnOptionsAside() {
  QFETCH(QStringList, arguments);
  QFETCH(QStringList, kept);
  QCOMPARE(WithoutToolkitOptions(arguments), kept);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
