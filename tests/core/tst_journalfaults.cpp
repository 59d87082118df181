// The undo journal met from outside: a damaged or cut-short journal file, an
// undo that cannot finish yet, strange entries in the journal folder, moves
// to another file system and onto an existing name, and a program stopped in
// the middle. Each time the undo takes back exactly what it says, or nothing.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "FakeDialogs.h"
#include "JournalTestKit.h"
#include "TestFolder.h"
#include "formats/UniqueFd.h"

using namespace JournalTestKit;

class TestJournalFaults : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void aDamagedNewestCommandIsNotReplacedByAnOlderOne();
  void aCutJournalSaysItIsIncomplete_data();
  void aCutJournalSaysItIsIncomplete();
  void anUndoThatCouldNotFinishKeepsTheRest_data();
  void anUndoThatCouldNotFinishKeepsTheRest();
  void strangeEntriesInTheJournalFolderAreLeftAlone();
  void numbersNeverRunOut();
  void undosAcrossFileSystemsGoAllTheWayBack();
  void aFileAMoveReplacedIsPutBack_data();
  void aFileAMoveReplacedIsPutBack();
  void aReplacedFileGoesWhenItsCommandLeaves();
  void aCopyStoppedHalfWayIsRemovedAtStart();
  void afterAStopTheItemCountsTheFilesChanged_data();
  void afterAStopTheItemCountsTheFilesChanged();

 private:
  QString JournalFile(int id) const {
    return journal_->Folder() + QStringLiteral("/%1.journal").arg(id, 10, 10, QChar(u'0'));
  }
  // Another file system for moves: tmpfs, in a folder of this test's own.
  std::unique_ptr<QTemporaryDir> OtherFileSystem() const;

  std::unique_ptr<QTemporaryDir> tmp_;
  std::unique_ptr<TestFolder> music_;
  std::unique_ptr<Journal> journal_;
  std::unique_ptr<FakeDialogs> dialogs_;
};

void TestJournalFaults::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  music_ = std::make_unique<TestFolder>(tmp_->filePath("music"));
  journal_ = std::make_unique<Journal>(tmp_->filePath("data/journal"));
  dialogs_ = std::make_unique<FakeDialogs>();
}

void TestJournalFaults::cleanup() {
  QVERIFY2(dialogs_->unexpected().isEmpty(), qPrintable(dialogs_->unexpected().join('\n')));
  dialogs_.reset();
  journal_.reset();
  music_.reset();
  tmp_.reset();
}

std::unique_ptr<QTemporaryDir> TestJournalFaults::OtherFileSystem() const {
  auto other = std::make_unique<QTemporaryDir>("/dev/shm/quindle-journal-XXXXXX");
  struct stat a {
  }, b{};
  if (!other->isValid() || ::stat(music_->Path().toUtf8().constData(), &a) != 0 ||
      ::stat(other->path().toUtf8().constData(), &b) != 0 || a.st_dev == b.st_dev)
    return nullptr;
  return other;
}

void TestJournalFaults::aDamagedNewestCommandIsNotReplacedByAnOlderOne() {
  const QString dir = music_->Path();
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) music_->Add(name, UniqueAudio());
  QCOMPARE(Record(*journal_, "Spara ID3Tag", {TagWrite(dir + "/a.mp3", "Ett", true)}), QString());
  QCOMPARE(
      Record(*journal_, "Fixa namnen", {PlannedRename(dir, "b.mp3", "B.mp3"), PlannedRename(dir, "c.mp3", "C.mp3")}),
      QString());
  QCOMPARE(Caption(*journal_), QStringLiteral("Ångra: Fixa namnen (2 filer)"));
  // The menu named the newest command; then bytes in its middle change.
  QFile f(JournalFile(2));
  QVERIFY(f.open(QIODevice::ReadWrite));
  QByteArray text = f.readAll();
  text[text.size() / 2] = text[text.size() / 2] == 'x' ? 'y' : 'x';
  QVERIFY(f.seek(0));
  f.write(text);
  f.close();
  const auto before = Hashes(dir);

  QStringList setAside;
  const std::optional<JournalCommand> command = journal_->LatestCommand(setAside);
  QVERIFY(command);
  QCOMPARE(command->State, JournalState::Damaged);
  QCOMPARE(command->Label, QStringLiteral("Fixa namnen"));
  QVERIFY(command->File.contains(QStringLiteral("0000000002.damaged")));
  QVERIFY(UndoCommand(*command).Settled.empty());
  QCOMPARE(Hashes(dir), before);  // the older command was not taken back in its place
  QCOMPARE(Caption(*journal_), QStringLiteral("Ångra: Spara ID3Tag (1 fil)"));
}

void TestJournalFaults::aCutJournalSaysItIsIncomplete_data() {
  QTest::addColumn<bool>("atLineEnd");
  QTest::newRow("cut in the middle of a line") << false;
  QTest::newRow("cut at the end of a line") << true;
}

void TestJournalFaults::aCutJournalSaysItIsIncomplete() {
  QFETCH(bool, atLineEnd);
  const QString dir = music_->Path();
  const int count = 300;
  std::vector<PlannedChange> changes;
  for (int i = 0; i < count; ++i) {
    const QString name = QStringLiteral("%1.mp3").arg(i, 3, 10, QChar(u'0'));
    music_->Add(name, UniqueAudio());
    changes.push_back(PlannedRename(dir, name, u'x' + name));
  }
  const auto before = Hashes(dir);
  QCOMPARE(Record(*journal_, "Fixa namnen", changes), QString());
  // The file is left with half its length, as a disk or a copy can leave it.
  QFile f(JournalFile(1));
  QVERIFY(f.open(QIODevice::ReadWrite));
  qsizetype half = f.size() / 2;
  if (atLineEnd) half = f.readAll().lastIndexOf('\n', half) + 1;
  QVERIFY(f.resize(half));
  f.close();

  int rest = -1;
  const UndoResult result = Undo(*journal_, &rest);
  QVERIFY(result.Restored > 0 && result.Restored < count);
  QCOMPARE(result.Restored, result.Total);
  QVERIFY(!result.Lines.isEmpty());
  QCOMPARE(result.Lines.front(), IncompleteJournalText());
  QVERIFY(result.Lines.front().startsWith(QStringLiteral("Ångraloggen var ofullständig: ")));
  QCOMPARE(rest, 0);
  // What it names is back; the file is kept, no longer offered.
  auto now = Hashes(dir);
  for (int i = 0; i < result.Restored; ++i) {
    const QString name = QStringLiteral("%1.mp3").arg(i, 3, 10, QChar(u'0'));
    QCOMPARE(now[name], before.at(name));
  }
  QVERIFY(QFile::exists(journal_->Folder() + "/0000000001.incomplete"));
  QCOMPARE(Caption(*journal_), QString());
}

void TestJournalFaults::anUndoThatCouldNotFinishKeepsTheRest_data() {
  QTest::addColumn<QString>("obstacle");
  QTest::newRow("the folder renamed away and back") << "folder";
  QTest::newRow("a file locked by another program") << "lock";
}

void TestJournalFaults::anUndoThatCouldNotFinishKeepsTheRest() {
  QFETCH(QString, obstacle);
  const QString dir = music_->Path();
  QVERIFY(QDir(dir).mkdir("Album"));
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) music_->Add(QStringLiteral("Album/") + name, UniqueAudio());
  music_->Add("d.mp3", UniqueAudio());
  music_->Add("e.mp3", UniqueAudio());
  const auto before = Hashes(dir);
  const QString album = dir + "/Album";
  QCOMPARE(Record(*journal_, "Fixa ID3Tagarna",
                  {TagWrite(album + "/a.mp3", "A", true), TagWrite(album + "/b.mp3", "B", true),
                   TagWrite(album + "/c.mp3", "C", true), TagWrite(dir + "/d.mp3", "D", true),
                   TagWrite(dir + "/e.mp3", "E", true)}),
           QString());

  // The folder is away, or another process holds a lock on d.mp3.
  int release[2] = {-1, -1};
  pid_t holder = -1;
  if (obstacle == "folder") {
    QVERIFY(QDir(dir).rename("Album", "Album (flyttad)"));
  } else {
    int locked[2];
    QVERIFY(::pipe(locked) == 0 && ::pipe(release) == 0);
    holder = ::fork();
    if (holder == 0) {
      // Holds the lock until told, or until the test ends.
      ::close(release[1]);
      const int fd = ::open((dir + "/d.mp3").toUtf8().constData(), O_RDONLY);
      char c = 0;
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(locked[1], "1", 1) != 1) ::_exit(1);
      static_cast<void>(::read(release[0], &c, 1));
      ::_exit(0);
    }
    char c = 0;
    QCOMPARE(::read(locked[0], &c, 1), ssize_t(1));
    ::close(locked[0]), ::close(locked[1]);
  }
  const int blocked = obstacle == "folder" ? 3 : 1;

  int rest = -1;
  const UndoResult first = Undo(*journal_, &rest);
  QCOMPARE(first.Restored, 5 - blocked);
  QCOMPARE(first.Lines.size(), blocked);
  if (obstacle == "lock")
    QVERIFY2(first.Lines.front().contains("filen är låst av ett annat program"), qPrintable(first.Lines.front()));
  QCOMPARE(rest, blocked);
  QCOMPARE(Caption(*journal_),
           QStringLiteral("Ångra: Fixa ID3Tagarna (rest: %1 %2)").arg(blocked).arg(blocked == 1 ? "fil" : "filer"));

  // The obstacle goes: the next undo takes back exactly the rest.
  if (obstacle == "folder") {
    QVERIFY(QDir(dir).rename("Album (flyttad)", "Album"));
  } else {
    QCOMPARE(::write(release[1], "1", 1), ssize_t(1));
    int status = 0;
    QCOMPARE(::waitpid(holder, &status, 0), holder);
    ::close(release[0]), ::close(release[1]);
  }
  const UndoResult second = Undo(*journal_, &rest);
  QCOMPARE(second.Lines, QStringList());
  QCOMPARE(second.Restored, blocked);
  QCOMPARE(second.Total, blocked);
  QCOMPARE(rest, 0);
  QCOMPARE(Hashes(dir), before);
  QCOMPARE(Caption(*journal_), QString());
}

// A pipe, a link to a journal outside, a folder, names that are not the
// program's own and one far beyond its numbers: the start neither hangs
// nor crashes, nothing there is read or removed, and commands go on.
void TestJournalFaults::strangeEntriesInTheJournalFolderAreLeftAlone() {
  const QString dir = music_->Path();
  music_->Add("a.mp3", UniqueAudio());
  music_->Add("b.mp3", UniqueAudio());
  QCOMPARE(Record(*journal_, "Ett", {TagWrite(dir + "/a.mp3", "Ett", true)}), QString());
  // A real journal outside the folder, of a command the user never gave here.
  QCOMPARE(Record(*journal_, "Utanför", {PlannedRename(dir, "b.mp3", "c.mp3")}), QString());
  QVERIFY(QFile::rename(JournalFile(2), tmp_->filePath("outside.journal")));
  const QString folder = journal_->Folder();
  const QByteArray f = folder.toUtf8();
  QVERIFY(::mkfifo(f + "/0000000050.journal", 0600) == 0);
  QVERIFY(::symlink(tmp_->filePath("outside.journal").toUtf8().constData(), f + "/0000000051.journal") == 0);
  QVERIFY(QDir(folder).mkdir("0000000052.journal"));
  for (const char* name : {"9223372036854775806.damaged", "99999999999999999999.journal", "abc.journal", "-5.journal",
                           "0000000000.journal", "12.journal"}) {
    QFile junk(folder + u'/' + name);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(name) + "\tjunk\n");
  }
  const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
  ::alarm(20);  // a start that blocks on the pipe fails here instead of hanging

  const JournalRecovery recovery = RecoverJournal(*journal_);
  QVERIFY(recovery.Removed.isEmpty());
  QCOMPARE(Caption(*journal_), QStringLiteral("Ångra: Ett (1 fil)"));
  QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
           entries);  // nothing there was taken for the program's, set aside or removed
  // Two more commands journal and undo as ever.
  QCOMPARE(Record(*journal_, "Två", {TagWrite(dir + "/a.mp3", "Två", false)}), QString());
  QCOMPARE(Record(*journal_, "Tre", {PlannedRename(dir, "c.mp3", "d.mp3")}), QString());
  QCOMPARE(Caption(*journal_), QStringLiteral("Ångra: Tre (1 fil)"));
  QCOMPARE(Undo(*journal_).Restored, 1);
  QCOMPARE(Undo(*journal_).Restored, 1);
  QCOMPARE(Caption(*journal_), QStringLiteral("Ångra: Ett (1 fil)"));
  ::alarm(0);
  QVERIFY(QFileInfo(folder + "/0000000051.journal").isSymLink());
  QVERIFY(QFile::exists(dir + "/c.mp3"));  // the journal outside was never used
}

void TestJournalFaults::numbersNeverRunOut() {
  const QString dir = music_->Path();
  music_->Add("a.mp3", UniqueAudio());
  QCOMPARE(Record(*journal_, "Ett", {TagWrite(dir + "/a.mp3", "Ett", true)}), QString());
  // The command's file takes the largest number the program gives.
  const QString largest = journal_->Folder() + "/9999999999999999.journal";
  QVERIFY(QFile::rename(JournalFile(1), largest));
  const auto first = Hashes(dir);
  for (int i = 0; i < 4; ++i) {
    const QString from = i % 2 ? "b.mp3" : "a.mp3", to = i % 2 ? "a.mp3" : "b.mp3";
    QCOMPARE(Record(*journal_, QStringLiteral("Byt %1").arg(i), {PlannedRename(dir, from, to)}), QString());
  }
  QCOMPARE(Caption(*journal_), QStringLiteral("Ångra: Byt 3 (1 fil)"));
  for (int i = 0; i < 4; ++i) QCOMPARE(Undo(*journal_).Restored, 1);
  QCOMPARE(Caption(*journal_), QStringLiteral("Ångra: Ett (1 fil)"));
  QCOMPARE(Undo(*journal_).Restored, 1);
  QVERIFY(Hashes(dir) != first);
  QVERIFY(!QFile::exists(largest));  // numbered afresh, in the same order
}

// A tag saved, the file moved to another file system and moved on within
// it: each undo in turn, across the copies the moves and undos made.
void TestJournalFaults::undosAcrossFileSystemsGoAllTheWayBack() {
  const std::unique_ptr<QTemporaryDir> other = OtherFileSystem();
  if (!other) QSKIP("no second file system");
  const QString dir = music_->Path();
  music_->Add("a.mp3", UniqueAudio());
  const auto before = Hashes(dir);
  QCOMPARE(Record(*journal_, "Spara ID3Tag", {TagWrite(dir + "/a.mp3", "Ny", true)}), QString());
  QCOMPARE(Record(*journal_, "Flytta", {PlannedMove(dir + "/a.mp3", other->filePath("a.mp3"))}), QString());
  QCOMPARE(Record(*journal_, "Flytta", {PlannedMove(other->filePath("a.mp3"), dir + "/b.mp3")}), QString());
  for (int i = 0; i < 3; ++i) {
    const UndoResult result = Undo(*journal_);
    QCOMPARE(result.Lines, QStringList());
    QCOMPARE(result.Restored, 1);
  }
  QCOMPARE(Hashes(dir), before);
  QVERIFY(QDir(other->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestJournalFaults::aFileAMoveReplacedIsPutBack_data() {
  QTest::addColumn<bool>("acrossFileSystems");
  QTest::newRow("within the file system") << false;
  QTest::newRow("to another file system") << true;
}

void TestJournalFaults::aFileAMoveReplacedIsPutBack() {
  QFETCH(bool, acrossFileSystems);
  const std::unique_ptr<QTemporaryDir> other = acrossFileSystems ? OtherFileSystem() : nullptr;
  if (acrossFileSystems && !other) QSKIP("no second file system");
  const QString dir = music_->Path();
  const QString target = acrossFileSystems ? other->path() : dir + "/Arkiv";
  QVERIFY(QDir().mkpath(target));
  music_->Add("a.mp3", UniqueAudio());
  Fx::WriteFile((target + "/a.mp3").toStdString(), UniqueAudio());
  const auto before = Hashes(dir), beforeThere = Hashes(target);

  dialogs_->answerYes();  // replace the file there
  QCOMPARE(Record(*journal_, "Flytta", {PlannedMove(dir + "/a.mp3", target + "/a.mp3")}), QString());
  QVERIFY(!QFile::exists(dir + "/a.mp3"));
  const UndoResult result = Undo(*journal_);
  QCOMPARE(result.Lines, QStringList());
  QCOMPARE(result.Restored, 1);
  QCOMPARE(Hashes(dir), before);
  QCOMPARE(Hashes(target), beforeThere);  // the replaced file is back, nothing left beside it
}

// The file a move replaced is kept beside it until its command is among the
// oldest that leave the journal; commands that kept nothing leave alone.
void TestJournalFaults::aReplacedFileGoesWhenItsCommandLeaves() {
  const QString dir = music_->Path();
  const QString target = dir + "/Arkiv";
  QVERIFY(QDir().mkpath(target));
  music_->Add("a.mp3", UniqueAudio());
  music_->Add("x.mp3", UniqueAudio());
  Fx::WriteFile((target + "/a.mp3").toStdString(), UniqueAudio());
  auto kept = [&] {
    return QDir(target).entryList({QString::fromLatin1(kReplacedFileMark) + u'*'}, QDir::Files | QDir::Hidden);
  };
  dialogs_->answerYes();  // replace the file there
  QCOMPARE(Record(*journal_, "Flytta", {PlannedMove(dir + "/a.mp3", target + "/a.mp3")}), QString());
  QCOMPARE(kept().size(), 1);
  const Fx::Bytes keptBytes = Fx::ReadFile((target + u'/' + kept().front()).toStdString());

  // One short of pushing the move out: the kept file stays, unchanged.
  for (int i = 0; i < Journal::kKeep - 1; ++i) {
    const bool even = i % 2 == 0;
    QCOMPARE(Record(*journal_, "Byt namn", {PlannedRename(dir, even ? "x.mp3" : "y.mp3", even ? "y.mp3" : "x.mp3")}),
             QString());
  }
  QCOMPARE(kept().size(), 1);
  QVERIFY(Fx::ReadFile((target + u'/' + kept().front()).toStdString()) == keptBytes);
  QCOMPARE(Record(*journal_, "Byt namn", {PlannedRename(dir, "y.mp3", "x.mp3")}), QString());
  QVERIFY(kept().isEmpty());
  QCOMPARE(journal_->CommandFiles().size(), Journal::kKeep);
  QVERIFY(QFile::exists(target + "/a.mp3"));
  QVERIFY(QFile::exists(dir + "/x.mp3"));
}

// A move to another file system stopped while it copied: the start finds
// the half-made copy from the journal and removes it.
void TestJournalFaults::aCopyStoppedHalfWayIsRemovedAtStart() {
  const std::unique_ptr<QTemporaryDir> other = OtherFileSystem();
  if (!other) QSKIP("no second file system");
  const QString dir = music_->Path();
  music_->Add("a.mp3", UniqueAudio());
  const auto before = Hashes(dir);
  const pid_t child = ::fork();
  if (child == 0) {
    PlannedChange move = PlannedMove(dir + "/a.mp3", other->filePath("a.mp3"));
    const QString temporary = move.Change.Temporary;
    // The copy has begun when the program ends.
    move.Make = [temporary] {
      QFile part(temporary);
      if (part.open(QIODevice::WriteOnly)) part.write(QByteArray(4096, 'x')), part.flush();
      ::kill(::getpid(), SIGKILL);
      return false;
    };
    Record(*journal_, "Flytta", {move});
    ::_exit(1);
  }
  int status = 0;
  QCOMPARE(::waitpid(child, &status, 0), child);
  QVERIFY(WIFSIGNALED(status));
  const QStringList left = QDir(other->path()).entryList(QDir::Files | QDir::Hidden);
  QCOMPARE(left.size(), 1);
  QVERIFY(left.front().startsWith(".quindle-move-"));

  // The program starts again.
  journal_ = std::make_unique<Journal>(journal_->Folder());
  const JournalRecovery recovery = RecoverJournal(*journal_);
  QCOMPARE(recovery.Removed, QStringList{other->filePath(left.front())});
  QVERIFY(recovery.NotRemoved.isEmpty());
  QVERIFY(QDir(other->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  QCOMPARE(Hashes(dir), before);
  QCOMPARE(Caption(*journal_), QString());  // nothing was changed: nothing to undo
}

void TestJournalFaults::afterAStopTheItemCountsTheFilesChanged_data() {
  QTest::addColumn<int>("made");
  QTest::newRow("stopped before the first file") << 0;
  QTest::newRow("stopped after three files") << 3;
}

void TestJournalFaults::afterAStopTheItemCountsTheFilesChanged() {
  QFETCH(int, made);
  const QString dir = music_->Path();
  const int count = 40;
  for (int i = 0; i < count; ++i) music_->Add(QStringLiteral("%1.mp3").arg(i), UniqueAudio());
  const auto before = Hashes(dir);
  const pid_t child = ::fork();
  if (child == 0) {
    QString error;
    std::unique_ptr<ChangeLog> log = journal_->Begin("Fixa ID3Tagarna", error);
    int n = 0;
    JournalledRun(log.get()).Run(
        count,
        [&](int i) -> std::optional<PlannedChange> {
          PlannedChange p = TagWrite(dir + QStringLiteral("/%1.mp3").arg(i), "X", true);
          auto make = p.Make;
          p.Make = [&n, made, make] {
            if (n++ == made) ::kill(::getpid(), SIGKILL);
            return make();
          };
          return p;
        },
        [](int, bool) {}, error);
    ::_exit(1);
  }
  int status = 0;
  QCOMPARE(::waitpid(child, &status, 0), child);
  QVERIFY(WIFSIGNALED(status));

  journal_ = std::make_unique<Journal>(journal_->Folder());
  RecoverJournal(*journal_);
  QCOMPARE(Caption(*journal_), made == 0 ? QString() : QStringLiteral("Ångra: Fixa ID3Tagarna (%1 filer)").arg(made));
  const UndoResult result = Undo(*journal_);
  QCOMPARE(result.Restored, made);
  QCOMPARE(result.Total, made);
  QCOMPARE(Hashes(dir), before);
}

QTEST_GUILESS_MAIN(TestJournalFaults)
#include "tst_journalfaults.moc"
