// The main window's file commands, offscreen with scripted dialogs: renaming
// through the rename dialog, moving with the folder chooser and by dragging
// onto the folder tree, deleting, new folders, and the refresh after the tag
// editor saved.
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "ByName.h"
#include "FakeDialogs.h"
#include "Fixtures.h"
#include "OnShow.h"
#include "StartMainWindow.h"
#include "TestFolder.h"
#include "WindowTest.h"
#include "dialogs/ChooseFldr.h"
#include "dialogs/FolderTree.h"
#include "dialogs/MoveFrm.h"
#include "files/ChangeName.h"
#include "files/FileCommands.h"
#include "mainwindow/MorvMP3Unit.h"
#include "settings/SettingsCommands.h"
#include "tageditor/Id3Frm.h"

using Fx::Bytes;

namespace {

// Returns the texts in row order, so a comparison checks the list's sorting too.
QStringList Rows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

// Types text character by character; keyClicks cannot send å, ä, ö.
void Type(QWidget* w, const QString& text) {
  // Each character is sent straight to w as key text, so the tests set focus first where focus
  // matters.
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Returns 0 when stat fails. Two failing paths then compare equal, and the caller skips the test.
dev_t DeviceOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : 0;
}

// SendDrag puts the dragged file's path under this type, encoded as a file name.
const QString kMime = QStringLiteral("application/x-morvanta-quindle-file");

}  // namespace

// Each test function makes its files in folder_ before calling Form(), so the window's first
// listing already shows them.
class TestMorvFiles : public WindowTest {
  Q_OBJECT

 private slots:
  void rename_data();
  void rename();
  void renameKeepsArtistAndTrackForTheNextUse();
  void renameKeepsRowAndScroll();
  void renameFromTheKeyboard();
  void moveByMenu_data();
  void moveByMenu();
  void moveChooserCancelled();
  void moveAcrossFileSystems();
  void dragOntoTheTree();
  void dragIsRefusedOffTheFolders();
  void dragWithTheMouse();
  void deleteFile_data();
  void deleteFile();
  void createFolder_data();
  void createFolder();
  void createFolderKeepsTheEditor();
  void tagSaveRefreshesTheFile();

 private:
  // Runs once home_ exists, so the music folder sits inside each test's fresh home.
  void SetUp() override { folder_ = std::make_unique<TestFolder>(home_->filePath("music")); }
  // Runs after the window has closed and before home_ is removed, so this object goes first.
  void TearDown() override { folder_.reset(); }
  // The window's tree opens on the music folder instead of the home folder.
  QString ShownFolder() const override { return folder_->Path(); }
  void Select(const QString& name);
  QTreeWidgetItem* TreeItem(const QString& name) const;
  QPoint TreePoint(const QString& name) const;
  void SendDrag(QWidget* target, QEvent::Type type, const QPoint& pos, bool* accepted = nullptr);

  std::unique_ptr<TestFolder> folder_;
  // Each SendDrag call overwrites its data with the file that FileCommands reports as dragged at
  // that moment.
  QMimeData mime_;
};

// QVERIFY2 returns only from this helper, so the calling test function carries on after a failed
// selection.
void TestMorvFiles::Select(const QString& name) { QVERIFY2(SelectFile(Form(), name), qPrintable(name)); }

// Returns the first item with that exact text anywhere in the tree, or nullptr when there is none.
QTreeWidgetItem* TestMorvFiles::TreeItem(const QString& name) const {
  const QList<QTreeWidgetItem*> items =
      ByName<FolderTree>(Form(), "DirectoryListBox1")->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
  return items.isEmpty() ? nullptr : items.front();
}

// Returns the centre of the item's rectangle in viewport coordinates, where drags and presses aim.
QPoint TestMorvFiles::TreePoint(const QString& name) const {
  return ByName<FolderTree>(Form(), "DirectoryListBox1")->visualItemRect(TreeItem(name)).center();
}

// Delivers one drag event of a drag from the file list, as the platform would.
void TestMorvFiles::SendDrag(QWidget* target, QEvent::Type type, const QPoint& pos, bool* accepted) {
  // The path is read afresh for each event, so after FinishFLBDrag the data is an empty name.
  mime_.setData(kMime, QFile::encodeName(ByName<FileCommands>(Form(), "FileCommands")->DraggedFile()));
  std::unique_ptr<QDropEvent> event;
  if (type == QEvent::DragEnter)
    event = std::make_unique<QDragEnterEvent>(pos, Qt::MoveAction, &mime_, Qt::LeftButton, Qt::NoModifier);
  else if (type == QEvent::DragMove)
    event = std::make_unique<QDragMoveEvent>(pos, Qt::MoveAction, &mime_, Qt::LeftButton, Qt::NoModifier);
  else
    event = std::make_unique<QDropEvent>(QPointF(pos), Qt::MoveAction, &mime_, Qt::LeftButton, Qt::NoModifier);
  // The event starts refused, so isAccepted afterwards reports only the target's own decision.
  event->setAccepted(false);
  // sendEvent delivers synchronously to target alone, with no platform drag loop, so this works
  // offscreen.
  QApplication::sendEvent(target, event.get());
  if (accepted) *accepted = event->isAccepted();
}

// The cases of a rename by hand. Fields are typed key by key; "name" replaces
// whatever the fields composed.
void TestMorvFiles::rename_data() {
  QTest::addColumn<QStringList>("files");
  QTest::addColumn<QString>("selected");
  QTest::addColumn<QStringList>("typed");  // artist, title, track, name; "" leaves a field alone
  QTest::addColumn<bool>("ok");
  QTest::addColumn<QStringList>("after");
  QTest::addColumn<QStringList>("messages");
  const QStringList none;
  // clang-format off
  QTest::newRow("artist and title") << QStringList{"track01.mp3"} << "track01.mp3"
                                    << QStringList{"Queen", "Innuendo", "", ""} << true
                                    << QStringList{"Queen - Innuendo.mp3"} << none;
  QTest::newRow("with a track") << QStringList{"track01.mp3"} << "track01.mp3"
                                << QStringList{"Queen", "Innuendo", "7", ""} << true
                                << QStringList{"07 - Queen - Innuendo.mp3"} << none;
  QTest::newRow("typed extension is not doubled") << QStringList{"track01.mp3"} << "track01.mp3"
                                                  << QStringList{"", "", "", "Queen - Innuendo.MP3"} << true
                                                  << QStringList{"Queen - Innuendo.mp3"} << none;
  // With nothing typed, the name stays "track01". The rename is refused with the taken-name
  // message instead of being done onto the same file.
  QTest::newRow("unchanged name") << QStringList{"track01.mp3"} << "track01.mp3" << QStringList{"", "", "", ""}
                                  << true << QStringList{"track01.mp3"}
                                  << QStringList{"En fil med namnet \"track01.mp3\" finns redan!"};
  // The .wma's own stem counts as unchanged. The message names "song.mp3", and the .wma stays.
  QTest::newRow("wma to its own stem") << QStringList{"song.wma"} << "song.wma" << QStringList{"", "", "", "song"}
                                       << true << QStringList{"song.wma"}
                                       << QStringList{"En fil med namnet \"song.mp3\" finns redan!"};
  // A case change of a .wma stem renames it to an .mp3 name.
  QTest::newRow("wma to a new case") << QStringList{"song.wma"} << "song.wma" << QStringList{"", "", "", "Song"}
                                     << true << QStringList{"Song.mp3"} << none;
  // Only the case differs, and the file is still renamed.
  QTest::newRow("letter case only") << QStringList{"queen - innuendo.mp3"} << "queen - innuendo.mp3"
                                    << QStringList{"", "", "", "Queen - Innuendo"} << true
                                    << QStringList{"Queen - Innuendo.mp3"} << none;
  // Another file's name is refused with the message. Both files keep their names and bytes.
  QTest::newRow("name of another file") << QStringList{"a.mp3", "b.mp3"} << "a.mp3" << QStringList{"", "", "", "b"}
                                        << true << QStringList{"a.mp3", "b.mp3"}
                                        << QStringList{"En fil med namnet \"b.mp3\" finns redan!"};
  // The slash neither moves the file into "sub" nor brings up a message. "a.mp3" stays where it
  // is.
  QTest::newRow("a slash never moves the file") << QStringList{"a.mp3", "sub/"} << "a.mp3"
                                                << QStringList{"", "", "", "sub/a"} << true
                                                << QStringList{"a.mp3", "sub"} << none;
  QTest::newRow("Swedish letters") << QStringList{"a.mp3"} << "a.mp3" << QStringList{"Björk", "Jóga", "", ""} << true
                                   << QStringList{"Björk - Jóga.mp3"} << none;
  // Cancel after typing leaves the file alone, and no message appears.
  QTest::newRow("cancelled") << QStringList{"track01.mp3"} << "track01.mp3"
                             << QStringList{"Queen", "Innuendo", "", ""} << false << QStringList{"track01.mp3"}
                             << none;
  // clang-format on
}

void TestMorvFiles::rename() {
  QFETCH(QStringList, files);
  QFETCH(QString, selected);
  QFETCH(QStringList, typed);
  QFETCH(bool, ok);
  QFETCH(QStringList, after);
  QFETCH(QStringList, messages);
  // Every file's bytes are unique, so the set of contents afterwards shows that no file was lost,
  // overwritten or doubled.
  std::map<QString, Bytes> payload;
  for (const QString& f : files) {
    // A name ending in "/" makes a folder, which has no bytes.
    if (f.endsWith(u'/')) {
      QDir(folder_->Path()).mkdir(f.chopped(1));
      continue;
    }
    payload[f] = UniqueAudio();
    folder_->Add(f, payload[f]);
  }
  // The window starts only after the files exist, so its first listing has them.
  Form();
  Select(selected);
  TBytNamnDLG* dlg = ByName<TBytNamnDLG>(Form(), "BytNamnDLG");
  QString caption, startName;
  // The dialog owns the OnShow, which deletes itself after running. The values captured here are
  // compared only after trigger returns, once the dialog has closed.
  new OnShow(dlg, [&] {
    caption = dlg->windowTitle();
    startName = dlg->BNName->text();
    // An empty entry leaves its field alone. The name field is selected first, so typing replaces
    // the composed name.
    if (!typed[0].isEmpty()) Type(dlg->BNArtist, typed[0]);
    if (!typed[1].isEmpty()) Type(dlg->BNTitel, typed[1]);
    if (!typed[2].isEmpty()) Type(dlg->BNTrack, typed[2]);
    if (!typed[3].isEmpty()) {
      dlg->BNName->selectAll();
      Type(dlg->BNName, typed[3]);
    }
    QTest::mouseClick(ok ? dlg->OKBtn : dlg->CancelBtn, Qt::LeftButton);
  });
  ByName<QAction>(Form(), "Bytnamn1")->trigger();

  // The caption always names the file with ".mp3": "song.wma" gives "...song.mp3".
  QCOMPARE(caption, QStringLiteral("Byt namn på filen: ") + selected.chopped(4) + QStringLiteral(".mp3"));
  // The dialog opens with the selected name less its four-character extension.
  QCOMPARE(startName, selected.chopped(4));
  QCOMPARE(dialogs_->shownTexts(), messages);
  QCOMPARE(folder_->Names(), after);
  // Only .mp3 and .wma entries are listed. The folder from the slash row exists on disk but not in
  // the list.
  QCOMPARE(Rows(ByName<QListWidget>(Form(), "FLB")), [&] {
    QStringList listed;
    for (const QString& a : after)
      if (a.endsWith(".mp3") || a.endsWith(".wma")) listed << a;
    return listed;
  }());
  // Every file keeps its bytes, under whichever name it now has.
  PayloadSet before;
  for (const auto& [name, bytes] : payload) before.insert(bytes);
  QCOMPARE(folder_->Payloads(), before);
  // After an accepted rename BNPath is empty again. A cancelled one may leave it set.
  QVERIFY(ByName<TBytNamnDLG>(Form(), "BytNamnDLG")->BNPath.isEmpty() || !ok);
}

void TestMorvFiles::renameKeepsArtistAndTrackForTheNextUse() {
  folder_->Add("x.mp3", UniqueAudio());
  folder_->Add("y.mp3", UniqueAudio());
  // The same dialog object serves both renames, so what it keeps from the first shows in the
  // second.
  TBytNamnDLG* dlg = ByName<TBytNamnDLG>(Form(), "BytNamnDLG");
  Select("x.mp3");
  new OnShow(dlg, [&] {
    Type(dlg->BNArtist, "Queen");
    Type(dlg->BNTitel, "One");
    Type(dlg->BNTrack, "1");
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
  });
  ByName<QAction>(Form(), "Bytnamn1")->trigger();
  // "01 - Queen - One.mp3" sorts before "y.mp3".
  QCOMPARE(Rows(ByName<QListWidget>(Form(), "FLB")), QStringList({"01 - Queen - One.mp3", "y.mp3"}));

  Select("y.mp3");
  QStringList shown;
  new OnShow(dlg, [&] {
    shown = {dlg->BNArtist->text(), dlg->BNTitel->text(), dlg->BNTrack->text(), dlg->BNName->text(),
             dlg->focusWidget() ? dlg->focusWidget()->objectName() : QString()};
    QTest::mouseClick(dlg->CancelBtn, Qt::LeftButton);
  });
  ByName<QAction>(Form(), "Bytnamn1")->trigger();
  // Artist and track stay, and the title is cleared. The name is the new file's stem, and the kept
  // artist puts focus on the title.
  QCOMPARE(shown, QStringList({"Queen", "", "1", "y", "BNTitel"}));
}

// After the refresh the same row is selected (another file, as the list is
// sorted) and the list scrolls back to where it was.
void TestMorvFiles::renameKeepsRowAndScroll() {
  // The names run f00 to f59, padded to two digits so the list's sort matches their numbers.
  for (int i = 0; i < 60; ++i) folder_->Add(QString("f%1.mp3").arg(i, 2, 10, QChar(u'0')), UniqueAudio());
  QListWidget* flb = ByName<QListWidget>(Form(), "FLB");
  Select("f30.mp3");
  // Row 25 goes to the top of the view, with row 30 selected below it.
  flb->scrollToItem(flb->item(25), QAbstractItemView::PositionAtTop);
  // indexAt(1,1) gives the row at the top of the view.
  QCOMPARE(flb->indexAt(QPoint(1, 1)).row(), 25);
  TBytNamnDLG* dlg = ByName<TBytNamnDLG>(Form(), "BytNamnDLG");
  new OnShow(dlg, [&] {
    dlg->BNName->selectAll();
    Type(dlg->BNName, "zz");
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
  });
  ByName<QAction>(Form(), "Bytnamn1")->trigger();
  // "zz.mp3" sorts last, to row 59, so row 30 now holds f31, the file that followed the renamed
  // one.
  QCOMPARE(flb->item(59)->text(), QStringLiteral("zz.mp3"));
  QCOMPARE(flb->currentRow(), 30);
  QCOMPARE(flb->currentItem()->text(), QStringLiteral("f31.mp3"));
  // The tag editor follows the selection to f31.mp3 too.
  QCOMPARE(ByName<TID3Form>(Form(), "ID3Form")->Fil(), folder_->FilePath("f31.mp3"));
  QCOMPARE(flb->indexAt(QPoint(1, 1)).row(), 25);
}

void TestMorvFiles::moveByMenu_data() {
  QTest::addColumn<QString>("existing");  // "": none at the target; "no"/"yes": the answer
  // clang-format off
  QTest::newRow("new name") << "";
  QTest::newRow("existing name, No") << "no";
  QTest::newRow("existing name, Yes") << "yes";
  // clang-format on
}

void TestMorvFiles::moveByMenu() {
  QFETCH(QString, existing);
  // When existing is set, "theirs" occupies the target's a.mp3, so the final bytes show which file
  // won.
  const Bytes mine = UniqueAudio(), theirs = UniqueAudio();
  folder_->Add("a.mp3", mine);
  folder_->Add("b.mp3", UniqueAudio());
  TestFolder target(home_->filePath("target"));
  if (!existing.isEmpty()) target.Add("a.mp3", theirs);
  // The answer is scripted before the trigger, for the overwrite question. On the free-name row
  // nothing is scripted, because no question comes.
  if (existing == "no") dialogs_->answerNo();
  if (existing == "yes") dialogs_->answerYes();
  Form();
  Select("a.mp3");

  TFolderForm* chooser = ByName<TFolderForm>(Form(), "FolderForm");
  QString message;
  new OnShow(chooser, [&] {
    message = chooser->MeddText->text();
    chooser->SetFolder(target.Path());
    QTest::keyClick(chooser->DirectoryListBox1, Qt::Key_Return);  // "Välj!" is the default button
  });
  ByName<QAction>(Form(), "Flyttatill1")->trigger();

  QCOMPARE(message, QStringLiteral("Fil att flytta: ") + folder_->Path() + QStringLiteral("/a.mp3"));
  // The chosen folder is stored as the move folder in every row, even when the overwrite is
  // refused.
  QCOMPARE(ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().MoveFolder, target.Path());
  // "No" keeps both the source and the target's own file. "Yes" and the free name move "mine".
  const bool moved = existing != "no";
  QCOMPARE(folder_->Names(), moved ? QStringList{"b.mp3"} : QStringList({"a.mp3", "b.mp3"}));
  QCOMPARE(target.Read("a.mp3"), moved ? mine : theirs);
  if (!moved) QCOMPARE(folder_->Read("a.mp3"), mine);
  QCOMPARE(Rows(ByName<QListWidget>(Form(), "FLB")), folder_->Names());
  // The main folder is shown and current again.
  QCOMPARE(ByName<FolderTree>(Form(), "DirectoryListBox1")->Directory(), folder_->Path());
  QCOMPARE(QDir::currentPath(), folder_->Path());
  // The small window said what went where, and was wide enough for it.
  TFlyttFrm* shown = ByName<TFlyttFrm>(Form(), "FlyttFrm");
  QVERIFY(!shown->isVisible());
  QCOMPARE(shown->FromLbl->text(), folder_->FilePath("a.mp3"));
  QCOMPARE(shown->ToLbl->text(), target.FilePath("a.mp3"));
  // The width is the right edge of the wider label plus 11 pixels.
  QCOMPARE(shown->width(), std::max(shown->FromLbl->geometry().right(), shown->ToLbl->geometry().right()) + 11);

  // The next time the chooser opens at the folder chosen now.
  Select("b.mp3");
  QString opened;
  new OnShow(chooser, [&] {
    opened = chooser->Folder();
    // Button2 cancels the chooser. The folder it opened at is all this step needs.
    QTest::mouseClick(chooser->Button2, Qt::LeftButton);
  });
  ByName<QAction>(Form(), "Flyttatill1")->trigger();
  QCOMPARE(opened, target.Path());
}

void TestMorvFiles::moveChooserCancelled() {
  folder_->Add("a.mp3", UniqueAudio());
  QDir(folder_->Path()).mkdir("sub");
  Form();
  Select("a.mp3");
  // Read before the chooser opens, to show that a cancel stores nothing.
  const QString moveFolder = ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().MoveFolder;
  TFolderForm* chooser = ByName<TFolderForm>(Form(), "FolderForm");
  new OnShow(chooser, [&] {
    chooser->SetFolder(folder_->FilePath("sub"));  // the chooser's tree makes it current
    QTest::mouseClick(chooser->Button2, Qt::LeftButton);
  });
  ByName<QAction>(Form(), "Flyttatill1")->trigger();
  QCOMPARE(folder_->Names(), QStringList({"a.mp3", "sub"}));
  QCOMPARE(ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().MoveFolder, moveFolder);
  // The chooser made "sub" current. After the cancel, the shown folder is current again.
  QCOMPARE(QDir::currentPath(), folder_->Path());
  // No question and no message appear, since nothing was moved.
  QVERIFY(dialogs_->shown().isEmpty());
}

// The work folder and a memory file system: the file is copied, checked and
// only then taken away at its source.
void TestMorvFiles::moveAcrossFileSystems() {
  // Skipped where /dev/shm is missing or shares a device with the music folder, since the move
  // must cross file systems.
  QTemporaryDir shm("/dev/shm/quindle-XXXXXX");
  if (!shm.isValid() || DeviceOf(shm.path()) == DeviceOf(folder_->Path()))
    QSKIP("needs /dev/shm on a file system of its own");
  // 1 << 20 = 1048576 zero bytes follow the audio.
  const Bytes mine = Fx::Cat({UniqueAudio(), Fx::Zeros(1 << 20)});
  folder_->Add("a.mp3", mine);
  Form();
  Select("a.mp3");
  TFolderForm* chooser = ByName<TFolderForm>(Form(), "FolderForm");
  new OnShow(chooser, [&] {
    chooser->SetFolder(shm.path());
    // Button1 chooses the folder here.
    QTest::mouseClick(chooser->Button1, Qt::LeftButton);
  });
  ByName<QAction>(Form(), "Flyttatill1")->trigger();
  QCOMPARE(folder_->Names(), QStringList{});
  QCOMPARE(Fx::ReadFile(shm.filePath("a.mp3").toStdString()), mine);
  // Only a.mp3 is at the target, hidden files included, so no partial copy is left there.
  QCOMPARE(QDir(shm.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.mp3"});
  QCOMPARE(ByName<QListWidget>(Form(), "FLB")->count(), 0);
  QVERIFY(dialogs_->shown().isEmpty());
}

// A drag from the list onto a folder of the tree: the status bar names both
// ends while the pointer is over the folder, the drop moves the file.
void TestMorvFiles::dragOntoTheTree() {
  const Bytes mine = UniqueAudio();
  folder_->Add("a.mp3", mine);
  folder_->Add("b.mp3", UniqueAudio());
  QDir(folder_->Path()).mkdir("Arkiv");
  Form();
  Select("a.mp3");
  // FLBStartDrag records the selected file, as DraggedFile confirms next.
  ByName<FileCommands>(Form(), "FileCommands")->FLBStartDrag();
  QCOMPARE(ByName<FileCommands>(Form(), "FileCommands")->DraggedFile(), folder_->FilePath("a.mp3"));

  QWidget* tree = ByName<FolderTree>(Form(), "DirectoryListBox1")->viewport();
  bool accepted = false;
  // Both the enter and the move over "Arkiv" are accepted. After the move, the status bar holds
  // the hint.
  SendDrag(tree, QEvent::DragEnter, TreePoint("Arkiv"), &accepted);
  QVERIFY(accepted);
  SendDrag(tree, QEvent::DragMove, TreePoint("Arkiv"), &accepted);
  QVERIFY(accepted);
  const QString hint =
      QStringLiteral("Flytta \"%1\" till \"%2\"").arg(folder_->FilePath("a.mp3"), folder_->FilePath("Arkiv"));
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel0")->text(), hint);
  SendDrag(tree, QEvent::Drop, TreePoint("Arkiv"), &accepted);
  QVERIFY(accepted);
  // The move runs when the drag is over.
  QCOMPARE(folder_->Names(), QStringList({"Arkiv", "a.mp3", "b.mp3"}));
  ByName<FileCommands>(Form(), "FileCommands")->FinishFLBDrag();

  QCOMPARE(folder_->Names(), QStringList({"Arkiv", "b.mp3"}));
  QCOMPARE(Fx::ReadFile(folder_->FilePath("Arkiv/a.mp3").toStdString()), mine);
  QCOMPARE(Rows(ByName<QListWidget>(Form(), "FLB")), QStringList{"b.mp3"});
  // Finishing the drag clears the dragged file.
  QVERIFY(ByName<FileCommands>(Form(), "FileCommands")->DraggedFile().isEmpty());
  QVERIFY(dialogs_->shown().isEmpty());
}

void TestMorvFiles::dragIsRefusedOffTheFolders() {
  folder_->Add("a.mp3", UniqueAudio());
  QDir(folder_->Path()).mkdir("Arkiv");
  Form();
  Select("a.mp3");
  ByName<FileCommands>(Form(), "FileCommands")->FLBStartDrag();
  QWidget* tree = ByName<FolderTree>(Form(), "DirectoryListBox1")->viewport();
  // accepted starts true, so a refusal has to be reported and is not assumed.
  bool accepted = true;
  // Below the last folder item there is only room.
  const QPoint between(5, tree->height() - 3);
  // The tree must be short enough that 3 pixels above the viewport's bottom lies below its last
  // item.
  QVERIFY(!ByName<FolderTree>(Form(), "DirectoryListBox1")->itemAt(between));
  // The enter goes over "Arkiv", so the drag is inside the tree when it moves off the items.
  SendDrag(tree, QEvent::DragEnter, TreePoint("Arkiv"));
  SendDrag(tree, QEvent::DragMove, between, &accepted);
  QVERIFY(!accepted);
  SendDrag(tree, QEvent::Drop, between, &accepted);
  QVERIFY(!accepted);

  // Back over the file list: refused, and the hint goes.
  SendDrag(tree, QEvent::DragMove, TreePoint("Arkiv"));
  // The move over "Arkiv" sets the hint again, so that its clearing below is seen.
  QVERIFY(!ByName<QLabel>(Form(), "SBPanel0")->text().isEmpty());
  SendDrag(ByName<QListWidget>(Form(), "FLB")->viewport(), QEvent::DragEnter, QPoint(5, 5), &accepted);
  QVERIFY(!accepted);
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel0")->text(), QString());

  // A drag from anywhere else is refused by the tree.
  QMimeData text;
  text.setText("x");
  QDragEnterEvent other(TreePoint("Arkiv"), Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree, &other);
  QVERIFY(!other.isAccepted());

  ByName<FileCommands>(Form(), "FileCommands")->FinishFLBDrag();
  // The refused drop moved nothing.
  QCOMPARE(folder_->Names(), QStringList({"Arkiv", "a.mp3"}));
  QVERIFY(ByName<FileCommands>(Form(), "FileCommands")->DraggedFile().isEmpty());
}

// The whole drag as the mouse does it: press on a row, move past the
// threshold, release over a folder of the tree. The steps of the drag are
// checked one by one above; this runs them through the platform's drag.
void TestMorvFiles::dragWithTheMouse() {
  if (QGuiApplication::platformName() == QLatin1String("offscreen"))
    QSKIP("the offscreen platform has no drag and drop; run under xvfb-run with -platform xcb");
  folder_->Add("a.mp3", UniqueAudio());
  QDir(folder_->Path()).mkdir("Arkiv");
  // The window is activated first, so the pointer events below reach it.
  Form().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&Form()));
  // Through the window, as the platform delivers the pointer: the drag
  // follows only such events.
  QWindow* window = Form().windowHandle();
  // Maps a point of a child widget into the top-level window's coordinates, where the window-level
  // mouse calls aim.
  auto at = [&](QWidget* w, QPoint p) { return w->mapTo(&Form(), p); };
  QWidget* list = ByName<QListWidget>(Form(), "FLB")->viewport();
  QWidget* tree = ByName<FolderTree>(Form(), "DirectoryListBox1")->viewport();
  const QPoint row = at(
      list, ByName<QListWidget>(Form(), "FLB")->visualItemRect(ByName<QListWidget>(Form(), "FLB")->item(0)).center());
  const QPoint folder = at(tree, TreePoint("Arkiv"));
  // Held by shared pointer, so the timer's lambda writes to memory it shares and not to a local of
  // this function.
  const auto hint = std::make_shared<QString>();
  // The drag runs its own loop; the pointer goes on from inside it. Both
  // steps are set before the press: on a slow machine the first may start the
  // drag itself, and the second must already be waiting to end it. A drag
  // still running after ten seconds is cancelled, to fail instead of hang.
  QTimer::singleShot(50, window, [window, folder] { QTest::mouseMove(window, folder); });
  // One pixel further sends a move over the folder while the drag runs. The hint is read then,
  // before the release ends the drag.
  QTimer::singleShot(100, window, [this, window, folder, hint] {
    QTest::mouseMove(window, folder + QPoint(1, 0));
    *hint = ByName<QLabel>(Form(), "SBPanel0")->text();
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, folder + QPoint(1, 0));
  });
  QTimer::singleShot(10000, window, [] { QDrag::cancel(); });
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, row);
  // Lets the press be handled before the move that passes the start distance.
  QCoreApplication::processEvents();
  // startDragDistance plus 5 pixels is past the threshold.
  QTest::mouseMove(window, row + QPoint(QApplication::startDragDistance() + 5, 0));
  // QTRY_COMPARE keeps processing events until the move has run, which happens only once the drag
  // has ended.
  QTRY_COMPARE(folder_->Names(), QStringList({"Arkiv"}));
  QVERIFY(QFileInfo::exists(folder_->FilePath("Arkiv/a.mp3")));
  QCOMPARE(*hint,
           QStringLiteral("Flytta \"%1\" till \"%2\"").arg(folder_->FilePath("a.mp3"), folder_->FilePath("Arkiv")));
  QVERIFY(ByName<FileCommands>(Form(), "FileCommands")->DraggedFile().isEmpty());
}

void TestMorvFiles::deleteFile_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<bool>("yes");
  QTest::newRow("menu, No") << "menu" << false;
  QTest::newRow("menu, Yes") << "menu" << true;
  QTest::newRow("Del key, No") << "key" << false;
  QTest::newRow("Del key, Yes") << "key" << true;
  QTest::newRow("tool button, Yes") << "button" << true;
}

void TestMorvFiles::deleteFile() {
  QFETCH(QString, how);
  QFETCH(bool, yes);
  const Bytes mine = UniqueAudio();
  // The space in "a b.mp3" appears unchanged in the question's text.
  folder_->Add("a b.mp3", mine);
  folder_->Add("c.mp3", UniqueAudio());
  Form();
  Select("a b.mp3");
  // One answer is scripted for the single confirmation that each way asks.
  yes ? dialogs_->answerYes() : dialogs_->answerNo();
  if (how == "menu") ByName<QAction>(Form(), "Tabort2")->trigger();
  if (how == "key") {
    ByName<QListWidget>(Form(), "FLB")->setFocus();
    // The Del key goes to the list, which is given focus first.
    QTest::keyClick(ByName<QListWidget>(Form(), "FLB"), Qt::Key_Delete);
  }
  if (how == "button") ByName<QToolButton>(Form(), "TBTaBort")->click();

  // Exactly one dialog, the confirmation, appears in every row.
  QCOMPARE(dialogs_->shown().size(), 1);
  QCOMPARE(dialogs_->shown().front().caption, QStringLiteral("Bekräfta"));
  QCOMPARE(dialogs_->shown().front().text, QStringLiteral("Är du säker på att du vill ta bort filen: a b.mp3?"));
  QCOMPARE(folder_->Names(), yes ? QStringList{"c.mp3"} : QStringList({"a b.mp3", "c.mp3"}));
  if (!yes) QCOMPARE(folder_->Read("a b.mp3"), mine);
  // The list is refreshed to match the folder.
  QCOMPARE(Rows(ByName<QListWidget>(Form(), "FLB")), folder_->Names());
}

void TestMorvFiles::createFolder_data() {
  QTest::addColumn<QString>("how");      // "list" or "tree"; "tree-nothing": right click between items
  QTest::addColumn<QString>("answer");   // the name typed; "<cancel>" for Cancel
  QTest::addColumn<QString>("created");  // relative to the folder shown; "" for none
  QTest::addColumn<bool>("warning");
  // clang-format off
  QTest::newRow("list menu") << "list" << "Ny" << "Ny" << false;
  QTest::newRow("list menu, Cancel") << "list" << "<cancel>" << "" << false;
  QTest::newRow("list menu, nothing typed") << "list" << "" << "" << false;
  // Existing names and names with a slash are refused with a warning. An empty name or Cancel is
  // refused silently.
  QTest::newRow("list menu, existing name") << "list" << "Arkiv" << "" << true;
  QTest::newRow("list menu, a slash") << "list" << "Arkiv/Ny" << "" << true;
  // From the tree's menu, the folder is made inside the right-clicked folder "Arkiv".
  QTest::newRow("tree menu, right-clicked folder") << "tree" << "Ny" << "Arkiv/Ny" << false;
  // "Gammal" already exists inside "Arkiv".
  QTest::newRow("tree menu, existing name") << "tree" << "Gammal" << "" << true;
  // With nothing highlighted, the tree's menu makes the folder in the shown folder.
  QTest::newRow("tree menu, nothing highlighted") << "tree-nothing" << "Ny" << "Ny" << false;
  // clang-format on
}

void TestMorvFiles::createFolder() {
  QFETCH(QString, how);
  QFETCH(QString, answer);
  QFETCH(QString, created);
  QFETCH(bool, warning);
  folder_->Add("a.mp3", UniqueAudio());
  QDir(folder_->Path()).mkpath("Arkiv/Gammal");
  Form();
  const QStringList before = folder_->Names();
  QString parent = folder_->Path();
  if (how == "list") {
    Select("a.mp3");
  } else {
    QWidget* viewport = ByName<FolderTree>(Form(), "DirectoryListBox1")->viewport();
    // "tree-nothing" presses near the viewport's bottom, below the last item.
    const QPoint at = how == "tree" ? TreePoint("Arkiv") : QPoint(5, viewport->height() - 3);
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, at);
    // Highlighted, not opened.
    QCOMPARE(ByName<FolderTree>(Form(), "DirectoryListBox1")->Directory(), folder_->Path());
    if (how == "tree") {
      // A parent from the tree ends in "/" in the caption, while the list's parent does not.
      parent = folder_->FilePath("Arkiv/");
    } else {
      QVERIFY(ByName<FolderTree>(Form(), "DirectoryListBox1")->selectedItems().isEmpty());
      parent += u'/';
    }
  }
  // The single input answer is scripted before the trigger. Cancel is its own kind of scripted
  // answer.
  if (answer == "<cancel>")
    dialogs_->cancelInput();
  else
    dialogs_->answerInput(answer);
  (how == "list" ? ByName<QAction>(Form(), "SkapaMapp1") : ByName<QAction>(Form(), "Skapamapp2"))->trigger();

  // In every row, the first dialog shown is the name question.
  const FakeDialogs::Shown& input = dialogs_->shown().front();
  QCOMPARE(input.caption, QStringLiteral("Skapa en mapp i katalogen: ") + parent);
  QCOMPARE(input.text, QStringLiteral("Mappnamn:"));
  QCOMPARE(input.detail, QString());
  if (warning) {
    QCOMPARE(dialogs_->shown().size(), 2);
    QCOMPARE(dialogs_->shown().back().caption, QStringLiteral("Varning"));
    QCOMPARE(dialogs_->shown().back().text, QStringLiteral("Det gick inte att skapa mappen!"));
  } else {
    QCOMPARE(dialogs_->shown().size(), 1);
  }
  if (created.isEmpty()) {
    QCOMPARE(folder_->Names(), before);
    // "Arkiv" still holds only "Gammal", so nothing was made one level down either.
    QVERIFY(QDir(folder_->FilePath("Arkiv")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) ==
            QStringList{"Gammal"});
  } else {
    QVERIFY(QFileInfo(folder_->FilePath(created)).isDir());
    // The tree shows a folder created in the folder it shows.
    if (!created.contains(u'/')) QVERIFY(TreeItem(created));
  }
}

// The whole path without the mouse: Shift+F10 opens the list's menu for the
// selected file, Enter chooses "Byt namn...", and the release of that Enter
// reaching the dialog's first field leaves the name it composed.
void TestMorvFiles::renameFromTheKeyboard() {
  folder_->Add("Queen - Innuendo.mp3", UniqueAudio());
  Form();
  Select("Queen - Innuendo.mp3");
  ByName<QListWidget>(Form(), "FLB")->setFocus();
  // Shift+F10 opens the list's context menu. QTRY waits for it to appear.
  QTest::keyClick(ByName<QListWidget>(Form(), "FLB"), Qt::Key_F10, Qt::ShiftModifier);
  QTRY_VERIFY(ByName<QMenu>(Form(), "ListMenyn")->isVisible());
  // The menu's default is the action of the Spelupp1 submenu, so the rename action is made active
  // before Enter.
  QCOMPARE(ByName<QMenu>(Form(), "ListMenyn")->defaultAction(), ByName<QMenu>(Form(), "Spelupp1")->menuAction());
  QString composed;
  new OnShow(ByName<TBytNamnDLG>(Form(), "BytNamnDLG"), [&] {
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(ByName<TBytNamnDLG>(Form(), "BytNamnDLG")->focusWidget(), &release);
    composed = ByName<TBytNamnDLG>(Form(), "BytNamnDLG")->BNName->text();
    // reject closes the modal dialog, so the menu's Enter returns.
    ByName<TBytNamnDLG>(Form(), "BytNamnDLG")->reject();
  });
  ByName<QMenu>(Form(), "ListMenyn")->setActiveAction(ByName<QAction>(Form(), "Bytnamn1"));
  QTest::keyClick(ByName<QMenu>(Form(), "ListMenyn"), Qt::Key_Return);
  QCOMPARE(composed, QStringLiteral("Queen - Innuendo"));
  // The Menu key opens it too.
  QTest::keyClick(ByName<QListWidget>(Form(), "FLB"), Qt::Key_Menu);
  QTRY_VERIFY(ByName<QMenu>(Form(), "ListMenyn")->isVisible());
  // Closed here, so no menu stays open into the cleanup.
  ByName<QMenu>(Form(), "ListMenyn")->close();
}

// A new folder changes the tree only: the list keeps its selection and the
// tag editor what the user was typing.
void TestMorvFiles::createFolderKeepsTheEditor() {
  folder_->Add("a.mp3", UniqueAudio());
  Form();
  Select("a.mp3");
  TID3Form* editor = ByName<TID3Form>(Form(), "ID3Form");
  editor->ITitel->setFocus();
  // Typed into the title without saving, so the save button is enabled.
  Type(editor->ITitel, "Halv");
  dialogs_->answerInput("Ny");
  ByName<QAction>(Form(), "SkapaMapp1")->trigger();
  QVERIFY(TreeItem("Ny"));
  QCOMPARE(editor->ITitel->text(), QStringLiteral("Halv"));
  // The save button stays enabled, so the unsaved edit survives the new folder.
  QVERIFY(editor->SparKnapp->isEnabled());
  QCOMPARE(ByName<QListWidget>(Form(), "FLB")->selectedItems().value(0)->text(), QStringLiteral("a.mp3"));
}

// After a save the main window reads the file again and refills the editor.
void TestMorvFiles::tagSaveRefreshesTheFile() {
  folder_->Add("ABBA - Waterloo.mp3", UniqueAudio());
  Form();
  Select("ABBA - Waterloo.mp3");
  TID3Form* editor = ByName<TID3Form>(Form(), "ID3Form");
  // The file has no tag yet, so the info label is empty.
  QCOMPARE(editor->ID3Inf->text(), QString());
  editor->ITitel->setFocus();
  Type(editor->ITitel, "Waterloo");
  editor->ITrack->setText("1");
  QVERIFY(editor->SparKnapp->isEnabled());
  // Return in the title field saves the tag.
  QTest::keyClick(editor->ITitel, Qt::Key_Return);

  // After the save, the file is read again and its tag shows as version "1.1", the ID3v1 version
  // that holds a track.
  QCOMPARE(editor->ID3Inf->text(), QStringLiteral("1.1"));
  QCOMPARE(editor->ITitel->text(), QStringLiteral("Waterloo"));
  QCOMPARE(editor->ITrack->text(), QStringLiteral("1"));
  QVERIFY(!editor->SparKnapp->isEnabled());
  // The status bar now starts with the file name and a colon.
  QVERIFY(ByName<QLabel>(Form(), "SBPanel0")->text().startsWith(QStringLiteral("ABBA - Waterloo.mp3: ")));
  QVERIFY(dialogs_->shown().isEmpty());
}

QUINDLE_WINDOW_TEST_MAIN(TestMorvFiles)

#include "tst_morvfiles.moc"
