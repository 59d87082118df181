// The program killed (SIGKILL) at twenty points of a batch of 2,000 files
// and at twenty points of its undo, started again each time: after the last
// undo every file is back, byte for byte, and nothing is left beside them.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "JournalTestKit.h"
#include "TestFolder.h"

using namespace JournalTestKit;

namespace {

constexpr int kFiles = 2000;
constexpr int kPoints = 20;

QString Name(int i) { return QStringLiteral("%1 - låt.mp3").arg(i, 4, 10, QChar(u'0')); }

// A small file of its own bytes: the journal cares for no more.
Fx::Bytes Content(int i) {
  Fx::Bytes bytes(600 + std::size_t(i % 97));
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = std::uint8_t((k * 31 + std::size_t(i) * 7) % 251);
  return bytes;
}

// Runs work in a process of its own, as the program; true when it was
// killed, false when it ended by itself, without fault.
std::optional<bool> AsTheProgram(const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    work();
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return std::nullopt;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return false;
  return std::nullopt;
}

void KillAt(int& count, int at) {
  if (++count == at) ::kill(::getpid(), SIGKILL);
}

}  // namespace

class TestJournalKill : public QObject {
  Q_OBJECT

 private slots:
  void killedInTheBatchAndInItsUndo();
};

void TestJournalKill::killedInTheBatchAndInItsUndo() {
  QTemporaryDir tmp;
  TestFolder music(tmp.filePath("music"));
  const QString dir = music.Path(), journalFolder = tmp.filePath("data/journal");
  for (int i = 0; i < kFiles; ++i) music.Add(Name(i), Content(i));
  const auto original = Hashes(dir);

  for (int point = 0; point < kPoints; ++point) {
    // Every other file gets a tag, the others a new name.
    const int batchStop = 1 + point * (kFiles - 1) / (kPoints - 1);
    const std::optional<bool> batchKilled = AsTheProgram([&] {
      Journal journal(journalFolder);
      int made = 0;
      RunJournalled(journal, "Fixa", [&](ChangeLog* log, QString& error) {
        JournalledRun(log).Run(
            kFiles,
            [&](int i) -> std::optional<PlannedChange> {
              if (i % 2 == 0) return TagWrite(dir + u'/' + Name(i), "Ny", true);
              return PlannedRename(dir, Name(i), u'x' + Name(i));
            },
            [&](int, bool) { KillAt(made, batchStop); }, error);
      });
    });
    QVERIFY2(batchKilled == true, qPrintable(QString::number(point)));
    QVERIFY(Hashes(dir) != original);

    // Started again, the undo is killed in its turn, after fewer files the
    // further the batch went.
    const int undoStop = 1 + (batchStop - 1) * (kPoints - 1 - point) / kPoints;
    const std::optional<bool> undoKilled = AsTheProgram([&] {
      Journal journal(journalFolder);
      RecoverJournal(journal);
      QStringList setAside;
      const std::optional<JournalCommand> command = journal.LatestCommand(setAside);
      if (!command || !setAside.isEmpty()) ::_exit(2);
      int undone = 0;
      const UndoResult result = UndoCommand(*command, [&] { KillAt(undone, undoStop); });
      journal.Settle(*command, result.Settled, result.Identities);
    });
    QVERIFY2(undoKilled.has_value(), qPrintable(QString::number(point)));

    // Started once more: the last undo takes back the rest.
    const std::optional<bool> lastUndo = AsTheProgram([&] {
      Journal journal(journalFolder);
      RecoverJournal(journal);
      int rest = 0;
      const UndoResult result = Undo(journal, &rest);
      if (!result.Lines.isEmpty() || rest != 0 || !Caption(journal).isEmpty()) ::_exit(3);
    });
    QVERIFY2(lastUndo == false, qPrintable(QString::number(point)));
    QVERIFY2(Hashes(dir) == original, qPrintable(QString::number(point)));
  }
}

QTEST_GUILESS_MAIN(TestJournalKill)
#include "tst_journalkill.moc"
