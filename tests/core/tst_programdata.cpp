// Where the program finds the files it ships: beside the executable, in an
// installed tree and in a build tree.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/ProgramData.h"

class TestProgramData : public QObject {
  Q_OBJECT
 private slots:
  void foundBesideTheExecutable_data();
  void foundBesideTheExecutable();
  void buildTreeReadsTheSourceData();
};

// Each row makes folders, and at most one plain file, under a temporary root, then asks
// ProgramDataFolderFor about the executable's folder. The rows expect share/morvanta-quindle to be
// found one or two folders above it, the nearer one first: usr/bin finds usr/share, and
// build/src/mainwindow finds build/share. x/y/z/bin does not reach x/share, and a plain file of
// that name is not taken.
void TestProgramData::foundBesideTheExecutable_data() {
  QTest::addColumn<QStringList>("folders");  // made below a temporary root
  QTest::addColumn<QString>("files");        // made as plain files there
  QTest::addColumn<QString>("executable");   // the executable's folder
  QTest::addColumn<QString>("found");        // "" = none
  // clang-format off
  QTest::newRow("installed")      << QStringList{"usr/bin", "usr/share/morvanta-quindle"} << ""
                                  << "usr/bin" << "usr/share/morvanta-quindle";
  QTest::newRow("build tree")     << QStringList{"build/src/mainwindow", "build/share/morvanta-quindle"} << ""
                                  << "build/src/mainwindow" << "build/share/morvanta-quindle";
  QTest::newRow("nearer wins")    << QStringList{"a/b/bin", "a/b/share/morvanta-quindle", "a/share/morvanta-quindle"}
                                  << "" << "a/b/bin" << "a/b/share/morvanta-quindle";
  QTest::newRow("none")           << QStringList{"usr/bin", "usr/share/other"} << "" << "usr/bin" << "";
  QTest::newRow("a file is not")  << QStringList{"usr/bin", "usr/share"} << "usr/share/morvanta-quindle"
                                  << "usr/bin" << "";
  QTest::newRow("three up is not")<< QStringList{"x/y/z/bin", "x/share/morvanta-quindle"} << "" << "x/y/z/bin" << "";
  // clang-format on
}

void TestProgramData::foundBesideTheExecutable() {
  QFETCH(QStringList, folders);
  QFETCH(QString, files);
  QFETCH(QString, executable);
  QFETCH(QString, found);
  QTemporaryDir root;
  const QDir dir(root.path());
  for (const QString& f : folders) QVERIFY(dir.mkpath(f));
  if (!files.isEmpty()) {
    QFile file(dir.filePath(files));
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  // An empty found column means a null QString is expected.
  QCOMPARE(ProgramDataFolderFor(dir.filePath(executable)), found.isEmpty() ? QString() : dir.filePath(found));
}

void TestProgramData::buildTreeReadsTheSourceData() {
  // The build links <build>/share/morvanta-quindle to the source's data/.
  const QString note = ProgramDataFile("README.md");
  // On failure the folder that was searched is printed.
  QVERIFY2(!note.isEmpty(), qPrintable(ProgramDataFolder()));
  // canonicalFilePath follows the link, so both sides name the same file even when it is reached
  // through the build tree.
  QCOMPARE(QFileInfo(note).canonicalFilePath(), QFileInfo(QUINDLE_SOURCE_DIR "/data/README.md").canonicalFilePath());
  QCOMPARE(ProgramDataFile("no such file"), QString());
  // An empty or unknown name gives a null QString, not the data folder itself.
  QCOMPARE(ProgramDataFile(""), QString());
}

QTEST_GUILESS_MAIN(TestProgramData)
#include "tst_programdata.moc"
