/*
 * Tests WidgetDialogs by showing its real modal boxes and answering them the way a user would. The
 * blocking call does not return until the box closes, so each test first arms whenShown. whenShown
 * polls for the visible modal widget, records its title, text, icon and button captions, then
 * presses a key or clicks a button. After the call returns, the test compares the answer and the
 * recorded values with the row of its _data table.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "WindowTestMain.h"
#include "platform/WidgetDialogs.h"

namespace {

// Runs `act` on the modal dialog as soon as it is shown (the call that shows
// it does not return before the dialog closes).
void whenShown(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer(qApp);  // owned by the application until it deletes itself
  timer->setInterval(10);
  // The timer is the connection's context, so the lambda can no longer run once the timer is
  // deleted.
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
    QWidget* w = QApplication::activeModalWidget();
    // Polling starts before the dialog exists, so ticks that find no visible modal widget simply
    // wait for the next one.
    if (!w || !w->isVisible()) return;
    timer->stop();
    // deleteLater, not delete, because this runs inside the timer's own timeout signal.
    timer->deleteLater();
    // Should the answer not close the dialog (a check inside it failed), close
    // it after a while so that the test fails instead of waiting forever.
    QTimer::singleShot(10000, w, [w] { w->close(); });
    act(w);
  });
  timer->start();
}

// Only visible buttons with a caption count, so the comparison sees the captions a user would see.
QStringList buttonTexts(QWidget* w) {
  QStringList texts;
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    if (b->isVisible() && !b->text().isEmpty()) texts << b->text();
  return texts;
}

// Hidden buttons also match. Callers click the result directly, so the caption must exist in the
// dialog.
QAbstractButton* button(QWidget* w, const QString& text) {
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

}  // namespace

// The real boxes, shown off screen and answered through their buttons.
class tst_WidgetDialogs : public QObject {
  Q_OBJECT

 private slots:
  void messageBoxes_data();
  void messageBoxes();
  void questions_data();
  void questions();
  void input_data();
  void input();
  void saveFile();

 private:
  // One instance serves every slot and row.
  WidgetDialogs dialogs_;
};

void tst_WidgetDialogs::messageBoxes_data() {
  QTest::addColumn<bool>("plain");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("icon");
  // Icons go through the table as int. For the plain row, Message() is expected to use "MORVANTA
  // Quindle" as the title and show no icon.
  QTest::newRow("plain message") << true << "MORVANTA Quindle" << int(QMessageBox::NoIcon);
  QTest::newRow("warning box without icon") << false << "Varning" << int(QMessageBox::NoIcon);
  QTest::newRow("error box with icon") << false << "Fel" << int(QMessageBox::Critical);
}

void tst_WidgetDialogs::messageBoxes() {
  QFETCH(bool, plain);
  QFETCH(QString, caption);
  QFETCH(int, icon);
  QString title, text;
  QStringList buttons;
  int shownIcon = -1;
  Qt::TextFormat format = Qt::AutoText;
  // A name in a message is shown as it stands, never read as markup.
  const QString message = QStringLiteral("Filen <b>Live</b> - x.mp3 är skrivskyddad!");
  // Capturing by reference is sound because the lambda runs while the dialog call below is still
  // blocked in its event loop.
  whenShown([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    QVERIFY(box);
    title = box->windowTitle();
    text = box->text();
    format = box->textFormat();
    shownIcon = box->icon();
    buttons = buttonTexts(box);
    // Return activates the default button, the only one, OK.
    QTest::keyClick(box, Qt::Key_Return);
  });
  if (plain)
    dialogs_.Message(message);
  else
    dialogs_.MessageBox(caption, message, icon == QMessageBox::Critical ? Dialogs::Icon::Error : Dialogs::Icon::None);
  QCOMPARE(title, caption);
  QCOMPARE(text, message);
  // The message contains <b>. Plain text keeps it shown literally instead of as bold markup.
  QCOMPARE(format, Qt::PlainText);
  QCOMPARE(shownIcon, icon);
  QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
}

void tst_WidgetDialogs::questions_data() {
  QTest::addColumn<bool>("withCancel");
  QTest::addColumn<QString>("press");  // a button caption, or "Esc"
  QTest::addColumn<int>("answer");
  QTest::newRow("Ja") << false << "Ja" << int(Dialogs::Answer::Yes);
  QTest::newRow("Nej") << false << "Nej" << int(Dialogs::Answer::No);
  // Esc means No when there are two buttons, but Cancel when there are three (last row).
  QTest::newRow("Esc is No") << false << "Esc" << int(Dialogs::Answer::No);
  QTest::newRow("Enter is Yes") << false << "Enter" << int(Dialogs::Answer::Yes);
  QTest::newRow("three buttons, Nej") << true << "Nej" << int(Dialogs::Answer::No);
  QTest::newRow("three buttons, Avbryt") << true << "Avbryt" << int(Dialogs::Answer::Cancel);
  QTest::newRow("three buttons, Esc is Cancel") << true << "Esc" << int(Dialogs::Answer::Cancel);
}

void tst_WidgetDialogs::questions() {
  QFETCH(bool, withCancel);
  QFETCH(QString, press);
  QFETCH(int, answer);
  QStringList buttons;
  QString title;
  whenShown([&](QWidget* w) {
    title = w->windowTitle();
    buttons = buttonTexts(w);
    if (press == QLatin1String("Esc"))
      QTest::keyClick(w, Qt::Key_Escape);
    else if (press == QLatin1String("Enter"))
      QTest::keyClick(w, Qt::Key_Return);
    else
      button(w, press)->click();
  });
  const QString text = QStringLiteral("Är du säker på att du vill ta bort filen: a.mp3?");
  const Dialogs::Answer got =
      withCancel ? dialogs_.QuestionCancel(QStringLiteral("Bekräfta"), text)
                 : (dialogs_.Question(QStringLiteral("Bekräfta"), text) ? Dialogs::Answer::Yes : Dialogs::Answer::No);
  QCOMPARE(int(got), answer);
  QCOMPARE(title, QStringLiteral("Bekräfta"));
  QCOMPARE(buttons, withCancel ? (QStringList{"Ja", "Nej", "Avbryt"}) : (QStringList{"Ja", "Nej"}));
}

void tst_WidgetDialogs::input_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("cancel");
  QTest::addColumn<QVariant>("answer");  // invalid: nullopt
  // clang-format off
  QTest::newRow("OK") << "Ny mapp" << false << QVariant(QStringLiteral("Ny mapp"));
  // OK with an empty field must give an engaged optional holding an empty string, unlike Avbryt's
  // nullopt.
  QTest::newRow("OK with nothing typed") << "" << false << QVariant(QString());
  QTest::newRow("Avbryt") << "Ny mapp" << true << QVariant();
  // clang-format on
}

void tst_WidgetDialogs::input() {
  QFETCH(QString, typed);
  QFETCH(bool, cancel);
  QFETCH(QVariant, answer);
  QStringList buttons;
  whenShown([&](QWidget* w) {
    buttons = buttonTexts(w);
    w->findChild<QLineEdit*>()->setText(typed);
    button(w, cancel ? QStringLiteral("Avbryt") : QStringLiteral("OK"))->click();
  });
  const auto got =
      dialogs_.Input(QStringLiteral("Skapa en mapp i katalogen: /m"), QStringLiteral("Mappnamn:"), QString());
  // An engaged optional becomes a valid QVariant and nullopt an invalid one, so "OK with nothing
  // typed" and "Avbryt" differ.
  QCOMPARE(got ? QVariant(*got) : QVariant(), answer);
  QCOMPARE(buttons, (QStringList{"OK", "Avbryt"}));
}

void tst_WidgetDialogs::saveFile() {
  QTemporaryDir dir;
  QStringList buttons;
  whenShown([&](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    QVERIFY(d);
    // Without a button box, buttons stays empty and the final comparison fails.
    buttons = d->findChild<QDialogButtonBox*>() ? buttonTexts(d->findChild<QDialogButtonBox*>()) : QStringList();
    // The filter string splits into label|pattern pairs, giving two filters; index 1 is "Alla
    // filer (*.*)".
    d->selectNameFilter(d->nameFilters().value(1));
    // Typed into the name field: selectFile() may be overtaken by the dialog's
    // own first look at the folder.
    auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(QStringLiteral("lista"));
    button(d, QStringLiteral("Spara"))->click();
  });
  const auto got =
      dialogs_.SaveFile({QStringLiteral("Spara MP3-lista som en Textfil..."), dir.path(),
                         QStringLiteral("Textfil (*.txt)|*.txt|Alla filer (*.*)|*.*"), QStringLiteral("txt"), false});
  QVERIFY(got);
  // Only "lista" was typed. The ".txt" comes from the default suffix, which is applied even with
  // the all-files filter selected.
  QCOMPARE(got->path, dir.filePath(QStringLiteral("lista.txt")));
  QCOMPARE(got->filterIndex, 1);
  QCOMPARE(buttons, (QStringList{"Spara", "Avbryt"}));
}

QUINDLE_WINDOW_TEST_MAIN(tst_WidgetDialogs)
#include "tst_widgetdialogs.moc"
