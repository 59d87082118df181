// The three fixing batches ("ID3Tagarna", "Namnen", "Gemenerna") through the
// fixing commands, against a stand-in for the main window: no window, no
// widgets. What each batch writes, what it reports, its progress, and that
// one undo takes the whole batch back.
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "FakeCommandHost.h"
#include "FakeDialogs.h"
#include "Fixtures.h"
#include "TestFolder.h"
#include "core/Journal.h"
#include "core/JournalUndo.h"
#include "fixing/FixingCommands.h"
#include "formats/ID3v1.h"

using Fx::Bytes;

class TestFixingCommands : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void tagsFromNames();
  void namesFromTags();
  void capitals();

 private:
  // The newest command taken back; true when every file came back.
  bool UndoLatest();

  std::unique_ptr<QTemporaryDir> tmp_;
  std::unique_ptr<TestFolder> music_;
  std::unique_ptr<FakeDialogs> dialogs_;
  std::unique_ptr<FakeCommandHost> host_;
  std::unique_ptr<FixingCommands> fixing_;
};

void TestFixingCommands::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  music_ = std::make_unique<TestFolder>(tmp_->filePath("music"));
  dialogs_ = std::make_unique<FakeDialogs>();
}

void TestFixingCommands::cleanup() {
  QVERIFY2(dialogs_->unexpected().isEmpty(), qPrintable(dialogs_->unexpected().join('\n')));
  fixing_.reset();
  host_.reset();
  dialogs_.reset();
  music_.reset();
  tmp_.reset();
}

bool TestFixingCommands::UndoLatest() {
  QStringList setAside;
  const std::optional<JournalCommand> latest = host_->TheJournal().LatestCommand(setAside);
  return latest && UndoCommand(*latest).Lines.isEmpty();
}

// The panel's ticked values go into every block; a name without the
// structure is reported; the progress counts every entry.
void TestFixingCommands::tagsFromNames() {
  music_->Add("Abba - Waterloo.mp3", UniqueAudio());
  music_->Add("Queen - Innuendo.mp3", UniqueAudio());
  music_->Add("utan.mp3", UniqueAudio());
  const auto payloads = music_->Payloads();
  std::map<QString, Bytes> before;
  for (const QString& name : music_->Names()) before[name] = music_->Read(name);
  host_ = std::make_unique<FakeCommandHost>(music_->Path(), tmp_->filePath("journal"));
  fixing_ = std::make_unique<FixingCommands>(*host_, nullptr);
  TagPanelValues& panel = fixing_->Panel();
  panel.StdAlbumCB = true;
  panel.StdAlbum = "Samlingen";
  panel.GenreDo = true;
  panel.Genre = "Poweer Ballad";
  panel.StdAr = "1999";  // not ticked: left out

  fixing_->SpeedButton1Click();
  QCOMPARE(host_->reports, QList<QStringList>{{"utan.mp3 #20#-Ogiltig namnstruktur!"}});
  QCOMPARE(fixing_->LastReport().AntNamnfel, 1);
  QCOMPARE(host_->progressSteps, 3);
  QCOMPARE(host_->refreshes, 1);
  for (const QString& name : {QString("Abba - Waterloo.mp3"), QString("Queen - Innuendo.mp3")}) {
    const Bytes after = music_->Read(name);
    TID3v1 tag;
    tag.ParseBlock(std::span<const std::uint8_t, 128>(&after[after.size() - 128], 128));
    QCOMPARE(QString::fromStdString(tag.Album()), QString("Samlingen"));
    QCOMPARE(QString::fromStdString(tag.Year()), QString());
    QCOMPARE(int(tag.GenreIndex()), 117);
  }
  QCOMPARE(music_->Payloads(), payloads);
  QVERIFY(UndoLatest());
  for (const auto& [name, bytes] : before) QCOMPARE(music_->Read(name), bytes);
}

void TestFixingCommands::namesFromTags() {
  music_->Add("a.mp3", Fx::Cat({UniqueAudio(), Fx::ID3v1({.title = "Sos", .artist = "Abba", .track = 3})}));
  music_->Add("b.mp3", UniqueAudio());  // no tag: left as it is
  host_ = std::make_unique<FakeCommandHost>(music_->Path(), tmp_->filePath("journal"));
  fixing_ = std::make_unique<FixingCommands>(*host_, nullptr);
  fixing_->SpeedButton2Click();
  QCOMPARE(music_->Names(), (QStringList{"03 - Abba - Sos.mp3", "b.mp3"}));
  QCOMPARE(host_->progressSteps, 2);
  QVERIFY(UndoLatest());
  QCOMPARE(music_->Names(), (QStringList{"a.mp3", "b.mp3"}));
}

// A capitalised name a file already has is reported, never taken (also the
// file's own: its name is the name it would get).
void TestFixingCommands::capitals() {
  music_->Add("abba - sos.mp3", UniqueAudio());
  music_->Add("queen - innuendo.mp3", UniqueAudio());
  music_->Add("Queen - Innuendo.mp3", UniqueAudio());
  const auto payloads = music_->Payloads();
  host_ = std::make_unique<FakeCommandHost>(music_->Path(), tmp_->filePath("journal"));
  fixing_ = std::make_unique<FixingCommands>(*host_, nullptr);
  fixing_->FixaGemenerna1Click();
  const QStringList taken{"Queen - Innuendo.mp3 #23#-En fil med det namnet finns redan!",
                          "queen - innuendo.mp3 #23#-En fil med det namnet finns redan!"};
  QCOMPARE(host_->reports, QList<QStringList>{taken});
  QCOMPARE(music_->Names(), (QStringList{"Abba - Sos.mp3", "Queen - Innuendo.mp3", "queen - innuendo.mp3"}));
  QCOMPARE(music_->Payloads(), payloads);
  QVERIFY(UndoLatest());
  QCOMPARE(music_->Names(), (QStringList{"Queen - Innuendo.mp3", "abba - sos.mp3", "queen - innuendo.mp3"}));
}

QTEST_GUILESS_MAIN(TestFixingCommands)
#include "tst_fixingcommands.moc"
