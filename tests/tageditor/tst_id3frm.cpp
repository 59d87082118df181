/*
 * Drives the ID3 tag window through real key, paste, focus and clipboard events to check which
 * edits each field allows, when SparKnapp turns on, and what Enter, Escape, Tab and closing do.
 * init makes a FakeDialogs before the window so any message the window opens is recorded, then
 * shows the window and waits until it is active so focus and keys go to it; cleanup destroys the
 * two in reverse order. Most tests turn on SetFile: without a file the text fields refuse edits,
 * and ITrack is the one field that still takes digits. The last tests check the setters, filling
 * the window from an ID3v1 probe, ClearFields and the caption rule for "&".
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "FakeDialogs.h"
#include "Fixtures.h"
#include "WindowTestMain.h"
#include "core/QuickProbe.h"
#include "dialogs/Caption.h"
#include "formats/ID3v1.h"
#include "tageditor/Id3Frm.h"

namespace {

// Tests that never save use this path without creating a file; enterPressesSparKnapp, which does
// save, writes a real file instead.
const QString kFile = QStringLiteral("/musik/ABBA - Waterloo.mp3");

// Types text character by character; keyClicks cannot send å, ä, ö.
void Type(QWidget* w, const QString& text) {
  // Each character goes as its own key event with Key_unknown and the character as text, so the
  // window's key filters judge the text and not a key code.
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Qt raises a tool window when it is shown, which the offscreen platform
// cannot do and says so.
void ExpectRaiseWarning() {
  // The warning is expected only on offscreen, since an ignored message that never arrives would
  // fail the test on other platforms.
  if (QGuiApplication::platformName() == QLatin1String("offscreen"))
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
}

// An empty name stands for no focused widget, so lost focus shows up as "" in a recorded order
// instead of a null dereference.
QString FocusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

}  // namespace

class TestId3Frm : public QObject {
  Q_OBJECT

 private:
  // Made before form in init and reset after it in cleanup, so dialogs opened while the window is
  // made or destroyed are still caught.
  std::unique_ptr<FakeDialogs> dialogs;
  std::unique_ptr<TID3Form> form;

  // A row naming no QLineEdit gives null here, so a misspelled field name fails at its first use.
  QLineEdit* Field(const QString& name) const { return form->findChild<QLineEdit*>(name); }

 private slots:
  void init() {
    dialogs = std::make_unique<FakeDialogs>();
    ExpectRaiseWarning();
    form = std::make_unique<TID3Form>();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  void cleanup() {
    form.reset();
    dialogs.reset();
  }

  void controlsCarryTheirNames_data() {
    QTest::addColumn<QString>("name");
    // Rows with maxLength 0 are checked only for existence, and the info labels also for bold text
    // inside GroupBox1.
    QTest::addColumn<int>("maxLength");  // 0: not an edit field
    QTest::newRow("ITitel") << "ITitel" << 30;
    QTest::newRow("IArtist") << "IArtist" << 30;
    QTest::newRow("IAlbum") << "IAlbum" << 30;
    QTest::newRow("IAr") << "IAr" << 4;
    QTest::newRow("IKommentar") << "IKommentar" << 30;
    QTest::newRow("ITrack") << "ITrack" << 3;
    QTest::newRow("IGenreList") << "IGenreList" << 0;
    QTest::newRow("SparKnapp") << "SparKnapp" << 0;
    QTest::newRow("GroupBox1") << "GroupBox1" << 0;
    for (const char* info : {"ID3Inf", "MPEGInf", "BitrateInf", "LengthInf", "HzInf", "StereoInf"})
      QTest::newRow(info) << info << 0;
  }
  void controlsCarryTheirNames() {
    QFETCH(QString, name);
    QFETCH(int, maxLength);
    QWidget* control = form->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    // The cast gives null if a row with a length names a control that is not a QLineEdit.
    if (maxLength > 0) QCOMPARE(qobject_cast<QLineEdit*>(control)->maxLength(), maxLength);
    if (auto* info = qobject_cast<QLabel*>(control)) {
      QVERIFY(info->font().bold());
      QCOMPARE(info->parentWidget(), form->GroupBox1);
    }
  }

  void windowShowsItsTexts() {
    QCOMPARE(form->windowTitle(), QStringLiteral("ID3Info"));
    QCOMPARE(form->size(), QSize(201, 362));
    QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->SparKnapp->text(), QStringLiteral("Spara förändringar!"));
    QVERIFY(form->SparKnapp->isDefault());
    // The save button starts disabled; only an edit or a genre pick with a file set turns it on.
    QVERIFY(!form->SparKnapp->isEnabled());
    QCOMPARE(form->GroupBox1->title(), QStringLiteral(" MPEG/ID3Info "));
    QCOMPARE(form->LengthInf->toolTip(), QStringLiteral("Tid i Minuter:Sekunder"));

    // Captions are looked for among the texts of all labels, so neither their order nor their
    // object names matter.
    QStringList labels;
    for (const QLabel* label : form->findChildren<QLabel*>()) labels << label->text();
    for (const char* caption : {"Titel:", "Artist:", "Album:", "År:", "Genre:", "Kommentar:", "Spår:", "Tag Version:",
                                "Typ:", "Bitrate:", "Längd:", "Hz:"})
      QVERIFY2(labels.contains(QString::fromUtf8(caption)), caption);
  }

  void tabGoesThroughTheFieldsInOrder() {
    form->SetFile(kFile);  // the first key enables SparKnapp, so it takes part
    form->ITitel->setFocus();
    QStringList order;
    // Eight Tabs from ITitel pass through the other seven controls and wrap back to ITitel; the
    // info labels and the group box take no focus.
    for (int i = 0; i < 8; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      order << FocusName();
    }
    QCOMPARE(order,
             QStringList({"IArtist", "IAlbum", "IAr", "IGenreList", "IKommentar", "ITrack", "SparKnapp", "ITitel"}));
  }

  void genreListHoldsThePickerNamesSorted() {
    QComboBox* list = form->IGenreList;
    // Nothing is selected at first, and the list is not editable, so only a listed genre can be
    // picked.
    QCOMPARE(list->currentIndex(), -1);
    QVERIFY(!list->isEditable());
    QStringList items, names;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    for (const char* name : GenreChoices) names << QString::fromLatin1(name);
    // Both lists are sorted before the comparison, so it checks the 126 names alone; the list's
    // own order is checked below.
    QCOMPARE(items.size(), 126);
    QStringList sortedItems = items;
    sortedItems.sort();
    names.sort();
    QCOMPARE(sortedItems, names);
    // Letter case does not count: a code-point sort puts "AlternRock" first.
    QVERIFY(items.indexOf("Alternative") < items.indexOf("AlternRock"));
    QCOMPARE(items.front(), QStringLiteral("A Capella"));
    QCOMPARE(items.back(), QStringLiteral("Vocal"));
  }

  // What a key does to a field's text, with and without a file chosen.
  void keyFilters_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    // Key_unknown with a text stands for typing that character; Backspace goes with an empty text.
    const int ch = Qt::Key_unknown;
    const int bs = Qt::Key_Backspace;
    // clang-format off
    QTest::newRow("ITitel, no file, letter") << "ITitel" << false << "" << ch << "a" << "";
    QTest::newRow("ITitel, no file, backspace") << "ITitel" << false << "abc" << bs << "" << "abc";
    QTest::newRow("ITitel, file, letter") << "ITitel" << true << "" << ch << "a" << "a";
    QTest::newRow("ITitel, file, Å") << "ITitel" << true << "" << ch << "Å" << "Å";
    QTest::newRow("ITitel, file, backspace") << "ITitel" << true << "abc" << bs << "" << "ab";
    QTest::newRow("IArtist, no file, digit") << "IArtist" << false << "" << ch << "1" << "";
    QTest::newRow("IAlbum, no file, point") << "IAlbum" << false << "" << ch << "." << "";
    QTest::newRow("IKommentar, no file, letter") << "IKommentar" << false << "" << ch << "x" << "";
    QTest::newRow("IKommentar, file, letter") << "IKommentar" << true << "" << ch << "x" << "x";
    QTest::newRow("IAr, no file, digit") << "IAr" << false << "" << ch << "1" << "";
    QTest::newRow("IAr, file, digit") << "IAr" << true << "" << ch << "1" << "1";
    // With a file IAr takes digits, minus, Å, ä and ö, but refuses a and Z.
    QTest::newRow("IAr, file, a") << "IAr" << true << "" << ch << "a" << "";
    QTest::newRow("IAr, file, Z") << "IAr" << true << "" << ch << "Z" << "";
    QTest::newRow("IAr, file, Å") << "IAr" << true << "" << ch << "Å" << "Å";
    QTest::newRow("IAr, file, ä") << "IAr" << true << "" << ch << "ä" << "ä";
    QTest::newRow("IAr, file, ö") << "IAr" << true << "" << ch << "ö" << "ö";
    QTest::newRow("IAr, file, minus") << "IAr" << true << "" << ch << "-" << "-";
    // A year read from a tag may hold letters already; typing may not add more.
    QTest::newRow("IAr, file, letter after tag letters") << "IAr" << true << "19x" << ch << "y" << "19x";
    QTest::newRow("IAr, file, backspace") << "IAr" << true << "1999" << bs << "" << "199";
    // ITrack takes a digit even without a file; letters such as a and Q are refused, while Ö
    // passes with a file.
    QTest::newRow("ITrack, no file, digit") << "ITrack" << false << "" << ch << "5" << "5";
    QTest::newRow("ITrack, no file, letter") << "ITrack" << false << "" << ch << "a" << "";
    QTest::newRow("ITrack, file, Q") << "ITrack" << true << "" << ch << "Q" << "";
    QTest::newRow("ITrack, file, Ö") << "ITrack" << true << "" << ch << "Ö" << "Ö";
    // clang-format on
  }
  void keyFilters() {
    QFETCH(QString, field);
    QFETCH(bool, withFile);
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, after);
    if (withFile) form->SetFile(kFile);
    QLineEdit* edit = Field(field);
    // setText goes round the key filters, so a starting text such as "19x" can hold what typing
    // would refuse.
    edit->setText(before);
    edit->setFocus();
    QTest::sendKeyEvent(QTest::Click, edit, static_cast<Qt::Key>(key), text, Qt::NoModifier);
    QCOMPARE(edit->text(), after);
  }

  // Cursor keys still move within the text without a file, although editing keys are dropped
  // there.
  void cursorKeysWorkWithoutFile() {
    form->SetTitel("abc");
    form->ITitel->setFocus();
    QTest::keyClick(form->ITitel, Qt::Key_End);
    QCOMPARE(form->ITitel->cursorPosition(), 3);
    QTest::keyClick(form->ITitel, Qt::Key_Left);
    QCOMPARE(form->ITitel->cursorPosition(), 2);
  }

  void commandKeysPassTheLetterFilter() {
    form->SetFile(kFile);
    form->SetAr("1999");
    form->IAr->setFocus();
    // Ctrl+A passes although a typed a is refused in IAr, so it selects all and the typed 2
    // replaces 1999.
    QTest::keyClick(form->IAr, Qt::Key_A, Qt::ControlModifier);  // select all
    Type(form->IAr, "2");
    QCOMPARE(form->IAr->text(), QStringLiteral("2"));
  }

  // Pasting must not get round the key filters.
  void paste_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("after");
    // clang-format off
    QTest::newRow("ITitel, no file") << "ITitel" << false << "Waterloo" << "";
    QTest::newRow("IKommentar, no file") << "IKommentar" << false << "Waterloo" << "";
    QTest::newRow("IAr, no file") << "IAr" << false << "1974" << "";
    QTest::newRow("ITitel, file") << "ITitel" << true << "Waterloo" << "Waterloo";
    QTest::newRow("IAr, file, digits") << "IAr" << true << "1974" << "1974";
    QTest::newRow("IAr, file, letters refused whole") << "IAr" << true << "19ab" << "";
    QTest::newRow("ITrack, no file, digits") << "ITrack" << false << "7" << "7";
    QTest::newRow("ITrack, file, letters refused whole") << "ITrack" << true << "7a" << "";
    // clang-format on
  }
  void paste() {
    QFETCH(QString, field);
    QFETCH(bool, withFile);
    QFETCH(QString, clip);
    QFETCH(QString, after);
    if (withFile) form->SetFile(kFile);
    QGuiApplication::clipboard()->setText(clip);
    // The clipboard is read back first, so a platform whose clipboard does not keep the text fails
    // here and not as a wrong field text.
    QCOMPARE(QGuiApplication::clipboard()->text(), clip);
    QLineEdit* edit = Field(field);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), after);
  }

  void anyKeyEnablesSaving_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    // clang-format off
    QTest::newRow("arrow in ITitel") << "ITitel" << true << int(Qt::Key_Left) << "" << true;
    QTest::newRow("refused letter in IAr") << "IAr" << true << int(Qt::Key_unknown) << "a" << true;
    QTest::newRow("digit in ITrack") << "ITrack" << true << int(Qt::Key_unknown) << "5" << true;
    QTest::newRow("letter in IKommentar, no file") << "IKommentar" << false << int(Qt::Key_unknown) << "x" << false;
    QTest::newRow("digit in ITrack, no file") << "ITrack" << false << int(Qt::Key_unknown) << "5" << false;
    // clang-format on
  }
  void anyKeyEnablesSaving() {
    QFETCH(QString, field);
    QFETCH(bool, withFile);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    if (withFile) form->SetFile(kFile);
    QLineEdit* edit = Field(field);
    edit->setFocus();
    QTest::sendKeyEvent(QTest::Click, edit, static_cast<Qt::Key>(key), text, Qt::NoModifier);
    QCOMPARE(form->SparKnapp->isEnabled(), enabled);
  }

  void pickingAGenre_data() {
    QTest::addColumn<bool>("withFile");
    QTest::newRow("with file") << true;
    QTest::newRow("no file") << false;
  }
  void pickingAGenre() {
    QFETCH(bool, withFile);
    if (withFile) form->SetFile(kFile);
    form->IGenreList->setFocus();
    QTest::keyClick(form->IGenreList, Qt::Key_Down);
    QCOMPARE(form->SparKnapp->isEnabled(), withFile);
    // Down picks the first entry only with a file; without one the index stays −1.
    QCOMPARE(form->IGenreList->currentIndex(), withFile ? 0 : -1);
  }

  void probeSelectionDoesNotEnableSaving() {
    form->SetFile(kFile);
    // SelectGenre is how the window is filled from a probe, so unlike a pick by key it leaves
    // SparKnapp disabled.
    form->SelectGenre("rock");
    QVERIFY(!form->SparKnapp->isEnabled());
  }

  // Enter saves only when the button was enabled before it; in a field of a
  // fresh file it only enables the button.
  void enterPressesSparKnapp_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("enabled");  // before the key
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("enabledAfter");
    // A disabled button before Enter means no save, and Enter in a text field with a file then
    // only enables it; an enabled button means one save, one 128-byte ID3v1 block appended and the
    // button disabled again.
    QTest::newRow("ITitel, untouched") << "ITitel" << true << false << 0 << true;
    QTest::newRow("ITrack, untouched") << "ITrack" << true << false << 0 << true;
    QTest::newRow("ITitel, after a key") << "ITitel" << true << true << 1 << false;
    QTest::newRow("ITrack, after a key") << "ITrack" << true << true << 1 << false;
    QTest::newRow("IGenreList, after a pick") << "IGenreList" << true << true << 1 << false;
    QTest::newRow("IGenreList, nothing changed") << "IGenreList" << true << false << 0 << false;
    QTest::newRow("ITitel, no file") << "ITitel" << false << false << 0 << false;
  }
  void enterPressesSparKnapp() {
    QFETCH(QString, focus);
    QFETCH(bool, withFile);
    QFETCH(bool, enabled);
    QFETCH(int, saves);
    QFETCH(bool, enabledAfter);
    QTemporaryDir dir;
    const QString path = dir.filePath("a.mp3");
    // The file starts as two Fx::Mp frames, 2 × FrameLen bytes, so each save shows up as exactly
    // 128 more bytes.
    Fx::WriteFile(path.toStdString(), Fx::Frames(Fx::Mp{}, 2));
    if (withFile) form->SetFile(path);
    // Setting the button directly stands in the test for an edit made before Enter.
    form->SparKnapp->setEnabled(enabled);
    QSignalSpy saved(form.get(), &TID3Form::TagSaved);
    QWidget* control = form->findChild<QWidget*>(focus);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(saved.count(), saves);
    QCOMPARE(QFileInfo(path).size(), qint64(2 * Fx::FrameLen(Fx::Mp{}) + saves * 128));
    QCOMPARE(form->SparKnapp->isEnabled(), enabledAfter);
    // A save goes through without any message box.
    QVERIFY(dialogs->shown().isEmpty());
  }

  void escapeDoesNotHide() {
    QSignalSpy hidden(form.get(), &TID3Form::HiddenByClose);
    form->ITitel->setFocus();
    // Escape neither hides the window nor emits HiddenByClose.
    QTest::keyClick(form->ITitel, Qt::Key_Escape);
    QVERIFY(form->isVisible());
    QCOMPARE(hidden.count(), 0);
  }

  // Leaving the field caps a large number; a text that is no whole number
  // stays and is reported once.
  void trackAboveLimitIsCappedOnLeaving_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    // clang-format off
    QTest::newRow("300") << "300" << "254" << none;
    QTest::newRow("255") << "255" << "254" << none;
    QTest::newRow("999") << "999" << "254" << none;
    QTest::newRow("254 stays") << "254" << "254" << none;
    QTest::newRow("7 stays") << "7" << "7" << none;
    QTest::newRow("empty stays") << "" << "" << none;
    QTest::newRow("negative stays") << "-5" << "-5" << none;
    // Text that is no whole number stays in the field and one message quotes it.
    QTest::newRow("not a number stays") << "1.5" << "1.5" << QStringList{"'1.5' is not a valid integer value"};
    QTest::newRow("Å stays") << "Å" << "Å" << QStringList{"'Å' is not a valid integer value"};
    // clang-format on
  }
  void trackAboveLimitIsCappedOnLeaving() {
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QStringList, messages);
    form->SetFile(kFile);
    form->ITrack->setFocus();
    Type(form->ITrack, typed);
    QCOMPARE(form->ITrack->text(), typed);
    // Tab moves focus out of ITrack, and leaving the field is what starts the check.
    QTest::keyClick(form->ITrack, Qt::Key_Tab);
    QVERIFY(!form->ITrack->hasFocus());
    QCOMPARE(form->ITrack->text(), after);
    // Pending events are run so that any message from leaving the field is recorded before
    // shownTexts is compared.
    QCoreApplication::processEvents();
    QCOMPARE(dialogs->shownTexts(), messages);
  }

  void leavingTheWindowIsNotLeavingTheField() {
    form->SetFile(kFile);
    form->ITrack->setFocus();
    // "1.5" would draw a message if ITrack were left within the window; moving to another window
    // must draw none.
    Type(form->ITrack, "1.5");
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCoreApplication::processEvents();
    QVERIFY(dialogs->shown().isEmpty());
  }

  void closingHidesAndTells() {
    QSignalSpy hidden(form.get(), &TID3Form::HiddenByClose);
    // close() returns false: the window is only hidden, HiddenByClose fires once, and the window
    // can be shown again, with the raise warning expected again.
    QVERIFY(!form->close());
    QVERIFY(!form->isVisible());
    QCOMPARE(hidden.count(), 1);
    ExpectRaiseWarning();
    form->show();
    QVERIFY(form->isVisible());
  }

  void fieldsTakeWhatTheyAreGiven() {
    // The setters are called through the ITagEditorFields interface and store the text as given,
    // trailing spaces included.
    ITagEditorFields& fields = *form;
    fields.SetTitel("Waterloo  ");
    fields.SetArtist("ABBA");
    fields.SetAlbum("Waterloo");
    fields.SetAr("1974");
    fields.SetKommentar("Eurovision");
    fields.SetTrack("1");
    fields.SelectGenre("rock");
    QCOMPARE(form->ITitel->text(), QStringLiteral("Waterloo  "));
    QCOMPARE(form->IArtist->text(), QStringLiteral("ABBA"));
    QCOMPARE(form->IAlbum->text(), QStringLiteral("Waterloo"));
    QCOMPARE(form->IAr->text(), QStringLiteral("1974"));
    QCOMPARE(form->IKommentar->text(), QStringLiteral("Eurovision"));
    QCOMPARE(form->ITrack->text(), QStringLiteral("1"));
    QCOMPARE(form->IGenreList->currentText(), QStringLiteral("Rock"));
    // SelectGenre ignores letter case, and the list shows its own spelling of the name it found.
    fields.SelectGenre("DANCE HALL");
    QCOMPARE(form->IGenreList->currentText(), QStringLiteral("Dance Hall"));
    fields.ClearGenreSelection();
    QCOMPARE(form->IGenreList->currentIndex(), -1);
  }

  // The probe fills the window from a file's ID3v1 block; the genre byte
  // names an entry of the picker list, whose position in the sorted list differs.
  void probeFillsTheWindow_data() {
    QTest::addColumn<int>("genre");
    QTest::addColumn<QString>("selected");
    // clang-format off
    QTest::newRow("17") << 17 << "Rock";
    QTest::newRow("92, the picker's spelling") << 92 << "Progressive Rock";
    QTest::newRow("125") << 125 << "Dance Hall";
    QTest::newRow("255, none") << 255 << "";
    // clang-format on
  }
  void probeFillsTheWindow() {
    QFETCH(int, genre);
    QFETCH(QString, selected);
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/a.mp3").toStdString();
    // The artist holds one non-ASCII byte, and the expected text shows the probe reads the tag's
    // bytes as Latin-1.
    Fx::V1 v{.title = "Dancing Queen",
             .artist = "Bj\xF6rn",
             .album = "Arrival",
             .year = "1976",
             .comment = "Svensk pop",
             .track = 7,
             .genre = static_cast<std::uint8_t>(genre)};
    Fx::WriteFile(path, Fx::Cat({Fx::Frames(Fx::Mp{}, 2), Fx::ID3v1(v)}));
    // Blues is selected first so that the row with genre 255 shows the probe clears a selection
    // instead of leaving it.
    form->SelectGenre("Blues");  // a selection left from an earlier file

    ShowProbeInEditor(ProbeTags(path, 0), *form);

    QCOMPARE(form->ITitel->text(), QStringLiteral("Dancing Queen"));
    QCOMPARE(form->IArtist->text(), QStringLiteral("Björn"));
    QCOMPARE(form->IAlbum->text(), QStringLiteral("Arrival"));
    QCOMPARE(form->IAr->text(), QStringLiteral("1976"));
    QCOMPARE(form->IKommentar->text(), QStringLiteral("Svensk pop"));
    QCOMPARE(form->ITrack->text(), QStringLiteral("7"));
    QCOMPARE(form->IGenreList->currentText(), selected);
  }

  void rensaFieldsEmptiesEverything() {
    form->SetFile(kFile);
    // Every edit field and all six info labels get text first, so each one is seen to be emptied
    // by ClearFields.
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) edit->setText("12");
    form->SelectGenre("Rock");
    for (QLabel* info : {form->ID3Inf, form->MPEGInf, form->BitrateInf, form->LengthInf, form->HzInf, form->StereoInf})
      info->setText("x");
    form->ClearFields();
    for (QLineEdit* edit : form->findChildren<QLineEdit*>())
      QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
    QCOMPARE(form->IGenreList->currentIndex(), -1);
    for (QLabel* info : {form->ID3Inf, form->MPEGInf, form->BitrateInf, form->LengthInf, form->HzInf, form->StereoInf})
      QVERIFY2(info->text().isEmpty(), qPrintable(info->objectName()));
  }

  void captionRule_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("both tags") << "1 && 2" << "1 & 2";
    QTest::newRow("v1.1 and v2") << "1.1 && 2" << "1.1 & 2";
    QTest::newRow("access key") << "&Spara" << "Spara";
    QTest::newRow("three") << "R&&&B" << "R&B";
    QTest::newRow("trailing single") << "R&" << "R";
    QTest::newRow("none") << "Titel:" << "Titel:";
    // clang-format on
  }
  void captionRule() {
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    SetCaption(form->ID3Inf, caption);
    QCOMPARE(form->ID3Inf->text(), shown);
    // PlainText format keeps the label from reading the caption as rich text.
    QCOMPARE(form->ID3Inf->textFormat(), Qt::PlainText);
  }
};

QUINDLE_WINDOW_TEST_MAIN(TestId3Frm)
#include "tst_id3frm.moc"
