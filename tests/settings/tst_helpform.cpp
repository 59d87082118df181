// The about window: what it shows, the help text, the update check against a
// web server on the loopback address (through the settings file's
// addresses), the first showing in a run and the reopening, and the links.
#include <qpa/qwindowsysteminterface.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

#include "ByName.h"
#include "FakeDialogs.h"
#include "LoopbackWebServer.h"
#include "StartMainWindow.h"
#include "WindowTest.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/SettingsStore.h"
#include "settings/Help.h"

namespace {

struct Seen {
  QString latest;
  QString help;
};

}  // namespace

class tst_HelpForm : public WindowTest {
  Q_OBJECT

 private slots:
  void windowAndTexts();
  void checkFirstShowingAndReopening();
  void noContact();
  void inputDuringTheCheck_data();
  void inputDuringTheCheck();
  void missingHelpTextIsToldOnce();
  void helpTextComesFromTheProgramOnly();
  void links_data();
  void links();

 private:
  void SetUp() override;
  void TearDown() override { web_.reset(); }
  // The addresses the update check uses, stored before the window starts.
  void StoreUrls(const QUrl& connectionTest, const QUrl& update);
  // Opens the window from the menu (or with F1); act runs while it is open.
  // Returns what the version field and the help text showed when it opened.
  Seen WhileOpen(const std::function<void(THelpForm*)>& act = {}, bool byF1 = false);
  QString Latest() const { return home_->filePath("data/latest.txt"); }

  std::unique_ptr<LoopbackWebServer> web_;
};

void tst_HelpForm::SetUp() {
  QDir(home_->path()).mkdir("data");
  web_ = std::make_unique<LoopbackWebServer>();
  web_->serve("/q/latest.txt", {.body = "1.1.0 (build 14)\r\nNyheter:\r\n"});
}

void tst_HelpForm::StoreUrls(const QUrl& connectionTest, const QUrl& update) {
  {
    QSettings ini(SettingsStore::UserFilePath(), QSettings::IniFormat);
    ini.setValue("ConnectionTestURL", connectionTest.toString());
    ini.setValue("UpdateURL", update.toString());
  }
}

Seen tst_HelpForm::WhileOpen(const std::function<void(THelpForm*)>& act, bool byF1) {
  if (byF1) {
    // The shortcut belongs to the main window: it works while that is active.
    Form().activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(&Form())); }();
  }
  Seen seen;
  // Runs once the window is open; a window that never opens leaves the timer
  // unfired, and it goes with this function.
  QTimer opened;
  opened.setSingleShot(true);
  connect(&opened, &QTimer::timeout, &Form(), [&] {
    auto* help = qobject_cast<THelpForm*>(QApplication::activeModalWidget());
    if (!help) return;
    // The help text comes with the activation.
    for (int waited = 0; waited < 5000 && help->RichEdit1->toPlainText().isEmpty(); waited += 20) QTest::qWait(20);
    seen = {help->LatestVer->text(), help->RichEdit1->toPlainText()};
    if (act) act(help);
    if (help->isVisible()) QTest::mouseClick(help->Button1, Qt::LeftButton);
  });
  opened.start(0);
  if (byF1)
    QTest::keyClick(&Form(), Qt::Key_F1);
  else
    ByName<QAction>(Form(), "OmMorvantaVindrel1")->trigger();
  // Made for the one showing and freed when closed.
  [&] { QVERIFY(Form().findChildren<THelpForm*>().isEmpty()); }();
  return seen;
}

void tst_HelpForm::windowAndTexts() {
  StoreUrls(web_->url("/"), web_->url("/q/latest.txt"));
  QString title, name, version, button, hint;
  QSize size;
  QPoint centre;
  Qt::WindowFlags flags;
  QColor titleColour;
  int titlePixels = 0;
  bool bold = false;
  const Seen seen = WhileOpen(
      [&](THelpForm* help) {
        title = help->windowTitle();
        size = help->size();
        centre = help->geometry().center();
        flags = help->windowFlags();
        name = help->Label1->text();
        titleColour = help->Label1->palette().color(QPalette::WindowText);
        titlePixels = help->Label1->font().pixelSize();
        bold = help->Label1->font().bold();
        version = help->CurrentVer->text();
        button = help->CheckVerBTN->text();
        hint = help->CheckVerBTN->toolTip();
      },
      true);
  QCOMPARE(title, QString("Om Morvanta Quindle.."));
  QCOMPARE(size, QSize(481, 391));
  // Centred on the main window, above other windows, no title-bar buttons.
  QVERIFY((centre - Form().geometry().center()).manhattanLength() <= 60);
  QVERIFY(flags & Qt::WindowStaysOnTopHint);
  QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
  QCOMPARE(name, QString("Morvanta Quindle 1.09"));
  QCOMPARE(titleColour, QColor(0, 255, 0));
  QCOMPARE(titlePixels, 32);
  QVERIFY(bold);
  QCOMPARE(version, QString("1.0.9 (build 13)"));
  QCOMPARE(button, QString("Kolla upp vilken som är den senaste!"));
  QCOMPARE(hint, QString("Kräver att du har en internetuppkoppling!"));
  QCOMPARE(seen.latest, QString("Ej kollat!"));
  // The shipped help text, every window of the program in it.
  for (const char* part : {"Huvudfönstret", "ID3Info", "Byt namn", "MP3-listan", "Sök", "Inställningar",
                           "Exportera till textfil", "Spela upp", "Om Morvanta Quindle"})
    QVERIFY2(seen.help.contains(QString::fromUtf8(part)), part);
  QVERIFY(dialogs_->shown().isEmpty());
}

void tst_HelpForm::checkFirstShowingAndReopening() {
  StoreUrls(web_->url("/"), web_->url("/q/latest.txt"));
  QString afterCheck;
  const Seen first = WhileOpen([&](THelpForm* help) {
    QTest::mouseClick(help->CheckVerBTN, Qt::LeftButton);
    afterCheck = help->LatestVer->text();
  });
  QCOMPARE(first.latest, QString("Ej kollat!"));
  QCOMPARE(afterCheck, QString("1.1.0 (build 14)"));
  QVERIFY(QFile::exists(Latest()));

  // Opened again in the same run: the downloaded first line.
  QCOMPARE(WhileOpen().latest, QString("1.1.0 (build 14)"));

  // The file is gone from the server: the earlier answer goes with it.
  web_->serve("/q/latest.txt", {.status = 404});
  const Seen third = WhileOpen([&](THelpForm* help) {
    QTest::mouseClick(help->CheckVerBTN, Qt::LeftButton);
    afterCheck = help->LatestVer->text();
  });
  QCOMPARE(third.latest, QString("1.1.0 (build 14)"));
  QCOMPARE(afterCheck, QString("Hittade inte!"));
  QVERIFY(!QFile::exists(Latest()));
  QCOMPARE(WhileOpen().latest, QString("Ej kollat!"));
}

void tst_HelpForm::noContact() {
  StoreUrls(LoopbackWebServer::ClosedAddress(), web_->url("/q/latest.txt"));
  QString afterCheck;
  WhileOpen([&](THelpForm* help) {
    QTest::mouseClick(help->CheckVerBTN, Qt::LeftButton);
    afterCheck = help->LatestVer->text();
  });
  QCOMPARE(afterCheck, QString("Ingen kontakt!"));
  QCOMPARE(web_->requests(), 0);
}

void tst_HelpForm::inputDuringTheCheck_data() {
  QTest::addColumn<bool>("closeRequests");
  QTest::newRow("clicks and keys") << false;
  QTest::newRow("two close requests") << true;
}

// Input that comes while the check waits is dropped, not handed out when it
// ends (a second click would run a second check); a close request closes the
// window when the check ends, once.
void tst_HelpForm::inputDuringTheCheck() {
  QFETCH(bool, closeRequests);
  StoreUrls(web_->url("/"), web_->url("/q/latest.txt"));
  int finished = 0;
  bool openAfterCheck = false, openAfterInput = false;
  QString afterCheck;
  QList<QUrl> opened;
  WhileOpen([&](THelpForm* help) {
    connect(help, &QDialog::finished, [&] { ++finished; });
    help->LinkOpener = [&](const QUrl& url) {
      opened << url;
      return true;
    };
    QWindow* window = help->windowHandle();
    const auto click = [&](QWidget* w) {
      using Wsi = QWindowSystemInterface;
      const QPointF at = w->mapTo(help, w->rect().center());
      const QPointF global = window->mapToGlobal(at.toPoint());
      Wsi::handleMouseEvent<Wsi::AsynchronousDelivery>(window, at, global, Qt::LeftButton, Qt::LeftButton,
                                                       QEvent::MouseButtonPress);
      Wsi::handleMouseEvent<Wsi::AsynchronousDelivery>(window, at, global, Qt::NoButton, Qt::LeftButton,
                                                       QEvent::MouseButtonRelease);
    };
    // Runs while the check waits for the network, and hands the events over
    // as the window system does: queued, not sent at once.
    QTimer::singleShot(0, help, [&] {
      using Wsi = QWindowSystemInterface;
      if (closeRequests) {
        Wsi::handleCloseEvent<Wsi::AsynchronousDelivery>(window);
        Wsi::handleCloseEvent<Wsi::AsynchronousDelivery>(window);
      } else {
        click(help->CheckVerBTN);
        click(help->Label9);
        Wsi::handleKeyEvent<Wsi::AsynchronousDelivery>(window, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        Wsi::handleKeyEvent<Wsi::AsynchronousDelivery>(window, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
      }
    });
    QTest::mouseClick(help->CheckVerBTN, Qt::LeftButton);
    openAfterCheck = help->isVisible();
    afterCheck = help->LatestVer->text();
    // Whatever was held back would come now.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    openAfterInput = help->isVisible();
  });
  QCOMPARE(afterCheck, QString("1.1.0 (build 14)"));
  QCOMPARE(web_->requests(), 1);
  QVERIFY(opened.isEmpty());
  QCOMPARE(openAfterCheck, !closeRequests);
  QCOMPARE(openAfterInput, !closeRequests);
  QCOMPARE(finished, 1);
}

void tst_HelpForm::missingHelpTextIsToldOnce() {
  Form();
  const QString missing = home_->filePath("hjälp.md");
  THelpForm help(&Form(), home_->filePath("data"), missing);
  help.setModal(false);  // so that the main window can take the activation away
  help.show();
  help.activateWindow();
  QTRY_COMPARE(dialogs_->shown().size(), 1);
  QCOMPARE(dialogs_->shown()[0].caption, QString("MORVANTA Quindle"));
  QCOMPARE(dialogs_->shown()[0].text, "Kan inte öppna filen \"" + missing + "\". Filen finns inte.");
  QVERIFY(help.RichEdit1->toPlainText().isEmpty());
  QVERIFY(help.isVisible());
  // Activated again (as after the box itself): the text is read again, the
  // message is not repeated.
  Form().activateWindow();
  QTRY_VERIFY(!help.isActiveWindow());
  help.activateWindow();
  QTRY_VERIFY(help.isActiveWindow());
  QCOMPARE(dialogs_->shown().size(), 1);
}

void tst_HelpForm::helpTextComesFromTheProgramOnly() {
  // The folder shown (the current folder) holds a "hjälp.md" of its own; the
  // program's data folder is missing.
  QFile decoy(home_->filePath("hjälp.md"));
  QVERIFY(decoy.open(QIODevice::WriteOnly));
  decoy.write("# Inte programmets text\n");
  decoy.close();
  Form();
  QCOMPARE(QDir::currentPath(), home_->path());
  const QTemporaryDir install;
  QVERIFY(QDir(install.path()).mkpath("bin"));
  const QString helpFile = THelpForm::ShippedHelpFileFor(install.filePath("bin"));

  THelpForm help(&Form(), home_->filePath("data"), helpFile);
  help.show();
  help.activateWindow();
  QTRY_COMPARE(dialogs_->shown().size(), 1);
  QVERIFY(help.RichEdit1->toPlainText().isEmpty());
  // Told by the name it has where an installation keeps it.
  const QString expected = install.filePath("share/morvanta-quindle/hjälp.md");
  QCOMPARE(dialogs_->shown()[0].text, "Kan inte öppna filen \"" + expected + "\". Filen finns inte.");
  help.close();
  // The program's own copy is found by its full path too.
  QVERIFY(QDir::isAbsolutePath(THelpForm::ShippedHelpFile()));
  QVERIFY(QFile::exists(THelpForm::ShippedHelpFile()));
}

void tst_HelpForm::links_data() {
  QTest::addColumn<QString>("link");
  QTest::addColumn<bool>("starts");
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("message");  // empty: none
  const QString web = "https://quindle.morvanta.example/", mail = "mailto:quindle@morvanta.example";
  QTest::newRow("home page") << "Label4" << true << web << "";
  QTest::newRow("no browser") << "Label4" << false << web
                              << "Det blev något fel när jag skulle försöka starta din Webbläsare!";
  QTest::newRow("e-mail") << "Label9" << true << mail << "";
  QTest::newRow("no mail program") << "Label9" << false << mail
                                   << "Det blev något fel när jag skulle starta ditt e-mailprogram!";
}

void tst_HelpForm::links() {
  QFETCH(QString, link);
  QFETCH(bool, starts);
  QFETCH(QString, address);
  QFETCH(QString, message);
  StoreUrls(web_->url("/"), web_->url("/q/latest.txt"));
  QList<QUrl> opened;
  QString hint;
  Qt::CursorShape cursor = Qt::ArrowCursor;
  WhileOpen([&](THelpForm* help) {
    help->LinkOpener = [&](const QUrl& url) {
      opened << url;
      return starts;
    };
    QLabel* label = help->findChild<QLabel*>(link);
    hint = label->toolTip();
    cursor = label->cursor().shape();
    QTest::mouseClick(label, Qt::LeftButton);
    label->setFocus();
    QTest::keyClick(label, Qt::Key_Return);  // the keyboard reaches it too
  });
  QCOMPARE(opened, (QList<QUrl>{QUrl(address), QUrl(address)}));
  QCOMPARE(hint, link == "Label4" ? QString("Kolla gärna in min hemsida") : QString("Maila mig!"));
  QCOMPARE(cursor, Qt::PointingHandCursor);
  QCOMPARE(dialogs_->shownTexts(), (message.isEmpty() ? QStringList{} : QStringList{message, message}));
}

QUINDLE_WINDOW_TEST_MAIN(tst_HelpForm)
#include "tst_helpform.moc"
