// Capitalisation without windows: the three results of FixaGemener as the
// folder shows them, and the batch's lines.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "FakeDialogs.h"
#include "TestFolder.h"
#include "fixing/Capitalisation.h"

using Fixing::CapitalisationResult;

// Registering the enum lets the data table carry it as a column, and lets QFETCH and QCOMPARE use
// it.
Q_DECLARE_METATYPE(CapitalisationResult)

class TestCapitalisation : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void fixaGemener_data();
  void fixaGemener();
  void secondBatchListsEveryFile();

 private:
  std::unique_ptr<QTemporaryDir> tmp_;
  std::unique_ptr<TestFolder> folder_;
  std::unique_ptr<FakeDialogs> dialogs_;
};

// Runs before every data row, so each row starts with an empty temporary folder and a fake dialog
// source that has no queued answers.
void TestCapitalisation::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  folder_ = std::make_unique<TestFolder>(tmp_->path());
  dialogs_ = std::make_unique<FakeDialogs>();
}

// Fails the row if a dialog appeared that nothing expected, or if a queued answer was never used.
// The objects are then released in reverse order, so the folder helper is gone before its
// temporary directory is deleted.
void TestCapitalisation::cleanup() {
  QVERIFY2(dialogs_->unexpected().isEmpty(), qPrintable(dialogs_->unexpected().join('\n')));
  QCOMPARE(dialogs_->pending(), std::size_t(0));
  dialogs_.reset();
  folder_.reset();
  tmp_.reset();
}

void TestCapitalisation::fixaGemener_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("others");  // further files in the folder
  QTest::addColumn<int>("readOnly");        // 0 no, 1 protection removed, 2 kept
  QTest::addColumn<CapitalisationResult>("result");
  QTest::addColumn<QStringList>("after");

  // The rows cover all three results, including file names with å, ä and ö, and characters outside
  // Windows-1252.
  QTest::newRow("renamed, extension included")
      << "JOHN LENNON - IMAGINE.MP3" << QStringList() << 0 << CapitalisationResult::Renamed
      << QStringList{"John Lennon - Imagine.mp3"};
  QTest::newRow("å ä ö on disk") << QStringLiteral("ÅSA - ÖVER ÄNGEN.mp3") << QStringList() << 0
                                 << CapitalisationResult::Renamed
                                 << QStringList{QStringLiteral("Åsa - Över Ängen.mp3")};
  QTest::newRow("outside Windows-1252 kept")
      << QStringLiteral("björk - 東京 live.mp3") << QStringList() << 0 << CapitalisationResult::Renamed
      << QStringList{QStringLiteral("Björk - 東京 Live.mp3")};
  QTest::newRow("already capitalised") << "01-intro.mp3" << QStringList() << 0 << CapitalisationResult::NameTaken
                                       << QStringList{"01-intro.mp3"};
  // Where case matters both can exist; the other file is never replaced.
  QTest::newRow("another file has the name") << "ABBA.mp3" << QStringList{"Abba.mp3"} << 0
                                             << CapitalisationResult::NameTaken << QStringList{"ABBA.mp3", "Abba.mp3"};
  QTest::newRow("read-only, protection removed")
      << "ABBA.MP3" << QStringList() << 1 << CapitalisationResult::Renamed << QStringList{"Abba.mp3"};
  QTest::newRow("read-only, protection kept")
      << "ABBA.MP3" << QStringList() << 2 << CapitalisationResult::WriteProtected << QStringList{"ABBA.MP3"};
  // A read-only file whose name is already capitalised still triggers the question. Answering no
  // gives WriteProtected, not NameTaken, and exactly one dialog appears.
  QTest::newRow("already capitalised, read-only, kept: asked anyway")
      << "Abba.mp3" << QStringList() << 2 << CapitalisationResult::WriteProtected << QStringList{"Abba.mp3"};
}

void TestCapitalisation::fixaGemener() {
  QFETCH(QString, name);
  QFETCH(QStringList, others);
  QFETCH(int, readOnly);
  QFETCH(CapitalisationResult, result);
  QFETCH(QStringList, after);
  // The payloads are recorded after every file has been added. Comparing them after the call shows
  // that a rename never changes any file's content or swaps it with another file's.
  const Fx::Bytes bytes = UniqueAudio();
  folder_->Add(name, bytes, readOnly != 0);
  for (const QString& other : others) folder_->Add(other, UniqueAudio());
  const auto payloads = folder_->Payloads();
  // An answer is queued only for read-only rows. Row 1 answers yes and row 2 answers no, while row
  // 0 queues none, so any dialog there counts as unexpected.
  if (readOnly == 1) dialogs_->answerYes();
  if (readOnly == 2) dialogs_->answerNo();

  QString journalError;
  QCOMPARE(Fixing::FixaGemener(tmp_->path(), name, nullptr, journalError), result);
  QCOMPARE(folder_->Names(), after);
  QCOMPARE(folder_->Payloads(), payloads);
  // Exactly one dialog for a read-only file, and none otherwise.
  QCOMPARE(dialogs_->shown().size(), readOnly != 0 ? 1 : 0);
}

void TestCapitalisation::secondBatchListsEveryFile() {
  // The first run renames both and reports nothing; the second finds every
  // name capitalised. A file that vanished meanwhile cannot be renamed: it
  // is reported, not counted as done.
  folder_->Add("the beatles - let it be (live).mp3", UniqueAudio());
  folder_->Add("jay-z - 99 problems.mp3", UniqueAudio());
  const QStringList first{"jay-z - 99 problems.mp3", "the beatles - let it be (live).mp3"};
  QString journalError;
  // Both names need changes, so the first run renames both and its error list stays empty.
  const FailureReport firstRun = Fixing::CapitalisationBatch(tmp_->path(), first, nullptr, journalError);
  QCOMPARE(firstRun.FelLista, QStringList());
  QCOMPARE(folder_->Names(), QStringList({"Jay-z - 99 Problems.mp3", "The Beatles - Let It Be (Live).mp3"}));

  // The second run asks for the now-capitalised names plus a file that was never created. Each of
  // the two existing names counts as a name error. The missing file counts as a write error and
  // carries the write-protected message, yet no dialog is shown for it.
  const FailureReport second = Fixing::CapitalisationBatch(
      tmp_->path(), {"Jay-z - 99 Problems.mp3", "The Beatles - Let It Be (Live).mp3", "gone.mp3"}, nullptr,
      journalError);
  QCOMPARE(second.FelLista,
           QStringList({"Jay-z - 99 Problems.mp3 #23#-En fil med det namnet finns redan!",
                        "The Beatles - Let It Be (Live).mp3 #23#-En fil med det namnet finns redan!",
                        "gone.mp3 #23#-Filen är skrivskyddad och jag kunde inte ta bort det (CD-ROM)"}));
  QCOMPARE(second.AntNamnfel, 2);
  QCOMPARE(second.AntSkrivfel, 1);
  // With no ID3 write-protection case in this batch, that counter stays at zero.
  QCOMPARE(second.AntID3Skrivskydd, 0);
}

// Builds main on a core application without a GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TestCapitalisation)
#include "tst_capitalisation.moc"
