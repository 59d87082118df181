// The folder named on the command line: shown at start instead of the stored
// one, and kept out of the settings unless the user moves on from it.
#include <QDir>
#include <QSettings>
#include <QtTest>
#include <memory>

#include "ByName.h"
#include "FakeDialogs.h"
#include "StartMainWindow.h"
#include "WindowTest.h"
#include "dialogs/FolderTree.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/SettingsStore.h"

class TestStartFolder : public WindowTest {
  Q_OBJECT
 private slots:
  void argumentWinsForOneRun_data();
  void argumentWinsForOneRun();
};

void TestStartFolder::argumentWinsForOneRun_data() {
  // Folders below the home folder; "" is the home folder itself, and "gone"
  // does not exist. The stored start folder is "stored".
  QTest::addColumn<QString>("argument");  // "" = no folder on the command line
  QTest::addColumn<QString>("moveTo");    // "" = the user stays
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("saved");
  // clang-format off
  QTest::newRow("no argument")                   << ""      << ""       << "stored"  << "stored";
  QTest::newRow("no argument, moved on")         << ""      << "other"  << "stored"  << "other";
  QTest::newRow("argument shown, stored kept")   << "Musik å" << ""     << "Musik å" << "stored";
  QTest::newRow("argument, moved on")            << "Musik å" << "other" << "Musik å" << "other";
  QTest::newRow("missing argument: home")        << "gone"  << ""       << ""        << "stored";
  QTest::newRow("missing argument, moved on")    << "gone"  << "other"  << ""        << "other";
  // clang-format on
}

void TestStartFolder::argumentWinsForOneRun() {
  QFETCH(QString, argument);
  QFETCH(QString, moveTo);
  QFETCH(QString, shown);
  QFETCH(QString, saved);
  const QDir home(home_->path());
  for (const char* name : {"stored", "Musik å", "other"}) QVERIFY(home.mkdir(QString::fromUtf8(name)));
  {
    QSettings ini(SettingsStore::UserFilePath(), QSettings::IniFormat);
    ini.setValue("ActFolder", home.filePath("stored"));
  }
  auto path = [&](const QString& name) { return name.isEmpty() ? home.path() : home.filePath(name); };

  auto form = StartMainWindow(home.filePath("data"), home.path(), argument.isEmpty() ? QString() : path(argument));
  QCOMPARE(ByName<FolderTree>(*form, "DirectoryListBox1")->Directory(), path(shown));
  QCOMPARE(QDir::currentPath(), path(shown));
  if (!moveTo.isEmpty()) ByName<FolderTree>(*form, "DirectoryListBox1")->SetDirectory(path(moveTo));
  form->close();
  form.reset();
  QSettings ini(SettingsStore::UserFilePath(), QSettings::IniFormat);
  QCOMPARE(ini.value("ActFolder").toString(), path(saved));
}

QUINDLE_WINDOW_TEST_MAIN(TestStartFolder)
#include "tst_startfolder.moc"
