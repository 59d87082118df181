// The MP3 list window, offscreen with scripted dialogs and a recording shell:
// the cells of each kind of file and source, the totals, removing, the folder
// add with its dialog, Esc, reordering, playlists, playing and the export.
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "ByName.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "FileSizeLimit.h"
#include "Fixtures.h"
#include "OnShow.h"
#include "PlainPermissions.h"
#include "StartMainWindow.h"
#include "WindowTest.h"
#include "dialogs/ChooseFldr.h"
#include "dialogs/FolderTree.h"
#include "files/FileCommands.h"
#include "lists/AddKatFrm.h"
#include "lists/LstFrm.h"
#include "lists/TXTFrm.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/NativeNames.h"
#include "platform/WholeFile.h"

using Fx::Bytes;
using Fx::Mp;

namespace {

Mp With(std::uint8_t version, std::uint8_t bitrateIndex, std::uint8_t rateIndex, std::uint8_t mode) {
  Mp m;
  m.version = version;
  m.bitrateIndex = bitrateIndex;
  m.rateIndex = rateIndex;
  m.mode = mode;
  return m;
}

Bytes Sized(const Bytes& head, std::size_t size) { return Fx::Cat({head, Fx::Zeros(size - head.size())}); }

// 44100 Hz stereo at 128 kbit/s, 4 000 000 bytes: 250 seconds.
Bytes Cbr() { return Sized(Fx::Frames(With(3, 9, 0, 0), 20), 4000000); }
// MPEG-2.5 at 8 kbit/s: 1000 bytes a second, so a time is cheap to make.
Bytes Slow(int seconds) { return Sized(Fx::Frames(With(0, 1, 0, 1), 10), std::size_t(seconds) * 1000); }
Bytes Vbr() { return Fx::Cat({Fx::XingFrame(Mp{}, 100, 100 * 300), Fx::Frames(Mp{}, 30)}); }
Bytes Mono() { return Fx::Frames(With(2, 8, 0, 3), 400); }  // 22050 Hz, 64 kbit/s, 10 seconds
// The first frame is not where the ID3v2 tag ends.
Bytes Late() {
  return Sized(Fx::Cat({Fx::ID3v2(3, {{"TIT2", Fx::TextContent("T")}}, 50), Fx::Zeros(300), Fx::Frames(Mp{}, 20)}),
               2000000);
}

void Put(const QString& path, const Bytes& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  Fx::WriteFile(EncodeName(path).toStdString(), bytes);
}

QByteArray Read(const QString& path) {
  const Bytes b = Fx::ReadFile(EncodeName(path).toStdString());
  return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

// Types text character by character; keyClicks cannot send å, ä, ö.
void Type(QWidget* w, const QString& text) {
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

const QString kRowDrag = QStringLiteral("application/x-morvanta-quindle-list-row");

// Moves the pointer over every item of menu, opened as the pointer opens it,
// and into each submenu it opens; the status line of bar must keep text.
void CrossMenu(QMenu* menu, QStatusBar* bar, const QString& text) {
  QTRY_VERIFY(menu->isVisible());
  // Best effort: an X server without a window manager sometimes never
  // reports a pop-up as exposed; the moves below make each item current
  // themselves when the menu does not take them.
  static_cast<void>(QTest::qWaitForWindowExposed(menu, 5000));
  for (QAction* item : menu->actions()) {
    QTest::mouseMove(menu, menu->actionGeometry(item).center());
    if (item->isEnabled() && !item->isSeparator()) {
      // A loaded X server can keep the menu from taking the move (it still
      // measures the pointer from where the menu opened, or waits on an open
      // submenu); the item is then made current as hovering makes it, which
      // sends the same status-tip event.
      if (!QTest::qWaitFor([&] { return menu->activeAction() == item; }, 2000)) menu->setActiveAction(item);
      QTRY_COMPARE(menu->activeAction(), item);
    } else {
      QTest::qWait(50);  // nothing to wait for: the pointer is there, the item stays dark
    }
    QCOMPARE(bar->currentMessage(), text);
    if (item->menu() && item->isEnabled()) {
      CrossMenu(item->menu(), bar, text);
      if (QTest::currentTestFailed()) return;
    }
  }
}

// The pointer over every title of window's menu bar, then through each menu.
void CrossMenuBar(QMainWindow* window) {
  QMenuBar* menus = window->menuBar();
  QStatusBar* bar = window->statusBar();
  const QString text = bar->currentMessage();
  QVERIFY(!text.isEmpty());
  for (QAction* title : menus->actions()) {
    QTest::mouseMove(menus, menus->actionGeometry(title).center());
    QCOMPARE(bar->currentMessage(), text);
  }
  for (QAction* title : menus->actions()) {
    QTest::mouseClick(menus, Qt::LeftButton, Qt::NoModifier, menus->actionGeometry(title).center());
    CrossMenu(title->menu(), bar, text);
    if (QTest::currentTestFailed()) return;
    title->menu()->hide();
    QTRY_VERIFY(!title->menu()->isVisible());
    QCOMPARE(bar->currentMessage(), text);
  }
}

}  // namespace

class TestListForm : public WindowTest {
  Q_OBJECT

 private slots:
  void controls();
  void dropFromTheFileList();
  void cells_data();
  void cells();
  void unreadableFile();
  void totalsOverAnHour();
  void removing();
  void removingTheLastRows();
  void deleteKeyNeedsAPressOnARow();
  void folderAdd_data();
  void folderAdd();
  void addFolderDialog();
  void escStopsTheListing_data();
  void escStopsTheListing();
  void reorderByDrop();
  void reorderWithTheMouse();
  void save_data();
  void save();
  void failedSaveLeavesTheOldFile();
  void saveOverAFileOfOtherNamesOrProtected_data();
  void saveOverAFileOfOtherNamesOrProtected();
  void openPlaylist_data();
  void openPlaylist();
  void play();
  void exportWindow();
  void statusStaysWhileThePointerCrossesTheMenus();
  void closeOnlyHides();

 private:
  void SetUp() override;
  void BeforeClose() override { list_ = nullptr; }
  void TearDown() override { shell_.reset(); }
  QString StartFolder() const override { return home_->filePath("music"); }
  void Started() override;
  QString Music(const QString& name) const { return home_->filePath("music/" + name); }
  // The row as the view shows it: name, folder and the four cells.
  QStringList Row(int r) const;
  QStringList Names() const;
  QString Status() const { return list_->Status->currentMessage(); }
  // Adds a file the way the main window's double-click action does.
  void AddFile(const QString& path);
  // Adds a folder through "Katalog..." and its dialog.
  void AddFolder(const QString& folder, bool sub, bool clear);
  void OpenPlaylist(const QString& path);
  void SendRowDrop(int row);
  QPoint RowPoint(int row) const;
  // Shortcuts only fire in the active window. On a real X server the main
  // window's late focus-in can take activation from the list after it was
  // given, so it is given again until it holds before the key goes in.
  void PressOnList(QWidget* target, Qt::Key key);

  std::unique_ptr<FakeShell> shell_;
  TListForm* list_ = nullptr;
};

void TestListForm::SetUp() {
  QDir(home_->path()).mkpath("music");
  QDir(home_->path()).mkpath("data");
  shell_ = std::make_unique<FakeShell>();
}

void TestListForm::Started() {
  list_ = ByName<TListForm>(Form(), "ListForm");
  // Shown as a click on "Låtar i MP3Listan:" shows it.
  QTest::mouseClick(ByName<QLabel>(Form(), "ListLbl"), Qt::LeftButton);
  QCoreApplication::processEvents();
}

QStringList TestListForm::Row(int r) const {
  QStringList cells;
  for (int c = 0; c < Mp3ListModel::ColumnCount; ++c) cells << list_->Entries->Cell(r, c);
  return cells;
}

QStringList TestListForm::Names() const {
  QStringList names;
  for (int r = 0; r < list_->Entries->Count(); ++r) names << list_->Entries->Cell(r, Mp3ListModel::Latnamn);
  return names;
}

void TestListForm::AddFile(const QString& path) {
  ByName<FileCommands>(Form(), "FileCommands")->SetDraggedFile(path);
  list_->MP3ListBoxEndDrag(ByName<QListWidget>(Form(), "FLB"), list_->MP3ListView, {});
}

void TestListForm::AddFolder(const QString& folder, bool sub, bool clear) {
  TLaggTillDLG* dlg = list_->addFolderDialog_;
  new OnShow(dlg, [=] {
    dlg->KatName->setText(folder);
    dlg->SubCB->setChecked(sub);
    dlg->RensaCB->setChecked(clear);
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
  });
  list_->Katalog1->trigger();
}

void TestListForm::OpenPlaylist(const QString& path) {
  dialogs_->answerOpenFile(path);
  list_->ppna1->trigger();
}

void TestListForm::PressOnList(QWidget* target, Qt::Key key) {
  QTRY_VERIFY_WITH_TIMEOUT(
      [this] {
        if (!list_->isActiveWindow()) list_->activateWindow();
        QTest::qWait(10);
        return list_->isActiveWindow();
      }(),
      5000);
  QTest::keyClick(target, key);
}

QPoint TestListForm::RowPoint(int row) const {
  return list_->MP3ListView->visualRect(list_->Entries->index(row, 0)).center();
}

// A drop of the list's own selected row at the given row (-1: below the rows).
void TestListForm::SendRowDrop(int row) {
  QMimeData mime;
  mime.setData(kRowDrag, QByteArray());
  QWidget* viewport = list_->MP3ListView->viewport();
  const QPoint pos = row >= 0 ? RowPoint(row) : QPoint(5, viewport->height() - 3);
  QDragEnterEvent enter(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(pos), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
  QVERIFY(drop.isAccepted());
}

void TestListForm::controls() {
  Form();
  QCOMPARE(list_->windowTitle(), QStringLiteral("MP3Lista"));
  QCOMPARE(list_->size(), QSize(537, 444));
  QVERIFY(list_->windowFlags() & Qt::Tool);
  struct Item {
    const char* name;
    const char* caption;
    QKeySequence key;
    bool enabled;
  };
  const Item items[] = {
      {"ppna1", "Ö&ppna...", {}, true},
      {"Spara1", "&Spara...", {}, false},
      {"ExporteratillTextfil1", "Exportera till Textfil...", {}, true},
      {"Spelaupp1", "Spela upp!", {}, false},
      {"Rensa2", "Rensa", {}, true},
      {"Enstakafil1", "Enstaka fil...", {}, false},
      {"Katalog1", "Katalog...", {}, true},
      {"Lggtillkatalog1", "Lägg till katalog...", {}, true},
      {"Tabort1", "Ta bort", QKeySequence(Qt::Key_Delete), true},
      {"Rensa1", "Rensa", {}, true},
  };
  for (const Item& e : items) {
    auto* a = list_->findChild<QAction*>(e.name);
    QVERIFY2(a, e.name);
    QCOMPARE(a->text(), QString::fromUtf8(e.caption));
    QCOMPARE(a->shortcut(), e.key);
    QCOMPARE(a->isEnabled(), e.enabled);
  }
  QCOMPARE(list_->Listan1->title(), QStringLiteral("&Listan"));
  QCOMPARE(list_->Lggtill1->title(), QStringLiteral("Lägg till"));
  QCOMPARE(list_->Listan1->actions().size(), 7);  // five items and two separators
  QCOMPARE(list_->MP3ListPopup->actions().size(), 4);

  QHeaderView* header = list_->MP3ListView->header();
  QStringList captions;
  for (int c = 0; c < header->count(); ++c)
    captions << list_->Entries->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  QCOMPARE(captions, QStringList({"Låtnamn", "Sökväg", "Bitrate", "Tid", "KHz", "Stereo"}));
  QCOMPARE(header->sectionSize(0), 140);
  QCOMPARE(header->sectionSize(1), 200);
  QCOMPARE(header->sectionSize(4), 40);
  QCOMPARE(header->sectionSize(5), 45);
  header->resizeSection(0, 20);  // each column keeps its least width
  QCOMPARE(header->sectionSize(0), 100);
  QVERIFY(!header->sectionsClickable());
  QCOMPARE(list_->MP3ListView->selectionMode(), QAbstractItemView::SingleSelection);
  QCOMPARE(list_->MP3ListView->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// A file dragged from the main window's list and dropped on the list view.
void TestListForm::dropFromTheFileList() {
  Put(Music("Artist - Titel.mp3"), Cbr());
  ByName<QListWidget>(Form(), "FLB")->setCurrentRow(0);
  ByName<FileCommands>(Form(), "FileCommands")->FLBStartDrag();
  QCOMPARE(ByName<FileCommands>(Form(), "FileCommands")->DraggedFile(), Music("Artist - Titel.mp3"));

  QWidget* viewport = list_->MP3ListView->viewport();
  QMimeData mime;
  mime.setData("application/x-morvanta-quindle-file", QByteArray());
  QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  QVERIFY(enter.isAccepted());
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel0")->text(),
           QStringLiteral("Lägg till \"%1\" i listan!").arg(Music("Artist - Titel.mp3")));
  QDropEvent drop(QPointF(20, 20), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
  QVERIFY(drop.isAccepted());
  QCOMPARE(list_->Entries->Count(), 0);  // added once the drag is over
  ByName<FileCommands>(Form(), "FileCommands")->FinishFLBDrag();

  QCOMPARE(Row(0), QStringList({"Artist - Titel.mp3", Music(""), "128", "4:10", "44,1", "Ja"}));
  QCOMPARE(list_->PathList(), QStringList{Music("Artist - Titel.mp3")});
  QCOMPARE(list_->TotalSeconds, 250);
  QCOMPARE(Status(), QStringLiteral("1 st MP3-filer i listan. Total speltid: 4:10 [MM:SS]"));
  QCOMPARE(ByName<QLabel>(Form(), "MP3ListCount")->text(), QStringLiteral("1"));
  QVERIFY(ByName<FileCommands>(Form(), "FileCommands")->DraggedFile().isEmpty());
  QVERIFY(list_->Spara1->isEnabled());
  QVERIFY(list_->Spelaupp1->isEnabled());

  // A drag from another program is refused: it must not end as a move.
  QMimeData outside;
  outside.setUrls({QUrl::fromLocalFile(Music("Artist - Titel.mp3"))});
  QDragEnterEvent other(QPoint(20, 20), Qt::MoveAction, &outside, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &other);
  QVERIFY(!other.isAccepted());
  QDropEvent otherDrop(QPointF(20, 20), Qt::MoveAction, &outside, Qt::LeftButton, Qt::NoModifier);
  otherDrop.setAccepted(false);
  QApplication::sendEvent(viewport, &otherDrop);
  QVERIFY(!otherDrop.isAccepted());

  // Only from a list box, only onto the list view, only with a file name.
  ByName<FileCommands>(Form(), "FileCommands")->SetDraggedFile(Music("Artist - Titel.mp3"));
  list_->MP3ListBoxEndDrag(ByName<FolderTree>(Form(), "DirectoryListBox1"), list_->MP3ListView, {});
  list_->MP3ListBoxEndDrag(ByName<QListWidget>(Form(), "FLB"), ByName<QListWidget>(Form(), "FLB"), {});
  ByName<FileCommands>(Form(), "FileCommands")->SetDraggedFile(Music(""));
  list_->MP3ListBoxEndDrag(ByName<QListWidget>(Form(), "FLB"), list_->MP3ListView, {});
  QCOMPARE(list_->Entries->Count(), 1);
}

void TestListForm::cells_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("source");  // drag, folder, playlist
  QTest::addColumn<QStringList>("cells");
  QTest::addColumn<int>("total");
  // clang-format off
  QTest::newRow("CBR, drag") << "cbr" << "drag" << QStringList{"128", "4:10", "44,1", "Ja"} << 250;
  QTest::newRow("CBR, folder") << "cbr" << "folder" << QStringList{"128", "4:10", "44,1", "Ja"} << 250;
  QTest::newRow("CBR, playlist") << "cbr" << "playlist" << QStringList{"128", "4:10", "44,1", "Ja"} << 250;
  QTest::newRow("mono 22050 Hz, drag") << "mono" << "drag" << QStringList{"64", "0:10", "22,0", "Nej"} << 10;
  QTest::newRow("first frame late, drag") << "late" << "drag" << QStringList{"128", "2:05", "0,", "Ja"} << 125;
  QTest::newRow("VBR, drag") << "vbr" << "drag" << QStringList{"VBR", "", "", ""} << 0;
  QTest::newRow("VBR, folder") << "vbr" << "folder" << QStringList{"VBR", "", "", ""} << 0;
  QTest::newRow("VBR, playlist") << "vbr" << "playlist" << QStringList{"", "", "", ""} << 0;
  QTest::newRow("missing, playlist") << "missing" << "playlist" << QStringList{"", "", "", ""} << 0;
  // clang-format on
}

void TestListForm::cells() {
  QFETCH(QString, kind);
  QFETCH(QString, source);
  QFETCH(QStringList, cells);
  QFETCH(int, total);
  const QString file = Music("Skiva/Låt.mp3");
  if (kind == "cbr") Put(file, Cbr());
  if (kind == "mono") Put(file, Mono());
  if (kind == "late") Put(file, Late());
  if (kind == "vbr") Put(file, Vbr());
  Form();
  if (source == "drag") AddFile(file);
  if (source == "folder") AddFolder(Music("Skiva"), true, false);
  if (source == "playlist") {
    Put(Music("lista.m3u"), Fx::Text(EncodeName(file).toStdString() + "\r\n"));
    OpenPlaylist(Music("lista.m3u"));
  }
  QCOMPARE(Row(0), QStringList({"Låt.mp3", Music("Skiva/")}) + cells);
  QCOMPARE(list_->TotalSeconds, total);
  QCOMPARE(Status(),
           QStringLiteral("1 st MP3-filer i listan. Total speltid: %1 [MM:SS]")
               .arg(QString::number(total / 60) + u':' + QString::number(total % 60).rightJustified(2, u'0')));
  QVERIFY(dialogs_->shown().isEmpty() || source == "playlist");
}

// A file that cannot be opened is said once, and still gets its row.
void TestListForm::unreadableFile() {
  const QString fifo = Music("fifo.mp3");
  QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
  Form();
  AddFile(fifo);
  QCOMPARE(dialogs_->shownTexts(), QStringList{"Fel vid läsning ifrån filen: " + fifo});
  QCOMPARE(dialogs_->shown()[0].caption, QStringLiteral("MORVANTA Quindle"));
  QCOMPARE(Row(0), QStringList({"fifo.mp3", Music(""), "0", "", "0,", "Ja"}));
  QCOMPARE(list_->TotalSeconds, 0);
}

void TestListForm::totalsOverAnHour() {
  Put(Music("a.mp3"), Slow(4000));
  Put(Music("b.mp3"), Slow(530));
  Form();
  AddFile(Music("a.mp3"));
  AddFile(Music("b.mp3"));
  QCOMPARE(Row(0)[3], QStringLiteral("66:40"));
  QCOMPARE(Status(), QStringLiteral("2 st MP3-filer i listan. Total speltid: 75:30 [MM:SS]"));
}

void TestListForm::removing() {
  Put(Music("a.mp3"), Cbr());
  Put(Music("b.mp3"), Slow(725));
  Put(Music("c.mp3"), Vbr());
  Form();
  for (const char* n : {"a.mp3", "b.mp3", "c.mp3"}) AddFile(Music(n));
  QCOMPARE(list_->TotalSeconds, 975);
  QCOMPARE(Row(1)[3], QStringLiteral("12:05"));

  list_->MP3ListView->setCurrentIndex(list_->Entries->index(1, 0));
  list_->Tabort1->trigger();
  QCOMPARE(list_->TotalSeconds, 250);
  QCOMPARE(list_->PathList(), QStringList({Music("a.mp3"), Music("c.mp3")}));
  QCOMPARE(Status(), QStringLiteral("2 st MP3-filer i listan. Total speltid: 4:10 [MM:SS]"));
  QCOMPARE(ByName<QLabel>(Form(), "MP3ListCount")->text(), QStringLiteral("2"));

  // A VBR row counted nothing, and removing it takes nothing away.
  list_->MP3ListView->setCurrentIndex(list_->Entries->index(1, 0));
  list_->Tabort1->trigger();
  QCOMPARE(list_->TotalSeconds, 250);
  QCOMPARE(list_->PathList(), QStringList{Music("a.mp3")});
}

void TestListForm::removingTheLastRows() {
  for (const char* n : {"a.mp3", "b.mp3", "c.mp3"}) Put(Music(n), Slow(10));
  Form();
  for (const char* n : {"a.mp3", "b.mp3", "c.mp3"}) AddFile(Music(n));
  QTreeView* view = list_->MP3ListView;
  view->setCurrentIndex(list_->Entries->index(2, 0));
  list_->Tabort1->trigger();
  // The focus mark goes to the new last row, which is not selected.
  QCOMPARE(view->currentIndex().row(), 1);
  QVERIFY(view->selectionModel()->selectedRows().isEmpty());
  list_->Tabort1->trigger();  // no row selected: nothing
  QCOMPARE(Names(), QStringList({"a.mp3", "b.mp3"}));

  for (int i = 0; i < 2; ++i) {
    view->setCurrentIndex(list_->Entries->index(0, 0));
    list_->Tabort1->trigger();
  }
  QCOMPARE(list_->Entries->Count(), 0);
  QCOMPARE(Status(), QStringLiteral("MP3Listan är tom."));
  QCOMPARE(ByName<QLabel>(Form(), "MP3ListCount")->text(), QStringLiteral("0"));
  QVERIFY(!list_->Spara1->isEnabled());
  QVERIFY(!list_->Spelaupp1->isEnabled());
  QVERIFY(!list_->Tabort1->isEnabled());
}

// The pop-up menu, and with it Del, is there only after a press on a row.
void TestListForm::deleteKeyNeedsAPressOnARow() {
  for (const char* n : {"a.mp3", "b.mp3"}) Put(Music(n), Slow(10));
  Form();
  for (const char* n : {"a.mp3", "b.mp3"}) AddFile(Music(n));
  QVERIFY(QTest::qWaitForWindowExposed(&Form()));
  QTreeView* view = list_->MP3ListView;
  view->setFocus();
  view->setCurrentIndex(list_->Entries->index(0, 0));
  PressOnList(view, Qt::Key_Delete);
  QCOMPARE(list_->Entries->Count(), 2);

  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, RowPoint(1));
  QCOMPARE(view->currentIndex().row(), 1);
  PressOnList(view, Qt::Key_Delete);
  QCOMPARE(Names(), QStringList{"a.mp3"});

  // A press beside the rows takes the menu away again.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 3));
  view->setCurrentIndex(list_->Entries->index(0, 0));
  PressOnList(view, Qt::Key_Delete);
  QCOMPARE(list_->Entries->Count(), 1);
}

void TestListForm::folderAdd_data() {
  QTest::addColumn<bool>("sub");
  QTest::addColumn<bool>("clear");
  QTest::addColumn<QStringList>("names");
  // clang-format off
  QTest::newRow("subfolders, appended") << true << false
      << QStringList{"först.mp3", "a.mp3", "B.mp3", "c.MP3", "d.mp3", "Ö.mp3"};
  QTest::newRow("subfolders, list cleared first") << true << true
      << QStringList{"a.mp3", "B.mp3", "c.MP3", "d.mp3", "Ö.mp3"};
  QTest::newRow("the folder alone") << false << false << QStringList{"först.mp3", "B.mp3", "c.MP3", "Ö.mp3"};
  // clang-format on
}

void TestListForm::folderAdd() {
  QFETCH(bool, sub);
  QFETCH(bool, clear);
  QFETCH(QStringList, names);
  Put(Music("först.mp3"), Slow(1));
  for (const char* n : {"Skiva/c.MP3", "Skiva/Ö.mp3", "Skiva/B.mp3", "Skiva/A/a.mp3", "Skiva/D/d.mp3", "Skiva/x.wma"})
    Put(Music(QString::fromUtf8(n)), Slow(60));
  Form();
  AddFile(Music("först.mp3"));
  AddFolder(Music("Skiva"), sub, clear);
  QCOMPARE(Names(), names);
  const int n = int(names.size());
  QCOMPARE(list_->TotalSeconds, (clear ? 0 : 1) + 60 * (clear ? n : n - 1));
  QVERIFY(Status().startsWith(QString::number(n) + QStringLiteral(" st MP3-filer i listan.")));
  QCOMPARE(ByName<QLabel>(Form(), "MP3ListCount")->text(), QString::number(n));
  QVERIFY(list_->Tabort1->isEnabled());
  QVERIFY(list_->ListingActive == false);

  // An empty folder, and a folder that is not there: no message.
  QDir().mkpath(Music("Tom"));
  AddFolder(Music("Tom"), true, true);
  QCOMPARE(Status(), QStringLiteral("Katalogen innehöll inga MP3-filer"));
  QVERIFY(!list_->Tabort1->isEnabled());
  AddFolder(Music("Saknas"), true, true);
  QCOMPARE(Status(), QStringLiteral("Katalogen innehöll inga MP3-filer"));
}

// The dialog shows the current folder at every opening, keeps its check
// boxes, and browses with the folder chooser.
void TestListForm::addFolderDialog() {
  QDir().mkpath(Music("Skiva"));
  Form();
  TLaggTillDLG* dlg = list_->addFolderDialog_;
  QCOMPARE(dlg->windowTitle(), QStringLiteral("Lägg till katalog..."));
  QCOMPARE(dlg->size(), QSize(408, 130));
  QVERIFY(dlg->SubCB->isChecked());
  QVERIFY(!dlg->RensaCB->isChecked());
  QCOMPARE(dlg->OKBtn->text(), QStringLiteral("Lägg till"));
  QCOMPARE(dlg->CancelBtn->text(), QStringLiteral("Avbryt"));

  QDir::setCurrent(Music(""));
  QString shown;
  new OnShow(dlg, [&] {
    shown = dlg->KatName->text();
    dlg->KatName->clear();
    Type(dlg->KatName, QStringLiteral("/någon/annan"));
    dlg->SubCB->setChecked(false);
    QTest::mouseClick(dlg->CancelBtn, Qt::LeftButton);
  });
  list_->Lggtillkatalog1->trigger();
  QCOMPARE(shown, home_->filePath("music"));
  QCOMPARE(list_->Entries->Count(), 0);

  // Next time: the current folder again, the box still unchecked; "..."
  // chooses through the folder chooser; a cancelled chooser keeps the text.
  TFolderForm* chooser = ByName<TFolderForm>(Form(), "FolderForm");
  QString prompt;
  bool subChecked = true;
  new OnShow(dlg, [&] {
    shown = dlg->KatName->text();
    subChecked = dlg->SubCB->isChecked();
    new OnShow(chooser, [&] {
      prompt = chooser->MeddText->text();
      chooser->SetFolder(Music("Skiva"));
      QTest::mouseClick(chooser->Button1, Qt::LeftButton);
    });
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    const QString chosen = dlg->KatName->text();
    new OnShow(chooser, [&] { QTest::mouseClick(chooser->Button2, Qt::LeftButton); });
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    shown += u'|' + chosen + u'|' + dlg->KatName->text();
    QTest::mouseClick(dlg->CancelBtn, Qt::LeftButton);
  });
  list_->Katalog1->trigger();
  QCOMPARE(shown, home_->filePath("music") + u'|' + Music("Skiva") + u'|' + Music("Skiva"));
  QVERIFY(!subChecked);
  QCOMPARE(prompt, QStringLiteral("Vilken katalog vill du använda som Lägg till i MP3Listan-katalog?"));
}

void TestListForm::escStopsTheListing_data() {
  QTest::addColumn<bool>("playlist");
  QTest::addColumn<bool>("close");  // the window is closed instead
  QTest::newRow("folder") << false << false;
  QTest::newRow("playlist") << true << false;
  QTest::newRow("folder, window closed") << false << true;
}

// Esc while the fourth of ten files is read: that file is the last added.
// The fourth file cannot be read, so its message marks the moment.
void TestListForm::escStopsTheListing() {
  QFETCH(bool, playlist);
  QFETCH(bool, close);
  QByteArray lines;
  for (int i = 0; i < 10; ++i) {
    const QString file = Music(QStringLiteral("Skiva/%1.mp3").arg(i));
    QDir().mkpath(Music("Skiva"));
    if (i == 3)
      QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
    else
      Put(file, Slow(60));
    lines += QFile::encodeName(file) + "\r\n";
  }
  Put(Music("lista.m3u"), Bytes(lines.begin(), lines.end()));
  Form();
  dialogs_->whenShown([&](const FakeDialogs::Shown& s) {
    if (!s.text.startsWith(QStringLiteral("Fel vid läsning"))) return;
    if (close)
      list_->close();
    else
      QTest::keyClick(list_->MP3ListView, Qt::Key_Escape);
  });
  if (playlist)
    OpenPlaylist(Music("lista.m3u"));
  else
    AddFolder(Music("Skiva"), true, false);
  QCOMPARE(Status(), QStringLiteral("Listningen avbruten med 6 MP3-filer kvar"));
  QCOMPARE(Names(), QStringList({"0.mp3", "1.mp3", "2.mp3", "3.mp3"}));
  QCOMPARE(ByName<QLabel>(Form(), "MP3ListCount")->text(), QStringLiteral("0"));  // kept until the next change
  QVERIFY(list_->Spara1->isEnabled());
  QVERIFY(!list_->ListingActive);
  QCOMPARE(list_->MP3ListView->cursor().shape(), Qt::ArrowCursor);

  // Esc with no listing running does nothing.
  QTest::keyClick(list_->MP3ListView, Qt::Key_Escape);
  QVERIFY(!list_->ListingActive);
}

// The third of five rows dropped on the first becomes the first, and the
// saved playlist lists it first.
void TestListForm::reorderByDrop() {
  for (const char* n : {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}) Put(Music(n), Slow(10));
  Form();
  for (const char* n : {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}) AddFile(Music(n));
  QTreeView* view = list_->MP3ListView;
  view->setCurrentIndex(list_->Entries->index(2, 0));
  SendRowDrop(0);
  QCOMPARE(Names(), QStringList({"c.mp3", "a.mp3", "b.mp3", "d.mp3", "e.mp3"}));
  QCOMPARE(Row(0), QStringList({"c.mp3", Music(""), "8", "0:10", "11,0", "Ja"}));
  QCOMPARE(list_->TotalSeconds, 50);

  view->setCurrentIndex(list_->Entries->index(1, 0));
  SendRowDrop(-1);  // below the last row: to the end
  QCOMPARE(Names(), QStringList({"c.mp3", "b.mp3", "d.mp3", "e.mp3", "a.mp3"}));
  view->setCurrentIndex(list_->Entries->index(3, 0));
  SendRowDrop(3);  // on itself: nothing
  SendRowDrop(4);  // in front of the next row: where it is
  QCOMPARE(Names(), QStringList({"c.mp3", "b.mp3", "d.mp3", "e.mp3", "a.mp3"}));

  dialogs_->answerSaveFile(home_->filePath("lista"));
  list_->Spara1->trigger();
  QCOMPARE(Read(home_->filePath("lista.m3u")),
           QFile::encodeName(QStringLiteral("%1\r\n%2\r\n%3\r\n%4\r\n%5\r\n")
                                 .arg(Music("c.mp3"), Music("b.mp3"), Music("d.mp3"), Music("e.mp3"), Music("a.mp3"))));
}

// The whole drag as the mouse does it: press on a row, move past the
// threshold, release over another row.
void TestListForm::reorderWithTheMouse() {
  if (QGuiApplication::platformName() == QLatin1String("offscreen"))
    QSKIP("the offscreen platform has no drag and drop; run under xvfb-run with -platform xcb");
  for (const char* n : {"a.mp3", "b.mp3", "c.mp3"}) Put(Music(n), Slow(10));
  Form();
  for (const char* n : {"a.mp3", "b.mp3", "c.mp3"}) AddFile(Music(n));
  list_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(list_));
  QWindow* window = list_->windowHandle();
  QWidget* viewport = list_->MP3ListView->viewport();
  const QPoint from = viewport->mapTo(list_, RowPoint(2));
  const QPoint to = viewport->mapTo(list_, RowPoint(0));
  // The drag runs its own loop; these steps reach it from there. Both are set
  // before the press: on a slow machine the first may start the drag itself,
  // and the second must already be waiting to end it. A drag still running
  // after ten seconds is cancelled, to fail the comparison instead of hang.
  QTimer::singleShot(50, window, [window, to] { QTest::mouseMove(window, to); });
  QTimer::singleShot(100, window, [window, to] {
    QTest::mouseMove(window, to + QPoint(1, 0));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to + QPoint(1, 0));
  });
  QTimer::singleShot(10000, window, [] { QDrag::cancel(); });
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
  QCoreApplication::processEvents();
  QTest::mouseMove(window, from + QPoint(0, QApplication::startDragDistance() + 5));
  QTRY_COMPARE(Names(), QStringList({"c.mp3", "a.mp3", "b.mp3"}));
}

void TestListForm::save_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("written");
  QTest::addColumn<QString>("existing");  // "", "no", "yes"
  // clang-format off
  QTest::newRow("lista") << "lista" << "lista.m3u" << "";
  QTest::newRow("lista.M3U") << "lista.M3U" << "lista.M3U" << "";
  QTest::newRow("lista.txt") << "lista.txt" << "lista.txt.m3u" << "";
  QTest::newRow("m3u") << "m3u" << "m3u.m3u" << "";
  QTest::newRow("exists, No") << "lista.m3u" << "lista.m3u" << "no";
  QTest::newRow("exists, Yes") << "lista.m3u" << "lista.m3u" << "yes";
  // clang-format on
}

void TestListForm::save() {
  QFETCH(QString, typed);
  QFETCH(QString, written);
  QFETCH(QString, existing);
  Put(Music("a.mp3"), Slow(10));
  Put(Music("Åsa.mp3"), Vbr());
  Form();
  AddFile(Music("a.mp3"));
  AddFile(Music("Åsa.mp3"));
  AddFile(Music("a.mp3"));
  const QString file = home_->filePath(written);
  if (!existing.isEmpty()) Put(file, {'o', 'l', 'd'});
  dialogs_->answerSaveFile(home_->filePath(typed));
  if (existing == "no") dialogs_->answerNo();
  if (existing == "yes") dialogs_->answerYes();
  list_->Spara1->trigger();

  QCOMPARE(dialogs_->shown()[0].caption, QStringLiteral("Spara listan med MP3-Filer"));
  QVERIFY(dialogs_->shown()[0].detail.endsWith(QStringLiteral("|Winamp Playlist (*.m3u)|*.m3u")));
  if (!existing.isEmpty()) {
    QCOMPARE(dialogs_->shown()[1].caption, QStringLiteral("Bekräfta"));
    QCOMPARE(dialogs_->shown()[1].text, QStringLiteral("Filen finns redan, vill du skriva över den?"));
  }
  const QByteArray three = (Music("a.mp3") + "\r\n" + Music("Åsa.mp3") + "\r\n" + Music("a.mp3") + "\r\n").toUtf8();
  QCOMPARE(Read(file), existing == "no" ? QByteArray("old") : three);
  QCOMPARE(QDir(home_->path()).entryList(QDir::Files), QStringList{written});
  // Nothing else changes.
  QCOMPARE(Status(), QStringLiteral("3 st MP3-filer i listan. Total speltid: 0:20 [MM:SS]"));

  // An empty list is not saved at all.
  list_->Rensa1->trigger();
  QCOMPARE(Status(), QStringLiteral("Inga MP3-filer i listan"));
  QVERIFY(!list_->Spara1->isEnabled());
  list_->SparaListan();
}

// A disk that fills up during the save: the old playlist stays as it was.
void TestListForm::failedSaveLeavesTheOldFile() {
  Put(Music("a.mp3"), Slow(10));
  Form();
  for (int i = 0; i < 50; ++i) AddFile(Music("a.mp3"));
  const QString file = home_->filePath("lista.m3u");
  Put(file, {'o', 'l', 'd'});
  dialogs_->answerSaveFile(file);
  dialogs_->answerYes();
  {
    FileSizeLimit limit(100);
    list_->Spara1->trigger();
  }
  QCOMPARE(Read(file), QByteArray("old"));
  QCOMPARE(dialogs_->shown().size(), 3);
  QVERIFY(dialogs_->shown()[2].text.startsWith(QStringLiteral("Det gick inte att skriva filen ") + file + u':'));
  QCOMPARE(QDir(home_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lista.m3u"});
}

// Saving over a file the user may not write, or over a file that has other
// names (hard links), from the list and from the text export: the protected
// file gets the file error and stays; the other names see the new list.
void TestListForm::saveOverAFileOfOtherNamesOrProtected_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<bool>("protect");
  QTest::newRow("list, write-protected") << "list" << true;
  QTest::newRow("list, hard link") << "list" << false;
  QTest::newRow("export, write-protected") << "export" << true;
  QTest::newRow("export, hard link") << "export" << false;
}

void TestListForm::saveOverAFileOfOtherNamesOrProtected() {
  QFETCH(QString, window);
  QFETCH(bool, protect);
  Put(Music("a.mp3"), Slow(10));
  Form();
  AddFile(Music("a.mp3"));
  const QString file = home_->filePath(window == "list" ? "lista.m3u" : "lista.txt");
  const QString other = home_->filePath("samma");
  Put(file, {'o', 'l', 'd'});
  if (protect)
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0444) == 0);
  else
    QVERIFY(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()) == 0);
  dialogs_->answerSaveFile(file);
  QPointer<TTXTForm> txt;
  {
    PlainPermissions plain;  // root too is held to the permissions
    QVERIFY(plain.IsValid());
    if (window == "list") {
      dialogs_->answerYes();
      list_->Spara1->trigger();
    } else {
      list_->ExporteratillTextfil1->trigger();
      txt = list_->findChildren<TTXTForm*>().value(0);
      QVERIFY(txt);
      txt->Sparasom1->trigger();
    }
  }
  QByteArray written = (Music("a.mp3") + "\r\n").toUtf8();
  if (txt) {
    written.clear();
    for (int i = 0; i < txt->MP3Listing->count(); ++i) written += (txt->MP3Listing->item(i)->text() + "\r\n").toUtf8();
  }
  if (protect) {
    QCOMPARE(Read(file), QByteArray("old"));
    QCOMPARE(dialogs_->shown().back().text,
             QStringLiteral("Det gick inte att skriva filen ") + file + QStringLiteral(": ") + SystemErrorText(EACCES));
    if (txt) QCOMPARE(txt->SB->currentMessage(), QStringLiteral("Sparar filen: ") + file);
    QCOMPARE(QDir(home_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
  } else {
    QCOMPARE(Read(file), written);
    QCOMPARE(Read(other), written);
    QCOMPARE(dialogs_->shown().size(), window == "list" ? 2 : 1);
  }
}

void TestListForm::openPlaylist_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QStringList>("paths");  // $M stands for the music folder
  QTest::addColumn<QString>("status");
  QTest::addColumn<QByteArray>("saved");  // what "&Spara..." then writes
  const QString one = QStringLiteral("1 st MP3-filer i listan. Total speltid: 0:10 [MM:SS]");
  const QString two = QStringLiteral("2 st MP3-filer i listan. Total speltid: 0:20 [MM:SS]");
  // clang-format off
  QTest::newRow("extended") << QByteArray("#EXTM3U\r\n#EXTINF:10,A\r\n$M/a.mp3\r\n#EXTINF:10,B")
                            << QStringList{"a.mp3"} << QStringList{"$M/a.mp3"} << one << QByteArray("$M/a.mp3\r\n");
  QTest::newRow("#extinf in lower case, a comment kept")
      << QByteArray("#extinf:123,Titel\n$M/a.mp3\n# kommentar\n")
      << QStringList{"a.mp3", "# kommentar"} << QStringList{"$M/a.mp3", "# kommentar"}
      << "2 st MP3-filer i listan. Total speltid: 0:10 [MM:SS]" << QByteArray("$M/a.mp3\r\n# kommentar\r\n");
  QTest::newRow("relative to the playlist") << QByteArray("a.mp3\rSkiva/b.mp3\r")
      << QStringList{"a.mp3", "b.mp3"} << QStringList{"a.mp3", "Skiva/b.mp3"} << two
      << QByteArray("a.mp3\r\nSkiva/b.mp3\r\n");
  QTest::newRow("Windows-1252") << QByteArray("K\xf6r & S\xe5ng.mp3\r\nC:\\Musik\\x.mp3\r\n")
      << QStringList{"Kör & Sång.mp3", "C:\\Musik\\x.mp3"} << QStringList{"Kör & Sång.mp3", "C:\\Musik\\x.mp3"}
      << "2 st MP3-filer i listan. Total speltid: 0:10 [MM:SS]"
      << QByteArray("K\xf6r & S\xe5ng.mp3\r\nC:\\Musik\\x.mp3\r\n");
  // Each line in its own encoding; the byte-order mark does not hide the header.
  QTest::newRow("UTF-8 and Windows-1252 after a byte-order mark")
      << QByteArray("\xEF\xBB\xBF#EXTM3U\r\nK\xc3\xb6r & S\xc3\xa5ng.mp3\r\nK\xf6r & S\xe5ng.mp3\r\n")
      << QStringList{"Kör & Sång.mp3", "Kör & Sång.mp3"} << QStringList{"Kör & Sång.mp3", "Kör & Sång.mp3"} << two
      << QByteArray("K\xc3\xb6r & S\xc3\xa5ng.mp3\r\nK\xf6r & S\xe5ng.mp3\r\n");
  QTest::newRow("only #EXT lines") << QByteArray("#EXTM3U\r\n") << QStringList{} << QStringList{}
                                   << "M3U-filen innehöll inga MP3-filer" << QByteArray();
  QTest::newRow("empty") << QByteArray() << QStringList{} << QStringList{} << "M3U-filen innehöll inga MP3-filer"
                         << QByteArray();
  // clang-format on
}

void TestListForm::openPlaylist() {
  QFETCH(QByteArray, text);
  QFETCH(QStringList, names);
  QFETCH(QStringList, paths);
  QFETCH(QString, status);
  QFETCH(QByteArray, saved);
  Put(Music("a.mp3"), Slow(10));
  Put(Music("Skiva/b.mp3"), Slow(10));
  Put(Music("Kör & Sång.mp3"), Slow(10));
  text.replace("$M", QFile::encodeName(home_->filePath("music")));
  saved.replace("$M", QFile::encodeName(home_->filePath("music")));
  Put(Music("lista.m3u"), Bytes(text.begin(), text.end()));
  for (QString& p : paths) p.replace("$M", home_->filePath("music"));
  Form();
  OpenPlaylist(Music("lista.m3u"));
  QCOMPARE(Names(), names);
  QCOMPARE(list_->PathList(), paths);
  QCOMPARE(Status(), status);
  QCOMPARE(dialogs_->shown()[0].detail, QStringLiteral("|Winamp Playlist (*.m3u)|*.m3u"));

  // A line naming no file keeps its name and folder.
  if (names.size() == 2 && names[1] == "C:\\Musik\\x.mp3")
    QCOMPARE(Row(1), QStringList({"C:\\Musik\\x.mp3", "", "", "", "", ""}));
  // Saved again, the list gives back the lines it was read from, byte for byte.
  if (!names.isEmpty()) {
    dialogs_->answerSaveFile(home_->filePath("ut.m3u"));
    list_->Spara1->trigger();
    QCOMPARE(Read(home_->filePath("ut.m3u")), saved);
  }
  // Opening it again appends it again.
  if (!names.isEmpty()) {
    OpenPlaylist(Music("lista.m3u"));
    QCOMPARE(Names(), names + names);
  }
  // A cancelled dialog refreshes the status line only.
  dialogs_->cancelFileDialog();
  list_->ppna1->trigger();
  QCOMPARE(list_->Entries->Count(), 2 * names.size());
}

void TestListForm::play() {
  Put(Music("a.mp3"), Slow(10));
  Put(Music("b.mp3"), Slow(10));
  Form();
  list_->Spelaupp1->trigger();  // disabled while the list is empty: nothing
  QVERIFY(shell_->calls().isEmpty());
  AddFile(Music("b.mp3"));
  AddFile(Music("a.mp3"));
  list_->Spelaupp1->trigger();
  const QString temp = home_->filePath("data/spellist.m3u");
  QCOMPARE(Read(temp), (Music("b.mp3") + "\r\n" + Music("a.mp3") + "\r\n").toUtf8());
  QCOMPARE(shell_->calls().size(), 1);
  QVERIFY(shell_->calls()[0].open);
  QCOMPARE(shell_->calls()[0].target, temp);
  QVERIFY(dialogs_->shown().isEmpty());

  shell_->result = false;
  list_->Spelaupp1->trigger();
  QCOMPARE(dialogs_->shownTexts(), QStringList{"Det gick inte att spela upp låtarna i listan!"});
}

void TestListForm::exportWindow() {
  Put(Music("Artist - Titel.mp3"), Cbr());
  Put(Music("b.mp3"), Vbr());
  Form();
  list_->ExporteratillTextfil1->trigger();  // an empty list: no window
  QVERIFY(list_->findChildren<TTXTForm*>().isEmpty());
  AddFile(Music("Artist - Titel.mp3"));
  AddFile(Music("b.mp3"));
  list_->ExporteratillTextfil1->trigger();
  QCOMPARE(list_->findChildren<TTXTForm*>().size(), 1);
  QPointer<TTXTForm> txt = list_->findChildren<TTXTForm*>()[0];
  QVERIFY(txt->isVisible());
  QCOMPARE(txt->windowTitle(), QStringLiteral("Exportera till Textfil..."));
  QCOMPARE(txt->SB->currentMessage(), QStringLiteral("Antal MP3-filer i listan: 2"));
  QCOMPARE(txt->MP3Listing->count(), 4);
  const QString line = txt->MP3Listing->item(2)->text();
  QVERIFY(line.startsWith(Music("Artist - Titel.mp3")));
  QCOMPARE(line.mid(66, 3), QStringLiteral("128"));
  QCOMPARE(line.mid(74, 4), QStringLiteral("4:10"));
  QCOMPARE(txt->MP3Listing->item(3)->text(), Music("b.mp3") + QString(66 - Music("b.mp3").size(), u' ') + "VBR");

  // The copy does not follow the list.
  list_->Rensa2->trigger();
  txt->VisaKolInfo->trigger();
  QCOMPARE(txt->MP3Listing->count(), 2);
  QVERIFY(!txt->VisaKolInfo->isChecked());

  // Delete a line, save as "Alla filer": the name is kept, lines end in CR LF.
  txt->MP3Listing->setCurrentRow(1);
  txt->abortrad1->trigger();
  QCOMPARE(txt->MP3Listing->count(), 1);
  QCOMPARE(txt->MP3Listing->currentRow(), -1);
  dialogs_->answerSaveFile(home_->filePath("lista.lst"), 1);
  txt->Sparasom1->trigger();
  QCOMPARE(Read(home_->filePath("lista.lst")), (line + "\r\n").toUtf8());
  QCOMPARE(txt->SB->currentMessage(), QStringLiteral("Filen är sparad och listan innehåller fortfarande 2 MP3-filer!"));
  QCOMPARE(txt->windowTitle(), home_->filePath("lista.lst"));
  QCOMPARE(dialogs_->shown()[0].caption, QStringLiteral("Spara MP3-lista som en Textfil..."));
  // With "Textfil (*.txt)" the name gets ".txt"; an existing file is replaced without a question.
  Put(home_->filePath("lista.txt"), {'o', 'l', 'd'});
  dialogs_->answerSaveFile(home_->filePath("lista"), 0);
  txt->Sparasom1->trigger();
  QCOMPARE(Read(home_->filePath("lista.txt")), (line + "\r\n").toUtf8());

  // Each use makes a window of its own; closing frees it.
  AddFile(Music("b.mp3"));
  list_->ExporteratillTextfil1->trigger();
  QCOMPARE(list_->findChildren<TTXTForm*>().size(), 2);
  txt->Stng1->trigger();
  QTRY_VERIFY(txt.isNull());
  QCOMPARE(list_->findChildren<TTXTForm*>().size(), 1);
}

// The status line keeps the program's text while the pointer passes over the
// menus (their items have no tips of their own): the list's totals, the
// export's count.
void TestListForm::statusStaysWhileThePointerCrossesTheMenus() {
  Put(Music("a.mp3"), Slow(10));
  Form();
  AddFile(Music("a.mp3"));
  list_->activateWindow();
  QVERIFY(QTest::qWaitForWindowExposed(list_));
  CrossMenuBar(list_);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(Status(), QStringLiteral("1 st MP3-filer i listan. Total speltid: 0:10 [MM:SS]"));

  // The list's pop-up menu, after a press on a row.
  QWidget* viewport = list_->MP3ListView->viewport();
  QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, RowPoint(0));
  QContextMenuEvent menu(QContextMenuEvent::Mouse, RowPoint(0), viewport->mapToGlobal(RowPoint(0)));
  QApplication::sendEvent(viewport, &menu);
  CrossMenu(list_->MP3ListPopup, list_->Status, Status());
  if (QTest::currentTestFailed()) return;
  list_->MP3ListPopup->hide();

  list_->ExporteratillTextfil1->trigger();
  QPointer<TTXTForm> txt = list_->findChildren<TTXTForm*>().value(0);
  QVERIFY(txt);
  QVERIFY(QTest::qWaitForWindowExposed(txt));
  CrossMenuBar(txt);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(txt->SB->currentMessage(), QStringLiteral("Antal MP3-filer i listan: 1"));
  txt->close();
}

void TestListForm::closeOnlyHides() {
  Form();
  QVERIFY(ByName<QAction>(Form(), "MP3Lista1")->isChecked());
  list_->close();
  QVERIFY(!list_->isVisible());
  QVERIFY(!ByName<QAction>(Form(), "MP3Lista1")->isChecked());
  // Shown as a click on "Låtar i MP3Listan:" shows it.
  QTest::mouseClick(ByName<QLabel>(Form(), "ListLbl"), Qt::LeftButton);
  QVERIFY(list_->isVisible());
  QVERIFY(ByName<QAction>(Form(), "MP3Lista1")->isChecked());
  ByName<QAction>(Form(), "MP3Lista1")->trigger();
  QVERIFY(!list_->isVisible());
}

QUINDLE_WINDOW_TEST_MAIN(TestListForm)

#include "tst_lstfrm.moc"
