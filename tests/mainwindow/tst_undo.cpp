// "Ångra senaste ändringen" in the main window: each command that changes
// files is taken back to the byte (hashes of every file before, after the
// command and after the undo), the item names the command, commands are
// undone in turn, and the journal outlives a restart.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>
#include <map>
#include <memory>

#include "ByName.h"
#include "FakeDialogs.h"
#include "Fixtures.h"
#include "OnShow.h"
#include "StartMainWindow.h"
#include "TestFolder.h"
#include "WindowTest.h"
#include "dialogs/ChooseFldr.h"
#include "dialogs/ErrFrm.h"
#include "dialogs/FolderTree.h"
#include "files/ChangeName.h"
#include "lists/LstFrm.h"
#include "mainwindow/MorvMP3Unit.h"
#include "tageditor/Id3Frm.h"

using Fx::Bytes;

namespace {

// Every file below root by its relative path, with a hash of its bytes.
std::map<QString, QByteArray> Hashes(const QString& root) {
  std::map<QString, QByteArray> hashes;
  const QDir dir(root);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::ReadOnly))
      hashes[name] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().left(16);
  }
  for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    for (const auto& [name, hash] : Hashes(dir.filePath(sub))) hashes[sub + u'/' + name] = hash;
  return hashes;
}

void Type(QWidget* w, const QString& text) {
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

}  // namespace

class TestUndo : public WindowTest {
  Q_OBJECT

 private slots:
  void eachCommandIsTakenBack_data();
  void eachCommandIsTakenBack();
  void commandsAreUndoneInTurnAndAfterARestart();
  void theMp3ListFollowsTheFiles();

 private:
  void SetUp() override;
  void TearDown() override { folder_.reset(); }
  QString ShownFolder() const override { return folder_->Path(); }
  void Select(const QString& name);
  void Run(const QString& command);

  std::unique_ptr<TestFolder> folder_;
};

void TestUndo::SetUp() {
  folder_ = std::make_unique<TestFolder>(home_->filePath("music"));
  QDir(folder_->Path()).mkdir("Arkiv");
}

void TestUndo::Select(const QString& name) { QVERIFY2(SelectFile(Form(), name), qPrintable(name)); }

// One command as the user gives it.
void TestUndo::Run(const QString& command) {
  TMorvForm& m = Form();
  if (command == "Fixa ID3Tag") {
    Select("queen - innuendo.mp3");
    ByName<QToolButton>(m, "TBNamn2Id3")->click();
  } else if (command == "Fixa ID3Tagarna") {
    new OnShow(ByName<TErrForm>(m, "ErrForm"),
               [&m] { ByName<TErrForm>(m, "ErrForm")->accept(); });  // "tagged.mp3" has no "Artist - Title" name
    ByName<QAction>(m, "FixaID3Tagarna1")->trigger();
  } else if (command == "Fixa namnet") {
    Select("kent - låt 1.mp3");
    ByName<QToolButton>(m, "TBId32Namn")->click();
  } else if (command == "Fixa namnen") {
    ByName<QAction>(m, "FixaNamnen1")->trigger();
  } else if (command == "Fixa Gemener") {
    Select("queen - innuendo.mp3");
    ByName<QToolButton>(m, "TBGemener")->click();
  } else if (command == "Fixa gemenerna") {
    ByName<QAction>(m, "FixaGemenerna1")->trigger();
  } else if (command == "Spara ID3Tag") {
    Select("tagged.mp3");
    ByName<TID3Form>(m, "ID3Form")->ITitel->setFocus();
    Type(ByName<TID3Form>(m, "ID3Form")->ITitel, "Ny");
    QTest::keyClick(ByName<TID3Form>(m, "ID3Form")->ITitel, Qt::Key_Return);
  } else if (command == "Byt namn") {
    Select("queen - innuendo.mp3");
    new OnShow(ByName<TBytNamnDLG>(m, "BytNamnDLG"), [&m] {
      ByName<TBytNamnDLG>(m, "BytNamnDLG")->BNName->selectAll();
      Type(ByName<TBytNamnDLG>(m, "BytNamnDLG")->BNName, "Nytt namn");
      QTest::mouseClick(ByName<TBytNamnDLG>(m, "BytNamnDLG")->OKBtn, Qt::LeftButton);
    });
    ByName<QAction>(m, "Bytnamn1")->trigger();
  } else if (command == "Flytta") {
    Select("queen - innuendo.mp3");
    new OnShow(ByName<TFolderForm>(m, "FolderForm"), [this, &m] {
      ByName<TFolderForm>(m, "FolderForm")->SetFolder(folder_->FilePath("Arkiv"));
      QTest::keyClick(ByName<TFolderForm>(m, "FolderForm")->DirectoryListBox1, Qt::Key_Return);
    });
    ByName<QAction>(m, "Flyttatill1")->trigger();
  }
}

// clang-format off
void TestUndo::eachCommandIsTakenBack_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<int>("files");  // files the command changes
  QTest::newRow("tag from name") << "Fixa ID3Tag" << 1;
  QTest::newRow("tag from name, whole list") << "Fixa ID3Tagarna" << 13;
  QTest::newRow("name from tag") << "Fixa namnet" << 1;
  QTest::newRow("name from tag, whole list: 12 renames") << "Fixa namnen" << 12;
  QTest::newRow("capitalisation") << "Fixa Gemener" << 1;
  QTest::newRow("capitalisation, whole list") << "Fixa gemenerna" << 14;
  QTest::newRow("tag editor save") << "Spara ID3Tag" << 1;
  QTest::newRow("rename dialog") << "Byt namn" << 1;
  QTest::newRow("move by menu") << "Flytta" << 1;
}
// clang-format on

void TestUndo::eachCommandIsTakenBack() {
  QFETCH(QString, command);
  QFETCH(int, files);
  // Twelve files with a tag whose names differ from it (name from tag renames
  // them), one with a tag and no "Artist - Title" name, and one with such a
  // name and no tag.
  for (int i = 1; i <= 12; ++i)
    folder_->Add(QStringLiteral("kent - låt %1.mp3").arg(i),
                 Fx::Cat({UniqueAudio(), Fx::ID3v1({.title = "S\xe5ng " + std::to_string(i), .artist = "Kent"})}));
  // Its tag names the other file: name from tag leaves it as it is.
  folder_->Add("tagged.mp3", Fx::Cat({UniqueAudio(), Fx::ID3v1({.title = "innuendo", .artist = "queen"})}));
  folder_->Add("queen - innuendo.mp3", UniqueAudio());
  const auto before = Hashes(folder_->Path());
  Form();
  QVERIFY(!ByName<QAction>(Form(), "Angra1")->isEnabled());

  ByName<QCheckBox>(Form(), "OWID3")->setChecked(true);  // the whole-list tag write replaces tags too
  Run(command);
  QVERIFY(Hashes(folder_->Path()) != before);
  QVERIFY(ByName<QAction>(Form(), "Angra1")->isEnabled());
  QCOMPARE(ByName<QAction>(Form(), "Angra1")->text(),
           QStringLiteral("Ångra: %1 (%2 %3)").arg(command).arg(files).arg(files == 1 ? "fil" : "filer"));

  ByName<QAction>(Form(), "Angra1")->trigger();
  QCOMPARE(Hashes(folder_->Path()), before);
  QVERIFY(!ByName<QAction>(Form(), "Angra1")->isEnabled());
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel0")->text(),
           QStringLiteral("Ångrat: %1. Återställda filer: %2 av %2").arg(command).arg(files));
  // The list shows the files as they are again.
  QStringList rows;
  for (int i = 0; i < ByName<QListWidget>(Form(), "FLB")->count(); ++i)
    rows << ByName<QListWidget>(Form(), "FLB")->item(i)->text();
  QVERIFY(rows.contains("queen - innuendo.mp3"));
  QVERIFY(rows.contains("tagged.mp3"));
}

void TestUndo::commandsAreUndoneInTurnAndAfterARestart() {
  folder_->Add("queen - innuendo.mp3", UniqueAudio());
  const auto first = Hashes(folder_->Path());
  Form();
  Run("Fixa ID3Tag");
  const auto second = Hashes(folder_->Path());
  Run("Fixa Gemener");
  QCOMPARE(ByName<QAction>(Form(), "Angra1")->text(), QStringLiteral("Ångra: Fixa Gemener (1 fil)"));

  // The program ends and starts again: the journal is still there.
  CloseForm();
  Form();
  QCOMPARE(ByName<QAction>(Form(), "Angra1")->text(), QStringLiteral("Ångra: Fixa Gemener (1 fil)"));
  QCOMPARE(ByName<QAction>(Form(), "Angra1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  ByName<QAction>(Form(), "Angra1")->trigger();
  QCOMPARE(Hashes(folder_->Path()), second);
  QCOMPARE(ByName<QAction>(Form(), "Angra1")->text(), QStringLiteral("Ångra: Fixa ID3Tag (1 fil)"));
  ByName<QAction>(Form(), "Angra1")->trigger();
  QCOMPARE(Hashes(folder_->Path()), first);
  QVERIFY(!ByName<QAction>(Form(), "Angra1")->isEnabled());
}

// A row of the MP3 list names its file by path: it follows the rename and
// the undo that takes it back.
void TestUndo::theMp3ListFollowsTheFiles() {
  folder_->Add("queen - innuendo.mp3", UniqueAudio());
  Form();
  QVERIFY(ByName<TListForm>(Form(), "ListForm")->AddFolder(folder_->Path() + u'/', false, true));
  const QStringList before{folder_->FilePath("queen - innuendo.mp3")};
  QCOMPARE(ByName<TListForm>(Form(), "ListForm")->PathList(), before);
  Run("Fixa Gemener");
  QCOMPARE(ByName<TListForm>(Form(), "ListForm")->PathList(), QStringList{folder_->FilePath("Queen - Innuendo.mp3")});
  ByName<QAction>(Form(), "Angra1")->trigger();
  QCOMPARE(ByName<TListForm>(Form(), "ListForm")->PathList(), before);
}

QUINDLE_WINDOW_TEST_MAIN(TestUndo)

#include "tst_undo.moc"
