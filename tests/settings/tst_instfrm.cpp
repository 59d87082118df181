// The settings dialog through the main window: it opens with the current
// values, "Spara" applies them and they are stored at exit, "Avbryt" and the
// close box change nothing, the up-down stops at 1 and 10, the dots, and
// "Håll ID3v2-taggen i takt".
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "ByName.h"
#include "FakeDialogs.h"
#include "StartMainWindow.h"
#include "WindowTest.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/SettingsStore.h"
#include "settings/InstFrm.h"
#include "settings/SettingsCommands.h"

namespace {

int Dots(const QImage& picture) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) n += (picture.pixel(x, y) & 0xFFFFFF) != 0;
  return n;
}

}  // namespace

class tst_InstFrm : public WindowTest {
  Q_OBJECT

 private slots:
  void sparaAppliesAndIsStored();
  void cancelChangesNothing_data();
  void cancelChangesNothing();
  void upDownStopsAtItsEnds_data();
  void upDownStopsAtItsEnds();
  void dotsFillWhileShownAndStay();
  void keepID3v2InStepIsStored();

 private:
  void SetUp() override {}
  // Opens the dialog from the menu; act runs while it is open and must close it.
  void WhileOpen(const std::function<void(TInstForm*)>& act);
};

void tst_InstFrm::WhileOpen(const std::function<void(TInstForm*)>& act) {
  QTimer::singleShot(0, &Form(), [this, act] {
    act(ByName<TInstForm>(Form(), "InstForm"));
    if (ByName<TInstForm>(Form(), "InstForm")->isVisible())
      ByName<TInstForm>(Form(), "InstForm")->reject();  // never left open by a failing step
  });
  ByName<QAction>(Form(), "InstMny")->trigger();
}

void tst_InstFrm::sparaAppliesAndIsStored() {
  int shownSeconds = 0, shownAction = -1;
  QString shownText;
  QStringList items;
  QSize size;
  QPoint centre;
  QString title;
  WhileOpen([&](TInstForm* d) {
    shownSeconds = d->UpDown1->value();
    shownText = d->SplashTxt->text();
    shownAction = d->ActListBox->currentIndex();
    for (int i = 0; i < d->ActListBox->count(); ++i) items << d->ActListBox->itemText(i);
    size = d->size();
    centre = d->geometry().center();
    title = d->windowTitle();
    d->UpDown1->setValue(7);
    d->ActListBox->setCurrentIndex(2);
    QTest::mouseClick(d->Button1, Qt::LeftButton);
  });
  // The current values, not the form's own "4".
  QCOMPARE(shownSeconds, 2);
  QCOMPARE(shownText, QString("2"));
  QCOMPARE(shownAction, 0);
  QCOMPARE(items, (QStringList{"Spela upp", "Lägg på kö", "Lägg till i MP3-Listan"}));
  QCOMPARE(size, QSize(364, 171));
  // Centred on the main window (give or take the frame Qt reckons with where
  // no window manager tells it).
  QVERIFY((centre - Form().geometry().center()).manhattanLength() <= 60);
  QCOMPARE(title, QString("Inställningar"));

  QCOMPARE(ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().SplashTime, 7);
  QCOMPARE(ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().ActionMode, 2);
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel1")->text(), QString("Lägg till i MP3-Listan"));
  QCOMPARE(ByName<QToolButton>(Form(), "TBSpela")->toolTip(), QString("Lägg till i MP3-Listan"));

  CloseForm();
  {
    QSettings ini(SettingsStore::UserFilePath(), QSettings::IniFormat);
    QCOMPARE(ini.value("SplashTime").toInt(), 7);
    QCOMPARE(ini.value("DblKlick").toInt(), 2);
  }
  // The next start shows the splash for 7 seconds and opens the dialog on them.
  Form();
  QCOMPARE(ByName<QTimer>(Form(), "Timer1")->interval(), 7000);
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel1")->text(), QString("Lägg till i MP3-Listan"));
  WhileOpen([&](TInstForm* d) {
    shownSeconds = d->UpDown1->value();
    shownAction = d->ActListBox->currentIndex();
    QTest::mouseClick(d->Button2, Qt::LeftButton);
  });
  QCOMPARE(shownSeconds, 7);
  QCOMPARE(shownAction, 2);
}

void tst_InstFrm::cancelChangesNothing_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Avbryt") << "Avbryt";
  QTest::newRow("close box") << "close";
  QTest::newRow("Esc") << "Esc";
}

void tst_InstFrm::cancelChangesNothing() {
  QFETCH(QString, how);
  MorvSettings settings = ByName<SettingsCommands>(Form(), "SettingsCommands")->Current();
  settings.SplashTime = 3;
  settings.ActionMode = 1;
  ByName<SettingsCommands>(Form(), "SettingsCommands")->Current() = settings;
  ByName<QLabel>(Form(), "SBPanel1")->setText("Lägg på kö");
  WhileOpen([&](TInstForm* d) {
    d->UpDown1->setValue(9);
    d->ActListBox->setCurrentIndex(2);
    if (how == "Avbryt") QTest::mouseClick(d->Button2, Qt::LeftButton);
    if (how == "close") d->close();
    if (how == "Esc") QTest::keyClick(d, Qt::Key_Escape);
  });
  QCOMPARE(ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().SplashTime, 3);
  QCOMPARE(ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().ActionMode, 1);
  QCOMPARE(ByName<QLabel>(Form(), "SBPanel1")->text(), QString("Lägg på kö"));
  QCOMPARE(ByName<QToolButton>(Form(), "TBSpela")->toolTip(), QString("Spela upp"));  // as it was at start
}

void tst_InstFrm::upDownStopsAtItsEnds_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("steps");
  QTest::addColumn<int>("end");
  QTest::newRow("up from 9") << 9 << int(Qt::Key_Up) << 5 << 10;
  QTest::newRow("down from 2") << 2 << int(Qt::Key_Down) << 5 << 1;
  QTest::newRow("page up") << 5 << int(Qt::Key_PageUp) << 3 << 10;
  QTest::newRow("page down") << 5 << int(Qt::Key_PageDown) << 3 << 1;
}

void tst_InstFrm::upDownStopsAtItsEnds() {
  QFETCH(int, start);
  QFETCH(int, key);
  QFETCH(int, steps);
  QFETCH(int, end);
  MorvSettings settings = ByName<SettingsCommands>(Form(), "SettingsCommands")->Current();
  settings.SplashTime = start;
  ByName<SettingsCommands>(Form(), "SettingsCommands")->Current() = settings;
  WhileOpen([&](TInstForm* d) {
    for (int i = 0; i < steps; ++i) QTest::keyClick(d->UpDown1, Qt::Key(key));
    QTest::mouseClick(d->Button1, Qt::LeftButton);
  });
  QCOMPARE(ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().SplashTime, end);

  // A number outside 1..10 cannot be typed: the second "1" of "11" is refused.
  WhileOpen([&](TInstForm* d) {
    d->SplashTxt->selectAll();
    QTest::keyClicks(d->SplashTxt, "11");
    QTest::mouseClick(d->Button1, Qt::LeftButton);
  });
  QCOMPARE(ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().SplashTime, 1);
}

void tst_InstFrm::dotsFillWhileShownAndStay() {
  TInstForm* d = ByName<TInstForm>(Form(), "InstForm");
  QVERIFY(!d->GrTimer->isActive());
  QCOMPARE(d->GrTimer->interval(), 5);
  QCOMPARE(d->InstPic->size(), QSize(129, 121));
  QCOMPARE(Dots(d->InstPic->Picture), 0);
  bool ranWhileOpen = false;
  int first = 0;
  WhileOpen([&](TInstForm* dialog) {
    ranWhileOpen = dialog->GrTimer->isActive();
    QTest::qWait(100);
    QTest::mouseClick(dialog->Button2, Qt::LeftButton);
  });
  QVERIFY(ranWhileOpen);
  QVERIFY(!d->GrTimer->isActive());
  first = Dots(d->InstPic->Picture);
  QVERIFY2(first >= 10, qPrintable(QString::number(first)));
  QTest::qWait(50);
  QCOMPARE(Dots(d->InstPic->Picture), first);  // nothing while hidden

  const QImage before = d->InstPic->Picture;
  bool grew = false;
  WhileOpen([&](TInstForm* dialog) {
    // A loaded machine may give the 5 ms timer few turns: wait for one dot.
    grew = QTest::qWaitFor([&] { return Dots(dialog->InstPic->Picture) > first; }, 3000);
    QTest::mouseClick(dialog->Button2, Qt::LeftButton);
  });
  // The next opening goes on from the dots of the last one.
  QVERIFY(grew);
  int kept = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if ((before.pixel(x, y) & 0xFFFFFF) != 0) kept += d->InstPic->Picture.pixel(x, y) != 0xFF000000u;
  QCOMPARE(kept, first);
}

// On from the start; Alt+H in the dialog toggles it, "Spara" applies it to
// the menus it governs, and the next start reads it back.
void tst_InstFrm::keepID3v2InStepIsStored() {
  QVERIFY(ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().KeepID3v2InStep);
  bool shownChecked = false;
  QString caption;
  WhileOpen([&](TInstForm* d) {
    shownChecked = d->KeepID3v2InStep->isChecked();
    caption = d->KeepID3v2InStep->text();
    // The access key works in the active window (the offscreen platform
    // activates none by itself).
    QApplication::setActiveWindow(d);
    QTest::keyClick(d, Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(!d->KeepID3v2InStep->isChecked());  // an access key clicks a moment later
    QTest::mouseClick(d->Button1, Qt::LeftButton);
  });
  QVERIFY(shownChecked);
  QCOMPARE(caption, QString("&Håll ID3v2-taggen i takt"));
  QVERIFY(!ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().KeepID3v2InStep);
  QVERIFY(!ByName<QAction>(Form(), "Tabort1")->isEnabled());
  QCOMPARE(ByName<QAction>(Form(), "Allaltarmedsammaartist1")->text(),
           QString("Alla låtar med samma artist (ej klar)"));

  CloseForm();
  {
    QSettings ini(SettingsStore::UserFilePath(), QSettings::IniFormat);
    QCOMPARE(ini.value("KeepID3v2InStep").toInt(), 0);
  }
  Form();
  QVERIFY(!ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().KeepID3v2InStep);
  QVERIFY(!ByName<QAction>(Form(), "Allaltarmedsammaartist1")->isEnabled());
  // Avbryt changes nothing.
  WhileOpen([&](TInstForm* d) {
    d->KeepID3v2InStep->setChecked(true);
    QTest::mouseClick(d->Button2, Qt::LeftButton);
  });
  QVERIFY(!ByName<SettingsCommands>(Form(), "SettingsCommands")->Current().KeepID3v2InStep);
}

QUINDLE_WINDOW_TEST_MAIN(tst_InstFrm)
#include "tst_instfrm.moc"
