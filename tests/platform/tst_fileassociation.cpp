/*
 * Tests FileAssociation, which takes a desktop entry's Exec line and produces a command line whose
 * program is resolved to an absolute, quoted path. It also finds an entry by desktop id in the
 * application folders, and finds the default player for a file extension through mimeapps.list and
 * xdg-mime. initTestCase places fake programs in a temporary bin put at the front of PATH, and
 * points the XDG variables at temporary folders. Lookups therefore see only what these tests
 * write, plus the system's MIME database. The default-player rows are skipped when xdg-mime or a
 * shared MIME database is not available.
 */
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/FileAssociation.h"

namespace {

// Creates the parent folders, then replaces the file's contents. The optional flag adds the
// owner's execute bit. A failed QVERIFY here returns only from this helper, though the failure is
// still recorded for the running test.
void writeFile(const QString& path, const QByteArray& bytes, bool executable = false) {
  QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
  f.close();
  if (executable) QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser));
}

}  // namespace

// Everything the lookup reads (PATH, the XDG folders, mimeapps.list) is
// pointed at a temporary folder, so the machine's own players do not count.
class tst_FileAssociation : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void fromDesktopEntry_data();
  void fromDesktopEntry();
  void desktopIdIsLookedUpInApplicationFolders();
  void defaultPlayerOfExtension_data();
  void defaultPlayerOfExtension();

 private:
  // The three folders inside root_ stand in for a PATH entry, XDG_DATA_HOME and XDG_CONFIG_HOME.
  QString bin() const { return root_.filePath(QStringLiteral("bin")); }
  QString dataHome() const { return root_.filePath(QStringLiteral("data")); }
  QString configHome() const { return root_.filePath(QStringLiteral("config")); }
  // Lives as long as the test object, so the paths put into the environment by initTestCase stay
  // valid for every test function.
  QTemporaryDir root_;
};

void tst_FileAssociation::initTestCase() {
  QVERIFY(root_.isValid());
  // "my player" has a blank so quoting can be tested. not-executable lacks the execute bit, so a
  // program found by name but not runnable is refused.
  writeFile(bin() + QStringLiteral("/quindle-player"), "#!/bin/sh\n", true);
  writeFile(bin() + QStringLiteral("/my player"), "#!/bin/sh\n", true);
  writeFile(bin() + QStringLiteral("/not-executable"), "#!/bin/sh\n");
  // Prepended so the fake programs are found before any of the same name elsewhere on PATH.
  qputenv("PATH", QFile::encodeName(bin()) + ':' + qgetenv("PATH"));

  // The MIME database is found through XDG_DATA_DIRS as well: keep the system's.
  const QString systemData = root_.filePath(QStringLiteral("system-data"));
  // Links the first system mime folder that holds a mime.cache into system-data. XDG_DATA_DIRS
  // then points only at system-data, which hides the system's application folders but keeps its
  // MIME database. If no mime.cache is found nothing is linked, and defaultPlayerOfExtension
  // skips.
  QVERIFY(QDir().mkpath(systemData));
  for (const QString& d :
       qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")).split(u':')) {
    if (QFileInfo::exists(d + QStringLiteral("/mime/mime.cache"))) {
      QVERIFY(QFile::link(d + QStringLiteral("/mime"), systemData + QStringLiteral("/mime")));
      break;
    }
  }
  qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
  qputenv("XDG_DATA_DIRS", QFile::encodeName(systemData));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
  // This folder is never created, so no system-wide mimeapps.list is read.
  qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root_.filePath(QStringLiteral("system-config"))));
  // xdg-mime asks the running desktop's own tool when it recognises one.
  for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
    qunsetenv(v);
}

void tst_FileAssociation::fromDesktopEntry_data() {
  // The expected command line is empty whenever the entry cannot be used.
  QTest::addColumn<QString>("entry");     // $BIN stands for the folder of test programs
  QTest::addColumn<QString>("expected");  // likewise, $ENV for env

  // clang-format off
  QTest::newRow("name found in PATH") << "[Desktop Entry]\nName=P\nExec=quindle-player %U\n"
                                      << "\"$BIN/quindle-player\" %U";
  QTest::newRow("full path, several arguments") << "[Desktop Entry]\nExec=$BIN/quindle-player --enqueue %F\n"
                                                << "\"$BIN/quindle-player\" --enqueue %F";
  QTest::newRow("quoted path with a blank") << "[Desktop Entry]\nExec=\"$BIN/my player\" %f\n"
                                            << "\"$BIN/my player\" %f";
  QTest::newRow("no arguments") << "[Desktop Entry]\nExec=quindle-player\n" << "\"$BIN/quindle-player\"";
  QTest::newRow("blanks around =") << "[Desktop Entry]\nExec = quindle-player %U\n" << "\"$BIN/quindle-player\" %U";
  QTest::newRow("actions do not count") << "[Desktop Entry]\nExec=quindle-player %U\n"
                                           "[Desktop Action Enqueue]\nExec=$BIN/my\\splayer -e %U\n"
                                        << "\"$BIN/quindle-player\" %U";
  QTest::newRow("only an action has Exec") << "[Desktop Entry]\nName=P\n[Desktop Action A]\nExec=quindle-player\n"
                                           << "";
  QTest::newRow("commented out") << "[Desktop Entry]\n#Exec=quindle-player\n" << "";
  QTest::newRow("program missing") << "[Desktop Entry]\nExec=quindle-no-such-player %U\n" << "";
  QTest::newRow("not executable") << "[Desktop Entry]\nExec=$BIN/not-executable %U\n" << "";
  QTest::newRow("relative path") << "[Desktop Entry]\nExec=bin/quindle-player %U\n" << "";
  QTest::newRow("unterminated quote") << "[Desktop Entry]\nExec=\"$BIN/my player %f\n" << "";
  QTest::newRow("empty") << "" << "";
  // The whole line: a launcher keeps the words after it.
  QTest::newRow("env") << "[Desktop Entry]\nExec=env VAR=1 quindle-player %U\n" << "\"$ENV\" VAR=1 quindle-player %U";
  QTest::newRow("flatpak's form") << "[Desktop Entry]\nExec=quindle-player run --command=vlc org.x.Player @@u %U @@\n"
                                  << "\"$BIN/quindle-player\" run --command=vlc org.x.Player @@u %U @@";
  QTest::newRow("%i with an icon") << "[Desktop Entry]\nIcon=spelare\nExec=quindle-player %i %U\n"
                                   << "\"$BIN/quindle-player\" --icon spelare %U";
  QTest::newRow("%i without an icon") << "[Desktop Entry]\nExec=quindle-player %i %U\n" << "\"$BIN/quindle-player\" %U";
  QTest::newRow("%c, quoted, its % kept") << "[Desktop Entry]\nName=100% Musik\nExec=quindle-player --title %c %U\n"
                                          << "\"$BIN/quindle-player\" --title \"100%% Musik\" %U";
  QTest::newRow("deprecated codes go") << "[Desktop Entry]\nExec=quindle-player %d %D %n %N %v %m %F\n"
                                       << "\"$BIN/quindle-player\" %F";
  QTest::newRow("%% stays") << "[Desktop Entry]\nExec=quindle-player --rate=50%% %u\n"
                            << "\"$BIN/quindle-player\" --rate=50%% %u";
  QTest::newRow("a code the format does not have") << "[Desktop Entry]\nExec=quindle-player %x %U\n" << "";
  QTest::newRow("quoted words stay whole") << "[Desktop Entry]\nExec=quindle-player \"--title=a b\" \"x\\\\$y\" %U\n"
                                           << "\"$BIN/quindle-player\" \"--title=a b\" \"x\\$y\" %U";
  // clang-format on
}

void tst_FileAssociation::fromDesktopEntry() {
  QFETCH(QString, entry);
  QFETCH(QString, expected);
  // $BIN is replaced in both strings. $ENV becomes wherever env lives on this machine, because
  // only the launcher word is resolved.
  entry.replace(QLatin1String("$BIN"), bin());
  expected.replace(QLatin1String("$BIN"), bin());
  expected.replace(QLatin1String("$ENV"), QStandardPaths::findExecutable(QStringLiteral("env")));
  QCOMPARE(FileAssociation::CommandLineFromDesktopEntry(entry), expected);
}

void tst_FileAssociation::desktopIdIsLookedUpInApplicationFolders() {
  // quindle-user.desktop exists in both the user and the system folder with different Exec lines.
  // The system-only id shows that the system folder is searched too.
  const QString systemApps = root_.filePath(QStringLiteral("system-data/applications"));
  writeFile(dataHome() + QStringLiteral("/applications/quindle-user.desktop"),
            "[Desktop Entry]\nExec=quindle-player %U\n");
  writeFile(systemApps + QStringLiteral("/quindle-user.desktop"), "[Desktop Entry]\nExec=\"my player\" %U\n");
  writeFile(systemApps + QStringLiteral("/quindle-system.desktop"), "[Desktop Entry]\nExec=\"my player\" %U\n");
  writeFile(systemApps + QStringLiteral("/quindle-where.desktop"), "[Desktop Entry]\nExec=quindle-player %k %U\n");

  // The user's data home comes first, which is why its entry of a shared id wins.
  QCOMPARE(FileAssociation::ApplicationFolders().value(0), dataHome() + QStringLiteral("/applications"));
  // The user's own file wins over the system's of the same id.
  QCOMPARE(FileAssociation::CommandLineForDesktopId(QStringLiteral("quindle-user.desktop")),
           u'"' + bin() + QStringLiteral("/quindle-player\" %U"));
  QCOMPARE(FileAssociation::CommandLineForDesktopId(QStringLiteral("quindle-system.desktop")),
           u'"' + bin() + QStringLiteral("/my player\" %U"));
  // %k: where the entry is.
  QCOMPARE(
      FileAssociation::CommandLineForDesktopId(QStringLiteral("quindle-where.desktop")),
      u'"' + bin() + QStringLiteral("/quindle-player\" ") + systemApps + QStringLiteral("/quindle-where.desktop %U"));
  // An unknown id gives empty, and so does an id that reaches outside the folders through "..",
  // even though the file it would reach exists.
  QCOMPARE(FileAssociation::CommandLineForDesktopId(QStringLiteral("quindle-none.desktop")), QString());
  QCOMPARE(FileAssociation::CommandLineForDesktopId(QStringLiteral("../applications/quindle-user.desktop")), QString());
}

void tst_FileAssociation::defaultPlayerOfExtension_data() {
  // Each row registers at most one MIME type in mimeapps.list. The result is empty when the
  // extension's type has no entry, when the registered id has no desktop file, or when the
  // extension is unknown. ".MP3" is expected to resolve the same way as ".mp3".
  QTest::addColumn<QByteArray>("mimeapps");  // contents of mimeapps.list; empty: none
  QTest::addColumn<QString>("extension");
  QTest::addColumn<QString>("expected");

  const QString player = QStringLiteral("\"$BIN/quindle-player\" %U");
  // clang-format off
  QTest::newRow("registered") << QByteArray("[Default Applications]\naudio/mpeg=quindle-user.desktop\n") << ".mp3"
                              << player;
  QTest::newRow("upper-case extension") << QByteArray("[Default Applications]\naudio/mpeg=quindle-user.desktop\n")
                                        << ".MP3" << player;
  QTest::newRow("another type registered") << QByteArray("[Default Applications]\naudio/flac=quindle-user.desktop\n")
                                           << ".mp3" << "";
  QTest::newRow("registered id has no file")
      << QByteArray("[Default Applications]\naudio/mpeg=quindle-none.desktop\n") << ".mp3" << "";
  QTest::newRow("nothing registered") << QByteArray() << ".mp3" << "";
  QTest::newRow("unknown extension") << QByteArray("[Default Applications]\naudio/mpeg=quindle-user.desktop\n")
                                     << ".quindle-unknown" << "";
  // clang-format on
}

void tst_FileAssociation::defaultPlayerOfExtension() {
  QFETCH(QByteArray, mimeapps);
  QFETCH(QString, extension);
  QFETCH(QString, expected);
  // Without xdg-mime, or without the linked MIME database, the extension cannot be mapped to a
  // type, so the row is skipped rather than failed.
  if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
    QSKIP("xdg-mime (xdg-utils) is not installed");
  if (!QFileInfo::exists(root_.filePath(QStringLiteral("system-data/mime")))) QSKIP("no shared MIME database");
  writeFile(dataHome() + QStringLiteral("/applications/quindle-user.desktop"),
            "[Desktop Entry]\nExec=quindle-player %U\n");
  const QString list = configHome() + QStringLiteral("/mimeapps.list");
  // Removed before each row, so the row with an empty list runs with no mimeapps.list at all
  // instead of one left over from an earlier row.
  QFile::remove(list);
  if (!mimeapps.isEmpty()) writeFile(list, mimeapps);
  expected.replace(QLatin1String("$BIN"), bin());
  QCOMPARE(FileAssociation::CommandLine(extension), expected);
}

QTEST_GUILESS_MAIN(tst_FileAssociation)
#include "tst_fileassociation.moc"
