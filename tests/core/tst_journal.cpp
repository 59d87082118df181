// The undo journal without windows: each kind of change taken back to the
// byte, files changed since left alone, a name taken since never replaced, a
// journal that cannot be written, a damaged one, a program stopped in the
// middle of a batch, and an undo run a second time.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <memory>

#include "FakeDialogs.h"
#include "FileSizeLimit.h"
#include "Fixtures.h"
#include "JournalTestKit.h"
#include "TestFolder.h"
#include "core/Journal.h"
#include "core/JournalUndo.h"
#include "core/JournalledRun.h"
#include "formats/ID3v1Writer.h"
#include "platform/NativeNames.h"

using Fx::Bytes;
using JournalTestKit::Block;
using JournalTestKit::TagWrite;

namespace {

// Every file below a folder by its path relative to it, with a hash of its bytes.
std::map<QString, QByteArray> Hashes(const QString& root) {
  std::map<QString, QByteArray> hashes;
  QDir dir(root);
  // Hidden files are listed too, so a dot-file left beside the music still counts in every
  // comparison; the two dot entries are excluded.
  const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    QFile f(dir.filePath(name));
    // A file that cannot be opened is left out of the map, so a comparison sees it as missing
    // rather than as changed.
    if (f.open(QIODevice::ReadOnly))
      hashes[name] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().left(16);
  }
  // Walks each subfolder recursively and keys its files by "sub/name", for example "Arkiv/abba -
  // sos.mp3" after a move. Without QDir::Hidden, hidden subfolders are not walked.
  for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    for (const auto& [name, hash] : Hashes(dir.filePath(sub))) hashes[sub + u'/' + name] = hash;
  return hashes;
}

}  // namespace

// Each slot records commands through a real Journal on a temporary music folder. Then it undoes
// them and compares file hashes before and after. Dialogs go to FakeDialogs.
class TestJournal : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void eachKindOfChangeIsTakenBack_data();
  void eachKindOfChangeIsTakenBack();
  void commandsAreUndoneInTurn();
  void aFileChangedSinceIsLeftAlone();
  void aNameTakenSinceIsNotReplaced();
  void aJournalThatCannotBeWrittenChangesNothing();
  void aDamagedJournalIsSetAside();
  void aProgramStoppedInTheMiddle();
  void anUndoRunsAgainWithoutHarm();
  void oldCommandsAreDropped();

 private:
  // Runs one command of the given changes under the journal.
  QString Record(const QString& label, std::vector<PlannedChange> changes);
  UndoResult UndoLatest();

  // Each test gets fresh objects from init(). The music folder and the journal folder both sit
  // below tmp_, so tmp_ is released last.
  std::unique_ptr<QTemporaryDir> tmp_;
  std::unique_ptr<TestFolder> music_;
  std::unique_ptr<Journal> journal_;
  std::unique_ptr<FakeDialogs> dialogs_;
};

// The journal keeps its files in "data/journal" beside the music folder. Only that path is shared,
// so the test can reopen the journal there to act as a restart.
void TestJournal::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  music_ = std::make_unique<TestFolder>(tmp_->filePath("music"));
  journal_ = std::make_unique<Journal>(tmp_->filePath("data/journal"));
  dialogs_ = std::make_unique<FakeDialogs>();
}

void TestJournal::cleanup() {
  // Fails the test if FakeDialogs lists any entry in unexpected(), printing them one per line. The
  // members are then released in reverse order of creation.
  QVERIFY2(dialogs_->unexpected().isEmpty(), qPrintable(dialogs_->unexpected().join('\n')));
  dialogs_.reset();
  journal_.reset();
  music_.reset();
  tmp_.reset();
}

// An empty string means the command ran and was journalled. Any other text is the error that
// stopped it before it changed anything.
QString TestJournal::Record(const QString& label, std::vector<PlannedChange> changes) {
  return JournalTestKit::Record(*journal_, label, std::move(changes));
}

// Undoes the newest command and then marks it undone, so the next call reaches the command before
// it. With no command it returns a default UndoResult. Files that LatestCommand sets aside are not
// reported here.
UndoResult TestJournal::UndoLatest() {
  QStringList setAside;
  const std::optional<JournalCommand> command = journal_->LatestCommand(setAside);
  if (!command) return {};
  const UndoResult result = UndoCommand(*command);
  journal_->MarkUndone(*command);
  return result;
}

// clang-format off
void TestJournal::eachKindOfChangeIsTakenBack_data() {
  // Each row names the one kind of change the test records, which selects the setup and the
  // PlannedChange below.
  QTest::addColumn<QString>("kind");
  QTest::newRow("tag appended") << "append";
  QTest::newRow("tag replaced") << "replace";
  QTest::newRow("renamed, case only") << "case";
  QTest::newRow("renamed, name not UTF-8") << "latin1";
  QTest::newRow("renamed, name with % and a tab") << "percent";
  QTest::newRow("moved to another folder") << "move";
}
// clang-format on

void TestJournal::eachKindOfChangeIsTakenBack() {
  QFETCH(QString, kind);
  const Bytes audio = UniqueAudio();
  const QString dir = music_->Path();
  // Only for "replace" does the file start with an ID3v1 tag titled "Old", so the tag write
  // overwrites an existing tag instead of adding one.
  music_->Add("abba - sos.mp3", kind == "replace" ? Fx::Cat({audio, Fx::ID3v1({.title = "Old"})}) : audio);
  QVERIFY(QDir(dir).mkdir("Arkiv"));
  QString old = "abba - sos.mp3";
  if (kind == "percent") {
    old = "100%\tlive.mp3";
    // Renamed with raw bytes before the snapshot, so the journalled rename starts from the odd
    // name and the undo must bring back exactly those bytes.
    QVERIFY(::rename(EncodeName(dir + "/abba - sos.mp3").constData(), EncodeName(dir + u'/' + old).constData()) == 0);
  }
  if (kind == "latin1") {
    // DecodeName turns bytes that are not UTF-8 into a QString, and EncodeName turns it back into
    // the same bytes for ::rename.
    old = DecodeName(QByteArray("K\xf6r.mp3"));
    QVERIFY(::rename(EncodeName(dir + "/abba - sos.mp3").constData(), EncodeName(dir + u'/' + old).constData()) == 0);
  }
  // Taken after the setup renames, so "before" holds the name that the undo must restore.
  const auto before = Hashes(dir);
  std::vector<PlannedChange> changes;
  // The flag passed to TagWrite is true only for the append kind.
  if (kind == "append" || kind == "replace")
    changes.push_back(TagWrite(dir + "/abba - sos.mp3", "New", kind == "append"));
  if (kind == "case" || kind == "latin1" || kind == "percent")
    changes.push_back(PlannedRename(dir, old, "Abba - SOS.mp3"));
  if (kind == "move") changes.push_back(PlannedMove(dir + "/abba - sos.mp3", dir + "/Arkiv/abba - sos.mp3"));
  QCOMPARE(Record("Kommandot", changes), QString());
  // Without a real change, the equal hashes after the undo would prove nothing.
  QVERIFY(Hashes(dir) != before);

  QStringList setAside;
  const std::optional<JournalSummary> latest = journal_->Latest(setAside);
  QVERIFY(latest);
  // The caption counts the files the command changed, here one, written in the singular "fil".
  QCOMPARE(UndoCaption(latest->Label, latest->FilesChanged), QStringLiteral("Ångra: Kommandot (1 fil)"));

  const UndoResult result = UndoLatest();
  QCOMPARE(result.Lines, QStringList());
  QCOMPARE(result.Restored, 1);
  QCOMPARE(Hashes(dir), before);
  // After the undo, no command is left to offer and nothing was set aside as damaged.
  QVERIFY(!journal_->Latest(setAside));
  QVERIFY(setAside.isEmpty());
}

void TestJournal::commandsAreUndoneInTurn() {
  const QString dir = music_->Path();
  music_->Add("a.mp3", UniqueAudio());
  const auto first = Hashes(dir);
  QCOMPARE(Record("Ett", {TagWrite(dir + "/a.mp3", "Ett", true)}), QString());
  const auto second = Hashes(dir);
  QCOMPARE(Record("Två", {PlannedRename(dir, "a.mp3", "b.mp3")}), QString());
  // A journal opened afresh, as after a restart, knows both.
  journal_ = std::make_unique<Journal>(tmp_->filePath("data/journal"));
  QStringList setAside;
  // The newest command comes first. Each undo below goes back to the snapshot taken just before
  // that command ran.
  QCOMPARE(journal_->Latest(setAside)->Label, QStringLiteral("Två"));
  QCOMPARE(UndoLatest().Restored, 1);
  QCOMPARE(Hashes(dir), second);
  QCOMPARE(journal_->Latest(setAside)->Label, QStringLiteral("Ett"));
  QCOMPARE(UndoLatest().Restored, 1);
  QCOMPARE(Hashes(dir), first);
  QVERIFY(!journal_->Latest(setAside));
}

void TestJournal::aFileChangedSinceIsLeftAlone() {
  const QString dir = music_->Path();
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) music_->Add(name, UniqueAudio());
  const auto before = Hashes(dir);
  QCOMPARE(Record("Taggar", {TagWrite(dir + "/a.mp3", "A", true), TagWrite(dir + "/b.mp3", "B", true),
                             TagWrite(dir + "/c.mp3", "C", true)}),
           QString());
  // b is tagged again by another program: its bytes stay as they are now.
  std::array<std::uint8_t, 128> other{};
  // A 128-byte block with its own first bytes, written over b's tag, so b no longer holds what the
  // command wrote.
  other[0] = 'T', other[1] = 'A', other[2] = 'G', other[3] = 'X';
  QCOMPARE(WriteID3v1Block(NativePath(dir + "/b.mp3"), other, true), ID3v1WriteResult::Ok);
  // Kept to show that the undo leaves b with these bytes.
  const QByteArray edited = Hashes(dir)["b.mp3"];

  const UndoResult result = UndoLatest();
  // The journal still counts all three files in Total, but b is only reported in Lines and is not
  // restored.
  QCOMPARE(result.Restored, 2);
  QCOMPARE(result.Total, 3);
  QCOMPARE(result.Lines, QStringList{"b.mp3 - har ändrats sedan dess och lämnades orörd"});
  QCOMPARE(UndoStatusText(result), QStringLiteral("Återställda filer: 2 av 3"));
  auto after = Hashes(dir);
  QCOMPARE(after["a.mp3"], before.at("a.mp3"));
  QCOMPARE(after["c.mp3"], before.at("c.mp3"));
  QCOMPARE(after["b.mp3"], edited);
}

void TestJournal::aNameTakenSinceIsNotReplaced() {
  const QString dir = music_->Path();
  music_->Add("a.mp3", UniqueAudio());
  QCOMPARE(Record("Byt namn", {PlannedRename(dir, "a.mp3", "b.mp3")}), QString());
  // Another file now holds the rename's old name. The undo must not overwrite it, so it restores
  // nothing and reports the clash.
  music_->Add("a.mp3", UniqueAudio());  // a new file takes the old name
  const auto before = Hashes(dir);
  const UndoResult result = UndoLatest();
  QCOMPARE(result.Restored, 0);
  QCOMPARE(result.Lines, QStringList{"b.mp3 - namnet \"a.mp3\" har tagits av en annan fil"});
  QCOMPARE(Hashes(dir), before);
}

void TestJournal::aJournalThatCannotBeWrittenChangesNothing() {
  const QString dir = music_->Path();
  music_->Add("a.mp3", UniqueAudio());
  music_->Add("b.mp3", UniqueAudio());
  const auto before = Hashes(dir);
  QString error;
  {
    // No room for the journal's first lines: the command must not run.
    const FileSizeLimit limit(40);
    error = Record("Taggar", {TagWrite(dir + "/a.mp3", "A", true), PlannedRename(dir, "b.mp3", "c.mp3")});
  }
  // Beyond the error text, nothing on disk changed, exactly one "Fel" dialog named the command,
  // and no command was kept to undo.
  QVERIFY(!error.isEmpty());
  QCOMPARE(Hashes(dir), before);
  QCOMPARE(dialogs_->shown().size(), 1);
  QCOMPARE(dialogs_->shown().front().caption, QStringLiteral("Fel"));
  QVERIFY(dialogs_->shown().front().text.contains(QStringLiteral("\"Taggar\" avbröts")));
  QStringList setAside;
  QVERIFY(!journal_->Latest(setAside));
}

void TestJournal::aDamagedJournalIsSetAside() {
  const QString dir = music_->Path();
  music_->Add("a.mp3", UniqueAudio());
  QCOMPARE(Record("Ett", {TagWrite(dir + "/a.mp3", "Ett", true)}), QString());
  QCOMPARE(Record("Två", {PlannedRename(dir, "a.mp3", "b.mp3")}), QString());
  // One byte of the newest command's file changes.
  const QString file = journal_->Folder() + "/0000000002.journal";
  QFile f(file);
  QVERIFY(f.open(QIODevice::ReadWrite));
  QByteArray text = f.readAll();
  // The first byte of the first "b.mp3" in the text becomes 'x'. The file keeps its length, so
  // only its content is damaged.
  text[text.indexOf("b.mp3")] = 'x';
  f.seek(0);
  f.write(text);
  f.close();

  QStringList setAside;
  const std::optional<JournalSummary> latest = journal_->Latest(setAside);
  // Latest renames the damaged file to ".damaged" and reports its path in setAside, so it is never
  // read as a command again.
  QCOMPARE(setAside.size(), 1);
  QVERIFY(setAside.front().contains(QStringLiteral("0000000002.damaged")));
  QVERIFY(!QFile::exists(file));
  // Never trusted: the undo goes on with the command before it.
  QCOMPARE(latest->Label, QStringLiteral("Ett"));
}

// A program stopped after k files of a batch (its process ends there, as if
// killed): the undo restores exactly those k files and leaves the others,
// which the batch never reached, as they are.
void TestJournal::aProgramStoppedInTheMiddle() {
  const QString dir = music_->Path();
  const int count = 10, k = 4;
  for (int i = 0; i < count; ++i) music_->Add(QStringLiteral("%1.mp3").arg(i), UniqueAudio());
  const auto before = Hashes(dir);
  // The child runs the batch and ends with _exit, which skips destructors and exit handlers. The
  // parent then sees the journal as a killed process left it.
  const pid_t child = ::fork();
  if (child == 0) {
    QString error;
    std::unique_ptr<ChangeLog> log = journal_->Begin("Taggar", error);
    int made = 0;
    JournalledRun(log.get()).Run(
        count, [&](int i) { return std::optional(TagWrite(dir + QStringLiteral("/%1.mp3").arg(i), "X", true)); },
        [&](int, bool) {
          // Called once per finished file. At the k-th file (the 4th) the child exits with status
          // 0, which the parent checks to tell this stop from the _exit(1) after Run returns.
          if (++made == k) ::_exit(0);
        },
        error);
    ::_exit(1);
  }
  int status = 0;
  QCOMPARE(::waitpid(child, &status, 0), child);
  QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto stopped = Hashes(dir);
  int changed = 0;
  // Counts the files whose hash moved away from the snapshot. Exactly k of them are expected: 4
  // changed, 6 untouched.
  for (const auto& [name, hash] : stopped) changed += hash != before.at(name) ? 1 : 0;
  QCOMPARE(changed, k);

  QStringList setAside;
  // A stopped command cannot tell which of its files were reached, so it claims all 10.
  QCOMPARE(journal_->Latest(setAside)->FilesChanged, count);  // stopped: every planned file may have changed
  const UndoResult result = UndoLatest();
  QCOMPARE(result.Lines, QStringList());
  // Only the 4 files actually changed count as restored. The 6 untouched ones add neither a line
  // nor a restore.
  QCOMPARE(result.Restored, k);
  QCOMPARE(Hashes(dir), before);
}

void TestJournal::anUndoRunsAgainWithoutHarm() {
  const QString dir = music_->Path();
  for (const char* name : {"a.mp3", "b.mp3"}) music_->Add(name, UniqueAudio());
  const auto before = Hashes(dir);
  QCOMPARE(Record("Namn", {PlannedRename(dir, "a.mp3", "x.mp3"), TagWrite(dir + "/b.mp3", "B", true)}), QString());
  QStringList setAside;
  // UndoCommand is called directly with no MarkUndone, as if the program stopped between the two.
  const JournalCommand command = *journal_->LatestCommand(setAside);
  QCOMPARE(UndoCommand(command).Restored, 2);
  // Stopped before it could mark the command undone: run again.
  const UndoResult again = UndoCommand(command);
  QCOMPARE(again.Restored, 2);
  QCOMPARE(again.Lines, QStringList());
  QCOMPARE(Hashes(dir), before);
}

void TestJournal::oldCommandsAreDropped() {
  const QString dir = music_->Path();
  music_->Add("a.mp3", UniqueAudio());
  // Names alternate so each rename finds its source: i=0 renames a to b, i=1 renames b back to a,
  // and so on, for kKeep+5 commands.
  for (int i = 0; i < Journal::kKeep + 5; ++i) {
    const QString from = i % 2 ? "b.mp3" : "a.mp3", to = i % 2 ? "a.mp3" : "b.mp3";
    QCOMPARE(Record(QStringLiteral("Byt %1").arg(i), {PlannedRename(dir, from, to)}), QString());
  }
  // The five oldest command files were dropped, leaving kKeep files in the journal folder.
  QCOMPARE(QDir(journal_->Folder()).entryList(QDir::Files).size(), Journal::kKeep);
}

// Builds main on a QCoreApplication. The moc include is needed because the Q_OBJECT class lives in
// this .cpp file.
QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
