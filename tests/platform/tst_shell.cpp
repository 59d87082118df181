// Starting programs and opening documents: a recording script stands in for
// the program, and the desktop's registry (PATH, XDG folders, mimeapps.list)
// lives in a temporary folder.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "platform/NativeNames.h"
#include "platform/Shell.h"

namespace {

// Makes the parent folders and, when asked, adds the owner's execute bit so the script can be run
// by name from PATH. A QVERIFY failure returns from this helper only.
void WriteFile(const QString& path, const QByteArray& bytes, bool executable = false) {
  QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
  f.close();
  if (executable) QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser));
}

}  // namespace

class TestShell : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void splitParameters_data();
  void splitParameters();
  void commandWords_data();
  void commandWords();
  void expandFileCodes_data();
  void expandFileCodes();
  void startsWithArgumentsAndFolder();
  void startFailures_data();
  void startFailures();
  void startThroughALauncher_data();
  void startThroughALauncher();
  void opensWithTheDesktopsProgram_data();
  void opensWithTheDesktopsProgram();

 private:
  // What the recording program wrote: its working folder, then one line per argument.
  QByteArray Recorded() const;
  // initTestCase puts this folder first on PATH, so the scripts in it are found by bare name.
  QString bin() const { return root_.filePath(QStringLiteral("bin")); }
  // The recorder learns this path through QUINDLE_RECORDED. init removes the file before each
  // case, so finding it means some program ran in that case.
  QString out() const { return root_.filePath(QStringLiteral("recorded")); }
  QTemporaryDir root_;
};

void TestShell::initTestCase() {
  QVERIFY(root_.isValid());
  // Writes the folder it runs in and its arguments, then renames the file
  // into place, so that a test sees all of it or nothing.
  WriteFile(bin() + QStringLiteral("/quindle-recorder"),
            "#!/bin/sh\n"
            "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$QUINDLE_RECORDED.tmp\"\n"
            "mv \"$QUINDLE_RECORDED.tmp\" \"$QUINDLE_RECORDED\"\n",
            true);
  // A script without the execute bit, for startFailures to check that such a file is not started.
  WriteFile(bin() + QStringLiteral("/not-executable"), "#!/bin/sh\n");
  // The script reads the recording path only from this variable.
  qputenv("QUINDLE_RECORDED", QFile::encodeName(out()));
  // Prepended, so the recorder is found before any program of the same name elsewhere on PATH.
  qputenv("PATH", QFile::encodeName(bin()) + ':' + qgetenv("PATH"));

  // The MIME database is found through XDG_DATA_DIRS: keep the system's.
  const QString systemData = root_.filePath(QStringLiteral("system-data"));
  QVERIFY(QDir().mkpath(systemData));
  // Only the first listed folder that has a compiled MIME cache is linked in. Without one,
  // opensWithTheDesktopsProgram skips.
  for (const QString& d :
       qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")).split(u':')) {
    if (QFileInfo::exists(d + QStringLiteral("/mime/mime.cache"))) {
      QVERIFY(QFile::link(d + QStringLiteral("/mime"), systemData + QStringLiteral("/mime")));
      break;
    }
  }
  // From here on, desktop entries under data/applications, mimeapps.list under config and the
  // linked MIME data are looked up only inside the temporary folder.
  qputenv("XDG_DATA_HOME", QFile::encodeName(root_.filePath(QStringLiteral("data"))));
  qputenv("XDG_DATA_DIRS", QFile::encodeName(systemData));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(root_.filePath(QStringLiteral("config"))));
  qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root_.filePath(QStringLiteral("system-config"))));
  // Unsetting these keeps the results from depending on whichever desktop session the tests happen
  // to run in.
  for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
    qunsetenv(v);
}

// Each case starts with no recording, so a case that must not start anything can check that the
// file is absent.
void TestShell::init() { QFile::remove(out()); }

QByteArray TestShell::Recorded() const {
  QFile f(out());
  // A started program runs on its own, so this waits up to five seconds. The script renames its
  // file into place only when it is done, so a file that exists is complete. On timeout this
  // returns an empty array.
  if (!QTest::qWaitFor([&] { return f.exists(); }, 5000)) return {};
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Blanks and tabs separate words, and quotes group words and vanish. Backslashes are literal
// unless a run of them is followed by a quote: 2n backslashes then give n backslashes and the
// quote still acts, while 2n+1 give n backslashes and a literal quote. A doubled quote inside
// quotes gives one quote.
void TestShell::splitParameters_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("arguments");
  // clang-format off
  QTest::newRow("quoted name") << "\"Abba - SOS.mp3\"" << QStringList{"Abba - SOS.mp3"};
  QTest::newRow("enqueue") << "/ADD \"Abba - SOS.mp3\"" << QStringList{"/ADD", "Abba - SOS.mp3"};
  QTest::newRow("blanks and tabs") << "  a \t b  " << QStringList{"a", "b"};
  QTest::newRow("empty") << "" << QStringList{};
  // Empty quotes still make one empty word, while empty text makes none.
  QTest::newRow("empty quotes") << "\"\"" << QStringList{""};
  QTest::newRow("quote inside a word") << "a\"b c\"d" << QStringList{"ab cd"};
  QTest::newRow("escaped quote") << "a\\\"b" << QStringList{"a\"b"};
  QTest::newRow("two backslashes, then a quote") << "\"a\\\\\" b" << QStringList{"a\\", "b"};
  // Three backslashes before a quote: one backslash is kept and the quote becomes literal, which
  // gives a\"b as one word.
  QTest::newRow("three backslashes, then a quote") << "a\\\\\\\"b" << QStringList{"a\\\"b"};
  QTest::newRow("backslashes without a quote") << "C:\\Musik\\a.mp3" << QStringList{"C:\\Musik\\a.mp3"};
  QTest::newRow("doubled quote inside quotes") << "\"a\"\"b\"" << QStringList{"a\"b"};
  QTest::newRow("x and y") << "1562 40" << QStringList{"1562", "40"};
  // clang-format on
}

void TestShell::splitParameters() {
  QFETCH(QString, text);
  QFETCH(QStringList, arguments);
  QCOMPARE(Shell::SplitParameters(text), arguments);
}

// The rows follow the quoting of a desktop entry's Exec line. Inside double quotes a backslash
// escapes a quote, a backslash, a dollar sign or a backquote. A quote left open makes the whole
// line invalid, while an empty line is valid and has no words.
void TestShell::commandWords_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QStringList>("words");
  QTest::addColumn<bool>("valid");
  // clang-format off
  QTest::newRow("plain") << "\"/usr/bin/vlc\" --started-from-file %U"
                         << QStringList{"/usr/bin/vlc", "--started-from-file", "%U"} << true;
  QTest::newRow("quoted words") << "\"/opt/my player\" \"--title=a b\" \"\"" << QStringList{"/opt/my player", "--title=a b", ""}
                                << true;
  QTest::newRow("escapes inside quotes") << "p \"a\\\"b\\\\c\\$d\\`e\"" << QStringList{"p", "a\"b\\c$d`e"} << true;
  QTest::newRow("blanks and tabs") << "  p \t a  " << QStringList{"p", "a"} << true;
  QTest::newRow("quote not closed") << "p \"a b" << QStringList{} << false;
  QTest::newRow("empty") << "" << QStringList{} << true;
  // clang-format on
}

void TestShell::commandWords() {
  QFETCH(QString, line);
  QFETCH(QStringList, words);
  QFETCH(bool, valid);
  const std::optional<QStringList> got = Shell::CommandWords(line);
  // Whether the optional is filled is compared first, and the words are checked only for valid
  // rows.
  QCOMPARE(bool(got), valid);
  if (valid) QCOMPARE(*got, words);
}

// %u and %U give a file: URL with the blank percent-encoded, and %f and %F give the plain path. A
// code inside a word is replaced in place, and %% gives one percent sign. With no code at all, the
// document is added as the last word.
void TestShell::expandFileCodes_data() {
  QTest::addColumn<QStringList>("words");
  QTest::addColumn<QString>("document");
  QTest::addColumn<QStringList>("expanded");
  const QString list = QStringLiteral("/musik/Spellista 1.m3u");
  const QString url = QStringLiteral("file:///musik/Spellista%201.m3u");
  // clang-format off
  QTest::newRow("%U: a file: URL") << QStringList{"p", "%U"} << list << QStringList{"p", url};
  QTest::newRow("%u") << QStringList{"p", "%u"} << list << QStringList{"p", url};
  QTest::newRow("%F: the path") << QStringList{"p", "%F"} << list << QStringList{"p", list};
  QTest::newRow("%f after an option") << QStringList{"p", "--play", "%f"} << list << QStringList{"p", "--play", list};
  QTest::newRow("inside a word") << QStringList{"p", "--open=%f"} << list << QStringList{"p", "--open=" + list};
  QTest::newRow("no file code: at the end") << QStringList{"p", "--enqueue"} << list
                                            << QStringList{"p", "--enqueue", list};
  QTest::newRow("percent sign") << QStringList{"p", "--rate=50%%", "%F"} << list << QStringList{"p", "--rate=50%", list};
  // A document that is already a URL goes in unchanged for both kinds of code, and its blank is
  // not encoded.
  QTest::newRow("a link stays a link") << QStringList{"p", "%U"} << "https://example.org/a b"
                                       << QStringList{"p", "https://example.org/a b"};
  QTest::newRow("a link for %f") << QStringList{"p", "%f"} << "https://example.org/x" << QStringList{"p", "https://example.org/x"};
  // clang-format on
}

void TestShell::expandFileCodes() {
  QFETCH(QStringList, words);
  QFETCH(QString, document);
  QFETCH(QStringList, expanded);
  QCOMPARE(Shell::ExpandFileCodes(words, document), expanded);
}

// The arguments reach the program as the bytes they stand for, a name that
// is not UTF-8 included, and it runs in the folder asked for.
void TestShell::startsWithArgumentsAndFolder() {
  // A folder name with blanks shows that the folder reaches the program as one piece.
  const QString folder = root_.filePath(QStringLiteral("Mappen med blanksteg"));
  QVERIFY(QDir().mkpath(folder));
  // DecodeName gives a QString that maps back to the same bytes even though they are not UTF-8,
  // and the expected output below checks those bytes.
  const QString odd = DecodeName(QByteArray("K\xf6r.mp3"));
  DesktopShell shell;
  // A bare program name is looked up on PATH, where initTestCase put bin first.
  QVERIFY(shell.Start(QStringLiteral("quindle-recorder"), {QStringLiteral("/ADD"), odd, QStringLiteral("Åsa.mp3")},
                      folder));
  // The recorder's first line is pwd, so it shows the folder. The name that is not UTF-8 must come
  // back as its original bytes, and the other as UTF-8.
  QCOMPARE(Recorded(), QFile::encodeName(folder) + "\n/ADD\nK\xf6r.mp3\n" + QString("Åsa.mp3").toUtf8() + "\n");

  // Without a folder it runs where this process runs.
  QFile::remove(out());
  // A full path with no arguments and no folder, so only the pwd line is recorded.
  QVERIFY(shell.Start(bin() + QStringLiteral("/quindle-recorder"), {}));
  QCOMPARE(Recorded(), QFile::encodeName(QDir::currentPath()) + "\n");
}

// Each row must make Start return false and leave no recording. The rows cover a name not found on
// PATH, a path not on disk, a file without execute permission, a folder as the program, and a
// working folder that does not exist.
void TestShell::startFailures_data() {
  QTest::addColumn<QString>("program");
  QTest::addColumn<QString>("folder");
  QTest::newRow("no such program") << "quindle-no-such-program"
                                   << "";
  QTest::newRow("no such path") << "/no/such/program"
                                << "";
  QTest::newRow("not executable") << "$BIN/not-executable"
                                  << "";
  QTest::newRow("a folder") << "$BIN"
                            << "";
  QTest::newRow("folder missing") << "quindle-recorder"
                                  << "/no/such/folder";
}

void TestShell::startFailures() {
  QFETCH(QString, program);
  QFETCH(QString, folder);
  // Replaces $BIN with the real bin folder before the call.
  program.replace(QLatin1String("$BIN"), bin());
  QVERIFY(!DesktopShell().Start(program, {QStringLiteral("x")}, folder));
  // The recorder must not have run even in the missing-folder row, so Start fails before the
  // program is launched.
  QVERIFY(!QFile::exists(out()));
}

void TestShell::startThroughALauncher_data() {
  QTest::addColumn<QString>("launcher");
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("started");
  // clang-format off
  QTest::newRow("env starts the program") << "env" << QStringList{"QUINDLE_PLAYER=ja", "quindle-recorder", "a"} << true;
  QTest::newRow("env finds no such program") << "env" << QStringList{"QUINDLE_PLAYER=ja", "quindle-no-such-player", "a"}
                                             << false;
  // true ends at once with status 0, which counts as started.
  QTest::newRow("a program that ends at once, content") << "env" << QStringList{"true"} << true;
  // sh runs for 0.3 s and then exits with 3. StartThrough has to keep watching the launcher long
  // enough to see this failure.
  QTest::newRow("a launcher that fails before it hands over") << "sh" << QStringList{"-c", "sleep 0.3; exit 3"}
                                                              << false;
  // A launcher that cannot be found at all.
  QTest::newRow("no such launcher") << "quindle-no-such-launcher" << QStringList{"true"} << false;
  // clang-format on
}

// A launcher counts as started once it runs the program it starts (or ends
// content); one that ends with a failure before that did not start anything.
void TestShell::startThroughALauncher() {
  QFETCH(QString, launcher);
  QFETCH(QStringList, arguments);
  QFETCH(bool, started);
  QElapsedTimer clock;
  // Times the whole call. The bound below shows that no row waits out the full hand-over time.
  clock.start();
  QCOMPARE(DesktopShell().StartThrough(launcher, arguments), started);
  QVERIFY(clock.elapsed() < Shell::kHandOverMs);  // each case decided before the time runs out
  // Only the row that runs the recorder leaves a recording: this process's folder and the single
  // argument a.
  if (arguments.contains(QStringLiteral("quindle-recorder")))
    QCOMPARE(Recorded(), QFile::encodeName(QDir::currentPath()) + "\na\n");
}

void TestShell::opensWithTheDesktopsProgram_data() {
  // Each row's mimeapps.list maps one type to a desktop entry. quindle-list runs the recorder, and
  // quindle-gone names a program that is not on PATH.
  QTest::addColumn<QByteArray>("mimeapps");  // contents of mimeapps.list
  QTest::addColumn<QString>("document");
  QTest::addColumn<bool>("opened");
  const QByteArray m3u = "[Default Applications]\naudio/x-mpegurl=quindle-list.desktop\n";
  // clang-format off
  QTest::newRow("playlist") << m3u << "$ROOT/spellist.m3u" << true;
  // The upper-case extension still finds the playlist type, so the mapped program opens the file.
  QTest::newRow("upper-case extension") << m3u << "$ROOT/LISTA.M3U" << true;
  QTest::newRow("nothing for the type") << QByteArray("[Default Applications]\naudio/flac=quindle-list.desktop\n")
                                        << "$ROOT/spellist.m3u" << false;
  // Nothing is mapped for whatever type this file gets.
  QTest::newRow("unknown type") << m3u << "$ROOT/lista.quindle-unknown" << false;
  // The entry exists but its program cannot be found, so Open must report false.
  QTest::newRow("program missing") << QByteArray("[Default Applications]\naudio/x-mpegurl=quindle-gone.desktop\n")
                                   << "$ROOT/spellist.m3u" << false;
  // A link is matched through its scheme handler type, not through a file type.
  QTest::newRow("link") << QByteArray("[Default Applications]\nx-scheme-handler/https=quindle-list.desktop\n")
                        << "https://example.org/morvanta" << true;
  // A name beginning with "-" reaches the program whole, never as an option.
  QTest::newRow("relative, beginning with -") << m3u << "-lista.m3u" << true;
  // clang-format on
}

void TestShell::opensWithTheDesktopsProgram() {
  QFETCH(QByteArray, mimeapps);
  QFETCH(QString, document);
  QFETCH(bool, opened);
  // This case needs xdg-mime and the linked MIME database. Without them it is skipped rather than
  // failed.
  if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
    QSKIP("xdg-mime (xdg-utils) is not installed");
  if (!QFileInfo::exists(root_.filePath(QStringLiteral("system-data/mime")))) QSKIP("no shared MIME database");
  const QString apps = root_.filePath(QStringLiteral("data/applications/"));
  // Both entries are written for every row, and this row's mimeapps.list alone decides which one
  // is used.
  WriteFile(apps + QStringLiteral("quindle-list.desktop"),
            "[Desktop Entry]\nType=Application\nName=Lista\nExec=quindle-recorder --play %U\n");
  WriteFile(apps + QStringLiteral("quindle-gone.desktop"),
            "[Desktop Entry]\nType=Application\nName=Borta\nExec=quindle-gone %U\n");
  WriteFile(root_.filePath(QStringLiteral("config/mimeapps.list")), mimeapps);
  // $ROOT becomes the temporary folder. The row with the relative name keeps it relative to the
  // current folder.
  document.replace(QLatin1String("$ROOT"), root_.path());

  QCOMPARE(DesktopShell().Open(document), opened);
  if (opened) {
    // The entry's %U: a path as a file: URL.
    const QString url =
        document.startsWith(QLatin1String("https:"))
            ? document
            : QUrl::fromLocalFile(QDir::current().absoluteFilePath(document)).toString(QUrl::FullyEncoded);
    // The expected URL is built from the absolute path, so the relative name starting with -
    // arrives as a file: URL and not as an option word.
    QCOMPARE(Recorded(), QFile::encodeName(QDir::currentPath()) + "\n--play\n" + url.toUtf8() + "\n");
  } else {
    // A failed open must not have run the recorder either.
    QVERIFY(!QFile::exists(out()));
  }
}

QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
