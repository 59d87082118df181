// The tag editor's save, offscreen with scripted dialogs: what it writes into
// files with and without tags, the bytes of the block, the track field on
// Enter, read-only files and failed writes.
#include <sys/file.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "FakeDialogs.h"
#include "FileSizeLimit.h"
#include "Fixtures.h"
#include "WindowTestMain.h"
#include "tageditor/Id3Frm.h"

using Fx::Bytes;

namespace {

// The failure message the form shows when a save could not write. It is compared word for word
// with the texts the scripted dialogs recorded, so a change in the form's wording has to be copied
// here.
const QString kNotSaved = QStringLiteral("ID3Taggen blev inte sparad p g a ett okänt fel!");
// The refusal shown for a file that holds only an ID3v2 tag. The saveByTagKind row expects the
// file to be left byte for byte as it was.
const QString kId3v2Only = QStringLiteral(
    "Filen innehåller en ID3TagV2 som jag inte har haft tid att implementera stöd för!\r\nSparningen blev avbruten!");

// On the offscreen platform, activating the window makes Qt print a raise() warning. Declaring it
// as expected before the form is shown keeps the test from failing on that message. It has to run
// before every show, which is why init calls it.
void ExpectRaiseWarning() {
  if (QGuiApplication::platformName() == QLatin1String("offscreen"))
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
}

// The track number and genre byte in OldV1 differ from what a save writes, so a comparison of the
// last 128 bytes shows whether the old block was replaced rather than merged.
Bytes Audio() { return Fx::Frames(Fx::Mp{}, 4); }
Bytes V2() { return Fx::ID3v2(3, {{"TIT2", Fx::TextContent("Gammal")}}); }
Bytes OldV1() { return Fx::ID3v1({.title = "Gammal", .artist = "Gammal", .track = 3, .genre = 0}); }
// Tail and Head do plain iterator arithmetic. Tail needs at least 128 bytes, and Head needs n no
// larger than the size.
Bytes Tail(const Bytes& b) { return Bytes(b.end() - 128, b.end()); }
Bytes Head(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + std::ptrdiff_t(n)); }

}  // namespace

// Drives the real editor window. Each test opens a file on disk, sets fields, presses Enter, and
// checks the bytes on disk, the dialogs shown, the TagSaved signal and the state of SparKnapp.
class TestId3Save : public QObject {
  Q_OBJECT

 private:
  // init rebuilds all four members for every test function and row, and cleanup tears them down,
  // so no file, answer or form state carries over between rows.
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<FakeDialogs> dialogs;
  std::unique_ptr<TID3Form> form;
  QString path;

  // A file of the given bytes, chosen in the editor with the fields the
  // probe would have put there.
  void Open(const Bytes& bytes) {
    // The bytes are on disk before SetFile, so the form is given a path that already holds the
    // test's content.
    Fx::WriteFile(path.toStdString(), bytes);
    form->SetFile(path);
    form->SetTitel("Waterloo");
    form->SetArtist("ABBA");
  }
  // File reads the file again on each call, so it always reflects what the save left on disk.
  Bytes File() const { return Fx::ReadFile(path.toStdString()); }
  // A key in a field, then Enter, as the user saves.
  void Save(QWidget* field = nullptr) {
    // ITitel is the default field. trackOnEnter passes ITrack instead, because Enter behaves
    // differently there.
    if (!field) field = form->ITitel;
    field->setFocus();
    // End moves the cursor without changing the text, so the field keeps what the test set. Return
    // then triggers the save.
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Return);
  }

 private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    path = dir->filePath("ABBA - Waterloo.mp3");
    dialogs = std::make_unique<FakeDialogs>();
    ExpectRaiseWarning();
    form = std::make_unique<TID3Form>();
    form->show();
    form->activateWindow();
    // Save depends on setFocus and on key clicks reaching the field, which needs the window to be
    // active first.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  void cleanup() {
    // The form is destroyed before the dialogs are checked, so any dialog raised while it closes
    // still counts as unexpected.
    form.reset();
    QVERIFY2(dialogs->unexpected().isEmpty(), qPrintable(dialogs->unexpected().join('\n')));
    dialogs.reset();
    // The directory goes last, deleting the file only after the form and the dialogs are gone.
    dir.reset();
  }

  // Only the last 128 bytes are ever written; a file without a block grows
  // by one, a file with only an ID3v2 tag is refused.
  void saveByTagKind_data() {
    QTest::addColumn<Bytes>("before");
    QTest::addColumn<bool>("written");
    QTest::addColumn<qint64>("growth");
    QTest::addColumn<QStringList>("messages");
    // With no block, the save appends 128 bytes. With a block already at the end, the save
    // overwrites it in place and the size stays the same.
    QTest::newRow("no tag") << Audio() << true << qint64(128) << QStringList{};
    QTest::newRow("ID3v1") << Fx::Cat({Audio(), OldV1()}) << true << qint64(0) << QStringList{};
    // An ID3v2 tag at the front does not stop the save as long as an ID3v1 block is at the end.
    QTest::newRow("ID3v2 and ID3v1") << Fx::Cat({V2(), Audio(), OldV1()}) << true << qint64(0) << QStringList{};
    QTest::newRow("ID3v2 only") << Fx::Cat({V2(), Audio()}) << false << qint64(0) << QStringList{kId3v2Only};
  }
  void saveByTagKind() {
    QFETCH(Bytes, before);
    QFETCH(bool, written);
    QFETCH(qint64, growth);
    QFETCH(QStringList, messages);
    Open(before);
    QSignalSpy saved(form.get(), &TID3Form::TagSaved);
    Save();

    const Bytes after = File();
    QCOMPARE(qint64(after.size()), qint64(before.size()) + growth);
    if (written) {
      // Everything before the last 128 bytes must stay the same. For "no tag" with N bytes of
      // audio, the file becomes N+128 bytes, kept is N, and the whole audio is compared.
      const std::size_t kept = after.size() - 128;
      QCOMPARE(Head(after, kept), Head(before, kept));
      // Only title and artist were set by Open, so nothing beyond them from OldV1, such as its
      // track 3, may survive in the new block.
      QCOMPARE(Tail(after), Fx::ID3v1({.title = "Waterloo", .artist = "ABBA"}));
    } else {
      QCOMPARE(after, before);
    }
    QCOMPARE(dialogs->shownTexts(), messages);
    // The refusal refreshes like a save, and leaves nothing to save.
    QCOMPARE(saved.count(), 1);
    QVERIFY(!form->SparKnapp->isEnabled());
  }

  void savedBlock_data() {
    // The order here matches the edits array in savedBlock. The genre travels separately because
    // it is picked in a combo box.
    QTest::addColumn<QStringList>("fields");  // title, artist, album, year, comment, track
    QTest::addColumn<QString>("genre");
    QTest::addColumn<Bytes>("block");
    // clang-format off
    QTest::newRow("trailing spaces, no genre")
        << QStringList{"Dancing Queen  ", "ABBA ", "Arrival", "1976", "Pop   ", ""} << ""
        << Fx::ID3v1({.title = "Dancing Queen", .artist = "ABBA", .album = "Arrival", .year = "1976",
                      .comment = "Pop", .genre = 255});
    // A title of only spaces is kept as one space. The empty fields stay zero-filled.
    QTest::newRow("three spaces give one, empty stays zero")
        << QStringList{"   ", "", "", "", "", ""} << "" << Fx::ID3v1({.title = " "});
    // A year shorter than four characters is written as is, with the rest of its field left at
    // zero.
    QTest::newRow("two-character year") << QStringList{"T", "", "", "76", "", ""} << ""
                                        << Fx::ID3v1({.title = "T", .year = "76"});
    // Track 7 is written as an ID3v1.1 track byte, which the short comment leaves room for.
    QTest::newRow("track 7 with a short comment")
        << QStringList{"T", "", "", "", "Svensk pop", "7"} << ""
        << Fx::ID3v1({.title = "T", .comment = "Svensk pop", .track = 7});
    // 17 is Rock in the ID3v1 genre list.
    QTest::newRow("Rock") << QStringList{"T", "", "", "", "", ""} << "Rock" << Fx::ID3v1({.title = "T", .genre = 17});
    // Each Swedish letter becomes one Windows-1252 byte. The literal is split after \xE4 so the
    // hex escape does not swallow the "c" of "ck" as a hex digit.
    QTest::newRow("Swedish letters") << QStringList{"Hum hum från Humlegården", "Lars Winnerbäck", "", "", "", ""}
                                     << "" << Fx::ID3v1({.title = "Hum hum fr\xE5n Humleg\xE5rden",
                                                         .artist = "Lars Winnerb\xE4" "ck"});
    // clang-format on
  }
  void savedBlock() {
    QFETCH(QStringList, fields);
    QFETCH(QString, genre);
    QFETCH(Bytes, block);
    Open(Audio());
    QLineEdit* const edits[] = {form->ITitel, form->IArtist, form->IAlbum, form->IAr, form->IKommentar, form->ITrack};
    for (int i = 0; i < 6; ++i) edits[i]->setText(fields[i]);
    // findText with an empty string gives either an empty entry or -1, which clears the selection.
    // Either way, the row's expected block fixes the genre byte.
    form->IGenreList->setCurrentIndex(form->IGenreList->findText(genre));
    Save();
    QCOMPARE(Tail(File()), block);
    // A valid save raises no dialog at all, not even a confirmation.
    QVERIFY(dialogs->shown().isEmpty());
  }

  // Enter saves without leaving the track field: what the field holds then.
  void trackOnEnter_data() {
    QTest::addColumn<QString>("track");
    QTest::addColumn<int>("stored");  // -1: nothing written at all; 0: no track byte
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("255") << "255" << 255 << QStringList{};
    // Values above 255 are stored as 254, not 255. So 300 gives 254.
    QTest::newRow("300 is stored as 254") << "300" << 254 << QStringList{};
    // A track of 0 is accepted but writes no track, so byte 126 stays zero.
    QTest::newRow("0 stores no track") << "0" << 0 << QStringList{};
    // A negative number and a decimal both fail as not an integer, and the save does not happen.
    QTest::newRow("negative") << "-5" << -1 << QStringList{"'-5' is not a valid integer value"};
    QTest::newRow("not a number") << "1.5" << -1 << QStringList{"'1.5' is not a valid integer value"};
  }
  void trackOnEnter() {
    QFETCH(QString, track);
    QFETCH(int, stored);
    QFETCH(QStringList, messages);
    // Starting from a file with a block means an aborted save shows up as an unchanged file that
    // still carries OldV1's track 3.
    const Bytes before = Fx::Cat({Audio(), OldV1()});
    Open(before);
    form->ITrack->setText(track);
    QSignalSpy saved(form.get(), &TID3Form::TagSaved);
    Save(form->ITrack);
    // Enter in the track field saves without moving focus away, so the user can correct an invalid
    // value in place.
    QVERIFY(form->ITrack->hasFocus());
    QCOMPARE(dialogs->shownTexts(), messages);
    if (stored < 0) {
      QCOMPARE(File(), before);
      QCOMPARE(saved.count(), 0);
      QVERIFY(form->SparKnapp->isEnabled());  // the user can mend the field and save again
      return;
    }
    const Bytes block = Tail(File());
    // Byte 125 being zero marks byte 126 as the ID3v1.1 track number.
    QCOMPARE(int(block[125]), 0);
    QCOMPARE(int(block[126]), stored);
    QCOMPARE(saved.count(), 1);
  }

  void readOnlyFile_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("No: nothing written") << false;
    QTest::newRow("Yes: writable again and saved") << true;
  }
  void readOnlyFile() {
    QFETCH(bool, yes);
    const Bytes before = Audio();
    Open(before);
    // Mode 0444 removes write permission for everyone, so the save has to ask before it writes.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    // The answer is queued before Save, because the question comes up during the save.
    yes ? dialogs->answerYes() : dialogs->answerNo();
    Save();
    const QString question = QStringLiteral("Filen ") + path + QStringLiteral(" är skrivskyddad! Ska jag ta bort det?");
    // Answering No gives the question followed by the failure message. Answering Yes gives only
    // the question, because the save then goes ahead.
    const QStringList shown = yes ? QStringList{question} : QStringList{question, kNotSaved};
    QCOMPARE(dialogs->shownTexts(), shown);
    QCOMPARE(dialogs->shown().front().caption, QStringLiteral("Bekräfta"));
    // After Yes, the owner's write permission must be back. After No, it stays off.
    QCOMPARE(bool(QFile::permissions(path) & QFileDevice::WriteOwner), yes);
    // The file had no block, so a successful save grows it by exactly 128 bytes.
    QCOMPARE(File().size(), before.size() + (yes ? 128 : 0));
  }

  // A save that cannot write leaves the file as it was and says so; the
  // button stays enabled for another try.
  void failedSaveLeavesTheFile_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("held by another writer") << "lock";
    QTest::newRow("no room for the block") << "full";
    QTest::newRow("file gone") << "gone";
  }
  void failedSaveLeavesTheFile() {
    QFETCH(QString, how);
    const Bytes before = Audio();
    Open(before);
    QSignalSpy saved(form.get(), &TID3Form::TagSaved);
    if (how == "lock") {
      // The second handle and its exclusive flock live only inside this branch, so the lock is
      // held while Save runs and released when `other` is closed.
      QFile other(path);
      QVERIFY(other.open(QIODevice::ReadWrite));
      QVERIFY(::flock(other.handle(), LOCK_EX | LOCK_NB) == 0);
      Save();
    } else if (how == "full") {
      // The limit leaves room for 10 more bytes, fewer than the 128 the new block needs, so the
      // append fails partway. The limit ends with the branch.
      const FileSizeLimit limit(before.size() + 10);
      Save();
    } else {
      // The file is removed after Open, so the form still points at a path that no longer exists.
      QFile::remove(path);
      Save();
    }
    QCOMPARE(dialogs->shownTexts(), QStringList{kNotSaved});
    QCOMPARE(saved.count(), 0);
    QVERIFY(form->SparKnapp->isEnabled());
    // In the "gone" case there is no file left to read and compare.
    if (how != "gone") QCOMPARE(File(), before);
  }
};

QUINDLE_WINDOW_TEST_MAIN(TestId3Save)
#include "tst_id3save.moc"
