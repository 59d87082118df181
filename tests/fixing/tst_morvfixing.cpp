// The fixing commands of the main window, offscreen: each single-file command
// and each batch over a folder of fixtures, checked by the bytes and names of
// every file afterwards, the boxes shown and the failure report.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>

#include "ByName.h"
#include "FakeDialogs.h"
#include "FileSizeLimit.h"
#include "Fixtures.h"
#include "StartMainWindow.h"
#include "TestFolder.h"
#include "WindowTest.h"
#include "dialogs/ErrFrm.h"
#include "dialogs/FolderTree.h"
#include "fixing/FixingCommands.h"
#include "mainwindow/MorvMP3Unit.h"
#include "settings/SettingsCommands.h"
#include "tageditor/Id3Frm.h"

using Fx::Bytes;

namespace {

// One file of a folder: before a command, its bytes, whether it is
// read-only and the answer to the write-protection question ('Y', 'N' or 0
// for none); afterwards, the bytes and read-only state expected. A name
// ending in "/" is a folder.
struct F {
  // Compared exactly with the list's row texts when answers and expected questions are matched, so
  // it must be spelled the way the list shows it.
  QString name;
  // Unused for a folder entry: Make only creates the directory and CheckFolder only checks that it
  // is empty.
  Bytes bytes;
  // Before a command, Add sets the file read-only; afterwards, CheckFolder compares it with
  // IsReadOnly, so a Yes answer expects false here.
  bool readOnly = false;
  // Any nonzero value other than 'Y' scripts a No; zero scripts nothing and expects no question
  // for this file.
  char answer = 0;
};
using Files = QList<F>;

// Fields other than title, artist and track take Fx::ID3v1's defaults; the name-from-tag rows
// expect no numeric prefix without a track and a two-digit one with it, e.g. 7 gives "07 - ".
Bytes Tag(const std::string& artist, const std::string& title, std::optional<std::uint8_t> track = {}) {
  return Fx::ID3v1({.title = title, .artist = artist, .track = track});
}

// The block tag-from-name writes with every default off.
Bytes NameTag(const std::string& artist, const std::string& title) { return Tag(artist, title); }

// Compared literally with the fake dialogs' shown texts, so the wording must match the window's
// question character for character.
QString Question(const QString& name) {
  return QStringLiteral("Filen ") + name + QStringLiteral(" är skrivskyddad! Ska jag ta bort det?");
}

// The single-file tag-from-name command shows this whenever it writes nothing: a name without the
// separator, an ID3v1 tag with the overwrite option off, or an ID3v2 tag alone.
const QString kNotTagged =
    QStringLiteral("Filen har inte alla krav uppfyllda eller så innehöll den redan en ID3Tag v1!");
// The single-file name-from-tag command shows this when it renames nothing for want of a usable
// tag: no tag, an empty artist, a WMA file, or a declined read-only file.
const QString kNoTag = QStringLiteral("Filen innehåller ingen ID3Tag v1!");
// Report lines are the file name followed by one of these suffixes; batch relies on the leading "
// #" to match each expected line to its list row with startsWith.
const char* const k20 = " #20#-Ogiltig namnstruktur!";
const char* const k21 = " #21#-Filen innehåller redan en ID3Tag v1!";
const char* const k23Taken = " #23#-En fil med det namnet finns redan!";
const char* const k23Protected = " #23#-Filen är skrivskyddad och jag kunde inte ta bort det (CD-ROM)";
const char* const k24 = " #24#-Används eller är skrivskyddad!";

// Top-to-bottom order is kept, which both ScriptAnswers and batch depend on for the order of
// questions and report lines.
QStringList Rows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

// Watches the report window: each time it appears, notes what it shows and
// closes it with Enter in the list, as a user would.
class ReportWatcher : public QObject {
 public:
  // The form belongs to the window, and BeforeClose destroys the watcher before the window is
  // closed.
  explicit ReportWatcher(TErrForm* form) : form_(form) { form_->installEventFilter(this); }

  // batch expects exactly one show when a status is given and none otherwise; single-file commands
  // expect zero.
  int shows = 0;
  // Captured before Enter is pressed, so it holds what the user saw.
  QString status;
  // One entry per line of the error list in the order shown; batch compares it with lines ordered
  // by list row.
  QStringList lines;
  // Turns false only when Enter left the form on screen; reject then closes it anyway so the test
  // goes on and the flag records it.
  bool closedByEnter = true;

  // Close is queued rather than called here so that it runs from the event loop after the Show
  // event is delivered; if the report runs its own modal loop, the call runs inside it. Returning
  // false lets the form show normally.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == form_ && event->type() == QEvent::Show) {
      ++shows;
      QMetaObject::invokeMethod(
          this, [this] { Close(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  // Reads the status and list before the key press so nothing the close does can change what is
  // recorded.
  void Close() {
    status = form_->StatusBar1->currentMessage();
    lines = form_->ErrorList->toPlainText().split(u'\n');
    QTest::keyClick(form_->ErrorList, Qt::Key_Return);
    if (form_->isVisible()) {
      closedByEnter = false;
      form_->reject();
    }
  }

  // Not owned; the window owns the form.
  TErrForm* form_;
};

}  // namespace

// Lets QTest::addColumn<Files> and QFETCH carry a whole folder description as a data column.
Q_DECLARE_METATYPE(Files)

class TestMorvFixing : public WindowTest {
  Q_OBJECT

 private slots:
  void defaultsPanel();
  void defaultsGoIntoTheTag_data();
  void defaultsGoIntoTheTag();
  void singleFileCommand_data();
  void singleFileCommand();
  void batch_data();
  void batch();
  void writeErrorLeavesNothingBehind();
  void singleFileCommandsScrollBack_data();
  void singleFileCommandsScrollBack();
  void nameThatIsNotUtf8();

 private:
  // The folder is what ShownFolder reports, so the window opens on it.
  void SetUp() override { folder_ = std::make_unique<TestFolder>(home_->filePath("music")); }
  // The watcher points at a form the window owns, so it goes first.
  void BeforeClose() override { report_.reset(); }
  void TearDown() override { folder_.reset(); }
  QString ShownFolder() const override { return folder_->Path(); }
  void Started() override;
  void Make(const Files& files);
  void Select(const QString& name);
  // Scripts the questions in the order the list will ask them.
  void ScriptAnswers(const Files& files);
  void CheckFolder(const Files& after);

  std::unique_ptr<TestFolder> folder_;
  std::unique_ptr<ReportWatcher> report_;
};

// The report watcher can only be made here, once the window and its report form exist.
void TestMorvFixing::Started() {
  // These are the commands with "Håll ID3v2-taggen i takt" off; with it on
  // they are tested beside the ID3v2 writer's other commands.
  ByName<SettingsCommands>(Form(), "SettingsCommands")->SetKeepID3v2InStep(false);
  report_ = std::make_unique<ReportWatcher>(ByName<TErrForm>(Form(), "ErrForm"));
}

// Each test calls this before its first Form() call; a name ending in "/" makes an empty
// subfolder, any other entry a file with its bytes and read-only flag.
void TestMorvFixing::Make(const Files& files) {
  for (const F& f : files) {
    if (f.name.endsWith(u'/'))
      QVERIFY(QDir(folder_->Path()).mkdir(f.name.chopped(1)));
    else
      folder_->Add(f.name, f.bytes, f.readOnly);
  }
}

// The file name doubles as the failure message, so a failed selection says which row was missing.
void TestMorvFixing::Select(const QString& name) { QVERIFY2(SelectFile(Form(), name), qPrintable(name)); }

// The fake dialogs answer in the order they are asked, so answers are queued by walking the list's
// rows, not the Files order; e.g. rows A, B ('N'), C ('Y') queue No then Yes.
void TestMorvFixing::ScriptAnswers(const Files& files) {
  for (const QString& row : Rows(ByName<QListWidget>(Form(), "FLB")))
    for (const F& f : files)
      if (f.name == row && f.answer) f.answer == 'Y' ? dialogs_->answerYes() : dialogs_->answerNo();
}

// Checks names first, then for each file its size (so a mismatch reports both sizes), then its
// bytes, then its read-only state; a folder entry must still be empty, so nothing was moved into
// it.
void TestMorvFixing::CheckFolder(const Files& after) {
  QStringList names;
  // Folders are listed on disk without the trailing slash, so it is dropped before the names are
  // sorted and compared.
  for (const F& f : after) names << (f.name.endsWith(u'/') ? f.name.chopped(1) : f.name);
  std::sort(names.begin(), names.end());
  QCOMPARE(folder_->Names(), names);
  for (const F& f : after) {
    if (f.name.endsWith(u'/')) {
      QVERIFY2(QDir(folder_->FilePath(f.name)).isEmpty(), qPrintable(f.name));
      continue;
    }
    const Bytes bytes = folder_->Read(f.name);
    QVERIFY2(
        bytes.size() == f.bytes.size(),
        qPrintable(QStringLiteral("size of %1: %2, expected %3").arg(f.name).arg(bytes.size()).arg(f.bytes.size())));
    QVERIFY2(bytes == f.bytes, qPrintable(f.name + QStringLiteral(": other bytes")));
    QVERIFY2(folder_->IsReadOnly(f.name) == f.readOnly, qPrintable(f.name + QStringLiteral(": read-only state")));
  }
}

// Checks the defaults panel: hidden with every box off at start, the tool button toggling it over
// the list, each box enabling its partner, and what the year field accepts.
void TestMorvFixing::defaultsPanel() {
  Make({{"Queen - Innuendo.mp3", UniqueAudio()}});
  // Focus only counts in an active window, and the hasFocus checks below need it.
  Form().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&Form()));
  TMorvForm& m = Form();
  QVERIFY(!ByName<QGroupBox>(m, "GB")->isVisible());
  for (QCheckBox* box : {ByName<QCheckBox>(m, "GenreDo"), ByName<QCheckBox>(m, "StdAlbumCB"),
                         ByName<QCheckBox>(m, "StdArCB"), ByName<QCheckBox>(m, "OWID3")})
    QVERIFY(!box->isChecked());
  QVERIFY(!ByName<QComboBox>(m, "GenreList")->isEnabled());
  // The genre list is filled but nothing is picked, which the "nothing picked: 255" row of
  // defaultsGoIntoTheTag relies on.
  QCOMPARE(ByName<QComboBox>(m, "GenreList")->count(), 126);
  QCOMPARE(ByName<QComboBox>(m, "GenreList")->currentIndex(), -1);
  QVERIFY(!ByName<QLineEdit>(m, "StdAlbum")->isEnabled());
  QVERIFY(ByName<QLineEdit>(m, "StdAr")->isEnabled());  // a year can be typed before its box is ticked

  // The tool button shows the panel over the top of the list, and hides it.
  ByName<QToolButton>(m, "ID3Inst")->click();
  QVERIFY(ByName<QGroupBox>(m, "GB")->isVisible());
  QVERIFY(ByName<QToolButton>(m, "ID3Inst")->isChecked());
  // Same top-left as the list, and the widget 20 pixels inside the list's corner is the panel or
  // one of its children, so the panel lies above the list rather than beside or under it.
  QCOMPARE(ByName<QGroupBox>(m, "GB")->geometry().topLeft(), ByName<QListWidget>(m, "FLB")->geometry().topLeft());
  QWidget* onTop = ByName<QListWidget>(m, "FLB")->parentWidget()->childAt(
      ByName<QListWidget>(m, "FLB")->geometry().topLeft() + QPoint(20, 20));
  QVERIFY(onTop == ByName<QGroupBox>(m, "GB") || ByName<QGroupBox>(m, "GB")->isAncestorOf(onTop));
  ByName<QToolButton>(m, "ID3Inst")->click();
  QVERIFY(!ByName<QGroupBox>(m, "GB")->isVisible());
  QVERIFY(!ByName<QToolButton>(m, "ID3Inst")->isChecked());
  // Shown again for the loop below: a hidden partner could not take the focus that is checked.
  ByName<QToolButton>(m, "ID3Inst")->click();

  // Each box enables its partner and gives it the focus; unticked, it is disabled again.
  for (auto [box, partner] :
       {std::pair<QCheckBox*, QWidget*>{ByName<QCheckBox>(m, "GenreDo"), ByName<QComboBox>(m, "GenreList")},
        {ByName<QCheckBox>(m, "StdAlbumCB"), ByName<QLineEdit>(m, "StdAlbum")},
        {ByName<QCheckBox>(m, "StdArCB"), ByName<QLineEdit>(m, "StdAr")}}) {
    // Clicked on and then off again, so every partner is left disabled as at the start.
    box->click();
    QVERIFY2(partner->isEnabled(), qPrintable(box->objectName()));
    QVERIFY2(partner->hasFocus(), qPrintable(box->objectName()));
    box->click();
    QVERIFY2(!partner->isEnabled(), qPrintable(box->objectName()));
  }

  // The year keeps out typed ASCII letters only.
  ByName<QCheckBox>(m, "StdArCB")->click();
  // Trace: "1a9Z" keeps "19"; the å sent as text is a letter outside ASCII and is kept, giving
  // "19å"; Backspace leaves "19"; "-" gives "19-"; Ctrl+A selects all and "7" replaces it.
  QTest::keyClicks(ByName<QLineEdit>(m, "StdAr"), "1a9Z");
  QTest::sendKeyEvent(QTest::Click, ByName<QLineEdit>(m, "StdAr"), Qt::Key_unknown, QStringLiteral("å"),
                      Qt::NoModifier);
  QCOMPARE(ByName<QLineEdit>(m, "StdAr")->text(), QStringLiteral("19å"));
  QTest::keyClick(ByName<QLineEdit>(m, "StdAr"), Qt::Key_Backspace);
  QTest::keyClicks(ByName<QLineEdit>(m, "StdAr"), "-");
  QCOMPARE(ByName<QLineEdit>(m, "StdAr")->text(), QStringLiteral("19-"));
  QTest::keyClick(ByName<QLineEdit>(m, "StdAr"), Qt::Key_A, Qt::ControlModifier);  // a command, not a letter
  QTest::keyClicks(ByName<QLineEdit>(m, "StdAr"), "7");
  QCOMPARE(ByName<QLineEdit>(m, "StdAr")->text(), QStringLiteral("7"));
}

// Each row sets the album, year and genre defaults and gives the ID3v1 block expected to be
// appended to "Queen - Innuendo.mp3".
void TestMorvFixing::defaultsGoIntoTheTag_data() {
  QTest::addColumn<bool>("albumOn");
  QTest::addColumn<QString>("album");
  QTest::addColumn<bool>("yearOn");
  QTest::addColumn<QString>("year");
  QTest::addColumn<bool>("genreOn");
  QTest::addColumn<QString>("genre");  // picked in the list; empty: none
  QTest::addColumn<Bytes>("block");
  // Title and artist always come from the file name; only album, year and genre vary between rows.
  const auto v1 = [](const std::string& album, const std::string& year, std::uint8_t genre) {
    return Fx::ID3v1({.title = "Innuendo", .artist = "Queen", .album = album, .year = year, .genre = genre});
  };
  // clang-format off
  QTest::newRow("all on") << true << "Greatest Hits" << true << "1991" << true << "Poweer Ballad"
                          << v1("Greatest Hits", "1991", 117);
  // An empty album with its box on gives the same block as every box off.
  QTest::newRow("album box on, album empty: zeros") << true << "" << false << "" << false << "" << v1("", "", 255);
  QTest::newRow("texts typed, boxes off: zeros")
      << false << "Greatest Hits" << false << "1991" << false << "Rock" << v1("", "", 255);
  QTest::newRow("genre box on, nothing picked: 255") << false << "" << false << "" << true << "" << v1("", "", 255);
  QTest::newRow("A Capella: picked by name, not by list position")
      << false << "" << false << "" << true << "A Capella" << v1("", "", 123);
  // clang-format on
}

// Sets the panel as the row says, runs tag-from-name on the one file and compares the appended
// block.
void TestMorvFixing::defaultsGoIntoTheTag() {
  QFETCH(bool, albumOn);
  QFETCH(QString, album);
  QFETCH(bool, yearOn);
  QFETCH(QString, year);
  QFETCH(bool, genreOn);
  QFETCH(QString, genre);
  QFETCH(Bytes, block);
  const Bytes audio = UniqueAudio();
  Make({{"Queen - Innuendo.mp3", audio}});
  TMorvForm& m = Form();
  ByName<QToolButton>(m, "ID3Inst")->click();
  // Texts are typed while the box is on, then the box is set as the row says.
  for (auto [box, edit, text] :
       {std::tuple{ByName<QCheckBox>(m, "StdAlbumCB"), ByName<QLineEdit>(m, "StdAlbum"), album},
        {ByName<QCheckBox>(m, "StdArCB"), ByName<QLineEdit>(m, "StdAr"), year}}) {
    // A disabled edit takes no key presses, so the box goes on for typing and off again; every row
    // then starts with the texts typed and the boxes off.
    box->click();
    QTest::keyClicks(edit, text);
    box->click();
  }
  if (albumOn) ByName<QCheckBox>(m, "StdAlbumCB")->click();
  if (yearOn) ByName<QCheckBox>(m, "StdArCB")->click();
  // The genre list is only enabled with its box on, so it is ticked to pick and unticked
  // afterwards when the row wants it off.
  ByName<QCheckBox>(m, "GenreDo")->click();
  // An empty genre leaves the index at -1; findText of a name not in the list also gives -1.
  if (!genre.isEmpty())
    ByName<QComboBox>(m, "GenreList")->setCurrentIndex(ByName<QComboBox>(m, "GenreList")->findText(genre));
  if (!genreOn) ByName<QCheckBox>(m, "GenreDo")->click();
  Select("Queen - Innuendo.mp3");
  // Tool button for tag-from-name on the selected file; nothing else may be shown, so the panel's
  // defaults alone decide the block.
  ByName<QToolButton>(m, "TBNamn2Id3")->click();
  CheckFolder({{"Queen - Innuendo.mp3", Appended(audio, block)}});
  QVERIFY(dialogs_->shown().isEmpty());
}

// Rows run one single-file menu action on one selected file and give the folder and every box
// expected afterwards.
void TestMorvFixing::singleFileCommand_data() {
  QTest::addColumn<QString>("command");  // the pop-up menu item
  QTest::addColumn<bool>("overwriteOption");
  QTest::addColumn<Files>("before");
  QTest::addColumn<QString>("selected");
  QTest::addColumn<Files>("after");
  QTest::addColumn<QStringList>("shown");  // every box, questions included

  // Object names of the pop-up menu actions, found by findChild in singleFileCommand.
  const QString tag = "FixaID3Tag1", name = "Fixanamnet1", caps = "Fixanamnetspeciell1";
  // Each file gets audio of its own, so bytes that end up under another name show as a mismatch.
  const Bytes a = UniqueAudio(), b = UniqueAudio();
  // The ID3v1 block a file already carries, and an ID3v2 block placed before the audio.
  const Bytes v1 = Tag("Old", "Tag"), v2 = Version2Tag();

  // Tag from name.
  QTest::newRow("tag: good name, no tag: appended")
      << tag << false << Files{{"Queen - Innuendo.mp3", a}} << "Queen - Innuendo.mp3"
      << Files{{"Queen - Innuendo.mp3", Appended(a, NameTag("Queen", "Innuendo"))}} << QStringList();
  // The title keeps everything after the artist's separator, colon included.
  QTest::newRow("tag: a colon belongs to the title")
      << tag << false << Files{{"Abba - Live: Wembley.mp3", a}} << "Abba - Live: Wembley.mp3"
      << Files{{"Abba - Live: Wembley.mp3", Appended(a, NameTag("Abba", "Live: Wembley"))}} << QStringList();
  QTest::newRow("tag: ID3v1, option off: message")
      << tag << false << Files{{"Queen - Innuendo.mp3", Fx::Cat({a, v1})}} << "Queen - Innuendo.mp3"
      << Files{{"Queen - Innuendo.mp3", Fx::Cat({a, v1})}} << QStringList{kNotTagged};
  // With the option on, the old block is replaced, not appended to: the file keeps its size.
  QTest::newRow("tag: ID3v1, option on: replaced")
      << tag << true << Files{{"Queen - Innuendo.mp3", Fx::Cat({a, v1})}} << "Queen - Innuendo.mp3"
      << Files{{"Queen - Innuendo.mp3", Fx::Cat({a, NameTag("Queen", "Innuendo")})}} << QStringList();
  QTest::newRow("tag: ID3v1 and ID3v2, option on: replaced")
      << tag << true << Files{{"Queen - Innuendo.mp3", Fx::Cat({v2, a, v1})}} << "Queen - Innuendo.mp3"
      << Files{{"Queen - Innuendo.mp3", Fx::Cat({v2, a, NameTag("Queen", "Innuendo")})}} << QStringList();
  QTest::newRow("tag: ID3v1 and ID3v2, option off: message")
      << tag << false << Files{{"Queen - Innuendo.mp3", Fx::Cat({v2, a, v1})}} << "Queen - Innuendo.mp3"
      << Files{{"Queen - Innuendo.mp3", Fx::Cat({v2, a, v1})}} << QStringList{kNotTagged};
  // The option only replaces an ID3v1 tag; an ID3v2 tag alone still gets the message.
  QTest::newRow("tag: ID3v2 only, option on: message")
      << tag << true << Files{{"Queen - Innuendo.mp3", Fx::Cat({v2, a})}} << "Queen - Innuendo.mp3"
      << Files{{"Queen - Innuendo.mp3", Fx::Cat({v2, a})}} << QStringList{kNotTagged};
  QTest::newRow("tag: bad name: message") << tag << true << Files{{"QueenInnuendo.mp3", a}} << "QueenInnuendo.mp3"
                                          << Files{{"QueenInnuendo.mp3", a}} << QStringList{kNotTagged};
  QTest::newRow("tag: read-only, Yes: appended")
      << tag << false << Files{{"Queen - Innuendo.mp3", a, true, 'Y'}} << "Queen - Innuendo.mp3"
      << Files{{"Queen - Innuendo.mp3", Appended(a, NameTag("Queen", "Innuendo"))}}
      << QStringList{Question("Queen - Innuendo.mp3")};
  // A declined question is the only box: no second message follows.
  QTest::newRow("tag: read-only, No: nothing more said")
      << tag << false << Files{{"Queen - Innuendo.mp3", a, true, 'N'}} << "Queen - Innuendo.mp3"
      << Files{{"Queen - Innuendo.mp3", a, true}} << QStringList{Question("Queen - Innuendo.mp3")};
  QTest::newRow("tag: å ä ö go in as Windows-1252")
      << tag << false << Files{{"Åsa - Över ängen.mp3", a}} << "Åsa - Över ängen.mp3"
      << Files{{"Åsa - Över ängen.mp3", Appended(a, NameTag("\xC5sa", "\xD6ver \xE4ngen"))}} << QStringList();
  QTest::newRow("tag: characters outside Windows-1252 become ?")
      << tag << false << Files{{"Björk - 東京.mp3", a}} << "Björk - 東京.mp3"
      << Files{{"Björk - 東京.mp3", Appended(a, NameTag("Bj\xF6rk", "??"))}} << QStringList();

  // Name from tag.
  // clang-format off
  QTest::newRow("name: ID3v1.0") << name << false << Files{{"x.mp3", Fx::Cat({a, Tag("Queen", "Innuendo")})}} << "x.mp3"
                                 << Files{{"Queen - Innuendo.mp3", Fx::Cat({a, Tag("Queen", "Innuendo")})}}
                                 << QStringList();
  QTest::newRow("name: track 7, extension .MP3 becomes .mp3")
      << name << false << Files{{"x.MP3", Fx::Cat({a, Tag("Queen", "Innuendo", 7)})}} << "x.MP3"
      << Files{{"07 - Queen - Innuendo.mp3", Fx::Cat({a, Tag("Queen", "Innuendo", 7)})}} << QStringList();
  // With a track but an empty title, the new name is "03 - .mp3": the two-digit prefix and
  // separator alone.
  QTest::newRow("name: track 3, empty title: the prefix alone")
      << name << false << Files{{"x.mp3", Fx::Cat({a, Tag("Queen", "", 3)})}} << "x.mp3"
      << Files{{"03 - .mp3", Fx::Cat({a, Tag("Queen", "", 3)})}} << QStringList();
  QTest::newRow("name: empty artist") << name << false << Files{{"x.mp3", Fx::Cat({a, Tag("", "Innuendo")})}} << "x.mp3"
                                      << Files{{"x.mp3", Fx::Cat({a, Tag("", "Innuendo")})}} << QStringList{kNoTag};
  QTest::newRow("name: no tag") << name << false << Files{{"x.mp3", a}} << "x.mp3" << Files{{"x.mp3", a}}
                                << QStringList{kNoTag};
  // 4000 zero bytes hold no audio stream, so the tag at the end is not used.
  QTest::newRow("name: a WMA file has no stream")
      << name << false << Files{{"x.wma", Fx::Cat({Fx::Zeros(4000), Tag("Queen", "Innuendo")})}} << "x.wma"
      << Files{{"x.wma", Fx::Cat({Fx::Zeros(4000), Tag("Queen", "Innuendo")})}} << QStringList{kNoTag};
  QTest::newRow("name: another file has the name")
      << name << false << Files{{"x.mp3", Fx::Cat({a, Tag("Queen", "Innuendo")})}, {"Queen - Innuendo.mp3", b}}
      << "x.mp3" << Files{{"x.mp3", Fx::Cat({a, Tag("Queen", "Innuendo")})}, {"Queen - Innuendo.mp3", b}}
      << QStringList{"En fil med namnet \"Queen - Innuendo\" finns redan!"};
  // Renaming a file to the name it has counts as a taken name and gives the same message.
  QTest::newRow("name: the file has its name already")
      << name << false << Files{{"Queen - Innuendo.mp3", Fx::Cat({a, Tag("Queen", "Innuendo")})}}
      << "Queen - Innuendo.mp3" << Files{{"Queen - Innuendo.mp3", Fx::Cat({a, Tag("Queen", "Innuendo")})}}
      << QStringList{"En fil med namnet \"Queen - Innuendo\" finns redan!"};
  // A change in letter case alone is a rename, not a collision.
  QTest::newRow("name: letter case only")
      << name << false << Files{{"queen - innuendo.mp3", Fx::Cat({a, Tag("Queen", "Innuendo")})}}
      << "queen - innuendo.mp3" << Files{{"Queen - Innuendo.mp3", Fx::Cat({a, Tag("Queen", "Innuendo")})}}
      << QStringList();
  // The rename never moves the file into the "AC" folder: the file keeps its name, the folder
  // stays empty and nothing is shown.
  QTest::newRow("name: \"/\" in the artist never moves the file")
      << name << false << Files{{"AC/"}, {"x.mp3", Fx::Cat({a, Tag("AC/DC", "Thunderstruck")})}} << "x.mp3"
      << Files{{"AC/"}, {"x.mp3", Fx::Cat({a, Tag("AC/DC", "Thunderstruck")})}} << QStringList();
  // The artist holds six bytes with a NUL in the middle; the name leaves the NUL out and reads
  // "Queen".
  QTest::newRow("name: a NUL in the artist is dropped")
      << name << false << Files{{"x.mp3", Fx::Cat({a, Tag(std::string("Qu\0een", 6), "Innuendo")})}} << "x.mp3"
      << Files{{"Queen - Innuendo.mp3", Fx::Cat({a, Tag(std::string("Qu\0een", 6), "Innuendo")})}} << QStringList();
  QTest::newRow("name: Windows-1252 tag texts become UTF-8 names")
      << name << false << Files{{"x.mp3", Fx::Cat({a, Tag("\xC5sa", "\xD6ver \xE4ngen")})}} << "x.mp3"
      << Files{{"Åsa - Över ängen.mp3", Fx::Cat({a, Tag("\xC5sa", "\xD6ver \xE4ngen")})}} << QStringList();
  QTest::newRow("name: read-only, Yes") << name << false
                                        << Files{{"x.mp3", Fx::Cat({a, Tag("Queen", "Innuendo")}), true, 'Y'}}
                                        << "x.mp3"
                                        << Files{{"Queen - Innuendo.mp3", Fx::Cat({a, Tag("Queen", "Innuendo")})}}
                                        << QStringList{Question("x.mp3")};
  // After a declined question the command also reports no tag, unlike tag-from-name, which stays
  // silent.
  QTest::newRow("name: read-only, No") << name << false
                                       << Files{{"x.mp3", Fx::Cat({a, Tag("Queen", "Innuendo")}), true, 'N'}} << "x.mp3"
                                       << Files{{"x.mp3", Fx::Cat({a, Tag("Queen", "Innuendo")}), true}}
                                       << QStringList{Question("x.mp3"), kNoTag};
  // clang-format on

  // Capitalisation.
  QTest::newRow("caps: renamed") << caps << false << Files{{"JOHN LENNON - IMAGINE.MP3", a}}
                                 << "JOHN LENNON - IMAGINE.MP3" << Files{{"John Lennon - Imagine.mp3", a}}
                                 << QStringList();
  QTest::newRow("caps: å ä ö") << caps << false << Files{{"åsa - över ängen.mp3", a}} << "åsa - över ängen.mp3"
                               << Files{{"Åsa - Över Ängen.mp3", a}} << QStringList();
  // A name already in its capitalised form gets the same message as a taken name.
  QTest::newRow("caps: already capitalised")
      << caps << false << Files{{"01-intro.mp3", a}} << "01-intro.mp3" << Files{{"01-intro.mp3", a}}
      << QStringList{"Det fanns redan en fil med namnet: 01-intro.mp3"};
  // "ABBA.mp3" would become "Abba.mp3", which another file already has; both files stay.
  QTest::newRow("caps: another file has the name")
      << caps << false << Files{{"ABBA.mp3", a}, {"Abba.mp3", b}} << "ABBA.mp3"
      << Files{{"ABBA.mp3", a}, {"Abba.mp3", b}} << QStringList{"Det fanns redan en fil med namnet: ABBA.mp3"};
  QTest::newRow("caps: read-only, Yes") << caps << false << Files{{"ABBA.MP3", a, true, 'Y'}} << "ABBA.MP3"
                                        << Files{{"Abba.mp3", a}} << QStringList{Question("ABBA.MP3")};
  // A declined question is followed by a message here, unlike tag-from-name.
  QTest::newRow("caps: read-only, No") << caps << false << Files{{"ABBA.MP3", a, true, 'N'}} << "ABBA.MP3"
                                       << Files{{"ABBA.MP3", a, true}}
                                       << QStringList{
                                              Question("ABBA.MP3"),
                                              "Filen: ABBA.MP3 är skrivskyddad och jag kan inte få bort det (CD-ROM)"};
}

// Selects a file, scripts answers, triggers the menu action by object name and checks the shown
// boxes, the folder, the refreshed list and that the batch report never appears.
void TestMorvFixing::singleFileCommand() {
  QFETCH(QString, command);
  QFETCH(bool, overwriteOption);
  QFETCH(Files, before);
  QFETCH(QString, selected);
  QFETCH(Files, after);
  QFETCH(QStringList, shown);
  Make(before);
  ByName<QCheckBox>(Form(), "OWID3")->setChecked(overwriteOption);
  Select(selected);
  // Taken after selection: the refresh must leave the same row index selected even when the rename
  // moves the name.
  const int row = ByName<QListWidget>(Form(), "FLB")->currentRow();
  ScriptAnswers(before);

  Form().findChild<QAction*>(command)->trigger();
  QCOMPARE(dialogs_->shownTexts(), shown);
  CheckFolder(after);
  // Refreshed: the list shows the folder, with the same row selected.
  QStringList files;
  for (const F& f : after)
    if (!f.name.endsWith(u'/')) files << f.name;
  QStringList rows = Rows(ByName<QListWidget>(Form(), "FLB"));
  std::sort(files.begin(), files.end());
  std::sort(rows.begin(), rows.end());
  // Both sides are sorted: a renamed file may land in another row, so only the set of names is
  // compared.
  QCOMPARE(rows, files);
  QCOMPARE(ByName<QListWidget>(Form(), "FLB")->currentRow(), row);
  QCOMPARE(report_->shows, 0);
}

// Rows run one batch action of the menu over every file in the folder and give the folder, the
// report lines and its status line afterwards.
void TestMorvFixing::batch_data() {
  QTest::addColumn<QString>("command");  // the item of the menu "Fixa"
  QTest::addColumn<bool>("overwriteOption");
  QTest::addColumn<Files>("before");
  QTest::addColumn<Files>("after");
  QTest::addColumn<QStringList>("lines");  // the report's lines, in any order; the list's order is checked
  QTest::addColumn<QString>("status");     // empty: no report

  // Object names of the batch actions.
  const QString tag = "FixaID3Tagarna1", names = "FixaNamnen1", caps = "FixaGemenerna1";
  const Bytes v1 = Tag("Old", "Tag"), v2 = Version2Tag();

  {
    const Bytes a = UniqueAudio(), b = UniqueAudio(), c = UniqueAudio(), d = UniqueAudio(), e = UniqueAudio(),
                f = UniqueAudio(), g = UniqueAudio(), h = UniqueAudio(), i = UniqueAudio();
    // Nine files, one of each case: good name, old ID3v1, both tags, ID3v2 only, bad name,
    // declined, granted, Windows-1252 letters and characters outside it.
    const Files mixed{{"Queen - Bohemian Rhapsody.mp3", a},
                      {"Abba - Waterloo.mp3", Fx::Cat({b, v1})},
                      {"Both - Tags.mp3", Fx::Cat({v2, c, v1})},
                      {"Only - Version2.mp3", Fx::Cat({v2, d})},
                      {"badname.mp3", e},
                      {"Locked - Declined.mp3", f, true, 'N'},
                      {"Locked - Granted.mp3", g, true, 'Y'},
                      {"Åsa - Över ängen.mp3", h},
                      {"Björk - 東京.mp3", i}};
    // The outcome for every file but "Abba - Waterloo.mp3", the same with the option off or on;
    // the granted file loses its read-only flag.
    const Files common{{"Queen - Bohemian Rhapsody.mp3", Appended(a, NameTag("Queen", "Bohemian Rhapsody"))},
                       {"Both - Tags.mp3", Fx::Cat({v2, c, v1})},
                       {"Only - Version2.mp3", Fx::Cat({v2, d})},
                       {"badname.mp3", e},
                       {"Locked - Declined.mp3", f, true},
                       {"Locked - Granted.mp3", Appended(g, NameTag("Locked", "Granted"))},
                       {"Åsa - Över ängen.mp3", Appended(h, NameTag("\xC5sa", "\xD6ver \xE4ngen"))},
                       {"Björk - 東京.mp3", Appended(i, NameTag("Bj\xF6rk", "??"))}};
    // Trace: five failures of nine; one #20 line gives Namnfel:1, one #24 gives Skrivfel:1, three
    // #21 give ID3Skrivskydd:3.
    QTest::newRow("tag, option off")
        << tag << false << mixed << (Files{{"Abba - Waterloo.mp3", Fx::Cat({b, v1})}} + common)
        << QStringList{QString("Abba - Waterloo.mp3") + k21, QString("Both - Tags.mp3") + k21,
                       QString("Only - Version2.mp3") + k21, QString("badname.mp3") + k20,
                       QString("Locked - Declined.mp3") + k24}
        << "Antal filer som inte blev fixade:5 av 9,  Namnfel:1,  Skrivfel:1,  ID3Skrivskydd:3";
    // The batch leaves a file with both tags alone even with the option on.
    QTest::newRow("tag, option on")
        << tag << true << mixed << (Files{{"Abba - Waterloo.mp3", Fx::Cat({b, NameTag("Abba", "Waterloo")})}} + common)
        << QStringList{QString("Both - Tags.mp3") + k21, QString("Only - Version2.mp3") + k21,
                       QString("badname.mp3") + k20, QString("Locked - Declined.mp3") + k24}
        << "Antal filer som inte blev fixade:4 av 9,  Namnfel:1,  Skrivfel:1,  ID3Skrivskydd:2";
  }
  {
    // Nine files with good names that all get a tag, for the row with no report.
    Files before, after;
    for (int n = 1; n <= 9; ++n) {
      const Bytes a = UniqueAudio();
      const QString name = QString("Artist %1 - Song.mp3").arg(n);
      before << F{name, a};
      after << F{name, Appended(a, NameTag(QString("Artist %1").arg(n).toStdString(), "Song"))};
    }
    // clang-format off
    QTest::newRow("tag, every file fixed: no report") << tag << false << before << after << QStringList() << "";
    // clang-format on
    const Bytes x = UniqueAudio(), y = UniqueAudio(), z = Fx::Cat({UniqueAudio(), v1});
    // Three more failures, one of each code, bring the folder to twelve files: 3 of 12 with 1, 1
    // and 1.
    before << F{"badname.mp3", x} << F{"Locked - Song.mp3", y, true, 'N'} << F{"Tagged - Song.mp3", z};
    after << F{"badname.mp3", x} << F{"Locked - Song.mp3", y, true} << F{"Tagged - Song.mp3", z};
    QTest::newRow("tag, twelve files, one of each failure")
        << tag << false << before << after
        << QStringList{QString("badname.mp3") + k20, QString("Locked - Song.mp3") + k24,
                       QString("Tagged - Song.mp3") + k21}
        << "Antal filer som inte blev fixade:3 av 12,  Namnfel:1,  Skrivfel:1,  ID3Skrivskydd:1";
  }
  // clang-format off
  QTest::newRow("tag, empty list") << tag << false << Files{} << Files{} << QStringList() << "";
  // clang-format on
  {
    // Every case name-from-tag can meet in one folder; this command shows no report at all, even
    // for the files it leaves.
    const Bytes a = UniqueAudio(), b = UniqueAudio(), c = UniqueAudio(), d = UniqueAudio(), e = UniqueAudio(),
                f = UniqueAudio(), g = UniqueAudio(), h = UniqueAudio(), i = UniqueAudio(), j = UniqueAudio(),
                k = UniqueAudio();
    const Bytes queen = Tag("Queen", "Innuendo"), acdc = Tag("AC/DC", "Thunderstruck");
    const Bytes nul = Tag(std::string("Qu\0een", 6), "Nul"), swedish = Tag("\xC5sa", "\xD6ver \xE4ngen");
    // clang-format off
    QTest::newRow("names") << names << false
                           << Files{{"a.mp3", Fx::Cat({a, queen})},
                                    {"b.mp3", Fx::Cat({b, queen})},  // the same name as a.mp3: stays
                                    {"c.mp3", Fx::Cat({c, Tag("ABBA", "Waterloo", 7)})},
                                    {"AC/"},
                                    {"d.mp3", Fx::Cat({d, acdc})},
                                    {"e.mp3", Fx::Cat({e, Tag("Has", "Tag")})},
                                    {"Has - Tag.mp3", f},
                                    {"f.mp3", Fx::Cat({g, Tag("Locked", "Declined")}), true, 'N'},
                                    {"g.mp3", Fx::Cat({h, Tag("Locked", "Granted")}), true, 'Y'},
                                    {"h.mp3", Fx::Cat({i, swedish})},
                                    {"i.mp3", Fx::Cat({j, nul})},
                                    {"j.MP3", Fx::Cat({v2, k})}}
                           << Files{{"Queen - Innuendo.mp3", Fx::Cat({a, queen})},
                                    {"b.mp3", Fx::Cat({b, queen})},
                                    {"07 - ABBA - Waterloo.mp3", Fx::Cat({c, Tag("ABBA", "Waterloo", 7)})},
                                    {"AC/"},
                                    {"d.mp3", Fx::Cat({d, acdc})},
                                    {"e.mp3", Fx::Cat({e, Tag("Has", "Tag")})},
                                    {"Has - Tag.mp3", f},
                                    {"f.mp3", Fx::Cat({g, Tag("Locked", "Declined")}), true},
                                    {"Locked - Granted.mp3", Fx::Cat({h, Tag("Locked", "Granted")})},
                                    {"Åsa - Över ängen.mp3", Fx::Cat({i, swedish})},
                                    {"Queen - Nul.mp3", Fx::Cat({j, nul})},
                                    {"j.MP3", Fx::Cat({v2, k})}}
                           << QStringList() << "";
    // clang-format on
  }
  {
    const Bytes a = UniqueAudio(), b = UniqueAudio(), c = UniqueAudio(), d = UniqueAudio(), e = UniqueAudio(),
                f = UniqueAudio(), g = UniqueAudio(), h = UniqueAudio();
    // Trace: four failures of eight; three #23 taken-name lines give Namnfel:3, and the declined
    // read-only file gives Skrivfel:1.
    QTest::newRow("capitals") << caps << false
                              << Files{{"JOHN LENNON - IMAGINE.MP3", a},
                                       {"ABBA.mp3", b},
                                       {"Abba.mp3", c},
                                       {"01-intro.mp3", d},
                                       {"LOCKED NO.MP3", e, true, 'N'},
                                       {"LOCKED YES.MP3", f, true, 'Y'},
                                       {"åsa - över ängen.mp3", g},
                                       {"björk - 東京 live.mp3", h}}
                              << Files{{"John Lennon - Imagine.mp3", a},
                                       {"ABBA.mp3", b},
                                       {"Abba.mp3", c},
                                       {"01-intro.mp3", d},
                                       {"LOCKED NO.MP3", e, true},
                                       {"Locked Yes.mp3", f},
                                       {"Åsa - Över Ängen.mp3", g},
                                       {"Björk - 東京 Live.mp3", h}}
                              << QStringList{QString("ABBA.mp3") + k23Taken, QString("Abba.mp3") + k23Taken,
                                             QString("01-intro.mp3") + k23Taken,
                                             QString("LOCKED NO.MP3") + k23Protected}
                              << "Antal filer som inte blev fixade:4 av 8,  Namnfel:3,  Skrivfel:1,  ID3Skrivskydd:0";
  }
}

// Snapshots the folder, scripts answers in list order, runs the batch and checks that only the
// scripted questions were shown, every file ends as expected with no data lost, and the report is
// shown and closed as expected.
void TestMorvFixing::batch() {
  QFETCH(QString, command);
  QFETCH(bool, overwriteOption);
  QFETCH(Files, before);
  QFETCH(Files, after);
  QFETCH(QStringList, lines);
  QFETCH(QString, status);
  Make(before);
  // Snapshots of the audio contents and inode numbers, compared afterwards so a lost or rewritten
  // file shows.
  const auto payloads = folder_->Payloads();
  const auto inodes = folder_->Inodes();
  ByName<QCheckBox>(Form(), "OWID3")->setChecked(overwriteOption);
  const QStringList rowsBefore = Rows(ByName<QListWidget>(Form(), "FLB"));
  ScriptAnswers(before);
  QStringList questions, expectedLines;
  // Expected questions and report lines are both put in list order; a line is given to the row
  // whose name plus " #" begins it.
  for (const QString& row : rowsBefore) {
    for (const F& f : before)
      if (f.name == row && f.answer) questions << Question(row);
    for (const QString& line : lines)
      if (line.startsWith(row + " #")) expectedLines << line;
  }
  // Fails here when a line names no list row, instead of later as a confusing report mismatch.
  QCOMPARE(expectedLines.size(), lines.size());

  Form().findChild<QAction*>(command)->trigger();
  QCOMPARE(dialogs_->shownTexts(), questions);
  CheckFolder(after);
  // Nothing lost: the same payloads, the same files (a replaced file would
  // take its inode number with it).
  QCOMPARE(folder_->Payloads(), payloads);
  QCOMPARE(folder_->Inodes(), inodes);

  // No report for an empty status; otherwise it must appear once with exactly these lines and this
  // status.
  QCOMPARE(report_->shows, status.isEmpty() ? 0 : 1);
  if (!status.isEmpty()) {
    QCOMPARE(report_->lines, expectedLines);
    QCOMPARE(report_->status, status);
    QVERIFY(report_->closedByEnter);
  }
  QVERIFY(
      ByName<FixingCommands>(Form(), "FixingCommands")->LastReport().FelLista.isEmpty());  // discarded after the report
  // The busy cursor must be restored, and the progress bar back at 0, once the batch ends.
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(ByName<QProgressBar>(Form(), "PB")->value(), 0);
  // Folders are not listed, so the list has one row per file entry.
  QCOMPARE(ByName<QListWidget>(Form(), "FLB")->count(),
           int(after.size()) -
               int(std::count_if(after.begin(), after.end(), [](const F& f) { return f.name.endsWith(u'/'); })));
}

void TestMorvFixing::writeErrorLeavesNothingBehind() {
  // The middle file is the only one that cannot grow under the size limit:
  // its write fails after the file was opened.
  const Bytes one = UniqueAudio(), big = Fx::Cat({UniqueAudio(), Fx::Zeros(20000)}), three = UniqueAudio();
  Make({{"A - One.mp3", one}, {"B - Big.mp3", big}, {"C - Three.mp3", three}});
  // The window is started before the limit is in force.
  Form();
  {
    // An ID3v1 block is 128 bytes, so the middle file would need its size plus 128, past this
    // limit, while the smaller files fit; the limit is lifted when the block ends.
    const FileSizeLimit limit(static_cast<long long>(big.size()) + 60);
    ByName<QAction>(Form(), "FixaID3Tagarna1")->trigger();
  }
  // The middle file keeps exactly its old bytes: no part of a tag was left behind by the failed
  // write.
  CheckFolder({{"A - One.mp3", Appended(one, NameTag("A", "One"))},
               {"B - Big.mp3", big},
               {"C - Three.mp3", Appended(three, NameTag("C", "Three"))}});
  QCOMPARE(report_->shows, 1);
  // Neither in use nor write-protected: the system's own reason.
  QCOMPARE(report_->lines,
           QStringList{"B - Big.mp3 #24#-Kunde inte skriva: " + QString::fromLocal8Bit(std::strerror(EFBIG))});
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(ByName<QProgressBar>(Form(), "PB")->value(), 0);
  // The failed write counts as a write error in the kept report counters.
  QCOMPARE(ByName<FixingCommands>(Form(), "FixingCommands")->LastReport().AntSkrivfel, 1);
}

// Each row is a tool button for one single-file command and the text the selected row must show
// afterwards.
void TestMorvFixing::singleFileCommandsScrollBack_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("renamedTo");  // the selected row's text afterwards
  // clang-format off
  QTest::newRow("Fixa ID3Tag") << "TBNamn2Id3"
                               << "artist - song 30.mp3";
  QTest::newRow("Fixa namnet") << "TBId32Namn"
                               << "Artist - Song 30.mp3";
  QTest::newRow("Fixa gemener") << "TBGemener"
                                << "Artist - Song 30.mp3";
  // clang-format on
}

// With 60 files, row 20 ("artist - song 30.mp3") is selected and the list is scrolled so row 30 is
// at the top; after the command the selection and the top row must both be as before.
void TestMorvFixing::singleFileCommandsScrollBack() {
  QFETCH(QString, button);
  QFETCH(QString, renamedTo);
  // Numbers 10 to 69 have two digits, so the list rows follow n and row 20 is song 30.
  for (int n = 10; n < 70; ++n)
    folder_->Add(QString("artist - song %1.mp3").arg(n),
                 Fx::Cat({UniqueAudio(), Tag("Artist", QString("Song %1").arg(n).toStdString())}));
  // Every file carries an ID3v1 tag; with the option on, tag-from-name replaces it instead of
  // showing a message.
  ByName<QCheckBox>(Form(), "OWID3")->setChecked(true);
  // The selected row is scrolled out of sight: the refresh selects it again,
  // which would bring it into view, and the command scrolls back.
  QListWidget* list = ByName<QListWidget>(Form(), "FLB");
  list->setCurrentRow(20);
  // Lets the list lay out before it is scrolled and its rows are looked up by position.
  QCoreApplication::processEvents();
  list->scrollToItem(list->item(30), QAbstractItemView::PositionAtTop);
  // Confirms the starting scroll: row 30 at the top, the selected row 20 out of sight above it.
  QCOMPARE(list->indexAt(QPoint(1, 1)).row(), 30);
  QCOMPARE(list->currentItem()->text(), QString("artist - song 30.mp3"));

  auto* b = Form().findChild<QToolButton*>(button);
  QVERIFY(b->isEnabled());
  b->click();
  QCoreApplication::processEvents();
  QVERIFY(dialogs_->shown().isEmpty());
  QCOMPARE(list->currentRow(), 20);
  QCOMPARE(list->currentItem()->text(), renamedTo);
  QCOMPARE(list->indexAt(QPoint(1, 1)).row(), 30);
}

// A name in Windows-1252 bytes, as copied from an old Windows disk: listed
// as the user reads it, opened through its bytes, tagged from that reading,
// and given a valid UTF-8 name by the capitalisation.
void TestMorvFixing::nameThatIsNotUtf8() {
  // Built from bytes so the name on disk is not UTF-8; the folder part goes through encodeName as
  // usual.
  const QByteArray raw = QFile::encodeName(folder_->Path()) + "/K\xf6r - S\xe5ng.mp3";
  const Bytes audio = UniqueAudio();
  Fx::WriteFile(raw.toStdString(), audio);
  Form();
  // The list shows the name decoded as the user reads it.
  QCOMPARE(Rows(ByName<QListWidget>(Form(), "FLB")), QStringList{QStringLiteral("Kör - Sång.mp3")});

  Select(QStringLiteral("Kör - Sång.mp3"));
  // The status panel shows the size read from the file, so the file was opened through its raw
  // bytes.
  QVERIFY(ByName<QLabel>(Form(), "SBPanel0")
              ->text()
              .startsWith(QStringLiteral("Kör - Sång.mp3: %1 bytes").arg(audio.size())));
  // The MPEG information also comes from reading the file's audio.
  QCOMPARE(ByName<TID3Form>(Form(), "ID3Form")->MPEGInf->text(), QStringLiteral("MPEG 1.0 Lager 3"));

  ByName<QAction>(Form(), "FixaID3Tag1")->trigger();
  // The tag's texts come from the displayed reading of the name, stored as Windows-1252 bytes.
  const Bytes tagged = Appended(audio, Fx::ID3v1({.title = "S\xe5ng", .artist = "K\xf6r"}));
  // Read through the raw name: tagging writes in place and leaves the name as it was.
  QCOMPARE(Fx::ReadFile(raw.toStdString()), tagged);

  Select(QStringLiteral("Kör - Sång.mp3"));
  // The name is already capitalised, so the only change is its encoding; unlike the "already
  // capitalised" row of singleFileCommand, no box is shown.
  ByName<QAction>(Form(), "Fixanamnetspeciell1")->trigger();
  // Only one name is listed, now valid UTF-8, holding the tagged bytes.
  QCOMPARE(folder_->Names(), QStringList{QStringLiteral("Kör - Sång.mp3")});
  QCOMPARE(folder_->Read(QStringLiteral("Kör - Sång.mp3")), tagged);
  QCOMPARE(Rows(ByName<QListWidget>(Form(), "FLB")), QStringList{QStringLiteral("Kör - Sång.mp3")});
  QVERIFY(dialogs_->shown().isEmpty());
}

QUINDLE_WINDOW_TEST_MAIN(TestMorvFixing)

#include "tst_morvfixing.moc"
