// The rename dialog's rules without the window, and folder creation.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "files/ChangeNameRules.h"
#include "files/NewFolder.h"

class TestChangeNameRules : public QObject {
  Q_OBJECT

 private slots:
  void composing_data() {
    QTest::addColumn<QString>("track");
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("artist and title") << "" << "Queen" << "Innuendo" << "Queen - Innuendo";
    // A one-digit track gets a leading zero: "7" becomes "07 - ".
    QTest::newRow("one-digit track") << "7" << "Queen" << "Innuendo" << "07 - Queen - Innuendo";
    QTest::newRow("two-digit track") << "12" << "Queen" << "Innuendo" << "12 - Queen - Innuendo";
    // The rules do not cut the track to two characters. "255", which a one-byte tag track can
    // reach, goes in whole.
    QTest::newRow("three-digit track from a tag") << "255" << "Queen" << "Innuendo" << "255 - Queen - Innuendo";
    // Empty fields still give " - ", so composing never yields an empty name.
    QTest::newRow("empty fields keep the separator") << "" << "" << "" << " - ";
    QTest::newRow("track, empty fields") << "3" << "" << "" << "03 -  - ";
    // clang-format on
  }
  void composing() {
    QFETCH(QString, track);
    QFETCH(QString, artist);
    QFETCH(QString, titel);
    QFETCH(QString, name);
    QCOMPARE(TrackArtistTitleName(track, artist, titel), name);
    // ArtistTitleName takes no track, so it is checked only on rows without one, where it must
    // agree with the three-field form.
    if (track.isEmpty()) QCOMPARE(ArtistTitleName(artist, titel), name);
  }

  void nameWithoutExtension_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("old");
    // clang-format off
    QTest::newRow("mp3") << "track01.mp3" << "track01";
    QTest::newRow("wma") << "song.wma" << "song";
    QTest::newRow("upper case") << "SONG.MP3" << "SONG";
    // An entry with no extension, "abc", yields an empty stem and not itself.
    QTest::newRow("short") << "abc" << "";
    // clang-format on
  }
  void nameWithoutExtension() {
    QFETCH(QString, entry);
    QFETCH(QString, old);
    QCOMPARE(NameWithoutExtension(entry), old);
  }

  void newName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("old");
    QTest::addColumn<bool>("unchanged");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("new name") << "Queen - Innuendo" << "track01" << false << "Queen - Innuendo.mp3";
    // A typed ".mp3" is matched regardless of case and replaced by a lower-case ".mp3".
    QTest::newRow("typed .MP3 is not doubled")
        << "Queen - Innuendo.MP3" << "track01" << false << "Queen - Innuendo.mp3";
    QTest::newRow("typed .mp3") << "Queen - Innuendo.mp3" << "track01" << false << "Queen - Innuendo.mp3";
    // Two trailing mp3 extensions of mixed case end as a single ".mp3".
    QTest::newRow("two typed extensions give one") << "a.mp3.Mp3" << "x" << false << "a.mp3";
    // unchanged compares the typed stem with the old one exactly. It holds whether or not ".mp3"
    // was typed.
    QTest::newRow("unchanged") << "track01" << "track01" << true << "track01.mp3";
    QTest::newRow("unchanged with extension") << "track01.mp3" << "track01" << true << "track01.mp3";
    // A .wma renamed to its own stem counts as unchanged, even though the new name would end in
    // ".mp3".
    QTest::newRow("wma to the same stem") << "song" << "song" << true << "song.mp3";
    // A difference of case alone counts as a change, so "Song" against "song" renames.
    QTest::newRow("wma to a new case") << "Song" << "song" << false << "Song.mp3";
    QTest::newRow("case only") << "Queen - Innuendo" << "queen - innuendo" << false << "Queen - Innuendo.mp3";
    // Only an mp3 extension is removed from what was typed. "a.wav" keeps ".wav" and gains ".mp3".
    QTest::newRow("other extension stays") << "a.wav" << "a" << false << "a.wav.mp3";
    // clang-format on
  }
  void newName() {
    QFETCH(QString, typed);
    QFETCH(QString, old);
    QFETCH(bool, unchanged);
    QFETCH(QString, name);
    const NewFileName n = NewNameFor(typed, old);
    QCOMPARE(n.unchanged, unchanged);
    QCOMPARE(n.name, name);
  }

  void nameTakenText() { QCOMPARE(NameTakenText("a.mp3"), QStringLiteral("En fil med namnet \"a.mp3\" finns redan!")); }

  void createFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("created");
    // clang-format off
    QTest::newRow("new") << "Ny mapp" << true;
    QTest::newRow("Swedish letters") << "Låtar från förr" << true;
    // Each of the failing rows would either reuse an existing entry or create something other than
    // a new folder directly inside "inne".
    QTest::newRow("exists") << "finns" << false;
    QTest::newRow("file of that name") << "fil.mp3" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("separator") << "finns/under" << false;
    QTest::newRow("out of the folder") << "../ute" << false;
    // clang-format on
  }
  void createFolder() {
    QFETCH(QString, name);
    QFETCH(bool, created);
    QTemporaryDir tmp;
    QDir base(tmp.path());
    // The layout is tmp/inne, holding the folder "finns" and the file "fil.mp3". Names are created
    // in "inne".
    base.mkdir("inne");
    base.mkdir("inne/finns");
    // Opening the temporary QFile for writing creates an empty file, which is closed as the object
    // goes out of scope.
    QFile(base.filePath("inne/fil.mp3")).open(QIODevice::WriteOnly);
    // The level above and the level below are listed first, so a name that escapes either way
    // shows up as a new entry.
    const QStringList before = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QStringList inside = QDir(base.filePath("inne/finns")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QCOMPARE(CreateFolderIn(base.filePath("inne"), name), created);
    if (created) QVERIFY(QFileInfo(base.filePath("inne/" + name)).isDir());
    // Nothing appears anywhere else.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(QDir(base.filePath("inne/finns")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), inside);
  }

  void createFolderInMissingParent() {
    QTemporaryDir tmp;
    // CreateFolderIn does not make a missing parent on the way: it fails and leaves no "saknas"
    // behind.
    QVERIFY(!CreateFolderIn(tmp.filePath("saknas"), "ny"));
    QVERIFY(!QFileInfo::exists(tmp.filePath("saknas")));
  }
};

// The rules need no window, so the test runs with a core application only.
QTEST_GUILESS_MAIN(TestChangeNameRules)
#include "tst_changenamerules.moc"
