// Not a test: pictures of the MP3 list window with entries and totals (also
// with a menu open after the pointer crossed the menus), the add-folder
// dialog and the text export, for docs/:
//   xvfb-run -a build/.../quindle-screenshots-lists docs
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include "ByName.h"
#include "Fixtures.h"
#include "ShotTools.h"
#include "dialogs/FolderTree.h"
#include "lists/AddKatFrm.h"
#include "lists/LstFrm.h"
#include "lists/TXTFrm.h"
#include "mainwindow/MorvMP3Unit.h"

namespace {

Fx::Mp Stream(std::uint8_t version, std::uint8_t bitrateIndex, std::uint8_t mode) {
  Fx::Mp m;
  m.version = version;
  m.bitrateIndex = bitrateIndex;
  m.mode = mode;
  return m;
}

// Frames, then silence up to the size the play time needs.
void Song(const QString& path, const Fx::Mp& m, std::size_t size) {
  QDir().mkpath(QFileInfo(path).path());
  const Fx::Bytes head = Fx::Frames(m, 20);
  Fx::WriteFile(path.toStdString(), Fx::Cat({head, Fx::Zeros(size - head.size())}));
}

// The part of the screen that holds the window and its open menus.
void ShootWithMenus(QWidget* window, const QString& file) {
  Wait(300);
  QRect area = window->frameGeometry();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMenu*>(w) && w->isVisible()) area = area.united(w->frameGeometry());
  QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file);
}

// The pointer over every item of every menu of window, the first menu left
// open with the pointer on its item at.
void CrossMenus(QMainWindow* window, int at) {
  const QList<QAction*> titles = window->menuBar()->actions();
  for (qsizetype t = titles.size() - 1; t >= 0; --t) {
    window->menuBar()->setActiveAction(titles[t]);
    Wait(300);
    QMenu* menu = titles[t]->menu();
    for (QAction* item : menu->actions()) {
      QCursor::setPos(menu->mapToGlobal(menu->actionGeometry(item).center()));
      Wait(80);
    }
    if (t > 0) menu->hide();
  }
  QMenu* first = titles[0]->menu();
  QCursor::setPos(first->mapToGlobal(first->actionGeometry(first->actions().value(at)).center()));
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  qputenv("XDG_DATA_HOME", config.filePath("data").toUtf8());
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QTemporaryDir music;
  const QString folder = music.filePath(QStringLiteral("Musik"));
  const Fx::Mp cbr128 = Stream(3, 9, 1), cbr192 = Stream(3, 11, 0), mono = Stream(2, 8, 3);
  Song(folder + "/ABBA/ABBA - Waterloo.mp3", cbr128, 2750000);
  Song(folder + "/ABBA/ABBA - Dancing Queen.mp3", cbr192, 5500000);
  Song(folder + "/Kent/Kent - Kräm (så nära får ingen gå).mp3", cbr192, 6100000);
  Song(folder + "/Kent/Kent - Dom andra.mp3", cbr128, 4300000);
  Song(folder + "/Lisa Ekdahl/Lisa Ekdahl - Vem vet.mp3", cbr128, 3900000);
  Song(folder + "/Åsa Jinder/Åsa Jinder - Vals till Sofia.mp3", mono, 1500000);
  Fx::WriteFile((folder + "/Björn Skifs - Hooked on a Feeling.mp3").toStdString(),
                Fx::Cat({Fx::XingFrame(Fx::Mp{}, 6000, 6000 * 600), Fx::Frames(Fx::Mp{}, 40)}));
  Song(folder + "/Östen med Resten - Kör & Sång.mp3", cbr128, 3200000);

  TMorvForm form(music.filePath(QStringLiteral("data")), music.path());
  form.FormCreate();
  form.Timer1Timer();
  ByName<FolderTree>(form, "DirectoryListBox1")->SetDirectory(folder);
  TListForm* list = ByName<TListForm>(form, "ListForm");
  Click(ByName<QLabel>(form, "ListLbl"));  // "Låtar i MP3Listan:" shows the list
  list->resize(640, 330);

  // The list with a whole tree added and its totals.
  list->AddFolder(folder + u'/', true, true);
  list->ShowTotals();
  list->MP3ListView->setCurrentIndex(list->Entries->index(2, 0));
  Shoot(list, out + QStringLiteral("/mp3list.png"));

  // The same after the pointer crossed the menus: the totals stay.
  list->move(40, 40);
  list->activateWindow();
  Wait(300);
  CrossMenus(list, 4);
  ShootWithMenus(list, out + QStringLiteral("/mp3list-menus.png"));
  list->Listan1->hide();
  Wait(200);

  // The add-folder dialog as "Katalog..." shows it.
  TLaggTillDLG* dlg = list->addFolderDialog_;
  QDir::setCurrent(folder);
  dlg->show();
  Shoot(dlg, out + QStringLiteral("/addfolder.png"));
  dlg->hide();

  // The export of the same list.
  list->ExporteratillTextfil1->trigger();
  TTXTForm* txt = list->findChildren<TTXTForm*>().value(0);
  if (txt) {
    txt->NumKol->trigger();
    txt->VisaKatalog->trigger();
    Shoot(txt, out + QStringLiteral("/textexport.png"));
    txt->close();
  }
  form.close();
  return 0;
}
