/*
 * Tests SingleInstance, a lock that lets one start of the application go first. Two objects in
 * this process compete for one lock path, and this same binary, rerun with --hold, plays a second
 * process that holds the lock. XDG_RUNTIME_DIR points at a private temporary folder, so the
 * default lock path lands there. An old file time must not make a live holder's lock look stale,
 * and a file left by a killed holder must not block the next start.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

#include "platform/SingleInstance.h"

// Run with "--hold LOCKPATH", this program plays another start of the
// application: it tries the lock, prints the outcome and keeps whatever it got
// until its standard input closes (or it is killed).
static int holdLock(const QString& path) {
  SingleInstance instance(path);
  const SingleInstance::Result r = instance.TryAcquire();
  // One word on its own line, so the parent can read it with readLine.
  std::puts(r == SingleInstance::Result::First            ? "first"
            : r == SingleInstance::Result::AlreadyRunning ? "running"
                                                          : "unavailable");
  std::fflush(stdout);
  // Keeps the lock until standard input reaches end of file, which happens when the parent closes
  // its write channel.
  while (std::getchar() != EOF) {
  }
  return 0;
}

class tst_SingleInstance : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void lockLivesInRuntimeFolder();
  void secondInstanceInSameProcess();
  void otherProcess_data();
  void otherProcess();
  void lockFileUnavailable();

 private:
  QString lockPath(const char* name) const { return dir_.filePath(QLatin1String(name)); }
  QTemporaryDir dir_;
};

void tst_SingleInstance::initTestCase() {
  QVERIFY(dir_.isValid());
  // Owner-only access on the folder, as a runtime folder has.
  QVERIFY(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()));
}

void tst_SingleInstance::lockLivesInRuntimeFolder() {
  QCOMPARE(SingleInstance::DefaultLockPath(), dir_.filePath(QStringLiteral("Morv.lock")));
}

void tst_SingleInstance::secondInstanceInSameProcess() {
  SingleInstance first(lockPath("same.lock"));
  SingleInstance second(lockPath("same.lock"));
  QCOMPARE(first.TryAcquire(), SingleInstance::Result::First);
  QCOMPARE(first.TryAcquire(), SingleInstance::Result::First);  // asking again changes nothing
  // Same process and same path: the lock belongs to the object, so a second object is refused
  // while the first holds it.
  QCOMPARE(second.TryAcquire(), SingleInstance::Result::AlreadyRunning);
  first.Release();
  // After Release the second object gets the lock.
  QCOMPARE(second.TryAcquire(), SingleInstance::Result::First);
  QVERIFY(second.Holds());
}

void tst_SingleInstance::otherProcess_data() {
  QTest::addColumn<QString>("firstEnds");  // how the first instance goes away
  QTest::addColumn<bool>("oldLockFile");   // its lock file looks older than any stale time
  QTest::newRow("quits") << QStringLiteral("quit") << false;
  QTest::newRow("crashes") << QStringLiteral("crash") << false;
  // The same crash, but the file's time is set a day back while its holder is still alive.
  QTest::newRow("long-running, then crashes") << QStringLiteral("crash") << true;
}

void tst_SingleInstance::otherProcess() {
  QFETCH(QString, firstEnds);
  QFETCH(bool, oldLockFile);
  // Each row uses its own lock file, named by its data tag, so no row sees what another row left
  // behind.
  const QString path = lockPath(QTest::currentDataTag());
  QProcess first;
  first.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), path});
  // Waits for the child's first line, so the lock is already held before the second try.
  QVERIFY(first.waitForReadyRead(10000));
  QCOMPARE(first.readLine().trimmed(), QByteArray("first"));
  if (oldLockFile) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The file is backdated while the first process holds it. The second must still get
    // AlreadyRunning, so the file's age alone does not make a lock stale.
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
  }

  SingleInstance second(path);
  QCOMPARE(second.TryAcquire(), SingleInstance::Result::AlreadyRunning);

  // closeWriteChannel ends the child's loop and it exits normally. kill ends it with no cleanup.
  if (firstEnds == QLatin1String("quit"))
    first.closeWriteChannel();
  else
    first.kill();
  QVERIFY(first.waitForFinished(10000));
  // After a kill the file stays behind, so the next TryAcquire must tell an abandoned file from a
  // held lock.
  if (firstEnds == QLatin1String("crash")) QVERIFY(QFile::exists(path));  // left behind
  QCOMPARE(second.TryAcquire(), SingleInstance::Result::First);
}

void tst_SingleInstance::lockFileUnavailable() {
  // A regular file stands where the lock's folder should be, so the lock file cannot be made.
  QFile blocker(lockPath("not-a-folder"));
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  SingleInstance instance(lockPath("not-a-folder/Morv.lock"));
  QCOMPARE(instance.TryAcquire(), SingleInstance::Result::Unavailable);
  QVERIFY(!instance.Holds());
}

int main(int argc, char** argv) {
  // The --hold check comes before QCoreApplication is built, so the helper child runs without a Qt
  // application object.
  if (argc == 3 && qstrcmp(argv[1], "--hold") == 0) return holdLock(QString::fromLocal8Bit(argv[2]));
  QCoreApplication app(argc, argv);
  tst_SingleInstance t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_singleinstance.moc"
