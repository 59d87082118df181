// The search window offscreen, over a tree of files built in the test: its
// controls, the three modes, the criteria, the list of all files, cancelling
// by "Avbryt", Esc and closing (which end a long collection at once), the
// folder as typed, link loops and folders that cannot be read, what it does
// with its results, and the main window's "Sök...".
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "ByName.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "Fixtures.h"
#include "OnShow.h"
#include "PlainPermissions.h"
#include "StartMainWindow.h"
#include "WindowTest.h"
#include "dialogs/ChooseFldr.h"
#include "dialogs/FolderTree.h"
#include "formats/ID3v1.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/NativeNames.h"
#include "search/Find.h"
#include "tageditor/Id3Frm.h"

using Fx::Bytes;

namespace {

Bytes Song(const Fx::V1& tag) { return Fx::Cat({Fx::Frames(Fx::Mp{}, 40), Fx::ID3v1(tag)}); }
Bytes Untagged() { return Fx::Frames(Fx::Mp{}, 40); }

void Put(const QString& path, const Bytes& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  Fx::WriteFile(EncodeName(path).toStdString(), bytes);
}

QByteArray Read(const QString& path) {
  const Bytes b = Fx::ReadFile(EncodeName(path).toStdString());
  return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

QStringList Sorted(QStringList l) {
  l.sort();
  return l;
}

// The folder depth of each path below root.
int Depth(const QString& path, const QString& root) { return int(path.mid(root.size()).count(u'/')); }

// A double-click as the mouse makes it: press, release, double-click, release.
void DoubleClick(QWidget* w, QPoint at) {
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
  QTest::mouseDClick(w, Qt::LeftButton, {}, at);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

// Types text character by character; keyClicks cannot send å, ä, ö.
void Type(QWidget* w, const QString& text) {
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

}  // namespace

class TestSearchForm : public WindowTest {
  Q_OBJECT

 private slots:
  void controls();
  void resizeRule();
  void searches_data();
  void searches();
  void enterSearches();
  void checkBoxesFollowTheirTexts();
  void utanDisablesTheGenre();
  void listAll_data();
  void listAll();
  void cancelDuringTheCollection_data();
  void cancelDuringTheCollection();
  void closingEndsALongCollection();
  void closedBeforeTheFirstFile_data();
  void closedBeforeTheFirstFile();
  void folderAsTyped_data();
  void folderAsTyped();
  void linkLoop();
  void unreadableSubfolder();
  void openingAResult();
  void playingTheResults();
  void clearing();
  void browsing();
  void sk1RestoresTheFolder_data();
  void sk1RestoresTheFolder();

 private:
  void SetUp() override;
  void BeforeClose() override;
  void TearDown() override { shell_.reset(); }
  QString StartFolder() const override { return Music(); }
  void Started() override;
  // The tree of the searches (under music/).
  void BuildTree();
  QString Music(const QString& rel = {}) const { return home_->filePath("music") + (rel.isEmpty() ? "" : "/" + rel); }
  // Sets the criteria as the user would leave them: a box checked for each text.
  void SetCriteria(const QString& artist, const QString& title, const QString& album, const QString& genre);
  void SetMode(int mode);
  void Search(const QString& folder);
  QStringList Found() const { return search_->FoundPaths(); }
  QString Status() const { return search_->SB->currentMessage(); }
  // A window at rest: the search button back, the mode group usable, no search running.
  void VerifyIdle();

  std::unique_ptr<FakeShell> shell_;
  TSearchForm* search_ = nullptr;
};

void TestSearchForm::SetUp() {
  QDir(home_->path()).mkpath("music");
  QDir(home_->path()).mkpath("data");
  shell_ = std::make_unique<FakeShell>();
}

void TestSearchForm::BeforeClose() {
  if (search_) search_->hide();
  search_ = nullptr;
}

void TestSearchForm::Started() {
  search_ = ByName<TSearchForm>(Form(), "SearchForm");
  search_->show();
  QCoreApplication::processEvents();
}

// music/
//   Queen - Innuendo.mp3   tag: Queen, Innuendo, album Innuendo, Rock
//   Queen - Live.mp3       no tag
//   x.mp3                  tag: QUEEN, Bicycle Race
//   noter.txt
//   Sub/y.mp3              tag: Queen, Bicycle, Classic Rock
//   Sub/w.mp3              tag: a title of 31 characters, cut to 30
//   Sub/Deep/z.mp3         tag: ABBA, Rock
//   Sub/Deep/ingen.mp3     no stream, tag: Queen
//   Sub/Deep/queen.mp3/    a folder
void TestSearchForm::BuildTree() {
  Put(Music("Queen - Innuendo.mp3"), Song({.title = "Innuendo", .artist = "Queen", .album = "Innuendo", .genre = 17}));
  Put(Music("Queen - Live.mp3"), Untagged());
  Put(Music("x.mp3"), Song({.title = "Bicycle Race", .artist = "QUEEN"}));
  Put(Music("noter.txt"), {1, 2, 3});
  Put(Music("Sub/y.mp3"), Song({.title = "Bicycle", .artist = "Queen", .genre = 1}));
  Put(Music("Sub/w.mp3"), Song({.title = "Bohemian Rhapsody - Live Aid 85", .artist = "Freddie"}));
  Put(Music("Sub/Deep/z.mp3"), Song({.title = "Waterloo", .artist = "ABBA", .genre = 17}));
  Put(Music("Sub/Deep/ingen.mp3"), Fx::Cat({Fx::Zeros(5000), Fx::ID3v1({.artist = "Queen"})}));
  QDir().mkpath(Music("Sub/Deep/queen.mp3"));
}

void TestSearchForm::SetCriteria(const QString& artist, const QString& title, const QString& album,
                                 const QString& genre) {
  search_->SokArtist->setText(artist);
  search_->SokTitel->setText(title);
  search_->SokAlbum->setText(album);
  search_->GenreCombo->setEditText(genre);
  search_->ArtCB->setChecked(!artist.isEmpty());
  search_->TitCB->setChecked(!title.isEmpty());
  search_->AlbCB->setChecked(!album.isEmpty());
  search_->GenreCB->setChecked(!genre.isEmpty());
}

void TestSearchForm::SetMode(int mode) {
  auto* radio = qobject_cast<QRadioButton*>(search_->SokID3->findChildren<QRadioButton*>().at(mode));
  QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
  QCOMPARE(search_->SearchTagIndex(), mode);
}

void TestSearchForm::Search(const QString& folder) {
  search_->SokPath->setText(folder);
  QTest::mouseClick(search_->SokBTN, Qt::LeftButton);
}

// Enter in a text starts the search ("Sök" is the default button).
void TestSearchForm::enterSearches() {
  BuildTree();
  Form();
  search_->SokPath->setText(Music());
  search_->SokArtist->setFocus();
  QTest::keyClicks(search_->SokArtist, "queen");
  QVERIFY(search_->ArtCB->isChecked());
  QTest::keyClick(search_->SokArtist, Qt::Key_Return);
  QCOMPARE(Found().size(), 4);
  QCOMPARE(Status(), QStringLiteral("Sökning klar. Hittade 4 filer!"));
}

void TestSearchForm::VerifyIdle() {
  QVERIFY(!search_->Searching);
  QVERIFY(search_->SokBTN->isVisible());
  QVERIFY(search_->Avbryt->isHidden());
  QCOMPARE(search_->Avbryt->text(), QStringLiteral("Avbryt"));
  QVERIFY(search_->SokID3->isEnabled());
  QCOMPARE(search_->cursor().shape(), Qt::ArrowCursor);
}

void TestSearchForm::controls() {
  Form();
  QCOMPARE(search_->windowTitle(), QStringLiteral("Hitta MP3-låtar!"));
  QVERIFY(search_->windowFlags() & Qt::Tool);
  QVERIFY(search_->isModal());
  QCOMPARE(search_->minimumSize(), QSize(472, 438));
  struct Box {
    QCheckBox* box;
    const char* caption;
  };
  for (const Box& b : {Box{search_->ArtCB, "Artist:"}, Box{search_->TitCB, "Titel:"}, Box{search_->AlbCB, "Album:"},
                       Box{search_->GenreCB, "Genre:"}}) {
    QCOMPARE(b.box->text(), QString::fromUtf8(b.caption));
    QVERIFY(!b.box->isChecked());
  }
  for (QLineEdit* e : {search_->SokArtist, search_->SokTitel, search_->SokAlbum}) QCOMPARE(e->maxLength(), 30);
  QCOMPARE(search_->SokPath->maxLength(), 255);
  QCOMPARE(search_->GenreCombo->count(), 126);
  for (int i = 0; i < 126; ++i)
    QCOMPARE(search_->GenreCombo->itemText(i), QString::fromLatin1(GenreChoices[std::size_t(i)]));
  QCOMPARE(search_->GenreCombo->currentText(), QString());
  QVERIFY(search_->GenreCombo->isEditable());
  QCOMPARE(search_->SokID3->title(), QStringLiteral(" Sök med ID3Tag? "));
  QStringList modes;
  for (QRadioButton* r : search_->SokID3->findChildren<QRadioButton*>()) modes << r->text();
  QCOMPARE(modes, QStringList({"Med eller utan", "Med", "Utan"}));
  QCOMPARE(search_->SearchTagIndex(), 0);
  QCOMPARE(search_->pathCaption->text(), QStringLiteral("Sökväg:"));
  QCOMPARE(search_->Button3->text(), QStringLiteral("..."));
  QCOMPARE(search_->Button3->toolTip(), QStringLiteral("Bläddra"));
  QCOMPARE(search_->SokBTN->text(), QStringLiteral("&Sök"));
  QCOMPARE(search_->SokBTN->toolTip(), QStringLiteral("Kollar även underkataloger"));
  QVERIFY(search_->SokBTN->isDefault());
  QCOMPARE(search_->Avbryt->text(), QStringLiteral("Avbryt"));
  QVERIFY(search_->Avbryt->isHidden());
  QCOMPARE(search_->Button2->text(), QStringLiteral("Spela upp alla i listan!"));
  QCOMPARE(search_->Button4->text(), QStringLiteral("Rensa lista"));
  QCOMPARE(search_->CloseBtn->text(), QStringLiteral("Stäng (ESC)"));
  QCOMPARE(Status(), QStringLiteral("Välj sökalternativ och tryck på Sök..."));
  // Shown, it starts from the current folder.
  QCOMPARE(search_->SokPath->text(), Music());
  // Esc closes it.
  QTest::keyClick(search_->SokArtist, Qt::Key_Escape);
  QVERIFY(!search_->isVisible());
}

// The result list keeps its top at 225 and reaches down to the status bar,
// however the window is sized; the window is never smaller than 472 x 438.
void TestSearchForm::resizeRule() {
  Form();
  for (const QSize size : {QSize(472, 438), QSize(700, 620), QSize(300, 200)}) {
    search_->resize(size);
    QCoreApplication::processEvents();
    QVERIFY(search_->width() >= 472 && search_->height() >= 438);
    QCOMPARE(search_->MP3FoundList->y(), 225);
    QCOMPARE(search_->MP3FoundList->geometry().bottom() + 1, search_->SB->y());
    QCOMPARE(search_->SB->geometry().bottom() + 1, search_->height());
    QVERIFY(search_->MP3FoundList->width() > search_->width() - 30);
  }
}

void TestSearchForm::searches_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QStringList>("criteria");  // artist, title, album, genre
  QTest::addColumn<QStringList>("found");     // below music/
  // clang-format off
  QTest::newRow("queen by name or tag") << 0 << QStringList{"queen", "", "", ""}
      << QStringList{"Queen - Innuendo.mp3", "Queen - Live.mp3", "x.mp3", "Sub/y.mp3"};
  QTest::newRow("queen by name only") << 2 << QStringList{"queen", "", "", ""}
      << QStringList{"Queen - Innuendo.mp3", "Queen - Live.mp3"};
  QTest::newRow("queen by tag only") << 1 << QStringList{"queen", "", "", ""}
      << QStringList{"Queen - Innuendo.mp3", "x.mp3", "Sub/y.mp3"};
  QTest::newRow("artist and title, by name or tag") << 0 << QStringList{"Queen", "Bicycle", "", ""}
      << QStringList{"Queen - Innuendo.mp3", "Queen - Live.mp3", "x.mp3", "Sub/y.mp3"};
  QTest::newRow("artist and title, by tag") << 1 << QStringList{"Queen", "Bicycle", "", ""}
      << QStringList{"x.mp3", "Sub/y.mp3"};
  QTest::newRow("title ending at the 30th character") << 1 << QStringList{"", "Aid 8", "", ""}
      << QStringList{"Sub/w.mp3"};
  QTest::newRow("rock by name or tag") << 0 << QStringList{"", "", "", "rock"}
      << QStringList{"Queen - Innuendo.mp3", "Sub/y.mp3", "Sub/Deep/z.mp3"};
  QTest::newRow("rock by tag") << 1 << QStringList{"", "", "", "rock"}
      << QStringList{"Queen - Innuendo.mp3", "Sub/y.mp3", "Sub/Deep/z.mp3"};
  QTest::newRow("nothing") << 0 << QStringList{"Kraftwerk", "", "", ""} << QStringList{};
  // clang-format on
}

void TestSearchForm::searches() {
  QFETCH(int, mode);
  QFETCH(QStringList, criteria);
  QFETCH(QStringList, found);
  BuildTree();
  Form();
  SetMode(mode);
  SetCriteria(criteria[0], criteria[1], criteria[2], criteria[3]);
  Search(Music());
  const QString root = Music() + u'/';
  QStringList expected;
  for (const QString& f : found) expected << root + f;
  QCOMPARE(Sorted(Found()), Sorted(expected));
  // In the order of the walk: a folder's files before those of its subfolders.
  for (qsizetype i = 1; i < Found().size(); ++i) QVERIFY(Depth(Found()[i - 1], root) <= Depth(Found()[i], root));
  QCOMPARE(Status(), QStringLiteral("Sökning klar. Hittade %1 filer!").arg(found.size()));
  VerifyIdle();
  QVERIFY(dialogs_->shown().isEmpty());
}

void TestSearchForm::checkBoxesFollowTheirTexts() {
  Form();
  struct Pair {
    QLineEdit* edit;
    QCheckBox* box;
  };
  for (const Pair& p : {Pair{search_->SokArtist, search_->ArtCB}, Pair{search_->SokTitel, search_->TitCB},
                        Pair{search_->SokAlbum, search_->AlbCB}}) {
    p.edit->setFocus();
    Type(p.edit, QStringLiteral("Å"));
    QVERIFY(p.box->isChecked());
    QTest::keyClick(p.edit, Qt::Key_Backspace);
    QVERIFY(!p.box->isChecked());
    // Any key counts, a key that changes nothing too.
    Type(p.edit, QStringLiteral("ab"));
    p.box->setChecked(false);
    QTest::keyClick(p.edit, Qt::Key_Left);
    QVERIFY(p.box->isChecked());
  }
  search_->GenreCombo->setCurrentIndex(search_->GenreCombo->findText("Rock"));
  QVERIFY(search_->GenreCB->isChecked());
  search_->GenreCombo->setEditText(QString());
  QVERIFY(!search_->GenreCB->isChecked());
  QTest::keyClicks(search_->GenreCombo->lineEdit(), "Svensk");
  QVERIFY(search_->GenreCB->isChecked());
}

// "Utan" unchecks and disables the genre box; back in another mode it is
// usable again, and checked while the genre holds text.
void TestSearchForm::utanDisablesTheGenre() {
  Form();
  search_->GenreCombo->setEditText(QStringLiteral("Rock"));
  QVERIFY(search_->GenreCB->isChecked());
  SetMode(2);
  QVERIFY(!search_->GenreCB->isChecked());
  QVERIFY(!search_->GenreCB->isEnabled());
  SetMode(1);
  QVERIFY(search_->GenreCB->isEnabled());
  QVERIFY(search_->GenreCB->isChecked());
  search_->GenreCombo->setEditText(QString());
  SetMode(2);
  SetMode(0);
  QVERIFY(search_->GenreCB->isEnabled());
  QVERIFY(!search_->GenreCB->isChecked());
}

void TestSearchForm::listAll_data() {
  QTest::addColumn<bool>("yes");
  QTest::newRow("No") << false;
  QTest::newRow("Yes") << true;
}

// No criterion (here a genre in "Utan", which does not count): the question,
// then nothing, or every .mp3 file under the folder in sorted order.
void TestSearchForm::listAll() {
  QFETCH(bool, yes);
  BuildTree();
  Put(Music("Sub/Äpple.mp3"), Untagged());
  Put(Music("Sub/apa.mp3"), Untagged());
  Form();
  search_->GenreCombo->setEditText(QStringLiteral("Rock"));
  SetMode(2);
  if (yes)
    dialogs_->answerYes();
  else
    dialogs_->answerNo();
  Search(Music());
  QCOMPARE(dialogs_->shown().size(), 1);
  QCOMPARE(dialogs_->shown()[0].caption, QStringLiteral("Bekräfta"));
  QCOMPARE(dialogs_->shown()[0].text,
           QStringLiteral("Vill du se alla MP3-filer i den aktuella katalogen (inkl. underkataloger)?"));
  VerifyIdle();
  if (!yes) {
    QCOMPARE(Found(), QStringList{});
    QCOMPARE(Status(), QStringLiteral("Välj sökalternativ och tryck på Sök..."));
    return;
  }
  const QString root = Music() + u'/';
  QCOMPARE(Found(), QStringList({root + "Queen - Innuendo.mp3", root + "Queen - Live.mp3", root + "Sub/apa.mp3",
                                 root + "Sub/Deep/ingen.mp3", root + "Sub/Deep/z.mp3", root + "Sub/w.mp3",
                                 root + "Sub/y.mp3", root + "Sub/Äpple.mp3", root + "x.mp3"}));
  QCOMPARE(Status(), QStringLiteral("Sökning klar. Hittade 9 filer!"));
}

void TestSearchForm::cancelDuringTheCollection_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Avbryt") << "Avbryt";
  QTest::newRow("Esc") << "Esc";
  QTest::newRow("Stäng (ESC)") << "CloseBtn";
  QTest::newRow("the close box") << "close";
}

// Cancelled while the files are collected: "Avbryt" lets the collection end,
// closing the window (Esc and "Stäng (ESC)" close it too) ends it at the next
// directory entry; either way the search stops before the first file is
// tested.
void TestSearchForm::cancelDuringTheCollection() {
  QFETCH(QString, how);
  BuildTree();
  Form();
  SetCriteria("queen", "", "", "");
  QStringList shown;
  bool cancelled = false;
  const QRect sokPlace = search_->SokBTN->geometry();
  connect(search_->SB, &QStatusBar::messageChanged, search_, [&](const QString& text) {
    shown << text;
    if (cancelled || !text.startsWith(Music())) return;  // a folder of the collection
    cancelled = true;
    // "Avbryt" stands where "Sök" stood.
    QVERIFY(search_->SokBTN->isHidden());
    QCOMPARE(search_->Avbryt->geometry(), sokPlace);
    if (how == "Avbryt") {
      QTest::mouseClick(search_->Avbryt, Qt::LeftButton);
      QCOMPARE(search_->Avbryt->text(), QStringLiteral("Avbryter"));
    } else if (how == "Esc") {
      QTest::keyClick(search_->SokPath, Qt::Key_Escape);
    } else if (how == "CloseBtn") {
      QTest::mouseClick(search_->CloseBtn, Qt::LeftButton);
    } else {
      search_->close();
    }
    QVERIFY(!search_->Searching);
  });
  Search(Music());
  QVERIFY(cancelled);
  QCOMPARE(Status(), QStringLiteral("Sökningen avbruten!"));
  QCOMPARE(Found(), QStringList{});
  for (const QString& text : shown) QVERIFY2(!text.startsWith(QStringLiteral("Söker igenom")), qPrintable(text));
  // Every folder with files was still collected, or none after the first.
  QCOMPARE(shown.filter(Music()).size(), how == "Avbryt" ? 3 : 1);
  QCOMPARE(search_->isVisible(), how == "Avbryt");
  search_->show();
  VerifyIdle();
}

// A tree of 2000 folders: the window closed at the first folder with files
// ends the search there, and the main window's events (a timer here) run as
// soon as the close returns, not once the tree has been walked.
void TestSearchForm::closingEndsALongCollection() {
  constexpr int kFolders = 2000;
  for (int i = 0; i < kFolders; ++i) Put(Music(QStringLiteral("d%1/Queen %1.mp3").arg(i)), {});
  Form();
  SetCriteria("queen", "", "", "");
  SetMode(2);  // the name alone decides: no file is read
  QElapsedTimer clock;
  clock.start();
  Search(Music());
  const qint64 wholeWalk = clock.elapsed();
  QCOMPARE(Found().size(), kFolders);

  bool closed = false;
  int foldersAfter = 0;
  qint64 timerAfter = -1;
  connect(search_->SB, &QStatusBar::messageChanged, search_, [&](const QString& text) {
    if (!text.startsWith(Music())) return;
    if (closed) {
      ++foldersAfter;
      return;
    }
    closed = true;
    clock.restart();
    QTimer::singleShot(0, &Form(), [&] { timerAfter = clock.elapsed(); });
    search_->close();
  });
  Search(Music());
  const qint64 stopped = clock.elapsed();
  QVERIFY(QTest::qWaitFor([&] { return timerAfter >= 0; }, 10000));
  qInfo(
      "%d folders: whole walk %lld ms; closed at the first: search ended after %lld ms, "
      "the main window's timer ran after %lld ms",
      kFolders, wholeWalk, stopped, timerAfter);
  QVERIFY(closed);
  QCOMPARE(foldersAfter, 0);
  QCOMPARE(Found(), QStringList{});
  QCOMPARE(Status(), QStringLiteral("Sökningen avbruten!"));
  QVERIFY2(timerAfter < 1000, qPrintable(QString::number(timerAfter)));
}

void TestSearchForm::closedBeforeTheFirstFile_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Esc") << "Esc";
  QTest::newRow("Stäng (ESC)") << "CloseBtn";
  QTest::newRow("the close box") << "close";
}

// Closed as soon as the search starts, before the collection found a file:
// shown again, the window says the search was cancelled, not that it runs.
void TestSearchForm::closedBeforeTheFirstFile() {
  QFETCH(QString, how);
  BuildTree();
  Form();
  SetCriteria("queen", "", "", "");
  bool closed = false;
  connect(search_->SB, &QStatusBar::messageChanged, search_, [&](const QString& text) {
    if (closed || text != QStringLiteral("Sökning pågår...")) return;
    closed = true;
    if (how == "Esc")
      QTest::keyClick(search_->SokPath, Qt::Key_Escape);
    else if (how == "CloseBtn")
      QTest::mouseClick(search_->CloseBtn, Qt::LeftButton);
    else
      search_->close();
  });
  Search(Music());
  QVERIFY(closed);
  QVERIFY(!search_->isVisible());
  QCOMPARE(Found(), QStringList{});
  search_->show();
  QCOMPARE(Status(), QStringLiteral("Sökningen avbruten!"));
  VerifyIdle();
}

void TestSearchForm::folderAsTyped_data() {
  QTest::addColumn<QString>("folder");
  QTest::addColumn<int>("found");
  QTest::newRow("without the slash") << "$MUSIC/Sub" << 1;
  QTest::newRow("with the slash") << "$MUSIC/Sub/" << 1;
  QTest::newRow("relative to the current folder") << "Sub" << 1;
  QTest::newRow("no such folder") << "$MUSIC/Saknas" << -1;
  QTest::newRow("a file") << "$MUSIC/x.mp3" << -1;
}

void TestSearchForm::folderAsTyped() {
  QFETCH(QString, folder);
  QFETCH(int, found);
  BuildTree();
  Form();
  SetCriteria("queen", "", "", "");
  Search(Music());  // an earlier search's results
  QCOMPARE(Found().size(), 4);
  Search(folder.replace("$MUSIC", Music()));
  if (found < 0) {
    QCOMPARE(Status(), QStringLiteral("Det finns ingen sådan katalog..."));
    QCOMPARE(Found().size(), 4);  // not searched, not cleared
  } else {
    QCOMPARE(Found(), QStringList{Music("Sub/y.mp3")});
    QCOMPARE(Status(), QStringLiteral("Sökning klar. Hittade %1 filer!").arg(found));
  }
  VerifyIdle();
}

// A link back up the tree: every real folder is searched once, and the search ends.
void TestSearchForm::linkLoop() {
  Put(Music("Skiva/Queen - A.mp3"), Untagged());
  Put(Music("Queen - B.mp3"), Untagged());
  QVERIFY(QFile::link(Music(), Music("Skiva/upp")));
  QVERIFY(QFile::link(Music(), Music("sig själv")));
  Form();
  SetCriteria("queen", "", "", "");
  SetMode(2);
  Search(Music());
  QCOMPARE(Found(), QStringList({Music("Queen - B.mp3"), Music("Skiva/Queen - A.mp3")}));
  QCOMPARE(Status(), QStringLiteral("Sökning klar. Hittade 2 filer!"));
}

// A subfolder without read permission is passed over without a word; the
// rest of the tree is searched.
void TestSearchForm::unreadableSubfolder() {
  Put(Music("A/Queen - A.mp3"), Untagged());
  Put(Music("B/Queen - B.mp3"), Untagged());
  Put(Music("C/Queen - C.mp3"), Untagged());
  const QByteArray locked = EncodeName(Music("B"));
  QVERIFY(::chmod(locked.constData(), 0) == 0);
  Form();
  SetCriteria("queen", "", "", "");
  {
    PlainPermissions plain;
    QVERIFY(plain.IsValid());
    Search(Music());
  }
  ::chmod(locked.constData(), 0755);
  QCOMPARE(Sorted(Found()), QStringList({Music("A/Queen - A.mp3"), Music("C/Queen - C.mp3")}));
  QCOMPARE(Status(), QStringLiteral("Sökning klar. Hittade 2 filer!"));
  QVERIFY(dialogs_->shown().isEmpty());
  VerifyIdle();
}

// A double-click opens the file with the desktop's program for MP3 files.
void TestSearchForm::openingAResult() {
  const QString odd = Music(DecodeName(QByteArray("Queen - K\xf6r.mp3")));
  Put(odd, Untagged());
  Form();
  SetCriteria("queen", "", "", "");
  Search(Music());
  QCOMPARE(search_->MP3FoundList->item(0)->text(), Music("Queen - Kör.mp3"));
  QCOMPARE(Found(), QStringList{odd});
  QListWidget* list = search_->MP3FoundList;
  const QPoint row = list->visualItemRect(list->item(0)).center();
  DoubleClick(list->viewport(), row);
  QCOMPARE(shell_->calls().size(), 1);
  QVERIFY(shell_->calls()[0].open);
  QCOMPARE(shell_->calls()[0].target, odd);
  QVERIFY(dialogs_->shown().isEmpty());

  shell_->result = false;
  DoubleClick(list->viewport(), row);
  QCOMPARE(dialogs_->shownTexts(), QStringList{"Det verkar inte finns något program som är associerat med MP3-filer!"});
}

// "Spela upp alla i listan!": the results in list order as the temporary
// playlist, opened; nothing with an empty list.
void TestSearchForm::playingTheResults() {
  Put(Music("Queen - B.mp3"), Untagged());
  Put(Music("Sub/Queen - A.mp3"), Untagged());
  Form();
  QTest::mouseClick(search_->Button2, Qt::LeftButton);
  QVERIFY(shell_->calls().isEmpty());
  SetCriteria("queen", "", "", "");
  Search(Music());
  QTest::mouseClick(search_->Button2, Qt::LeftButton);
  const QString temp = home_->filePath("data/spellist.m3u");
  QCOMPARE(Read(temp), (Music("Queen - B.mp3") + "\r\n" + Music("Sub/Queen - A.mp3") + "\r\n").toUtf8());
  QCOMPARE(shell_->calls().size(), 1);
  QVERIFY(shell_->calls()[0].open);
  QCOMPARE(shell_->calls()[0].target, temp);
  QVERIFY(dialogs_->shown().isEmpty());

  shell_->result = false;
  QTest::mouseClick(search_->Button2, Qt::LeftButton);
  QCOMPARE(dialogs_->shownTexts(), QStringList{"Det gick inte att spela upp låtarna i listan!"});
}

void TestSearchForm::clearing() {
  Put(Music("Queen - B.mp3"), Untagged());
  Form();
  SetCriteria("queen", "", "", "");
  Search(Music());
  QCOMPARE(Found().size(), 1);
  QTest::mouseClick(search_->Button4, Qt::LeftButton);
  QCOMPARE(Found(), QStringList{});
  QCOMPARE(Status(), QStringLiteral("Listan rensad"));
  // Results and criteria stay from one opening to the next.
  Search(Music());
  search_->hide();
  search_->show();
  QCOMPARE(Found().size(), 1);
  QCOMPARE(search_->SokArtist->text(), QStringLiteral("queen"));
}

// "..." shows the folder chooser with its message; "Välj!" puts the folder in SokPath.
void TestSearchForm::browsing() {
  QDir().mkpath(Music("Sub"));
  TFolderForm* chooser = ByName<TFolderForm>(Form(), "FolderForm");
  QString message;
  new OnShow(chooser, [&] {
    message = chooser->MeddText->text();
    chooser->SetFolder(Music("Sub"));
    QTest::mouseClick(chooser->Button1, Qt::LeftButton);
  });
  QTest::mouseClick(search_->Button3, Qt::LeftButton);
  QCOMPARE(message, QStringLiteral("Alla underkataloger kommer också att genomsökas!"));
  QCOMPARE(search_->SokPath->text(), Music("Sub"));
  QCOMPARE(search_->SearchFolder(), Music("Sub"));
}

void TestSearchForm::sk1RestoresTheFolder_data() {
  QTest::addColumn<bool>("removed");
  QTest::newRow("the folder is still there") << false;
  QTest::newRow("the folder was removed") << true;
}

// "Sök..." (F3): the tag editor is hidden while the window is open; afterwards
// the main window's folder is current again (the chooser moved it), and the
// tag editor is back. A folder removed meanwhile is said, and the tree shows
// the current folder.
void TestSearchForm::sk1RestoresTheFolder() {
  QFETCH(bool, removed);
  QDir().mkpath(Music("Sub/Inne"));
  Form();
  search_->hide();
  ByName<FolderTree>(Form(), "DirectoryListBox1")->SetDirectory(Music("Sub/Inne"));
  QVERIFY(ByName<TID3Form>(Form(), "ID3Form")->isVisible());
  bool editorHidden = false;
  QPoint centre;
  new OnShow(search_, [&] {
    editorHidden = !ByName<TID3Form>(Form(), "ID3Form")->isVisible();
    centre = search_->geometry().center();
    QVERIFY(QDir::setCurrent(Music()));  // as browsing in the chooser does
    QCOMPARE(search_->SokPath->text(), Music("Sub/Inne"));
    if (removed) QVERIFY(QDir(Music("Sub/Inne")).removeRecursively());
    QTest::keyClick(search_, Qt::Key_Escape);
  });
  ByName<QAction>(Form(), "Sk1")->trigger();
  QVERIFY(editorHidden);
  QVERIFY((centre - Form().geometry().center()).manhattanLength() <= 60);
  QVERIFY(ByName<TID3Form>(Form(), "ID3Form")->isVisible());
  if (removed) {
    QCOMPARE(dialogs_->shownTexts(), QStringList{"Katalogen som du var i innan du valde Sök finns inte kvar längre!"});
    QCOMPARE(ByName<FolderTree>(Form(), "DirectoryListBox1")->Directory(), Music());
  } else {
    QVERIFY(dialogs_->shown().isEmpty());
    QCOMPARE(QDir::currentPath(), Music("Sub/Inne"));
    QCOMPARE(ByName<FolderTree>(Form(), "DirectoryListBox1")->Directory(), Music("Sub/Inne"));
  }
}

QUINDLE_WINDOW_TEST_MAIN(TestSearchForm)
#include "tst_searchform.moc"
