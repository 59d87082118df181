// The plans of "ID3Tagarna", "Namnen" and "Gemenerna" over a folder of real
// files (ID3v1 only, ID3v2 only, both, none; names with and without the
// "Artist - Title" form; a name that is not UTF-8; a name another file
// already has): making the plan touches no file; carrying it out does to
// each file exactly what its row says, byte for byte, and nothing to the
// others; one undo gives every file back. A file changed after the plan is
// left alone and named.
#include <dirent.h>

#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <map>
#include <memory>

#include "FakeDialogs.h"
#include "Fixtures.h"
#include "TestFolder.h"
#include "core/Journal.h"
#include "core/JournalHead.h"
#include "core/JournalUndo.h"
#include "core/Paths.h"
#include "fixing/Capitalisation.h"
#include "fixing/FixingPlans.h"
#include "fixing/NameFromTag.h"
#include "platform/NativeNames.h"

using Fx::Bytes;

namespace {

// Every file of a folder by its name's bytes, with its bytes.
std::map<QByteArray, Bytes> Snapshot(const QString& folder) {
  std::map<QByteArray, Bytes> files;
  if (DIR* dir = ::opendir(EncodeName(folder).constData())) {
    while (const dirent* e = ::readdir(dir)) {
      const QByteArray name(e->d_name);
      if (name != "." && name != "..")
        files[name] = Fx::ReadFile(EncodeName(folder).toStdString() + "/" + name.toStdString());
    }
    ::closedir(dir);
  }
  return files;
}

Bytes Tag23(const std::string& title, std::size_t padding) {
  return Fx::ID3v2(3, {{"TIT2", Fx::TextContent(title)}, {"TPE1", Fx::TextContent("Old")}}, padding);
}

}  // namespace

class TestFixingPlans : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void planEqualsWhatItDoes_data();
  void planEqualsWhatItDoes();
  void aFileChangedSinceIsLeftAlone();

 private:
  void MakeFolder();
  QStringList Entries() const;

  std::unique_ptr<QTemporaryDir> tmp_;
  std::unique_ptr<TestFolder> music_;
  std::unique_ptr<FakeDialogs> dialogs_;
};

void TestFixingPlans::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  music_ = std::make_unique<TestFolder>(tmp_->filePath("music"));
  dialogs_ = std::make_unique<FakeDialogs>();
}

void TestFixingPlans::cleanup() {
  QVERIFY2(dialogs_->unexpected().isEmpty(), qPrintable(dialogs_->unexpected().join('\n')));
  dialogs_.reset();
  music_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(tmp_->path().toStdString(), ignored);
  tmp_.reset();
}

void TestFixingPlans::MakeFolder() {
  const Bytes v1 = Fx::ID3v1({.title = "Dancing Queen", .artist = "abba", .track = 2});
  music_->Add("abba - dancing queen.mp3", Fx::Cat({UniqueAudio(), v1}));                // ID3v1 only
  music_->Add("Queen - Innuendo.mp3", Fx::Cat({Tag23("Old", 0), UniqueAudio()}));       // ID3v2 only, grows
  music_->Add("Queen - Bicycle.mp3", Fx::Cat({Tag23("Old", 300), UniqueAudio(), v1}));  // both
  music_->Add("utan form.mp3", UniqueAudio());                                          // none, no structure
  music_->Add(DecodeName(QByteArray("K\xf6r - L\xe5t.mp3")), UniqueAudio());            // not UTF-8
  music_->Add("02 - Abba - Dancing Queen.mp3", UniqueAudio());  // the name the first one's tag gives
  music_->Add("x.mp3", Fx::Cat({UniqueAudio(), v1}));           // would get that name too
}

QStringList TestFixingPlans::Entries() const {
  QStringList entries;
  for (const auto& [name, bytes] : Snapshot(music_->Path())) entries << DecodeName(name);
  return entries;
}

void TestFixingPlans::planEqualsWhatItDoes_data() {
  QTest::addColumn<QString>("batch");
  QTest::newRow("ID3Tagarna") << "ID3Tagarna";
  QTest::newRow("Namnen") << "Namnen";
  QTest::newRow("Gemenerna") << "Gemenerna";
}

void TestFixingPlans::planEqualsWhatItDoes() {
  QFETCH(QString, batch);
  MakeFolder();
  const QString folder = music_->Path();
  const QStringList entries = Entries();
  const auto before = Snapshot(folder);
  const auto plan = [&] {
    if (batch == "ID3Tagarna") return Fixing::PlanTagFromName(folder, entries, true, {}, true);
    if (batch == "Namnen") return Fixing::PlanNameFromTag(folder, entries, true);
    return Fixing::PlanCapitalisation(folder, entries);
  }();
  QCOMPARE(Snapshot(folder), before);  // the plan touched nothing
  QCOMPARE(plan.Rows.size(), std::size_t(entries.size()));
  QVERIFY(plan.Count(PlanStatus::Changes) > 0);
  if (batch == "Namnen") {
    // Two files would be named "02 - Abba - Dancing Queen": that name is
    // taken, and the second would clash with the first.
    QVERIFY(plan.Count(PlanStatus::Conflict) >= 1);
  }
  if (batch == "ID3Tagarna") {
    const qsizetype form = entries.indexOf("utan form.mp3");
    QCOMPARE(plan.Rows[std::size_t(form)].Status, PlanStatus::Skipped);
    QCOMPARE(plan.Rows[std::size_t(form)].Reason, QString("#20#-Ogiltig namnstruktur!"));
  }

  // Every row that changes, ticked.
  std::vector<int> ticked;
  for (std::size_t i = 0; i < plan.Rows.size(); ++i)
    if (plan.Rows[i].Status == PlanStatus::Changes) ticked.push_back(int(i));
  QStringList changedSince;
  const PlanOptions options = plan.CarryOut(ticked, [&](int i) { changedSince << entries[i]; });
  Journal journal(tmp_->filePath("journal"));
  QString error;
  {
    std::unique_ptr<ChangeLog> log = journal.Begin(batch, error);
    if (batch == "ID3Tagarna")
      Fixing::TagFromNameBatch(
          folder, entries, true, {}, log.get(), [] {}, error, true, &options);
    else if (batch == "Namnen")
      Fixing::NameFromTagBatch(
          folder, entries, log.get(), [] {}, error, true, &options);
    else
      Fixing::CapitalisationBatch(folder, entries, log.get(), error, &options);
    log->Finish();
  }
  QCOMPARE(changedSince, QStringList());

  // Each row as it said: a changed file has the planned name, size, last
  // bytes and tag; every other file is as it was.
  const auto after = Snapshot(folder);
  std::size_t changedFiles = 0;
  for (std::size_t i = 0; i < plan.Rows.size(); ++i) {
    const QByteArray name = EncodeName(entries[qsizetype(i)]);
    const std::optional<JournalChange>& c = plan.Changes[i];
    if (plan.Rows[i].Status != PlanStatus::Changes) {
      QVERIFY2(after.count(name) && after.at(name) == before.at(name), name.constData());
      continue;
    }
    QVERIFY(c);
    ++changedFiles;
    const QByteArray newName = EncodeName(FileNamePart(c->PathAfter));
    QVERIFY2(after.count(newName), newName.constData());
    const Bytes& now = after.at(newName);
    QCOMPARE(std::int64_t(now.size()), c->SizeAfter);
    const QByteArray tail(reinterpret_cast<const char*>(now.data()) + now.size() - c->TailAfter.size(),
                          c->TailAfter.size());
    QCOMPARE(tail, c->TailAfter);
    if (c->HeadRecord) {
      const auto head = std::span(now).first(std::size_t(c->HeadRecord->LengthAfter));
      QCOMPARE(HeadHash(head), c->HeadRecord->HashAfter);
    }
    if (c->kind == JournalChange::Rename) QCOMPARE(now, before.at(name));
  }
  QCOMPARE(after.size(), before.size());  // no file lost, none made
  QVERIFY(changedFiles > 0);

  QStringList setAside;
  const std::optional<JournalCommand> latest = journal.LatestCommand(setAside);
  QVERIFY(latest);
  QCOMPARE(UndoCommand(*latest).Lines, QStringList());
  QCOMPARE(Snapshot(folder), before);
}

// Between the plan and the change another program rewrites a file: it is
// left as that program left it and named; the others change as planned.
void TestFixingPlans::aFileChangedSinceIsLeftAlone() {
  music_->Add("Abba - Sos.mp3", UniqueAudio());
  music_->Add("Abba - Waterloo.mp3", UniqueAudio());
  const QStringList entries{"Abba - Sos.mp3", "Abba - Waterloo.mp3"};
  const auto plan = Fixing::PlanTagFromName(music_->Path(), entries, true, {}, true);
  QCOMPARE(plan.Count(PlanStatus::Changes), 2);
  const Bytes other = Fx::Cat({UniqueAudio(), Fx::Zeros(7)});
  music_->Add("Abba - Sos.mp3", other);
  QStringList changedSince;
  const PlanOptions options = plan.CarryOut({0, 1}, [&](int i) { changedSince << entries[i]; });
  QString error;
  Fixing::TagFromNameBatch(
      music_->Path(), entries, true, {}, nullptr, [] {}, error, true, &options);
  QCOMPARE(changedSince, QStringList{"Abba - Sos.mp3"});
  QCOMPARE(music_->Read("Abba - Sos.mp3"), other);
  const Bytes waterloo = music_->Read("Abba - Waterloo.mp3");
  QCOMPARE(QByteArray(reinterpret_cast<const char*>(&waterloo[waterloo.size() - 128]), 3), QByteArray("TAG"));
}

QTEST_GUILESS_MAIN(TestFixingPlans)
#include "tst_fixingplans.moc"
