// "Ångra senaste ändringen" when the journal or the files stand in the way:
// a damaged newest command is reported and nothing else is taken back; an
// undo that could not finish stays on offer for the rest; the start finishes
// the record of a command the program was stopped in and clears its
// half-made copy.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "../core/JournalTestKit.h"
#include "ByName.h"
#include "OnShow.h"
#include "StartMainWindow.h"
#include "TestFolder.h"
#include "WindowTest.h"
#include "dialogs/ErrFrm.h"
#include "dialogs/FolderTree.h"
#include "platform/SettingsStore.h"

using namespace JournalTestKit;

class TestUndoFaults : public WindowTest {
  Q_OBJECT

  void SetUp() override;
  void TearDown() override;

 private slots:
  void theItemTakesBackTheCommandItNamesOrNothing();
  void anUndoThatCouldNotFinishIsOfferedAgain();
  void theStartFinishesAStoppedCommand();

 private:
  QString ShownFolder() const override { return folder_->Path(); }

  std::unique_ptr<TestFolder> folder_;
  std::unique_ptr<Journal> journal_;  // the window's journal, written to as the commands would
};

void TestUndoFaults::SetUp() {
  folder_ = std::make_unique<TestFolder>(home_->filePath("music"));
  journal_ = std::make_unique<Journal>(home_->filePath("data/journal"));
}

void TestUndoFaults::TearDown() {
  journal_.reset();
  folder_.reset();
}

void TestUndoFaults::theItemTakesBackTheCommandItNamesOrNothing() {
  const QString dir = folder_->Path();
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) folder_->Add(name, UniqueAudio());
  QCOMPARE(Record(*journal_, "Spara ID3Tag", {TagWrite(dir + "/a.mp3", "Ny", true)}), QString());
  QCOMPARE(
      Record(*journal_, "Fixa namnen", {PlannedRename(dir, "b.mp3", "B.mp3"), PlannedRename(dir, "c.mp3", "C.mp3")}),
      QString());
  Form();
  QCOMPARE(ByName<QAction>(Form(), "Angra1")->text(), QStringLiteral("Ångra: Fixa namnen (2 filer)"));
  // The newest command's file is damaged while the item names it.
  QFile f(journal_->Folder() + "/0000000002.journal");
  QVERIFY(f.open(QIODevice::ReadWrite));
  QByteArray text = f.readAll();
  text[text.size() / 2] = text[text.size() / 2] == 'x' ? 'y' : 'x';
  QVERIFY(f.seek(0));
  f.write(text);
  f.close();
  const auto before = Hashes(dir);

  ByName<QAction>(Form(), "Angra1")->trigger();
  QCOMPARE(Hashes(dir), before);
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel0")->text(),
           QStringLiteral("\"Fixa namnen\" kan inte ångras: ångraloggen är skadad"));
  QCOMPARE(dialogs_->shown().size(), 1);
  QVERIFY(dialogs_->shown().front().text.startsWith(
      QStringLiteral("\"Fixa namnen\" kan inte ångras: ångraloggen är skadad. Den har lagts undan som ")));
  QCOMPARE(ByName<QAction>(Form(), "Angra1")->text(), QStringLiteral("Ångra: Spara ID3Tag (1 fil)"));
}

void TestUndoFaults::anUndoThatCouldNotFinishIsOfferedAgain() {
  const QString dir = folder_->Path();
  QVERIFY(QDir(dir).mkdir("Album"));
  for (const char* name : {"a.mp3", "b.mp3"}) folder_->Add(QStringLiteral("Album/") + name, UniqueAudio());
  folder_->Add("c.mp3", UniqueAudio());
  const auto before = Hashes(dir);
  QCOMPARE(Record(*journal_, "Fixa ID3Tagarna",
                  {TagWrite(dir + "/Album/a.mp3", "A", true), TagWrite(dir + "/Album/b.mp3", "B", true),
                   TagWrite(dir + "/c.mp3", "C", true)}),
           QString());
  Form();
  QVERIFY(QDir(dir).rename("Album", "Album 2"));
  new OnShow(ByName<TErrForm>(Form(), "ErrForm"), [this] { ByName<TErrForm>(Form(), "ErrForm")->accept(); });
  ByName<QAction>(Form(), "Angra1")->trigger();
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel0")->text(),
           QStringLiteral("Ångrat: Fixa ID3Tagarna. Återställda filer: 1 av 3"));
  QCOMPARE(ByName<QAction>(Form(), "Angra1")->text(), QStringLiteral("Ångra: Fixa ID3Tagarna (rest: 2 filer)"));

  QVERIFY(QDir(dir).rename("Album 2", "Album"));
  ByName<QAction>(Form(), "Angra1")->trigger();
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel0")->text(),
           QStringLiteral("Ångrat: Fixa ID3Tagarna. Återställda filer: 2 av 2"));
  QCOMPARE(Hashes(dir), before);
  QVERIFY(!ByName<QAction>(Form(), "Angra1")->isEnabled());
}

void TestUndoFaults::theStartFinishesAStoppedCommand() {
  auto other = std::make_unique<QTemporaryDir>("/dev/shm/quindle-undo-XXXXXX");
  const QString dir = folder_->Path();
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) folder_->Add(name, UniqueAudio());
  const auto before = Hashes(dir);
  // Two tags are written, then the program ends while it copies c.mp3.
  const pid_t child = ::fork();
  if (child == 0) {
    PlannedChange move = PlannedMove(dir + "/c.mp3", other->filePath("c.mp3"));
    move.Make = [temporary = move.Change.Temporary] {
      QFile part(temporary);
      if (part.open(QIODevice::WriteOnly)) part.write(QByteArray(4096, 'x')), part.flush();
      ::kill(::getpid(), SIGKILL);
      return false;
    };
    Record(*journal_, "Fixa", {TagWrite(dir + "/a.mp3", "A", true), TagWrite(dir + "/b.mp3", "B", true), move});
    ::_exit(1);
  }
  int status = 0;
  QCOMPARE(::waitpid(child, &status, 0), child);
  QVERIFY(WIFSIGNALED(status));
  QCOMPARE(QDir(other->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  // A pipe with a journal's name does not hold up the start.
  QVERIFY(::mkfifo((journal_->Folder() + "/0000000050.journal").toUtf8().constData(), 0600) == 0);

  Form();
  QVERIFY(QDir(other->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  QCOMPARE(ByName<QAction>(Form(), "Angra1")->text(), QStringLiteral("Ångra: Fixa (2 filer)"));
  ByName<QAction>(Form(), "Angra1")->trigger();
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel0")->text(), QStringLiteral("Ångrat: Fixa. Återställda filer: 2 av 2"));
  QCOMPARE(Hashes(dir), before);
}

QUINDLE_WINDOW_TEST_MAIN(TestUndoFaults)

#include "tst_undofaults.moc"
