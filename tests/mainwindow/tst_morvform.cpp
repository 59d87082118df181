// The main window offscreen: listing and filters, the restored row, the
// details panel, the tool buttons, settings at start and close.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "ByName.h"
#include "FakeDialogs.h"
#include "Fixtures.h"
#include "OpenWatch.h"
#include "StartMainWindow.h"
#include "WindowTest.h"
#include "dialogs/FolderTree.h"
#include "lists/LstFrm.h"
#include "mainwindow/AppSetup.h"
#include "mainwindow/HintStyle.h"
#include "mainwindow/MorvMP3Unit.h"
#include "mainwindow/StartupChecks.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "settings/SettingsCommands.h"
#include "tageditor/Id3Frm.h"

using Fx::Bytes;

namespace {

// kMp3 is also the base that the MPEG-2 row of detailsOfAnMp3File_data changes.
const Fx::Mp kMp3;  // MPEG-1 Layer III, 128 kbit/s, 44100 Hz, joint stereo

Bytes Audio(int frames = 30) { return Fx::Frames(kMp3, std::size_t(frames)); }
// Passing a track makes the block ID3v1.1: the details panel then shows "1.1" where a block
// without a track shows "1".
Bytes V1(std::optional<std::uint8_t> track = {}) { return Fx::ID3v1({.title = "T", .artist = "A", .track = track}); }
// An ID3v2.3 tag with a single title frame.
Bytes V2() { return Fx::ID3v2(3, {{"TIT2", Fx::TextContent("Titel")}}); }

void Write(const QDir& dir, const QString& name, const Bytes& bytes) {
  Fx::WriteFile(dir.filePath(name).toStdString(), bytes);
}

// Collects the item texts in list order, so a comparison checks both the members and their order.
QStringList Rows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

}  // namespace

// Each slot writes files under home_, opens the main window through Form() and drives it by object
// name.
class TestMorvForm : public WindowTest {
  Q_OBJECT

 private slots:
  void filtersSortFilesByTagState_data();
  void filtersSortFilesByTagState();
  void allaScanOpensNoFile();
  void rowIndexIsRestored();
  void detailsOfAnMp3File_data();
  void detailsOfAnMp3File();
  void detailsOfAWmaFile();
  void toolButtonsFollowTheSelection();
  void toolButtonsSayTheirCaptions();
  void rightClickChoosesRowAndMenu();
  void settingsRoundTrip();
  void firstStartAndBrokenValues();
  void secondInstanceIsRefused();
  void menusCarryTheirCommands();
  void rightClickOnTheMenuBarOpensNothing();
  void titlesAsTheWindowManagerSeesThem();
  void qtsOwnDialogsSpeakSwedish();  // last: the translation stays for the process

 private:
  // Setting the tree's directory lists that folder in FLB, as the slots that follow it rely on.
  void ChooseFolder(const QString& path);
  void Select(int row);
};

void TestMorvForm::ChooseFolder(const QString& path) {
  ByName<FolderTree>(Form(), "DirectoryListBox1")->SetDirectory(path);
}

void TestMorvForm::Select(int row) {
  ByName<QListWidget>(Form(), "FLB")->setCurrentRow(row);  // a keyboard move: runs the click handler
  // Lets the handlers run that setCurrentRow started, before the slot checks their results.
  QCoreApplication::processEvents();
}

// The fixture, written in the slot: a.mp3 has ID3v1 only, b.mp3 ID3v2 only, c.mp3 both, d.wma is
// zeros, and "e - ab.mp3" and SONG.MP3 have no tags. notes.txt and the folder sub.mp3x never
// appear in any row.
void TestMorvForm::filtersSortFilesByTagState_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<QString>("info");
  // clang-format off
  QTest::newRow("Alla") << "Id3alla" << QStringList{"a.mp3", "b.mp3", "c.mp3", "d.wma", "e - ab.mp3", "SONG.MP3"} << "";
  // c.mp3 also has an ID3v1 block but is left out, because it has an ID3v2 tag too.
  QTest::newRow("Med ID3v1 (endast)") << "Id3v1" << QStringList{"a.mp3"} << "med ID3v1 (endast)";
  // b.mp3 has no ID3v1 block, yet this filter does not list it.
  QTest::newRow("Utan ID3v1") << "Id3v1inte" << QStringList{"d.wma", "e - ab.mp3", "SONG.MP3"} << "utan ID3Tagv1";
  QTest::newRow("Med ID3v2") << "Id3v2" << QStringList{"b.mp3", "c.mp3"} << "med ID3Tagv2";
  // Only "e - ab.mp3" has the " - " form, so this filter lists every other file.
  QTest::newRow("Med felaktig namnstruktur")
      << "id3felnamn" << QStringList{"a.mp3", "b.mp3", "c.mp3", "d.wma", "SONG.MP3"} << "med felaktig namnstruktur";
  // clang-format on
}

void TestMorvForm::filtersSortFilesByTagState() {
  QFETCH(QString, item);
  QFETCH(QStringList, rows);
  QFETCH(QString, info);
  QDir dir(home_->path());
  dir.mkdir("music");
  dir.cd("music");
  Write(dir, "a.mp3", Fx::Cat({Audio(), V1()}));
  Write(dir, "b.mp3", Fx::Cat({V2(), Audio()}));
  Write(dir, "c.mp3", Fx::Cat({V2(), Audio(), V1()}));
  Write(dir, "d.wma", Fx::Zeros(300));
  Write(dir, "e - ab.mp3", Audio());
  Write(dir, "SONG.MP3", Audio());
  Write(dir, "notes.txt", V1());
  dir.mkdir("sub.mp3x");
  Form();
  ChooseFolder(dir.path());
  // A row is selected first so that the check below can show the filter clearing it.
  Select(2);

  // findChild rather than ByName, because the name comes from the data row and QVERIFY then
  // reports a missing action.
  auto* action = Form().findChild<QAction*>(item);
  QVERIFY(action);
  action->trigger();
  QCOMPARE(Rows(ByName<QListWidget>(Form(), "FLB")), rows);
  QCOMPARE(ByName<QLabel>(Form(), "AntFiler")->text(), QString::number(rows.size()));
  QCOMPARE(ByName<QLabel>(Form(), "InfoTxt")->text(), info);
  QVERIFY(action->isChecked());
  QCOMPARE(ByName<QListWidget>(Form(), "FLB")->currentRow(), -1);  // the filter leaves the list without a selection
  // InfoTxt sits 5 pixels right of AntFiler's right edge, so it follows the width of the count.
  QCOMPARE(ByName<QLabel>(Form(), "InfoTxt")->x(),
           ByName<QLabel>(Form(), "AntFiler")->x() + ByName<QLabel>(Form(), "AntFiler")->width() + 5);
  // Exactly one of the five is checked.
  int checked = 0;
  for (const char* name : {"Id3alla", "Id3v1", "Id3v1inte", "Id3v2", "id3felnamn"})
    checked += Form().findChild<QAction*>(name)->isChecked() ? 1 : 0;
  QCOMPARE(checked, 1);

  // Back to "Alla": every file again, without a new scan of the tags.
  ByName<QAction>(Form(), "Id3alla")->trigger();
  // Six rows: every listed file of the "Alla" row of the table.
  QCOMPARE(ByName<QListWidget>(Form(), "FLB")->count(), 6);
  QCOMPARE(ByName<QLabel>(Form(), "InfoTxt")->text(), QString());
}

void TestMorvForm::allaScanOpensNoFile() {
  QDir dir(home_->path());
  dir.mkdir("music");
  dir.cd("music");
  for (int i = 0; i < 20; ++i) Write(dir, QString("f%1.mp3").arg(i), Fx::Cat({V2(), Audio(), V1()}));
  Form();
  // The watch is set up before the folder is chosen, so any opens during the plain listing would
  // be counted.
  OpenWatch watch(dir.path().toStdString());
  QVERIFY(watch.IsValid());
  ChooseFolder(dir.path());  // "Alla": names only
  QCOMPARE(ByName<QListWidget>(Form(), "FLB")->count(), 20);
  QCOMPARE(watch.TakeOpens(), 0);
  ByName<QAction>(Form(), "Id3v2")->trigger();  // the probing filters open every file
  QCOMPARE(ByName<QListWidget>(Form(), "FLB")->count(), 20);
  // At least 20, one per file. A file opened more than once still passes.
  QVERIFY(watch.TakeOpens() >= 20);
}

void TestMorvForm::rowIndexIsRestored() {
  QDir dir(home_->path());
  dir.mkdir("seven");
  dir.mkdir("three");
  for (int i = 0; i < 7; ++i) Write(QDir(dir.filePath("seven")), QString("s%1.mp3").arg(i), Audio());
  for (int i = 0; i < 3; ++i) Write(QDir(dir.filePath("three")), QString("t%1.mp3").arg(i), Fx::Cat({Audio(), V1()}));
  Form();
  ChooseFolder(dir.filePath("seven"));
  Select(5);
  // A refresh keeps row 5 selected and the tag editor on the same file.
  ByName<QAction>(Form(), "Uppdatera1")->trigger();  // F5
  QCOMPARE(ByName<QListWidget>(Form(), "FLB")->currentRow(), 5);
  QVERIFY(ByName<QListWidget>(Form(), "FLB")->currentItem()->isSelected());
  QCOMPARE(ByName<TID3Form>(Form(), "ID3Form")->Fil(), dir.filePath("seven/s5.mp3"));

  ChooseFolder(dir.filePath("three"));  // row 5 does not exist there
  QCOMPARE(ByName<QListWidget>(Form(), "FLB")->currentRow(), -1);
  // With no row there is no file to play, so TBSpela is disabled.
  QVERIFY(!ByName<QToolButton>(Form(), "TBSpela")->isEnabled());

  ChooseFolder(dir.filePath("seven"));
  Select(2);
  ChooseFolder(dir.filePath("three"));  // the index, not the file, is kept
  QCOMPARE(ByName<QListWidget>(Form(), "FLB")->currentRow(), 2);
  QCOMPARE(ByName<TID3Form>(Form(), "ID3Form")->Fil(), dir.filePath("three/t2.mp3"));
  // The title "T" comes from t2.mp3's ID3v1 block, which shows the details were read for the kept
  // index.
  QCOMPARE(ByName<TID3Form>(Form(), "ID3Form")->ITitel->text(), QString("T"));
}

void TestMorvForm::detailsOfAnMp3File_data() {
  QTest::addColumn<Bytes>("bytes");
  QTest::addColumn<QString>("id3");
  QTest::addColumn<QString>("bitrate");
  QTest::addColumn<QString>("stereo");
  QTest::addColumn<QString>("hz");
  const Bytes audio = Audio(40);
  // clang-format off
  QTest::newRow("v1.1 and v2") << Fx::Cat({V2(), audio, V1(5)}) << "1.1 & 2" << "128kbps" << "Joint Stereo" << "44100";
  QTest::newRow("v1 and v2") << Fx::Cat({V2(), audio, V1()}) << "1 & 2" << "128kbps" << "Joint Stereo" << "44100";
  QTest::newRow("v1.1") << Fx::Cat({audio, V1(5)}) << "1.1" << "128kbps" << "Joint Stereo" << "44100";
  QTest::newRow("v2 only") << Fx::Cat({V2(), audio}) << "2" << "128kbps" << "Joint Stereo" << "44100";
  // clang-format on
  Fx::Mp mono22 = kMp3;
  mono22.version = 2;
  mono22.bitrateIndex = 8;
  mono22.mode = 3;
  // clang-format off
  QTest::newRow("mpeg-2 mono, no tag") << Fx::Frames(mono22, 80) << "" << "64kbps" << "Mono" << "22050";
  // The Xing frame announces 1000 frames in 1000 * 418 bytes. At 44100 Hz, 144 * 128000 / 44100 is
  // about 418 bytes per frame, so the average is 128 kbit/s, marked "(VBR)".
  QTest::newRow("vbr") << Fx::Cat({Fx::XingFrame(kMp3, 1000, 1000 * 418), audio}) << "" << "128kbps (VBR)"
                       << "Joint Stereo" << "44100";
  // clang-format on
}

void TestMorvForm::detailsOfAnMp3File() {
  QFETCH(Bytes, bytes);
  QFETCH(QString, id3);
  QFETCH(QString, bitrate);
  QFETCH(QString, stereo);
  QFETCH(QString, hz);
  QDir dir(home_->path());
  Write(dir, "x.mp3", bytes);
  Form();
  ChooseFolder(dir.path());
  Select(0);
  const TID3Form* ed = ByName<TID3Form>(Form(), "ID3Form");
  QCOMPARE(ed->ID3Inf->text(), id3);
  QCOMPARE(ed->BitrateInf->text(), bitrate);
  QCOMPARE(ed->StereoInf->text(), stereo);
  QCOMPARE(ed->HzInf->text(), hz);
  QVERIFY(ed->MPEGInf->text().endsWith(" Lager 3"));
  // Play time: whole file size * 8 / rate, as M:SS.
  const qint64 seconds = qint64(bytes.size()) * 8 / (bitrate.left(bitrate.indexOf("kbps")).toLongLong() * 1000);
  QCOMPARE(ed->LengthInf->text(), QString("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0')));
  // Size in MB with two decimals, the locale's separator and no leading zero below 1.
  QString mb = QString::number(double(bytes.size()) / 1024 / 1024, 'f', 2).replace('.', QLocale().decimalPoint());
  // 0.12 MB becomes ".12", with the locale's decimal point in place of the dot.
  if (mb.startsWith('0')) mb.remove(0, 1);
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel0")->text(), QString("x.mp3: %1 bytes (%2 MB)").arg(bytes.size()).arg(mb));
  QVERIFY(ed->isVisible());
  // The save button stays disabled until a field is changed.
  QVERIFY(!ed->SparKnapp->isEnabled());
}

void TestMorvForm::detailsOfAWmaFile() {
  QDir dir(home_->path());
  Bytes wma = Fx::AsfHeader({Fx::FileProperties(128000), Fx::StreamProperties(1, 44100, 16000),
                             Fx::ExtendedContent({{u"WM/TRACK", 0, Fx::Utf16LE(u"7")}}),
                             Fx::ContentDescription(u"Låt", u"Artist", u"", u"", u"")});
  // Padding to 4,000,000 bytes gives 4000000 / 1024 / 1024 = 3.81 MB, hence the "(3" at the start
  // of the size in the status text.
  wma.resize(4000000);
  Write(dir, "a.mp3", Fx::Cat({Audio(), V1()}));
  Write(dir, "b.wma", wma);
  // An all-zero file has no recognisable ASF header, which leads to the message checked at the
  // end.
  Write(dir, "c.wma", Fx::Zeros(500));
  Form();
  ChooseFolder(dir.path());
  Select(0);
  QVERIFY(ByName<QToolButton>(Form(), "TBId32Namn")->isEnabled());
  // For an MP3 file the hint pause is 500 ms. Selecting a WMA file below changes it to 100.
  QCOMPARE(HintStyle::HintPause(), 500);
  Select(1);
  // WMA hints come quicker and stay longer.
  QCOMPARE(HintStyle::HintPause(), 100);
  QCOMPARE(HintStyle().styleHint(QStyle::SH_ToolTip_WakeUpDelay), 100);
  // WMA hints on the list stay 10 seconds.
  QCOMPARE(ByName<QListWidget>(Form(), "FLB")->toolTipDuration(), 10000);
  const QString tip = ByName<QListWidget>(Form(), "FLB")->toolTip();
  // The hint starts with the full path, then the channel text and the sample rate, one per line.
  QVERIFY2(tip.startsWith("FilNamn: " + dir.filePath("b.wma") + "\nMono\n44100 hz\n250"), qPrintable(tip));
  QVERIFY(tip.contains("\n128 kbit\nTitel: Låt\nArtist: Artist\nAlbum: \nSpår: 7\nÅr: \n"));
  QVERIFY(ByName<QLabel>(Form(), "SBPanel0")->text().startsWith("b.wma: 4000000 bytes (3"));
  QVERIFY(ByName<QToolButton>(Form(), "TBId32Namn")->isEnabled());  // a WMA file leaves the buttons as they were
  Select(2);
  QCOMPARE(ByName<QListWidget>(Form(), "FLB")->toolTip(), QString("Finns ingen igenkännbar TAG-data i filen!"));
}

void TestMorvForm::toolButtonsFollowTheSelection() {
  QDir dir(home_->path());
  Write(dir, "a.mp3", Fx::Cat({Audio(), V1()}));
  Write(dir, "b.mp3", Fx::Cat({V2(), Audio()}));
  Form();
  ChooseFolder(dir.path());
  QToolButton* const buttons[] = {ByName<QToolButton>(Form(), "TBSpela"), ByName<QToolButton>(Form(), "TBGemener"),
                                  ByName<QToolButton>(Form(), "TBNamn2Id3"), ByName<QToolButton>(Form(), "TBTaBort")};
  // Right after listing no row is selected, so all file buttons are disabled.
  for (QToolButton* b : buttons) QVERIFY(!b->isEnabled());
  QVERIFY(!ByName<QToolButton>(Form(), "TBId32Namn")->isEnabled());
  Select(0);
  for (QToolButton* b : buttons) QVERIFY(b->isEnabled());
  QVERIFY(ByName<QToolButton>(Form(), "TBId32Namn")->isEnabled());  // it has an ID3v1 block to build a name from
  Select(1);
  // b.mp3 has only an ID3v2 tag and no ID3v1 block, and here the name button turns off.
  QVERIFY(!ByName<QToolButton>(Form(), "TBId32Namn")->isEnabled());
  // Without the tag editor the stream is not examined and no name can be built.
  ByName<QAction>(Form(), "ID3Info1")->trigger();
  // The trigger toggles the checked action off and hides the tag editor.
  QVERIFY(!ByName<QAction>(Form(), "ID3Info1")->isChecked());
  QVERIFY(!ByName<TID3Form>(Form(), "ID3Form")->isVisible());
  Select(0);
  QVERIFY(!ByName<QToolButton>(Form(), "TBId32Namn")->isEnabled());
  QVERIFY(ByName<TID3Form>(Form(), "ID3Form")->BitrateInf->text().isEmpty());
  // The status panel is still filled in while the editor is hidden.
  QVERIFY(ByName<QLabel>(Form(), "SBPanel0")->text().startsWith("a.mp3: "));
}

void TestMorvForm::toolButtonsSayTheirCaptions() {
  Form();
  // Reads the name a screen reader gets through Qt's accessibility interface.
  const auto spoken = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
  // The images say nothing to a screen reader: the caption does, also when
  // the hint follows the double-click action.
  ByName<QAction>(Form(), "Lggpk1")->trigger();
  QCOMPARE(ByName<QToolButton>(Form(), "TBSpela")->toolTip(), QString("Lägg på kö"));
  const QList<std::pair<QToolButton*, QString>> expected = {
      {ByName<QToolButton>(Form(), "TBGemener"), "Fixa gemener"},
      {ByName<QToolButton>(Form(), "TBId32Namn"), "Fixa namnet"},
      {ByName<QToolButton>(Form(), "TBNamn2Id3"), "Fixa ID3Tag"},
      {ByName<QToolButton>(Form(), "TBTaBort"), "Ta bort..."},
      {ByName<QToolButton>(Form(), "TBSpela"), "Spela upp!"},
      {ByName<QToolButton>(Form(), "ID3Inst"), "ID3Tag Inställningar"}};
  for (const auto& [button, caption] : expected) QCOMPARE(spoken(button), caption);
  // Every tool button of every window the program made has one.
  for (QWidget* w : QApplication::allWidgets()) {
    auto* button = qobject_cast<QToolButton*>(w);
    // Widgets named "qt_" are Qt's own internals and are skipped.
    if (button && !button->objectName().startsWith("qt_"))
      QVERIFY2(!spoken(button).isEmpty(), qPrintable(button->objectName()));
  }
}

void TestMorvForm::rightClickChoosesRowAndMenu() {
  QDir dir(home_->path());
  Write(dir, "a.mp3", Fx::Cat({Audio(), V1()}));
  Write(dir, "b.mp3", Audio());
  Form();
  ChooseFolder(dir.path());
  // Action mode 2 makes "Lägg till i listan" the default item of the list menu, as checked below.
  ByName<SettingsCommands>(Form(), "SettingsCommands")->SetActionMode(2);
  QWidget* view = ByName<QListWidget>(Form(), "FLB")->viewport();
  const QPoint onSecond =
      ByName<QListWidget>(Form(), "FLB")->visualItemRect(ByName<QListWidget>(Form(), "FLB")->item(1)).center();
  // The right click selects row 1 before the menu opens, so the file buttons act on that row.
  QTest::mouseClick(view, Qt::RightButton, {}, onSecond);
  QCOMPARE(ByName<QListWidget>(Form(), "FLB")->currentRow(), 1);
  QVERIFY(ByName<QToolButton>(Form(), "TBSpela")->isEnabled());
  QCOMPARE(ByName<QMenu>(Form(), "ListMenyn")->defaultAction(), ByName<QAction>(Form(), "Lggtillilistan1"));
  QVERIFY(ByName<QMenu>(Form(), "ListMenyn")->isVisible());
  // The menu is hidden so that the next click reaches the list and not the open menu.
  ByName<QMenu>(Form(), "ListMenyn")->hide();

  // Below the last row: no row, no file commands, no menu.
  QTest::mouseClick(view, Qt::RightButton, {}, QPoint(5, view->height() - 3));
  QVERIFY(ByName<QListWidget>(Form(), "FLB")->selectedItems().isEmpty());
  for (QToolButton* b : {ByName<QToolButton>(Form(), "TBSpela"), ByName<QToolButton>(Form(), "TBGemener"),
                         ByName<QToolButton>(Form(), "TBId32Namn"), ByName<QToolButton>(Form(), "TBNamn2Id3"),
                         ByName<QToolButton>(Form(), "TBTaBort")})
    QVERIFY(!b->isEnabled());
  QVERIFY(!ByName<QMenu>(Form(), "ListMenyn")->isVisible());
}

void TestMorvForm::settingsRoundTrip() {
  QDir dir(home_->path());
  dir.mkdir("start");
  dir.mkdir("move");
  {
    auto store = SettingsStore::Open();
    QVERIFY(store);
    store->WriteString(SettingsValue::ActFolder, dir.filePath("start"));
    store->WriteString(SettingsValue::MoveFolder, dir.filePath("move"));
    store->WriteInteger(SettingsValue::WindowX, 100000);  // beyond the screen: designed left edge kept
    store->WriteInteger(SettingsValue::WindowY, 50);
    store->WriteInteger(SettingsValue::WindowW, 700);
    // DblKlick 1 shows up below as "Lägg på kö" in SBPanel1 and in TBSpela's hint.
    store->WriteInteger(SettingsValue::DblKlick, 1);
    // SplashTime 3 becomes Timer1's interval of 3000 ms.
    store->WriteInteger(SettingsValue::SplashTime, 3);
    store->WriteBoolean(SettingsValue::ID3Show, false);
    store->WriteBoolean(SettingsValue::MP3Show, true);
  }
  Form();
  QCOMPARE(ByName<FolderTree>(Form(), "DirectoryListBox1")->Directory(), dir.filePath("start"));
  QCOMPARE(ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().MoveFolder, dir.filePath("move"));
  QCOMPARE(ByName<QTimer>(Form(), "Timer1")->interval(), 3000);
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel1")->text(), QString("Lägg på kö"));
  QCOMPARE(ByName<QToolButton>(Form(), "TBSpela")->toolTip(), QString("Lägg på kö"));
  QVERIFY(!ByName<QAction>(Form(), "ID3Info1")->isChecked());
  QVERIFY(!ByName<TID3Form>(Form(), "ID3Form")->isVisible());
  QVERIFY(ByName<QAction>(Form(), "MP3Lista1")->isChecked());
  QCOMPARE(Form().y(), 50);
  QCOMPARE(Form().width(), 700);
  // The stored width is used, but the height is fixed at 456 whatever is stored.
  QCOMPARE(Form().height(), 456);

  // Close: everything is written back, the hidden MP3 list's placement too.
  ChooseFolder(dir.filePath("move"));
  ByName<TListForm>(Form(), "ListForm")->hide();
  // The list window's position is saved even while the window is hidden.
  ByName<TListForm>(Form(), "ListForm")->move(33, 44);
  // A left-over "latest.txt" of the program goes; a file of that name elsewhere stays.
  QDir().mkpath(home_->filePath("data"));
  Write(QDir(home_->filePath("data")), "latest.txt", Fx::Text("1.10"));
  Write(dir, "latest.txt", Fx::Text("mine"));
  CloseForm();
  QVERIFY(!QFile::exists(home_->filePath("data/latest.txt")));
  QVERIFY(QFile::exists(dir.filePath("latest.txt")));
  // Reads the INI file directly, so the check does not depend on SettingsStore's own reader.
  QSettings ini(SettingsStore::UserFilePath(), QSettings::IniFormat);
  QCOMPARE(ini.value("ActFolder").toString(), dir.filePath("move"));
  QCOMPARE(ini.value("MP3WindowX").toInt(), 33);
  QCOMPARE(ini.value("MP3WindowY").toInt(), 44);
  QCOMPARE(ini.value("WindowW").toInt(), 700);
  QCOMPARE(ini.value("DblKlick").toInt(), 1);
  QCOMPARE(ini.value("SplashTime").toInt(), 3);
  // Booleans are stored as integers: false is 0.
  QCOMPARE(ini.value("ID3Show").toInt(), 0);
  // Every settings name is written on close, even those the test never set.
  for (const char* name : SettingsValue::All) QVERIFY2(ini.contains(name), name);
}

void TestMorvForm::firstStartAndBrokenValues() {
  Form();  // no settings at all
  const QSize screen = QGuiApplication::primaryScreen()->size();
  // With no settings the window is centred at its designed 530 by 456. On a 1920 by 1080 screen
  // that is (695, 312).
  QCOMPARE(Form().pos(), QPoint(screen.width() / 2 - 530 / 2, screen.height() / 2 - 456 / 2));
  QCOMPARE(ByName<TListForm>(Form(), "ListForm")->pos(), Form().pos());
  QCOMPARE(ByName<TListForm>(Form(), "ListForm")->size(), QSize(537, 444));
  // The tag editor opens against the main window's right edge, level with its top.
  QCOMPARE(ByName<TID3Form>(Form(), "ID3Form")->pos(), QPoint(Form().x() + Form().width(), Form().y()));
  QVERIFY(ByName<TID3Form>(Form(), "ID3Form")->isVisible());
  QVERIFY(!ByName<TListForm>(Form(), "ListForm")->isVisible());
  QCOMPARE(ByName<QTimer>(Form(), "Timer1")->interval(), 2000);
  QCOMPARE(ByName<FolderTree>(Form(), "DirectoryListBox1")->Directory(), home_->path());
  CloseForm();

  // Values that cannot be used fall back to their defaults; the window still appears.
  {
    QSettings ini(SettingsStore::UserFilePath(), QSettings::IniFormat);
    // Zero is not used: the interval falls back to 2000 ms, as checked below.
    ini.setValue("SplashTime", 0);
    // 7 is not a known action mode, so the mode falls back to 0 and the panel reads "Spela upp".
    ini.setValue("DblKlick", 7);
    ini.setValue("WindowW", "wide");
    // A folder that no longer exists falls back to the home folder.
    ini.setValue("ActFolder", home_->filePath("gone"));
  }
  // Started as the program starts it, the splash time waited for.
  TMorvForm form(home_->filePath("data"), home_->path());
  form.FormCreate();
  QCOMPARE(ByName<QTimer>(form, "Timer1")->interval(), 2000);
  QTRY_VERIFY_WITH_TIMEOUT(form.isVisible(), 5000);
  QCOMPARE(ByName<SettingsCommands>(form, "SettingsCommands")->Current().ActionMode, 0);
  QCOMPARE(ByName<QLabel>(form, "SBPanel1")->text(), QString("Spela upp"));
  QCOMPARE(ByName<FolderTree>(form, "DirectoryListBox1")->Directory(), home_->path());
  form.close();
}

void TestMorvForm::secondInstanceIsRefused() {
  const QString lock = home_->filePath("Morv.lock");
  SingleInstance first(lock);
  // The first instance takes the lock and shows no message.
  QVERIFY(!AnotherInstanceRuns(first, *dialogs_));
  QVERIFY(dialogs_->shown().isEmpty());

  SingleInstance second(lock);
  // A second instance sees the lock and shows exactly one message box.
  QVERIFY(AnotherInstanceRuns(second, *dialogs_));
  QCOMPARE(dialogs_->shown().size(), 1);
  QCOMPARE(dialogs_->shown()[0].caption, QString("MORVANTA Quindle"));
  QCOMPARE(dialogs_->shown()[0].text, QString("Det finns redan en instans av detta program igång!"));

  first.Release();  // the first copy ended: the next start is a first one again
  SingleInstance third(lock);
  QVERIFY(!AnotherInstanceRuns(third, *dialogs_));
}

void TestMorvForm::menusCarryTheirCommands() {
  Form();
  // "Håll ID3v2-taggen i takt" off: the two items the setting makes usable
  // are as they were without it.
  ByName<SettingsCommands>(Form(), "SettingsCommands")->SetKeepID3v2InStep(false);
  // One menu item: its object name, its caption and its shortcut. An empty key means no shortcut.
  struct Expect {
    const char* name;
    const char* caption;
    QKeySequence key;
  };
  const Expect items[] = {{"Uppdatera1", "Uppdatera", QKeySequence(Qt::Key_F5)},
                          {"Sk1", "Sök...", QKeySequence(Qt::Key_F3)},
                          {"OmMorvantaVindrel1", "Om Morvanta Quindle...", QKeySequence(Qt::Key_F1)},
                          {"Tabort2", "Ta bort", QKeySequence(Qt::Key_Delete)},
                          {"Avsluta1", "&Avsluta", {}},
                          {"StartaWinamp1", "&Starta Winamp", {}},
                          {"Allaltarmedsammaartist1", "Alla låtar med samma artist (ej klar)", {}},
                          {"Tabort1", "Ta bort ID3Tag v2", {}}};
  for (const Expect& e : items) {
    auto* a = Form().findChild<QAction*>(e.name);
    QVERIFY2(a, e.name);
    QCOMPARE(a->text(), QString(e.caption));
    QCOMPARE(a->shortcut(), e.key);
  }
  QVERIFY(!ByName<QAction>(Form(), "Allaltarmedsammaartist1")->isEnabled());
  QVERIFY(!ByName<QAction>(Form(), "Tabort1")->isEnabled());
  QCOMPARE(Form().windowTitle(), QString("Morvanta Quindle 1.09"));
  QCOMPARE(Form().minimumHeight(), 456);
  // Minimum and maximum heights are equal, so the window's height is fixed at 456 while its width
  // may grow from 530.
  QCOMPARE(Form().maximumHeight(), 456);
  QCOMPARE(Form().minimumWidth(), 530);
  QVERIFY(!(Form().windowFlags() & Qt::WindowMaximizeButtonHint));
  // Each of these objects exists under its name, so code that looks them up by name finds them.
  for (const char* name : {"ToolBar1",     "DriveComboBox1", "DirectoryListBox1", "FLB",     "GB",        "ListLbl",
                           "MP3ListCount", "StaticText1",    "AntFiler",          "InfoTxt", "PB",        "SB",
                           "Timer1",       "ListMenyn",      "PopupMenu2",        "SBPopup", "TBGemener", "TBId32Namn",
                           "TBNamn2Id3",   "TBTaBort",       "TBSpela",           "ID3Inst", "MM"})
    QVERIFY2(Form().findChild<QObject*>(name), name);
  // The group box is hidden at start.
  QVERIFY(!ByName<QGroupBox>(Form(), "GB")->isVisible());
  // The tree has the focus at start; tool-button hints stay five seconds; the
  // defaults button has a caption, not a hint.
  QCOMPARE(Form().focusWidget(), ByName<FolderTree>(Form(), "DirectoryListBox1"));
  for (QToolButton* b : {ByName<QToolButton>(Form(), "TBGemener"), ByName<QToolButton>(Form(), "TBId32Namn"),
                         ByName<QToolButton>(Form(), "TBNamn2Id3"), ByName<QToolButton>(Form(), "TBTaBort"),
                         ByName<QToolButton>(Form(), "TBSpela")})
    QCOMPARE(b->toolTipDuration(), 5000);
  QCOMPARE(ByName<QToolButton>(Form(), "ID3Inst")->toolTip(), QString());
  QCOMPARE(ByName<QToolButton>(Form(), "ID3Inst")->text(), QStringLiteral("ID3Tag Inställningar"));
  // The MP3 list labels answer the left button only.
  QTest::mouseClick(ByName<QLabel>(Form(), "ListLbl"), Qt::RightButton);
  // A right click on ListLbl leaves the MP3 list window closed, while a left click on the count
  // opens it.
  QVERIFY(!ByName<TListForm>(Form(), "ListForm")->isVisible());
  QTest::mouseClick(ByName<QLabel>(Form(), "MP3ListCount"), Qt::LeftButton);
  QVERIFY(ByName<TListForm>(Form(), "ListForm")->isVisible());
}

void TestMorvForm::rightClickOnTheMenuBarOpensNothing() {
  QMenuBar* bar = Form().menuBar();
  const QPoint at(bar->width() - 5, bar->height() / 2);  // right of the menus
  // The event is sent straight to the menu bar with both the local and the global position, as a
  // real right click would carry them.
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
  QApplication::sendEvent(bar, &click);
  QCoreApplication::processEvents();
  // No top-level menu became visible from the click.
  for (QWidget* w : QApplication::topLevelWidgets())
    QVERIFY2(!(qobject_cast<QMenu*>(w) && w->isVisible()), qPrintable(w->objectName()));
  // The click also leaves the toolbar shown.
  QVERIFY(ByName<QToolBar>(Form(), "ToolBar1")->isVisible());
}

// The title the window manager reads (_NET_WM_NAME) is each window's own
// caption, nothing appended. Only an X server has one.
void TestMorvForm::titlesAsTheWindowManagerSeesThem() {
  // xprop can only read the property from an X server, so other platforms skip the test.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server (the x11 pass of the tests)");
  SetUpApplication();
  ByName<TID3Form>(Form(), "ID3Form")->show();
  QVERIFY(QTest::qWaitForWindowExposed(&Form()));
  QVERIFY(QTest::qWaitForWindowExposed(ByName<TID3Form>(Form(), "ID3Form")));
  // Runs xprop for the window's id. If xprop does not finish within 5 seconds, a marker string is
  // returned so that the comparison fails with a readable value.
  auto wmName = [](QWidget* w) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(5000)) return QStringLiteral("<xprop did not run>");
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
  };
  QCOMPARE(wmName(&Form()), QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Morvanta Quindle 1.09\""));
  QCOMPARE(wmName(ByName<TID3Form>(Form(), "ID3Form")), QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"ID3Info\""));
}

void TestMorvForm::qtsOwnDialogsSpeakSwedish() {
  // Whatever the user's locale.
  const QLocale before;
  // An English default locale shows that the Swedish texts come from the loaded translation and
  // not from the user's locale.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // The guard restores the earlier default locale when the slot ends, even after a failed check.
  auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  LoadSwedishForQt();
  LoadSwedishForQt();  // once is enough
  // Qt's own dialog as the program opens it to save a playlist.
  QFileDialog save(nullptr, "Spara", home_->path());
  // Qt's own widget dialog is needed, because a native dialog has no child labels to look up by
  // name.
  save.setOption(QFileDialog::DontUseNativeDialog);
  save.setAcceptMode(QFileDialog::AcceptSave);
  const auto label = [&](const char* name) { return save.findChild<QLabel*>(name)->text(); };
  QCOMPARE(label("lookInLabel"), QString("Leta i:"));
  QCOMPARE(label("fileNameLabel"), QString("Fil&namn:"));
  QCOMPARE(label("fileTypeLabel"), QString("Filer av typen:"));
  QCOMPARE(save.findChild<QToolButton*>("newFolderButton")->toolTip(), QString("Skapa ny mapp"));
  // The "QPlatformTheme" context covers the button texts that Qt's dialogs share, such as
  // "Cancel".
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Avbryt"));
}

QUINDLE_WINDOW_TEST_MAIN(TestMorvForm)

#include "tst_morvform.moc"
