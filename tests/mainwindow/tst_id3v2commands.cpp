// The commands that keep the ID3v2 tag in step, through the main window, on
// files made by lame, eyeD3, id3v2, mid3v2 and mutagen: "Fixa ID3Tag" on a
// file with only an ID3v2 tag, the tag editor's save, "Ta bort ID3Tag v2",
// "Fixa namnet" from the ID3v2 tag and "Alla låtar med samma artist". Each
// result is read back by TagLib, mutagen and the program's own reader, and
// each change is undone to the byte.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ByName.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "Fixtures.h"
#include "StartMainWindow.h"
#include "TagTools.h"
#include "WindowTest.h"
#include "dialogs/FolderTree.h"
#include "formats/ID3v1.h"
#include "formats/ID3v2.h"
#include "mainwindow/MorvMP3Unit.h"
#include "settings/SettingsCommands.h"
#include "tageditor/Id3Frm.h"

using Fx::Bytes;
using namespace TagTools;

namespace {

// Characters the program's reader keeps (Windows-1252), longer than a block's field.
const QString kArtist = "Nya bandet";
const QString kTitle = "En titel som inte ryms i trettio tecken";
const QString kName = kArtist + " - " + kTitle + ".mp3";

void Type(QWidget* w, const QString& text) {
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

Bytes After(const Bytes& file, std::size_t from) { return Bytes(file.begin() + std::ptrdiff_t(from), file.end()); }

}  // namespace

class TestID3v2Commands : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase();
  void menusFollowTheSetting();
  void fixaID3TagWritesBothTags_data();
  void fixaID3TagWritesBothTags();
  void tagEditorSavesTheID3v2Tag_data();
  void tagEditorSavesTheID3v2Tag();
  void genreAsTheStandardSpellsIt_data();
  void genreAsTheStandardSpellsIt();
  void removeTheID3v2Tag_data();
  void removeTheID3v2Tag();
  void nameFromTheID3v2Tag();
  void playTheSameArtist();

 private:
  void SetUp() override { QDir().mkpath(Music()); }
  QString ShownFolder() const override { return Music(); }
  void Started() override;
  QString Music(const QString& name = {}) const { return home_->filePath("music/" + name); }
  void Undo();

  Makers makers_;
};

void TestID3v2Commands::initTestCase() {
  const QString missing = makers_.Missing();
  QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

void TestID3v2Commands::Started() {
  QVERIFY(ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().KeepID3v2InStep);  // on from the start
}

void TestID3v2Commands::Undo() {
  QVERIFY(ByName<QAction>(Form(), "Angra1")->isEnabled());
  ByName<QAction>(Form(), "Angra1")->trigger();
}

void TestID3v2Commands::menusFollowTheSetting() {
  Form();
  QCOMPARE(ByName<QAction>(Form(), "Allaltarmedsammaartist1")->text(), QString("Alla låtar med samma artist"));
  QVERIFY(ByName<QAction>(Form(), "Allaltarmedsammaartist1")->isEnabled());
  QVERIFY(ByName<QAction>(Form(), "Tabort1")->isEnabled());
  ByName<SettingsCommands>(Form(), "SettingsCommands")->SetKeepID3v2InStep(false);
  QCOMPARE(ByName<QAction>(Form(), "Allaltarmedsammaartist1")->text(),
           QString("Alla låtar med samma artist (ej klar)"));
  QVERIFY(!ByName<QAction>(Form(), "Allaltarmedsammaartist1")->isEnabled());
  QVERIFY(!ByName<QAction>(Form(), "Tabort1")->isEnabled());
}

void TestID3v2Commands::fixaID3TagWritesBothTags_data() {
  QTest::addColumn<QString>("maker");
  for (const QString& maker : Makers::All()) QTest::addRow("%s", qPrintable(maker)) << maker;
}

// With "Skriv över ID3Tag v1-taggar" a file with only an ID3v2 tag gets its
// block and the name's whole texts in its frames; without, the message of
// today and no change.
void TestID3v2Commands::fixaID3TagWritesBothTags() {
  QFETCH(QString, maker);
  const QString path = makers_.Make(maker, Music(kName));
  QVERIFY(!path.isEmpty());
  const Bytes before = Fx::ReadFile(path.toStdString());
  const bool from22 = before[3] == 2;
  const View mutagenBefore = ReadWithMutagen(makers_.Script(), path, from22);
  const View taglibBefore = ReadWithTagLib(path);
  Form();
  QVERIFY(SelectFile(Form(), kName));
  ByName<QAction>(Form(), "FixaID3Tag1")->trigger();
  QCOMPARE(dialogs_->shownTexts(),
           QStringList{"Filen har inte alla krav uppfyllda eller så innehöll den redan en ID3Tag v1!"});
  QCOMPARE(Fx::ReadFile(path.toStdString()), before);

  ByName<QCheckBox>(Form(), "OWID3")->setChecked(true);
  QVERIFY(SelectFile(Form(), kName));
  ByName<QAction>(Form(), "FixaID3Tag1")->trigger();
  QCOMPARE(dialogs_->shown().size(), 1);
  const Bytes after = Fx::ReadFile(path.toStdString());
  const View mutagenAfter = ReadWithMutagen(makers_.Script(), path, from22);
  const View taglibAfter = ReadWithTagLib(path);
  for (const View* view : {&mutagenAfter, &taglibAfter}) {
    QCOMPARE(view->version, from22 ? 3 : int(before[3]));
    QCOMPARE(view->values.title, kTitle);
    QCOMPARE(view->values.artist, kArtist);
  }
  // Album, year, genre, comment and track: the panel gives none, they stay.
  QCOMPARE(mutagenAfter.values.album, mutagenBefore.values.album);
  QCOMPARE(mutagenAfter.values.track, mutagenBefore.values.track);
  QCOMPARE(taglibAfter.values.comment, taglibBefore.values.comment);
  QCOMPARE(mutagenAfter.others, mutagenBefore.others);
  QCOMPARE(taglibAfter.others, taglibBefore.others);
  const Values ours = ReadWithOurs(path);
  QCOMPARE(ours.title, kTitle);
  QCOMPARE(ours.artist, kArtist);
  if (!from22) QCOMPARE(Unmanaged(after), Unmanaged(before));
  // The audio as it was, the block after it (id3lib's tool also wrote a
  // block, which is replaced).
  Bytes audio = After(before, TagEnd(before));
  if (audio.size() >= 128 && audio[audio.size() - 128] == 'T' && audio[audio.size() - 127] == 'A')
    audio.resize(audio.size() - 128);
  QCOMPARE(Bytes(after.begin() + std::ptrdiff_t(TagEnd(after)), after.end() - 128), audio);
  QCOMPARE(QByteArray(reinterpret_cast<const char*>(&after[after.size() - 128]), 33).left(33),
           QByteArray("TAGEn titel som inte ryms i trett"));

  Undo();
  QCOMPARE(Fx::ReadFile(path.toStdString()), before);
}

void TestID3v2Commands::tagEditorSavesTheID3v2Tag_data() {
  QTest::addColumn<QString>("maker");
  QTest::addColumn<bool>("withBlock");  // the file already ends with an ID3v1 block
  for (const char* maker : {"lame", "mid3v2", "mutagen 2.4"}) {
    QTest::addRow("%s, ID3v2 only", maker) << QString(maker) << false;
    QTest::addRow("%s, both tags", maker) << QString(maker) << true;
  }
}

// The fields the user changed go into the frames too; the others stay as the
// tag has them (the title the block cut keeps its whole text).
void TestID3v2Commands::tagEditorSavesTheID3v2Tag() {
  QFETCH(QString, maker);
  QFETCH(bool, withBlock);
  const QString path = makers_.Make(maker, Music("a.mp3"));
  QVERIFY(!path.isEmpty());
  if (withBlock) {
    Bytes file = Fx::ReadFile(path.toStdString());
    Fx::WriteFile(path.toStdString(), Fx::Cat({file, Fx::ID3v1({.title = "Lame title", .artist = "Lame artist"})}));
  }
  const Bytes before = Fx::ReadFile(path.toStdString());
  const View taglibBefore = ReadWithTagLib(path);
  Form();
  QVERIFY(SelectFile(Form(), "a.mp3"));
  TID3Form& editor = *ByName<TID3Form>(Form(), "ID3Form");
  editor.IArtist->setFocus();
  editor.IArtist->selectAll();
  Type(editor.IArtist, "Ny artist");
  QTest::keyClick(editor.IArtist, Qt::Key_Return);
  QCOMPARE(dialogs_->shownTexts(), QStringList());

  const Bytes after = Fx::ReadFile(path.toStdString());
  QCOMPARE(after.size() - TagEnd(after), before.size() - TagEnd(before) + (withBlock ? 0 : 128));
  const View mutagenAfter = ReadWithMutagen(makers_.Script(), path, false);
  const View taglibAfter = ReadWithTagLib(path);
  for (const View* view : {&mutagenAfter, &taglibAfter}) {
    QCOMPARE(view->values.artist, QString("Ny artist"));
    QCOMPARE(view->values.title, taglibBefore.values.title);
  }
  QCOMPARE(taglibAfter.others, taglibBefore.others);
  QCOMPARE(ReadWithOurs(path).artist, QString("Ny artist"));
  QCOMPARE(Unmanaged(after), Unmanaged(before));
  QCOMPARE(QByteArray(reinterpret_cast<const char*>(&after[after.size() - 128 + 33]), 9), QByteArray("Ny artist"));

  Undo();
  QCOMPARE(Fx::ReadFile(path.toStdString()), before);
}

void TestID3v2Commands::genreAsTheStandardSpellsIt_data() {
  QTest::addColumn<QString>("picked");
  QTest::addColumn<QString>("standard");
  QTest::addColumn<bool>("editor");  // else the panel and "Fixa ID3Tag"
  const std::pair<const char*, const char*> names[] = {{"Poweer Ballad", "Power Ballad"},
                                                       {"Rhytmic Soul", "Rhythmic Soul"},
                                                       {"A Capella", "A capella"},
                                                       {"Progressive Rock", "Progressive Rock"}};
  for (const auto& [picked, standard] : names)
    for (const bool editor : {false, true})
      QTest::addRow("%s, %s", picked, editor ? "tag editor" : "panel")
          << QString(picked) << QString(standard) << editor;
}

// The pickers keep their own spellings; the ID3v2 tag gets the genre's
// standard name, so that every player shows it right. The block's byte is
// the one the picker's name stands for.
void TestID3v2Commands::genreAsTheStandardSpellsIt() {
  QFETCH(QString, picked);
  QFETCH(QString, standard);
  QFETCH(bool, editor);
  const QString path = Music(kName);
  Fx::WriteFile(path.toStdString(), Fx::Cat({Fx::ID3v2(3, {{"TIT2", Fx::TextContent("Old")}}, 64), Fx::Frames({}, 2)}));
  Form();
  QVERIFY(SelectFile(Form(), kName));
  if (editor) {
    auto* genres = ByName<QComboBox>(*ByName<TID3Form>(Form(), "ID3Form"), "IGenreList");
    const int at = genres->findText(picked);
    QVERIFY(at >= 0);
    genres->setCurrentIndex(at);
    emit genres->activated(at);
    QTest::mouseClick(ByName<QPushButton>(*ByName<TID3Form>(Form(), "ID3Form"), "SparKnapp"), Qt::LeftButton);
  } else {
    ByName<QCheckBox>(Form(), "OWID3")->setChecked(true);
    ByName<QCheckBox>(Form(), "GenreDo")->click();
    auto* genres = ByName<QComboBox>(Form(), "GenreList");
    genres->setCurrentIndex(genres->findText(picked));
    QCOMPARE(genres->currentText(), picked);
    ByName<QAction>(Form(), "FixaID3Tag1")->trigger();
  }
  QCOMPARE(dialogs_->shownTexts(), QStringList());
  QCOMPARE(ReadWithTagLib(path).values.genre, standard);
  QCOMPARE(ReadWithMutagen(makers_.Script(), path, false).values.genre, standard);
  const Bytes after = Fx::ReadFile(path.toStdString());
  QCOMPARE(int(after[after.size() - 1]), int(GenreByteOf(picked.toStdString())));
}

void TestID3v2Commands::removeTheID3v2Tag_data() {
  QTest::addColumn<QString>("maker");
  for (const char* maker : {"eyeD3", "mid3v2", "mutagen 2.4", "2.2 from bytes"})
    QTest::addRow("%s", maker) << QString(maker);
}

// After the question the tag goes; the audio and the ID3v1 block stay byte
// for byte, the list and the details show the file without it.
void TestID3v2Commands::removeTheID3v2Tag() {
  QFETCH(QString, maker);
  const QString path = makers_.Make(maker, Music("a.mp3"));
  QVERIFY(!path.isEmpty());
  const Bytes made = Fx::ReadFile(path.toStdString());
  Fx::WriteFile(path.toStdString(), Fx::Cat({made, Fx::ID3v1({.title = "Kvar", .artist = "Kvar"})}));
  const Bytes before = Fx::ReadFile(path.toStdString());
  Form();
  QVERIFY(SelectFile(Form(), "a.mp3"));
  dialogs_->answerNo();
  ByName<QAction>(Form(), "Tabort1")->trigger();
  QCOMPARE(Fx::ReadFile(path.toStdString()), before);
  dialogs_->answerYes();
  ByName<QAction>(Form(), "Tabort1")->trigger();
  QCOMPARE(dialogs_->shownTexts(),
           QStringList({"Vill du ta bort ID3v2-taggen från a.mp3?", "Vill du ta bort ID3v2-taggen från a.mp3?"}));
  QCOMPARE(Fx::ReadFile(path.toStdString()), After(before, TagEnd(before)));
  QCOMPARE(ReadWithTagLib(path).version, 0);
  TID3v2 ours;
  ours.ReadFromFile(path.toStdString());
  QVERIFY(!ours.TagFound());
  QCOMPARE(ByName<QListWidget>(Form(), "FLB")->currentItem()->text(), QString("a.mp3"));
  QCOMPARE(ByName<TID3Form>(Form(), "ID3Form")->ID3Inf->text(), QString("1"));  // the details: an ID3v1 tag only

  Undo();
  QCOMPARE(Fx::ReadFile(path.toStdString()), before);
}

// lame's file has only an ID3v2 tag: its title, artist and track "3/12".
void TestID3v2Commands::nameFromTheID3v2Tag() {
  QVERIFY(!makers_.Make("mid3v2", Music("x.mp3")).isEmpty());
  const Bytes before = Fx::ReadFile(Music("x.mp3").toStdString());
  Form();
  QVERIFY(SelectFile(Form(), "x.mp3"));
  ByName<QAction>(Form(), "Fixanamnet1")->trigger();
  QCOMPARE(dialogs_->shownTexts(), QStringList());
  QCOMPARE(QDir(Music()).entryList(QDir::Files), QStringList{"03 - Lame artist - Lame title.mp3"});
  Undo();
  QCOMPARE(QDir(Music()).entryList(QDir::Files), QStringList{"x.mp3"});
  QCOMPARE(Fx::ReadFile(Music("x.mp3").toStdString()), before);

  // A tag without a title: the message says so, not that there is no tag.
  Fx::WriteFile(Music("y.mp3").toStdString(),
                Fx::Cat({Fx::ID3v2(3, {{"TPE1", Fx::TextContent("A")}}), Fx::Frames({}, 12)}));
  ByName<QAction>(Form(), "Uppdatera1")->trigger();
  QVERIFY(SelectFile(Form(), "y.mp3"));
  ByName<QAction>(Form(), "Fixanamnet1")->trigger();
  QCOMPARE(dialogs_->shownTexts(),
           QStringList{"Filen innehåller ingen ID3Tag v1, och ID3v2-taggen saknar titel eller artist!"});

  // The setting off: today's message.
  ByName<SettingsCommands>(Form(), "SettingsCommands")->SetKeepID3v2InStep(false);
  QVERIFY(SelectFile(Form(), "x.mp3"));
  ByName<QAction>(Form(), "Fixanamnet1")->trigger();
  QCOMPARE(dialogs_->shownTexts().last(), QString("Filen innehåller ingen ID3Tag v1!"));
}

// The artist from the ID3v2 tag, the ID3v1 tag or the name, compared as the
// search compares (ASCII case, composed form); only MP3 files; sorted as
// "Alla i listan" sorts.
void TestID3v2Commands::playTheSameArtist() {
  const Bytes audio = Fx::Frames({}, 2);
  Fx::WriteFile(Music("Sos.mp3").toStdString(), Fx::Cat({Fx::ID3v2(3, {{"TPE1", Fx::TextContent("ABBA")}}), audio}));
  Fx::WriteFile(Music("abba - Waterloo.mp3").toStdString(), audio);
  Fx::WriteFile(Music("x.mp3").toStdString(), Fx::Cat({audio, Fx::ID3v1({.title = "T", .artist = "Abba"})}));
  Fx::WriteFile(Music("Abba - Other.mp3").toStdString(),
                Fx::Cat({Fx::ID3v2(3, {{"TPE1", Fx::TextContent("Other")}}), audio}));
  Fx::WriteFile(Music("Abba - Song.wma").toStdString(), audio);
  FakeShell shell;
  Form();
  QDir().mkpath(home_->filePath("data"));  // where the program keeps its temporary playlist
  QVERIFY(SelectFile(Form(), "Sos.mp3"));
  ByName<QAction>(Form(), "Allaltarmedsammaartist1")->trigger();
  QCOMPARE(shell.calls().size(), 1);
  QFile list(home_->filePath("data/spellist.m3u"));
  QVERIFY(list.open(QIODevice::ReadOnly));
  const QString folder = Music();
  QCOMPARE(QString::fromUtf8(list.readAll()),
           folder + "abba - Waterloo.mp3\r\n" + folder + "Sos.mp3\r\n" + folder + "x.mp3\r\n");
}

QUINDLE_WINDOW_TEST_MAIN(TestID3v2Commands)
#include "tst_id3v2commands.moc"
