// Moving one file to a full target path: within a file system and across
// two, with the question before replacing, and the failures it reports.
#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "FakeDialogs.h"
#include "FileSizeLimit.h"
#include "Fixtures.h"
#include "platform/FileMover.h"

using Fx::Bytes;

namespace {

// Both captions are compared verbatim with what the fake dialogs recorded, so any change to the
// mover's wording must be made here as well.
const QString kErrorCaption = QStringLiteral("Fel vid flyttning av fil");
const QString kReplaceCaption = QStringLiteral("Bekräfta ersättning av fil");

// Byte i is seed + 7·i cut to eight bits; with seed 1, byte 40 is 281 − 256 = 25. Different seeds
// keep the source and the old target apart, so a comparison shows any mix-up.
Bytes Content(std::size_t size, std::uint8_t seed) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
  return b;
}

void Write(const QString& path, const Bytes& bytes) { Fx::WriteFile(path.toStdString(), bytes); }
Bytes Read(const QString& path) { return Fx::ReadFile(path.toStdString()); }

// Returns 0 when stat fails. Two unreadable paths then look like one device, so the
// across-file-systems rows are skipped rather than run.
dev_t DeviceOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : 0;
}

// Hidden files are listed too, so a leftover partial copy with a dot name still fails the
// comparison.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class TestFileMover : public QObject {
  Q_OBJECT

 private:
  // Rebuilt for every row. Only the rows that need it create other, and cleanup resets it whether
  // or not it was made.
  std::unique_ptr<FakeDialogs> dialogs;
  std::unique_ptr<QTemporaryDir> work;   // on the disk
  std::unique_ptr<QTemporaryDir> other;  // the folder the file goes to

  QString Src() const { return work->filePath("a.mp3"); }

 private slots:
  void init() {
    dialogs = std::make_unique<FakeDialogs>();
    work = std::make_unique<QTemporaryDir>();
  }
  void cleanup() {
    // The row fails if the fake still reports anything unexpected or pending once the test body
    // has finished.
    QVERIFY2(dialogs->unexpected().isEmpty(), qPrintable(dialogs->unexpected().join('\n')));
    QCOMPARE(dialogs->pending(), std::size_t(0));
    // The temporary folders are destroyed after the dialogs, and their destruction removes them
    // along with their contents.
    dialogs.reset();
    other.reset();
    work.reset();
  }

  // Both places: another folder of the same disk, and a memory file system.
  void moves_data() {
    QTest::addColumn<bool>("acrossFileSystems");
    QTest::addColumn<QString>("existing");  // "": no file at the target; "no"/"yes": the answer
    // Three rows for each place (no target file, a target answered No, a target answered Yes), six
    // in all.
    for (bool across : {false, true}) {
      const char* where = across ? "across file systems" : "same file system";
      // clang-format off
      QTest::newRow(qPrintable(QString("%1, new name").arg(where))) << across << "";
      QTest::newRow(qPrintable(QString("%1, existing, No").arg(where))) << across << "no";
      QTest::newRow(qPrintable(QString("%1, existing, Yes").arg(where))) << across << "yes";
      // clang-format on
    }
  }
  void moves() {
    QFETCH(bool, acrossFileSystems);
    QFETCH(QString, existing);
    // QTemporaryDir replaces XXXXXX with a unique suffix. Under /dev/shm the folder lies on a
    // memory file system, normally a different device from the default temporary folder.
    other = acrossFileSystems ? std::make_unique<QTemporaryDir>("/dev/shm/quindle-XXXXXX")
                              : std::make_unique<QTemporaryDir>();
    if (!other->isValid()) QSKIP("no folder for the target");
    if (acrossFileSystems && DeviceOf(other->path()) == DeviceOf(work->path()))
      QSKIP("the memory file system and the work folder are on one device here");
    // The same-file-system rows rely on both folders being on one device. This check makes a
    // silent cross-device move visible.
    if (!acrossFileSystems) QCOMPARE(DeviceOf(other->path()), DeviceOf(work->path()));

    const Bytes source = Content(300000, 1);
    const Bytes old = Content(1000, 9);
    Write(Src(), source);
    // An unusual mode and fixed times on the source let the checks below see whether the move
    // carried them over.
    QVERIFY(::chmod(QFile::encodeName(Src()).constData(), 0640) == 0);
    const struct timespec times[2] = {{1000000000, 0}, {1100000000, 0}};  // a move keeps the times
    // The first entry sets the access time and the second the modification time, which is the one
    // compared after the move.
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(Src()).constData(), times, 0) == 0);
    const QString target = other->filePath("a.mp3");
    if (!existing.isEmpty()) Write(target, old);
    if (existing == "no") dialogs->answerNo();
    if (existing == "yes") dialogs->answerYes();

    const bool moved = FileMover::Move(Src(), target);

    // Only a No answer keeps the file in place. With no target file there is no question, and the
    // move goes ahead.
    QCOMPARE(moved, existing != "no");
    if (!existing.isEmpty()) {
      QCOMPARE(dialogs->shown().size(), 1);
      QCOMPARE(dialogs->shown().front().caption, kReplaceCaption);
      QVERIFY(dialogs->shown().front().text.contains("\"a.mp3\""));
    } else {
      QVERIFY(dialogs->shown().isEmpty());
    }
    if (moved) {
      QVERIFY(!QFile::exists(Src()));
      QCOMPARE(Read(target), source);
      struct stat st {};
      QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
      // Masking with 0777 compares only the permission bits and drops the file-type bits of
      // st_mode.
      QCOMPARE(int(st.st_mode & 0777), 0640);
      QCOMPARE(qint64(st.st_mtim.tv_sec), qint64(1100000000));
    } else {
      // After a refused replacement, both files must be byte for byte as they were.
      QCOMPARE(Read(Src()), source);
      QCOMPARE(Read(target), old);
    }
    // No copy in progress is left behind.
    QCOMPARE(Entries(other->path()), QStringList{"a.mp3"});
  }

  // The failures it reports itself; the files stay as they were.
  void refusals_data() {
    // Joined to the work folder, so "./sub/../a.mp3" names the source again once sub exists.
    QTest::addColumn<QString>("target");  // relative to the work folder
    QTest::addColumn<bool>("sourceThere");
    QTest::addColumn<QString>("why");  // part of the message
    // clang-format off
    QTest::newRow("onto itself") << "a.mp3" << true << "samma fil";
    QTest::newRow("onto itself through another spelling") << "./sub/../a.mp3" << true << "samma fil";
    QTest::newRow("onto a folder's name") << "sub" << true << "mapp";
    // An empty why matches any message, because every text contains the empty string.
    QTest::newRow("into a missing folder") << "saknas/a.mp3" << true << "";
    QTest::newRow("source gone") << "sub/a.mp3" << false << "";
    // clang-format on
  }
  void refusals() {
    QFETCH(QString, target);
    QFETCH(bool, sourceThere);
    QFETCH(QString, why);
    // sub gives the folder-name row its target and the second spelling of the source its detour.
    QDir(work->path()).mkdir("sub");
    const Bytes source = Content(5000, 3);
    if (sourceThere) Write(Src(), source);

    QVERIFY(!FileMover::Move(Src(), work->filePath(target)));

    QCOMPARE(dialogs->shown().size(), 1);
    const FakeDialogs::Shown& box = dialogs->shown().front();
    QCOMPARE(box.kind, Dialogs::Kind::Box);
    QCOMPARE(box.caption, kErrorCaption);
    QCOMPARE(box.icon, Dialogs::Icon::Error);
    QVERIFY2(box.text.contains(why), qPrintable(box.text));
    if (sourceThere) QCOMPARE(Read(Src()), source);
    // No row may leave anything in sub, not even a partial copy.
    QCOMPARE(Entries(work->filePath("sub")), QStringList{});
  }

  // A copy that cannot be completed never costs the source.
  void failedCopyKeepsTheSource_data() {
    QTest::addColumn<bool>("existing");
    QTest::newRow("new name") << false;
    QTest::newRow("replacing, Yes") << true;
  }
  void failedCopyKeepsTheSource() {
    QFETCH(bool, existing);
    other = std::make_unique<QTemporaryDir>("/dev/shm/quindle-XXXXXX");
    // Without a second device the move would be a rename and no copy would run, so the limit would
    // test nothing.
    if (!other->isValid() || DeviceOf(other->path()) == DeviceOf(work->path()))
      QSKIP("needs a second file system at /dev/shm");
    const Bytes source = Content(200000, 5);
    const Bytes old = Content(100, 2);
    Write(Src(), source);
    const QString target = other->filePath("a.mp3");
    if (existing) {
      Write(target, old);
      dialogs->answerYes();
    }
    bool moved = true;
    {
      // The limit exists only inside this block, so it is gone before the files are read back.
      // 65536 of the 200000 bytes is about a third.
      const FileSizeLimit limit(65536);  // the copy stops a third of the way
      moved = FileMover::Move(Src(), target);
    }
    QVERIFY(!moved);
    QCOMPARE(Read(Src()), source);
    // A replacement that could not be finished must leave the old content, alone in the folder.
    if (existing) {
      QCOMPARE(Read(target), old);
      QCOMPARE(Entries(other->path()), QStringList{"a.mp3"});
    } else {
      QCOMPARE(Entries(other->path()), QStringList{});
    }
    // back() because, when the target exists, the replace question comes first and the error box
    // after it.
    QCOMPARE(dialogs->shown().back().caption, kErrorCaption);
  }
};

QTEST_GUILESS_MAIN(TestFileMover)
#include "tst_filemover.moc"
