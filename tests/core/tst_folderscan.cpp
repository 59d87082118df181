// The folder listing behind the file list: which entries count as audio
// files, in which order, and how the view filters sort them by tag and name.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <numeric>

#include "Fixtures.h"
#include "PlainPermissions.h"
#include "core/FolderScan.h"
#include "core/QuickProbe.h"
#include "platform/NativeNames.h"

namespace {

QStringList Sorted(QStringList names) {
  names.sort();
  return names;
}

// Makes the entries below root: a name ending in "/" is a folder, any other a
// file of a few bytes.
void Make(const QString& root, const QStringList& entries) {
  for (const QString& e : entries) {
    if (e.endsWith(u'/'))
      QVERIFY(QDir(root).mkpath(e));
    else
      Fx::WriteFile(NativePath(root + u'/' + e), Fx::Text("ljud"));
  }
}

}  // namespace

class TestFolderScan : public QObject {
  Q_OBJECT

 private slots:
  void listAudioFiles_data();
  void listAudioFiles();
  void folderThatCannotBeListed_data();
  void folderThatCannotBeListed();
  void nameBytesAreKept();
  void filters_data();
  void filters();
};

void TestFolderScan::listAudioFiles_data() {
  QTest::addColumn<QStringList>("entries");
  QTest::addColumn<QStringList>("mp3");
  QTest::addColumn<QStringList>("wma");
  QTest::newRow("empty folder") << QStringList{} << QStringList{} << QStringList{};
  QTest::newRow("either extension in any letter case, other files left out")
      << QStringList{"a.mp3", "B.MP3", "c.Mp3", "d.wma", "E.WMA", "f.txt", "g.mp3.txt", "mp3", "h.mp4", "i.wmv"}
      << QStringList{"a.mp3", "B.MP3", "c.Mp3"} << QStringList{"d.wma", "E.WMA"};
  QTest::newRow("hidden files and a matching subfolder count, what is below does not")
      << QStringList{".dold.mp3", "Skiva.mp3/", "Skiva.mp3/inne.mp3", "Mapp/", "Mapp/djup.wma"}
      << QStringList{".dold.mp3", "Skiva.mp3"} << QStringList{};
  QTest::newRow("Swedish letters and spaces") << QStringList{"Åsa Öst - Än så länge.mp3", "Ärlig.wma"}
                                              << QStringList{"Åsa Öst - Än så länge.mp3"} << QStringList{"Ärlig.wma"};
}

// Full paths, the MP3 files first and then the WMA files (each group in the
// order the directory gives, so compared as sets), with or without a
// separator at the end of the folder given.
void TestFolderScan::listAudioFiles() {
  QFETCH(QStringList, entries);
  QFETCH(QStringList, mp3);
  QFETCH(QStringList, wma);
  QTemporaryDir home;
  const QString folder = home.filePath("musik");
  QVERIFY(QDir().mkpath(folder));
  Make(folder, entries);
  for (const QString& given : {folder, folder + u'/'}) {
    const QStringList found = ListAudioFiles(given);
    QCOMPARE(found.size(), mp3.size() + wma.size());
    QStringList firstNames, restNames;
    for (qsizetype i = 0; i < found.size(); ++i) {
      QVERIFY2(found[i].startsWith(folder + u'/'), qPrintable(found[i]));
      (i < mp3.size() ? firstNames : restNames) << found[i].mid(folder.size() + 1);
    }
    QCOMPARE(Sorted(firstNames), Sorted(mp3));
    QCOMPARE(Sorted(restNames), Sorted(wma));
  }
}

void TestFolderScan::folderThatCannotBeListed_data() {
  QTest::addColumn<bool>("exists");
  QTest::newRow("missing") << false;
  QTest::newRow("without read permission") << true;
}

void TestFolderScan::folderThatCannotBeListed() {
  QFETCH(bool, exists);
  QTemporaryDir home;
  const QString folder = home.filePath("stängd");
  if (exists) {
    QVERIFY(QDir().mkpath(folder));
    Make(folder, {"a.mp3"});
    QVERIFY(QFile::setPermissions(folder, QFileDevice::WriteOwner | QFileDevice::ExeOwner));
  }
  {
    const PlainPermissions plain;
    QVERIFY(plain.IsValid());
    QCOMPARE(ListAudioFiles(folder), QStringList{});
  }
  if (exists) QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A name that is not UTF-8 (Latin-1 "å") comes back as the same bytes.
void TestFolderScan::nameBytesAreKept() {
  QTemporaryDir home;
  const QByteArray name("L\xe5t.mp3");
  Fx::WriteFile(QFile::encodeName(home.path()).toStdString() + '/' + name.toStdString(), Fx::Text("ljud"));
  const QStringList found = ListAudioFiles(home.path());
  QCOMPARE(found.size(), 1);
  QCOMPARE(EncodeName(found.front()), QFile::encodeName(home.path()) + '/' + name);
}

// One folder of every kind of file, then each view filter: the names it
// shows and the text beside the counter.
void TestFolderScan::filters_data() {
  QTest::addColumn<int>("filter");
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QString>("info");
  const QStringList all{"ABBA - Waterloo.mp3", "Queen - Innuendo.mp3", "bara2.mp3", "Björk - Jóga.wma", "ingen.mp3"};
  QTest::newRow("Alla") << int(FilterAll) << all << "";
  QTest::newRow("with ID3v1 only: a file with both tags is left out")
      << int(FilterWithId3v1) << QStringList{"ABBA - Waterloo.mp3"} << "med ID3v1 (endast)";
  QTest::newRow("without any tag") << int(FilterWithoutId3v1) << QStringList{"Björk - Jóga.wma", "ingen.mp3"}
                                   << "utan ID3Tagv1";
  QTest::newRow("names without the structure")
      << int(FilterBadName) << QStringList{"bara2.mp3", "ingen.mp3"} << "med felaktig namnstruktur";
  QTest::newRow("with ID3v2, also with both")
      << int(FilterWithId3v2) << QStringList{"Queen - Innuendo.mp3", "bara2.mp3"} << "med ID3Tagv2";
}

void TestFolderScan::filters() {
  QFETCH(int, filter);
  QFETCH(QStringList, names);
  QFETCH(QString, info);
  QTemporaryDir home;
  const Fx::Bytes audio = Fx::Frames(Fx::Mp{}, 3);
  const Fx::Bytes v1 = Fx::ID3v1({.title = "Waterloo", .artist = "ABBA"});
  const Fx::Bytes v2 = Fx::ID3v2(3, {{"TIT2", Fx::TextContent("Innuendo")}});
  const auto write = [&](const char* name, const Fx::Bytes& bytes) {
    Fx::WriteFile(NativePath(home.filePath(QString::fromUtf8(name))), bytes);
  };
  write("ABBA - Waterloo.mp3", Fx::Cat({audio, v1}));
  write("Queen - Innuendo.mp3", Fx::Cat({v2, audio, v1}));
  write("bara2.mp3", Fx::Cat({v2, audio}));
  write("Björk - Jóga.wma", Fx::Text("inte ljud"));
  write("ingen.mp3", audio);

  FileLists lists;
  lists.AllFiles = ListAudioFiles(home.path());
  QList<int> steps;
  ClassifyFiles(lists, [&steps](int i) { steps << i; });
  QList<int> each(lists.AllFiles.size());
  std::iota(each.begin(), each.end(), 0);
  QCOMPARE(steps, each);  // one step per file, in order

  QCOMPARE(Sorted(FilterEntries(lists, filter)), Sorted(names));
  QCOMPARE(FilterInfoText(filter), info);

  // A second run over the same lists files nothing twice.
  lists.ClearFilterLists();
  ClassifyFiles(lists, {});
  QCOMPARE(Sorted(FilterEntries(lists, filter)), Sorted(names));
}

QTEST_GUILESS_MAIN(TestFolderScan)

#include "tst_folderscan.moc"
