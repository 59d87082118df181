// An installation as `cmake --install` lays it out under a temporary DESTDIR:
// the files are there, the desktop entry and the AppStream metadata pass their
// validators, and the installed programs answer --help and --version without
// a display and show the folder they are given.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Result {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

Result Run(const QString& program, const QStringList& args, const QProcessEnvironment& env = {}) {
  QProcess p;
  p.setProcessChannelMode(QProcess::SeparateChannels);
  if (!env.isEmpty()) p.setProcessEnvironment(env);
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(program, args);
  Result r;
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

// Width and height from a PNG's header chunk; {0, 0} when it is not a PNG.
QSize PngSize(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray head = f.read(24);
  if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR") return {};
  auto be32 = [&](int at) {
    return int(quint32(quint8(head[at])) << 24 | quint32(quint8(head[at + 1])) << 16 |
               quint32(quint8(head[at + 2])) << 8 | quint32(quint8(head[at + 3])));
  };
  return {be32(16), be32(20)};
}

}  // namespace

class TestInstall : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void installedFiles_data();
  void installedFiles();
  void validators_data();
  void validators();
  void desktopEntryClaimsNoFileType();
  void answersWithoutADisplay_data();
  void answersWithoutADisplay();
  void saysItNeedsADisplay_data();
  void saysItNeedsADisplay();
  void showsTheFolderItIsGiven();

 private:
  QString Installed(const QString& path) const { return destdir_.filePath("usr/" + path); }
  // An environment of the test's own folders, without a display.
  QProcessEnvironment QuietEnvironment(const QTemporaryDir& dir) const;

  QTemporaryDir destdir_;
};

void TestInstall::initTestCase() {
  QVERIFY(destdir_.isValid());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DESTDIR", destdir_.path());
  const Result r = Run(QUINDLE_CMAKE, {"--install", QUINDLE_BUILD_DIR, "--prefix", "/usr"}, env);
  QVERIFY2(r.exitCode == 0, r.out + r.err);
}

void TestInstall::installedFiles_data() {
  QTest::addColumn<QString>("path");  // below the prefix
  QTest::addColumn<int>("size");      // a PNG's side; 0 for other files
  QTest::newRow("program") << "bin/morvanta-quindle" << 0;
  QTest::newRow("quindle-info") << "bin/quindle-info" << 0;
  QTest::newRow("desktop entry") << "share/applications/morvanta-quindle.desktop" << 0;
  QTest::newRow("metainfo") << "share/metainfo/se.morvanta.quindle.metainfo.xml" << 0;
  QTest::newRow("icon svg") << "share/icons/hicolor/scalable/apps/morvanta-quindle.svg" << 0;
  for (int side : {48, 128, 256})
    QTest::addRow("icon %d", side) << QString("share/icons/hicolor/%1x%1/apps/morvanta-quindle.png").arg(side) << side;
  QTest::newRow("manual quindle-info") << "share/man/man1/quindle-info.1.gz" << 0;
  QTest::newRow("manual morvanta-quindle") << "share/man/man1/morvanta-quindle.1.gz" << 0;
  QTest::newRow("help text") << "share/morvanta-quindle/hjälp.md" << 0;
  QTest::newRow("copyright") << "share/doc/morvanta-quindle/copyright" << 0;
  QTest::newRow("changelog") << "share/doc/morvanta-quindle/changelog.gz" << 0;
}

void TestInstall::installedFiles() {
  QFETCH(QString, path);
  QFETCH(int, size);
  const QFileInfo info(Installed(path));
  QVERIFY2(info.isFile() && info.size() > 0, qPrintable(info.filePath()));
  if (path.startsWith("bin/")) QVERIFY(info.isExecutable());
  if (size > 0) QCOMPARE(PngSize(info.filePath()), QSize(size, size));
}

void TestInstall::validators_data() {
  QTest::addColumn<QString>("tool");
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("path");
  QTest::newRow("desktop-file-validate") << "desktop-file-validate" << QStringList{}
                                         << "share/applications/morvanta-quindle.desktop";
  QTest::newRow("appstreamcli") << "appstreamcli" << QStringList{"validate", "--no-net"}
                                << "share/metainfo/se.morvanta.quindle.metainfo.xml";
}

void TestInstall::validators() {
  QFETCH(QString, tool);
  QFETCH(QStringList, args);
  QFETCH(QString, path);
  const QString program = QStandardPaths::findExecutable(tool);
  QVERIFY2(!program.isEmpty(), qPrintable(tool + " is missing (scripts/deps installs it)"));
  const Result r = Run(program, args << Installed(path));
  QVERIFY2(r.exitCode == 0, r.out + r.err);
}

void TestInstall::desktopEntryClaimsNoFileType() {
  // A claim on folders would make the program open every folder on a
  // desktop that has no default for them ("xdg-open ~/Musik").
  QFile entry(Installed("share/applications/morvanta-quindle.desktop"));
  QVERIFY(entry.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = entry.readAll().split('\n');
  for (const QByteArray& line : lines) QVERIFY2(!line.startsWith("MimeType"), line);
  // Started with a folder, it still shows it.
  QVERIFY(lines.contains("Exec=morvanta-quindle %f"));
}

QProcessEnvironment TestInstall::QuietEnvironment(const QTemporaryDir& dir) const {
  QProcessEnvironment env;
  env.insert("PATH", qEnvironmentVariable("PATH"));
  env.insert("HOME", dir.path());
  env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
  env.insert("XDG_DATA_HOME", dir.filePath("data"));
  env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
  QDir(dir.path()).mkdir("runtime");
  QFile::setPermissions(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return env;
}

void TestInstall::answersWithoutADisplay_data() {
  QTest::addColumn<QString>("program");
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<int>("status");
  QTest::addColumn<QByteArray>("out");  // how standard output begins
  QTest::addColumn<QByteArray>("err");  // standard error, whole
  const QByteArray usage = "Usage: morvanta-quindle [FOLDER]\n";
  const auto wrong = [](const char* what) {
    return "morvanta-quindle: " + QByteArray(what) + "\nTry 'morvanta-quindle --help' for more information.\n";
  };
  // clang-format off
  QTest::newRow("version")      << "morvanta-quindle" << QStringList{"--version"} << 0
                                << QByteArray("morvanta-quindle 1.09\n") << QByteArray();
  QTest::newRow("help")         << "morvanta-quindle" << QStringList{"--help"} << 0 << usage << QByteArray();
  QTest::newRow("-h")           << "morvanta-quindle" << QStringList{"-h"} << 0 << usage << QByteArray();
  QTest::newRow("info version") << "quindle-info" << QStringList{"--version"} << 0
                                << QByteArray("quindle-info 1.09\n") << QByteArray();
  QTest::newRow("info help")    << "quindle-info" << QStringList{"--help"} << 0
                                << QByteArray("usage: quindle-info [--pretty] FILE...\n") << QByteArray();
  // A wrong command line: the manual page's status and message, not Qt's
  // abort for want of a display; Qt's own options do not count against it.
  QTest::newRow("unknown option")   << "morvanta-quindle" << QStringList{"--bogus"} << 2 << QByteArray()
                                    << wrong("unknown option '--bogus'");
  QTest::newRow("two folders")      << "morvanta-quindle" << QStringList{"-style", "fusion", "/a", "/b"} << 2
                                    << QByteArray() << wrong("one folder at most, 2 given");
  QTest::newRow("beside -platform") << "morvanta-quindle" << QStringList{"-platform", "xcb", "-x"} << 2
                                    << QByteArray() << wrong("unknown option '-x'");
  // clang-format on
}

void TestInstall::answersWithoutADisplay() {
  QFETCH(QString, program);
  QFETCH(QStringList, args);
  QFETCH(int, status);
  QFETCH(QByteArray, out);
  QFETCH(QByteArray, err);
  // No DISPLAY, no WAYLAND_DISPLAY, and the X11 platform asked for: a window
  // could not open.
  QTemporaryDir dir;
  QProcessEnvironment env = QuietEnvironment(dir);
  env.insert("QT_QPA_PLATFORM", "xcb");
  const Result r = Run(Installed("bin/" + program), args, env);
  QVERIFY2(r.exitCode == status, r.err);
  QVERIFY2(r.out.startsWith(out), r.out);
  QCOMPARE(r.err, err);
  // Nor was the one-copy lock taken.
  QCOMPARE(QDir(dir.filePath("runtime")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestInstall::saysItNeedsADisplay_data() {
  QTest::addColumn<QString>("display");
  QTest::addColumn<QStringList>("args");
  QTest::newRow("none set") << QString() << QStringList{};
  QTest::newRow("none set, a folder given") << QString() << QStringList{"/"};
  QTest::newRow("one that cannot be reached") << QString(":4711") << QStringList{};
}

// Started where no window can open (over ssh, say): one Swedish line that
// names quindle-info, status 1, no abort and none of Qt's own messages.
void TestInstall::saysItNeedsADisplay() {
  QFETCH(QString, display);
  QFETCH(QStringList, args);
  QTemporaryDir dir;
  QProcessEnvironment env = QuietEnvironment(dir);
  if (!display.isEmpty()) env.insert("DISPLAY", display);
  const Result r = Run(Installed("bin/morvanta-quindle"), args, env);
  QCOMPARE(r.exitCode, 1);
  QCOMPARE(r.out, QByteArray());
  QCOMPARE(QString::fromUtf8(r.err),
           QString("morvanta-quindle: Programmet behöver en grafisk skärm, och ingen kunde nås. "
                   "quindle-info fungerar utan skärm.\n"));
}

void TestInstall::showsTheFolderItIsGiven() {
  QTemporaryDir dir;
  const QDir home(dir.path());
  QVERIFY(home.mkdir("stored"));
  QVERIFY(home.mkdir("Musik å"));
  {
    QSettings ini(dir.filePath("config/Morvanta/MorvID3.ini"), QSettings::IniFormat);
    ini.setValue("ActFolder", home.filePath("stored"));
    ini.setValue("SplashTime", 1);
  }
  QProcessEnvironment env = QuietEnvironment(dir);
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess p;
  auto stop = qScopeGuard([&] {
    p.kill();
    p.waitForFinished();
  });
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(dir.path());
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(Installed("bin/morvanta-quindle"), {"Musik å"});  // relative to its working folder
  QVERIFY(p.waitForStarted());
  // The process keeps its working folder on the folder shown, so it can be
  // read from outside.
  const QString cwd = QString("/proc/%1/cwd").arg(p.processId());
  QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(cwd).symLinkTarget(), home.filePath("Musik å"), 15000);
  QCOMPARE(p.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
