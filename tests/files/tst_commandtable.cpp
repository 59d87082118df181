// Every command that changes a file, run through its area's command object
// against a stand-in for the main window, on a file whose name is not valid
// UTF-8 ("K\xf6r - L\xe5t.mp3", as an old Windows disk gives it): the file's
// bytes and name after the command, and after its undo. No main window.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "FakeCommandHost.h"
#include "FakeDialogs.h"
#include "Fixtures.h"
#include "TestFolder.h"
#include "WindowTestMain.h"
#include "core/Journal.h"
#include "core/JournalUndo.h"
#include "dialogs/ChooseFldr.h"
#include "dialogs/FolderTree.h"
#include "files/FileCommands.h"
#include "fixing/FixingCommands.h"
#include "formats/FileSource.h"
#include "formats/ID3v2Texts.h"
#include "platform/NativeNames.h"

using Fx::Bytes;

namespace {

const QByteArray kName("K\xf6r - L\xe5t.mp3");

QString Entry(const QByteArray& bytes) { return DecodeName(bytes); }

// The names in a folder, as the folder gives them (bytes), sorted.
QList<QByteArray> Names(const QString& folder) {
  QList<QByteArray> names;
  if (DIR* dir = ::opendir(EncodeName(folder).constData())) {
    while (const dirent* e = ::readdir(dir))
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names << QByteArray(e->d_name);
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

Bytes Read(const QString& path) { return Fx::ReadFile(EncodeName(path).toStdString()); }

}  // namespace

class TestCommandTable : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void commands_data();
  void commands();

 private:
  std::unique_ptr<QTemporaryDir> tmp_;
  std::unique_ptr<FakeDialogs> dialogs_;
};

void TestCommandTable::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  dialogs_ = std::make_unique<FakeDialogs>();
}

void TestCommandTable::cleanup() {
  QVERIFY2(dialogs_->unexpected().isEmpty(), qPrintable(dialogs_->unexpected().join('\n')));
  dialogs_.reset();
  // Qt's own removal reads names as text and cannot remove one that is not UTF-8.
  std::error_code ignored;
  std::filesystem::remove_all(tmp_->path().toStdString(), ignored);
  tmp_.reset();
}

void TestCommandTable::commands_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<Bytes>("file");
  QTest::addColumn<QByteArray>("nameAfter");  // in the folder, or where it went ("sub/..." or "other/...")
  QTest::addColumn<bool>("changesBytes");
  const Bytes audio = UniqueAudio();
  const Bytes v2 = Fx::ID3v2(3, {{"TIT2", Fx::TextContent("Old")}}, 0);
  const Bytes v1 = Fx::ID3v1({.title = "Sos", .artist = "Abba"});
  // clang-format off
  QTest::newRow("tag from name")     << "FixaID3Tag"  << audio                  << kName << true;
  QTest::newRow("ID3v2 rebuild")     << "FixaID3Tag"  << Fx::Cat({v2, audio})   << kName << true;
  QTest::newRow("name from tag")     << "Fixanamnet"  << Fx::Cat({audio, v1})   << QByteArray("Abba - Sos.mp3") << false;
  QTest::newRow("capitals")          << "FixaGemener" << audio                  << QByteArray("Kör - Låt.mp3") << false;
  QTest::newRow("rename")            << "Bytnamn"     << audio                  << QByteArray("Ny - Låt.mp3") << false;
  QTest::newRow("move")              << "Flytta"      << audio                  << "sub/" + kName << false;
  QTest::newRow("move to another file system") << "FlyttaAnnat" << audio       << "other/" + kName << false;
  QTest::newRow("drag onto a folder") << "Dra"        << audio                  << "sub/" + kName << false;
  QTest::newRow("ID3v2 removal")     << "TaBortV2"    << Fx::Cat({v2, audio, v1}) << kName << true;
  QTest::newRow("delete")            << "TaBort"      << audio                  << QByteArray() << false;
  // clang-format on
}

void TestCommandTable::commands() {
  QFETCH(QString, command);
  QFETCH(Bytes, file);
  QFETCH(QByteArray, nameAfter);
  QFETCH(bool, changesBytes);
  const QString music = tmp_->filePath("music");
  QVERIFY(QDir().mkpath(music + "/sub"));
  const QString path = music + "/" + Entry(kName);
  Fx::WriteFile(EncodeName(path).toStdString(), file);

  // Another file system for the move across one: tmpfs, where the machine has it.
  std::unique_ptr<QTemporaryDir> other;
  if (command == "FlyttaAnnat") {
    other = std::make_unique<QTemporaryDir>("/dev/shm/quindle-table-XXXXXX");
    struct stat a {
    }, b{};
    if (!other->isValid() || ::stat(music.toUtf8().constData(), &a) != 0 ||
        ::stat(other->path().toUtf8().constData(), &b) != 0 || a.st_dev == b.st_dev)
      QSKIP("no second file system here");
  }

  FakeCommandHost host(music, tmp_->filePath("journal"));
  QWidget window;
  QListWidget list(&window);
  FolderTree tree(&window);
  TFolderForm chooser(&window);
  window.resize(400, 400);
  tree.resize(300, 300);
  window.show();
  tree.SetDirectory(music);
  FixingCommands fixing(host, nullptr);
  FileCommands files(host, &window, &list, tree, chooser);
  QVERIFY(host.Select(Entry(kName)));

  if (command == "FixaID3Tag") {
    fixing.Panel().OWID3 = true;
    fixing.FixaID3Tag1Click();
  } else if (command == "Fixanamnet") {
    fixing.Fixanamnet1Click();
  } else if (command == "FixaGemener") {
    fixing.Fixanamnetspeciell1Click();
  } else if (command == "Bytnamn") {
    QTimer::singleShot(0, &window, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog);
      dialog->findChild<QLineEdit*>("BNName")->setText("Ny - Låt");
      dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    files.Bytnamn1Click();
  } else if (command == "Flytta") {
    QVERIFY(files.FlyttaFil(path, music + "/sub/" + Entry(kName), false));
  } else if (command == "FlyttaAnnat") {
    QVERIFY(files.FlyttaFil(path, other->path() + "/" + Entry(kName), false));
  } else if (command == "Dra") {
    files.FLBStartDrag();
    const QList<QTreeWidgetItem*> items = tree.findItems("sub", Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(items.size(), 1);
    files.DraggedFileDropped(&tree, tree.visualItemRect(items.front()).center());
    files.FinishFLBDrag();
  } else if (command == "TaBortV2") {
    dialogs_->answerYes();
    files.RemoveID3v2Tag();
  } else if (command == "TaBort") {
    dialogs_->answerYes();
    files.Tabort2Click();
  }
  QCOMPARE(host.reports, QList<QStringList>());

  // After the command: the file under its new name (or place), its bytes.
  const QString folderAfter = nameAfter.startsWith("sub/")     ? music + "/sub"
                              : nameAfter.startsWith("other/") ? other->path()
                                                               : music;
  const QByteArray leaf = nameAfter.mid(nameAfter.lastIndexOf('/') + 1);
  if (nameAfter.isEmpty()) {
    QCOMPARE(Names(music), QList<QByteArray>{"sub"});
    return;  // deleted for good: there is no undo of a deletion
  }
  QVERIFY2(Names(folderAfter).contains(leaf), Names(folderAfter).join(", ").constData());
  const Bytes after = Read(folderAfter + "/" + DecodeName(leaf));
  QCOMPARE(after != file, changesBytes);
  if (command == "FixaID3Tag") {
    // The name's text goes into the tags, read as the name shows it.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&after[after.size() - 128 + 3]), 3), QByteArray("L\xe5t"));
    FileSource src(EncodeName(folderAfter + "/" + DecodeName(leaf)).toStdString());
    const ID3v2Texts texts = ReadID3v2Texts(src);
    if (texts.TagFound) QCOMPARE(QString::fromStdString(texts.Title), QStringLiteral("Låt"));
  }

  // The undo gives the file back under its own name, byte for byte.
  QStringList setAside;
  const std::optional<JournalCommand> latest = host.TheJournal().LatestCommand(setAside);
  QVERIFY(latest);
  const UndoResult undo = UndoCommand(*latest);
  QCOMPARE(undo.Lines, QStringList());
  QCOMPARE(Names(music), (QList<QByteArray>{kName, "sub"}));
  QCOMPARE(Read(path), file);
}

QUINDLE_WINDOW_TEST_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
