/*
 * Tests SettingsStore against real INI files inside one temporary folder. The XDG variables point
 * into that folder before QSettings first reads them, so the user file and the system-wide files
 * the store must ignore both live there. Data-driven cases write a value through the store, close
 * it, check the raw line in the file and read it back. Other cases write a line by hand and check
 * how each typed read takes it, or make the path unusable so that OpenFile gives nothing. Each
 * case that uses file() removes or overwrites it first.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/SettingsStore.h"

namespace {

// Makes the parent folders first, so a case can write into a layout that does not exist yet. A
// QVERIFY failure here returns from this helper only, not from the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Gives an empty array when the file cannot be opened, so a missing file reads like an empty one
// and a later contains() check on it fails.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Turns an empty optional into an invalid QVariant and a filled one into a typed QVariant, so
// storedText can compare a read with a table column in which an invalid QVariant means no value.
template <typename T>
QVariant toVariant(const std::optional<T>& v) {
  return v ? QVariant::fromValue(*v) : QVariant();
}

}  // namespace

class tst_SettingsStore : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void userFileFollowsXdgConfigHome();
  void roundTrip_data();
  void roundTrip();
  void missingFileGivesNoValues();
  void storedText_data();
  void storedText();
  void openFails_data();
  void openFails();

 private:
  // One temporary folder holds the user config, the system config and the store file for every
  // case, and it lasts as long as the test object.
  QTemporaryDir home_;
  // Its "store" subfolder does not exist until something makes it: OpenFile in roundTrip or
  // writeFile in storedText.
  QString file() const { return home_.filePath(QStringLiteral("store/MorvID3.ini")); }
};

void tst_SettingsStore::initTestCase() {
  QVERIFY(home_.isValid());
  // Read by QSettings once, at its first use in the process: set before that.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral("config"))));
  // System-wide files are looked up under XDG_CONFIG_DIRS. Pointing it into the temporary folder
  // lets userFileFollowsXdgConfigHome plant a system file there and check that the store does not
  // read it.
  qputenv("XDG_CONFIG_DIRS", QFile::encodeName(home_.filePath(QStringLiteral("system"))));
}

void tst_SettingsStore::userFileFollowsXdgConfigHome() {
  // The same expected path is compared with UserFilePath and with the FilePath of a store from
  // Open.
  const QString expected = home_.filePath(QStringLiteral("config/Morvanta/MorvID3.ini"));
  QCOMPARE(SettingsStore::UserFilePath(), expected);
  // Values in system-wide or organisation-wide files must not stand in for
  // the user's own.
  writeFile(home_.filePath(QStringLiteral("system/Morvanta/MorvID3.ini")), "[General]\nSplashTime=9\n");
  // An organisation-wide file holding DblKlick. QSettings with fallbacks would read it for a
  // missing key, so the Contains checks below show that neither planted file is consulted.
  writeFile(home_.filePath(QStringLiteral("config/Morvanta.ini")), "[General]\nDblKlick=2\n");
  {
    // Scoped, so the store is closed and destroyed before the file on disk is read below.
    auto store = SettingsStore::Open();
    QVERIFY(store);
    QCOMPARE(store->FilePath(), expected);
    QVERIFY(!store->Contains(SettingsValue::SplashTime));
    QVERIFY(!store->Contains(SettingsValue::DblKlick));
    store->WriteInteger(SettingsValue::SplashTime, 4);
    // Close must report success, and the raw check after this block relies on the value having
    // reached the file.
    QVERIFY(store->Close());
  }
  QVERIFY(readFile(expected).contains("SplashTime=4"));
  // A second store, opened after the first is gone, sees the value the first one wrote.
  QCOMPARE(SettingsStore::Open()->ReadInteger(SettingsValue::SplashTime), std::optional<qint32>(4));
}

// Each row names a key and a value. The value's QVariant type picks which Write and Read pair
// roundTrip calls. The stored column holds the exact line expected in the file, or an empty array
// when the file form is not checked.
void tst_SettingsStore::roundTrip_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QVariant>("value");     // QString, int or bool: the write and read used
  QTest::addColumn<QByteArray>("stored");  // the line in the file

  // The expected line spells the path's letters out as raw bytes, so the check fails if the store
  // escapes them instead of writing them as they are.
  QTest::newRow("folder with å ä ö") << QString(SettingsValue::ActFolder)
                                     << QVariant(QStringLiteral("/home/Åsa/Musik/Ölands bästa"))
                                     << QByteArray("ActFolder=/home/\xc3\x85sa/Musik/\xc3\x96lands b\xc3\xa4sta");
  // Characters that INI syntax treats specially are only checked to come back unchanged. How they
  // are quoted in the file is left open, hence the empty stored column.
  QTest::newRow("comma, quote, backslash")
      << QString(SettingsValue::MoveFolder) << QVariant(QStringLiteral("/m/AC\\DC, \"Live\"; =x")) << QByteArray();
  // An empty string still writes the key with nothing after '='. Contains is then true, and
  // ReadString gives an empty string rather than no value.
  QTest::newRow("empty string") << QString(SettingsValue::MoveFolder) << QVariant(QString())
                                << QByteArray("MoveFolder=");
  QTest::newRow("negative position") << QString(SettingsValue::WindowX) << QVariant(-1280)
                                     << QByteArray("WindowX=-1280");
  QTest::newRow("largest") << QString(SettingsValue::MP3WindowW) << QVariant(2147483647)
                           << QByteArray("MP3WindowW=2147483647");
  // The two ends of qint32. The low end is written as -2147483647 - 1 because the literal
  // 2147483648 does not fit in int.
  QTest::newRow("smallest") << QString(SettingsValue::Id3WindowY) << QVariant(-2147483647 - 1)
                            << QByteArray("Id3WindowY=-2147483648");
  // Booleans are stored as 1 and 0, not as the words true and false.
  QTest::newRow("true as 1") << QString(SettingsValue::ID3Show) << QVariant(true) << QByteArray("ID3Show=1");
  QTest::newRow("false as 0") << QString(SettingsValue::MP3Show) << QVariant(false) << QByteArray("MP3Show=0");
}

void tst_SettingsStore::roundTrip() {
  QFETCH(QString, name);
  QFETCH(QVariant, value);
  QFETCH(QByteArray, stored);
  // Starts with no file, so the line checked below can only come from this row's write.
  QFile::remove(file());
  {
    auto store = SettingsStore::OpenFile(file());
    QVERIFY(store);
    // Picks the call by QVariant type: QString and Int rows use their own calls, and every other
    // row, here only the bool rows, goes to WriteBoolean.
    if (value.typeId() == QMetaType::QString)
      store->WriteString(name, value.toString());
    else if (value.typeId() == QMetaType::Int)
      store->WriteInteger(name, value.toInt());
    else
      store->WriteBoolean(name, value.toBool());
    QVERIFY(store->Close());
  }
  // The expected line must be followed by a newline, so a longer value that shares its start, such
  // as a number with more digits, does not pass. On failure the whole file is printed.
  if (!stored.isEmpty()) QVERIFY2(readFile(file()).contains(stored + '\n'), readFile(file()).constData());
  // A new store has to parse the file, so this read does not use any value the first store held in
  // memory.
  auto store = SettingsStore::OpenFile(file());
  QVERIFY(store);
  QVERIFY(store->Contains(name));
  if (value.typeId() == QMetaType::QString)
    QCOMPARE(store->ReadString(name), std::optional<QString>(value.toString()));
  else if (value.typeId() == QMetaType::Int)
    QCOMPARE(store->ReadInteger(name), std::optional<qint32>(value.toInt()));
  else
    QCOMPARE(store->ReadBoolean(name), std::optional<bool>(value.toBool()));
}

void tst_SettingsStore::missingFileGivesNoValues() {
  // Two folder levels that do not exist yet.
  const QString path = home_.filePath(QStringLiteral("fresh/deeper/MorvID3.ini"));
  auto store = SettingsStore::OpenFile(path);
  QVERIFY(store);
  QVERIFY(QFileInfo(path).dir().exists());  // opening creates the folder, as opening the key created it
  // Walks every known key. None has a built-in default, so each typed read of a key missing from
  // the file gives nullopt.
  for (const char* name : SettingsValue::All) {
    QVERIFY(!store->Contains(name));
    QCOMPARE(store->ReadString(name), std::nullopt);
    QCOMPARE(store->ReadInteger(name), std::nullopt);
    QCOMPARE(store->ReadBoolean(name), std::nullopt);
  }
}

// Each row writes one value by hand and gives the expected result of each typed read. Integers are
// decimal, must fit in 32 bits and may have blanks around them, which even the string read drops.
// A boolean is any such integer, with non-zero meaning true, or the words true and False as shown.
// Text that QSettings reads as a list or a byte array is no string at all.
void tst_SettingsStore::storedText_data() {
  QTest::addColumn<QByteArray>("text");    // the value as written into the file by hand
  QTest::addColumn<QVariant>("asString");  // invalid QVariant: no value
  QTest::addColumn<QVariant>("asInteger");
  QTest::addColumn<QVariant>("asBoolean");

  const QVariant none;
  // clang-format off
  QTest::newRow("number") << QByteArray("7") << QVariant(QStringLiteral("7")) << QVariant(7) << QVariant(true);
  QTest::newRow("blanks around") << QByteArray("  12  ") << QVariant(QStringLiteral("12")) << QVariant(12) << QVariant(true);
  QTest::newRow("zero") << QByteArray("0") << QVariant(QStringLiteral("0")) << QVariant(0) << QVariant(false);
  QTest::newRow("any non-zero is true") << QByteArray("-3") << QVariant(QStringLiteral("-3")) << QVariant(-3) << QVariant(true);
  QTest::newRow("word") << QByteArray("abc") << QVariant(QStringLiteral("abc")) << none << none;
  QTest::newRow("trailing garbage") << QByteArray("5x") << QVariant(QStringLiteral("5x")) << none << none;
  QTest::newRow("hex") << QByteArray("0x10") << QVariant(QStringLiteral("0x10")) << none << none;
  QTest::newRow("fraction") << QByteArray("1.5") << QVariant(QStringLiteral("1.5")) << none << none;
  // An empty value still counts as present, but only the string read gives something: an empty
  // string.
  QTest::newRow("empty") << QByteArray("") << QVariant(QString()) << none << none;
  // One past each end of qint32 is no integer, and so no boolean either, even though it is
  // non-zero.
  QTest::newRow("above 32 bits") << QByteArray("2147483648") << QVariant(QStringLiteral("2147483648")) << none << none;
  QTest::newRow("below 32 bits") << QByteArray("-2147483649") << QVariant(QStringLiteral("-2147483649")) << none << none;
  QTest::newRow("true word") << QByteArray("true") << QVariant(QStringLiteral("true")) << none << QVariant(true);
  QTest::newRow("False word") << QByteArray("False") << QVariant(QStringLiteral("False")) << none << QVariant(false);
  // QSettings reads a comma as a list separator and an @ByteArray prefix as a byte array, so
  // neither value counts as a string.
  QTest::newRow("list") << QByteArray("a, b") << none << none << none;
  QTest::newRow("binary") << QByteArray("@ByteArray(12)") << none << none << none;
  // clang-format on
}

void tst_SettingsStore::storedText() {
  QFETCH(QByteArray, text);
  QFETCH(QVariant, asString);
  QFETCH(QVariant, asInteger);
  QFETCH(QVariant, asBoolean);
  // Replaces the whole file with a [General] section that holds only this row's value.
  writeFile(file(), "[General]\nSplashTime=" + text + "\n");
  auto store = SettingsStore::OpenFile(file());
  QVERIFY(store);
  // Every row leaves the key present, even one whose value no typed read accepts.
  QVERIFY(store->Contains(SettingsValue::SplashTime));
  QCOMPARE(toVariant(store->ReadString(SettingsValue::SplashTime)), asString);
  QCOMPARE(toVariant(store->ReadInteger(SettingsValue::SplashTime)), asInteger);
  QCOMPARE(toVariant(store->ReadBoolean(SettingsValue::SplashTime)), asBoolean);
}

void tst_SettingsStore::openFails_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("obstacle");  // made a regular file first
  // A regular file stands where the store's folder should go, so the folder cannot be made.
  QTest::newRow("folder is a file") << QStringLiteral("blocked/MorvID3.ini") << QStringLiteral("blocked");
  // An empty obstacle column means the file's own path is made as a folder, so no file can be
  // opened there.
  QTest::newRow("file is a folder") << QStringLiteral("dir/MorvID3.ini") << QString();
}

void tst_SettingsStore::openFails() {
  QFETCH(QString, path);
  QFETCH(QString, obstacle);
  if (obstacle.isEmpty())
    QVERIFY(QDir(home_.path()).mkpath(path));
  else
    writeFile(home_.filePath(obstacle), "not a folder");
  // Both obstacles make OpenFile give back a result that tests as false.
  QVERIFY(!SettingsStore::OpenFile(home_.filePath(path)));
}

// Runs without a GUI. The moc include supplies the Q_OBJECT code for the class defined in this
// .cpp file.
QTEST_GUILESS_MAIN(tst_SettingsStore)
#include "tst_settingsstore.moc"
