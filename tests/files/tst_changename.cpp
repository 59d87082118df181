// The rename dialog on its own: its controls, how the name is composed from
// the fields, the "<- ID3" buttons, "Fixa Gemener", keys and the pointer.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "Fixtures.h"
#include "WindowTestMain.h"
#include "files/ChangeName.h"

namespace {

// Types text character by character; keyClicks cannot send å, ä, ö.
void Type(QWidget* w, const QString& text) {
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Gives an empty name when nothing has focus, so a focus comparison fails plainly instead of
// dereferencing null.
QString FocusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

}  // namespace

class TestChangeName : public QObject {
  Q_OBJECT

 private:
  // Both are made fresh in init for each test function. cleanup drops the dialog before the folder
  // its files were written into.
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<TBytNamnDLG> dlg;

  // Shows the dialog for a file of the given bytes, as the command does.
  void ShowFor(const Fx::Bytes& bytes, const QString& name = "track01.mp3") {
    const QString path = dir->filePath(name);
    Fx::WriteFile(path.toStdString(), bytes);
    dlg->BNPath = path;
    // Only the title is cleared. An artist left from an earlier use stays, and focusOnShow relies
    // on that.
    dlg->BNTitel->clear();
    // The name is given without its four-character extension: "track01.mp3" becomes "track01".
    dlg->SetName(name.chopped(4));
    dlg->show();
    // Waits until the dialog is active, so the focus checks that follow see the dialog's own focus
    // widget.
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
  }
  QPushButton* Button(const char* name) const { return dlg->findChild<QPushButton*>(name); }

 private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    dlg = std::make_unique<TBytNamnDLG>();
  }
  void cleanup() {
    dlg.reset();
    dir.reset();
  }

  void controls() {
    const struct {
      const char* name;
      const char* caption;
    } buttons[] = {{"ID3ToArtist", "<- ID3"},   {"ID3ToTitel", "<- ID3"}, {"ID3ToTrack", "<- ID3"},
                   {"Button1", "Fixa Gemener"}, {"OKBtn", "Byt namn!"},   {"CancelBtn", "Avbryt"}};
    for (const auto& b : buttons) {
      QVERIFY2(Button(b.name), b.name);
      QCOMPARE(Button(b.name)->text(), QString::fromUtf8(b.caption));
    }
    for (const char* edit : {"BNArtist", "BNTitel", "BNTrack", "BNName"})
      QVERIFY2(dlg->findChild<QLineEdit*>(edit), edit);
    // QLineEdit's maxLength cuts typing off at 30 characters in both the artist and title fields.
    QCOMPARE(dlg->BNArtist->maxLength(), 30);
    QCOMPARE(dlg->BNTitel->maxLength(), 30);
    QStringList labels;
    for (const QLabel* label : dlg->findChildren<QLabel*>()) labels << label->text();
    for (const char* caption : {"Artist:", "Titel:", "Spår:", "Filnamn efter byte:", ".mp3"})
      QVERIFY2(labels.contains(QString::fromUtf8(caption)), caption);
    QVERIFY(dlg->isModal());
  }

  // The edge cases of a rename by hand, key by key.
  void composingByKeys() {
    ShowFor(Fx::Frames(Fx::Mp{}, 2));
    QCOMPARE(dlg->BNName->text(), QStringLiteral("track01"));
    QCOMPARE(FocusName(), QStringLiteral("BNArtist"));
    QTest::keyClicks(dlg->BNArtist, "Queen");
    // Typing an artist replaces the file's own name with the composed "Artist - Title" form, here
    // with the title still empty.
    QCOMPARE(dlg->BNName->text(), QStringLiteral("Queen - "));
    // Return in the artist field moves focus to the title and does not close the dialog.
    QTest::keyClick(dlg->BNArtist, Qt::Key_Return);
    QCOMPARE(FocusName(), QStringLiteral("BNTitel"));
    QTest::keyClicks(dlg->BNTitel, "Innuendo");
    QCOMPARE(dlg->BNName->text(), QStringLiteral("Queen - Innuendo"));
    QTest::keyClicks(dlg->BNTrack, "7");
    // A one-digit track is padded to two digits and placed first: "7" gives "07 - ".
    QCOMPARE(dlg->BNName->text(), QStringLiteral("07 - Queen - Innuendo"));
    QTest::keyClicks(dlg->BNTrack, "1");
    // A second digit replaces the padding. "7" then "1" reads "71", not "071".
    QCOMPARE(dlg->BNName->text(), QStringLiteral("71 - Queen - Innuendo"));
    // Editing the title afterwards drops the prefix.
    QTest::keyClicks(dlg->BNTitel, "!");
    QCOMPARE(dlg->BNName->text(), QStringLiteral("Queen - Innuendo!"));
    QTest::keyClick(dlg->BNTitel, Qt::Key_Return);
    // Return in the title field goes to OK. Only Return on OK itself accepts.
    QCOMPARE(FocusName(), QStringLiteral("OKBtn"));
    QTest::keyClick(dlg->OKBtn, Qt::Key_Return);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
  }

  void trackField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("track");
    // clang-format off
    QTest::newRow("digits") << "12" << "12";
    // The field keeps at most two characters. It drops the letters a and Z of "a7Z", but lets Å
    // and punctuation through.
    QTest::newRow("letters refused") << "a7Z" << "7";
    QTest::newRow("Å passes") << "Å" << "Å";
    QTest::newRow("punctuation passes") << "-." << "-.";
    QTest::newRow("two characters at most") << "123" << "12";
    // clang-format on
  }
  void trackField() {
    QFETCH(QString, typed);
    QFETCH(QString, track);
    ShowFor(Fx::Frames(Fx::Mp{}, 2));
    dlg->BNTrack->setFocus();
    // Type sends each character as key text, so Å reaches the field's filter as typed input.
    Type(dlg->BNTrack, typed);
    QCOMPARE(dlg->BNTrack->text(), track);
  }

  void enterInTrackPressesNothing() {
    ShowFor(Fx::Frames(Fx::Mp{}, 2));
    dlg->BNTrack->setFocus();
    // Unlike the artist and title fields, Return here neither moves focus nor closes the dialog.
    QTest::keyClick(dlg->BNTrack, Qt::Key_Return);
    QVERIFY(dlg->isVisible());
    QCOMPARE(FocusName(), QStringLiteral("BNTrack"));
  }

  void enterInNameGoesToOk() {
    ShowFor(Fx::Frames(Fx::Mp{}, 2));
    dlg->BNName->setFocus();
    // The first Return only moves to OK. It takes a second Return on OK to accept, as
    // composingByKeys shows.
    QTest::keyClick(dlg->BNName, Qt::Key_Return);
    QVERIFY(dlg->isVisible());
    QCOMPARE(FocusName(), QStringLiteral("OKBtn"));
  }

  void escapeCancels() {
    ShowFor(Fx::Frames(Fx::Mp{}, 2));
    // Escape from a field rejects, so result() reports Rejected.
    QTest::keyClick(dlg->BNArtist, Qt::Key_Escape);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
  }

  // Each button copies only what the tag holds; otherwise nothing changes.
  void copyFromTag_data() {
    QTest::addColumn<Fx::Bytes>("tag");  // empty: the file has none
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("after");  // artist, title, track, name
    // Only v11 carries a track number, as an ID3v1.1 tag can hold one and a v1.0 tag cannot.
    const Fx::Bytes v11 = Fx::ID3v1({.title = "Innuendo", .artist = "Queen", .track = 3});
    const Fx::Bytes v10 = Fx::ID3v1({.title = "Innuendo", .artist = "Queen"});
    const Fx::Bytes noArtist = Fx::ID3v1({.title = "Innuendo"});
    // Each letter is written as a single byte. The Swedish row expects the title back as "Jänta å
    // ja".
    const Fx::Bytes swedish = Fx::ID3v1({.title = "J\xE4nta \xE5 ja", .artist = "Bj\xF6rn"});
    // clang-format off
    QTest::newRow("artist") << v10 << "ID3ToArtist" << QStringList{"Queen", "", "", "Queen - "};
    // A title alone still composes with its separator: " - Innuendo".
    QTest::newRow("title") << v10 << "ID3ToTitel" << QStringList{"", "Innuendo", "", " - Innuendo"};
    // A track alone composes "03 -  - ", with two spaces where the empty artist would be.
    QTest::newRow("track of v1.1") << v11 << "ID3ToTrack" << QStringList{"", "", "3", "03 -  - "};
    // When the tag lacks the field, all four fields stay as ShowFor left them, with the name
    // "track01".
    QTest::newRow("track of v1.0: nothing") << v10 << "ID3ToTrack" << QStringList{"", "", "", "track01"};
    QTest::newRow("empty artist: nothing") << noArtist << "ID3ToArtist" << QStringList{"", "", "", "track01"};
    // An empty tag column appends nothing, so the file has only its audio frames.
    QTest::newRow("no tag: nothing") << Fx::Bytes{} << "ID3ToTitel" << QStringList{"", "", "", "track01"};
    QTest::newRow("Swedish letters") << swedish << "ID3ToTitel" << QStringList{"", "Jänta å ja", "", " - Jänta å ja"};
    // clang-format on
  }
  void copyFromTag() {
    QFETCH(Fx::Bytes, tag);
    QFETCH(QString, button);
    QFETCH(QStringList, after);
    // The tag is appended after the audio frames, at the file's end, where an ID3v1 tag sits.
    ShowFor(Fx::Cat({Fx::Frames(Fx::Mp{}, 2), tag}));
    QTest::mouseClick(Button(qPrintable(button)), Qt::LeftButton);
    QCOMPARE(QStringList({dlg->BNArtist->text(), dlg->BNTitel->text(), dlg->BNTrack->text(), dlg->BNName->text()}),
             after);
  }

  // A file that is gone has no tag: nothing of the previous file is copied.
  void goneFileForgetsThePreviousTag() {
    ShowFor(Fx::Cat({Fx::Frames(Fx::Mp{}, 2), Fx::ID3v1({.artist = "Queen"})}));
    dlg->hide();
    // The dialog is shown again with a path that has no file. The click must read that path afresh
    // and must not reuse the earlier show's tag.
    dlg->BNPath = dir->filePath("gone.mp3");
    dlg->show();
    QTest::mouseClick(dlg->ID3ToArtist, Qt::LeftButton);
    QCOMPARE(dlg->BNArtist->text(), QString());
  }

  void fixaGemener_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fixed");
    // clang-format off
    QTest::newRow("words") << "QUEEN - innuendo (live)" << "Queen - Innuendo (Live)";
    // Swedish capitals are lowered like any other letters.
    QTest::newRow("Swedish") << "ÅSA ÖSTLUND" << "Åsa Östlund";
    QTest::newRow("empty stays empty") << "" << "";
    // clang-format on
  }
  void fixaGemener() {
    QFETCH(QString, name);
    QFETCH(QString, fixed);
    ShowFor(Fx::Frames(Fx::Mp{}, 2));
    // SetName puts the text straight into BNName, without any of the fields being typed.
    dlg->SetName(name);
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    QCOMPARE(dlg->BNName->text(), fixed);
    // After the fix, focus is on OK, so a following Return accepts.
    QCOMPARE(FocusName(), QStringLiteral("OKBtn"));
  }

  // The artist kept from an earlier use puts the focus on the title.
  void focusOnShow() {
    // Set before ShowFor, which clears only the title, so the artist counts as kept from an
    // earlier use.
    dlg->BNArtist->setText("Queen");
    ShowFor(Fx::Frames(Fx::Mp{}, 2));
    QCOMPARE(FocusName(), QStringLiteral("BNTitel"));
  }

  void pointerGivesFocus_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("BNArtist") << "BNArtist";
    QTest::newRow("BNTitel") << "BNTitel";
    QTest::newRow("BNTrack") << "BNTrack";
  }
  void pointerGivesFocus() {
    QFETCH(QString, field);
    ShowFor(Fx::Frames(Fx::Mp{}, 2));
    // Focus starts in the name field, so only the pointer's arrival can move it to the field under
    // test.
    dlg->BNName->setFocus();
    QWidget* edit = dlg->findChild<QLineEdit*>(field);
    // On a real X server the move warps the pointer and its event comes later.
    QTest::mouseMove(edit, edit->rect().center());
    // QTRY_COMPARE keeps processing events until the focus matches or its timeout ends.
    QTRY_COMPARE(FocusName(), field);
  }

  // A composed name may be longer than the 64 characters one may type; it
  // keeps its end, can be shortened, but not lengthened by typing.
  void longComposedName() {
    ShowFor(Fx::Frames(Fx::Mp{}, 2));
    // The artist is set, not typed, to its 30-character maximum, because its keys are not under
    // test here.
    dlg->BNArtist->setText(QString(30, u'a'));
    dlg->BNTitel->setFocus();
    Type(dlg->BNTitel, QString(30, u'b'));
    QTest::keyClicks(dlg->BNTrack, "12");
    // The composed name is 5 + 30 + 3 + 30 = 68 characters, more than the 64 that may be typed.
    const QString full = "12 - " + QString(30, u'a') + " - " + QString(30, u'b');
    QCOMPARE(dlg->BNName->text(), full);
    dlg->BNName->setFocus();
    dlg->BNName->end(false);
    // Typing at the end adds nothing, because the name is already past the limit.
    Type(dlg->BNName, "x");
    QCOMPARE(dlg->BNName->text(), full);
    // Backspace still removes one character, leaving 67.
    QTest::keyClick(dlg->BNName, Qt::Key_Backspace);
    QCOMPARE(dlg->BNName->text(), full.chopped(1));
    dlg->SetName(QString());
    // After clearing, 70 typed characters stop at 64.
    Type(dlg->BNName, QString(70, u'n'));
    QCOMPARE(dlg->BNName->text(), QString(64, u'n'));
  }
};

// Sets up the temporary settings folder and the platform before the application exists.
QUINDLE_WINDOW_TEST_MAIN(TestChangeName)
#include "tst_changename.moc"
