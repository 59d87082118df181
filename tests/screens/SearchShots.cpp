// Not a test: pictures of the search window after a search and of the file
// list's pop-up menu with its playback commands, for docs/:
//   xvfb-run -a build/.../quindle-screenshots-search OUTPUT_FOLDER
// (the folder absolute: the program follows the folder it shows).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "ByName.h"
#include "Fixtures.h"
#include "dialogs/FolderTree.h"
#include "mainwindow/MorvMP3Unit.h"
#include "search/Find.h"
#include "settings/SettingsCommands.h"

namespace {

void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The part of the screen that holds the given windows.
void Shoot(const QString& file, const QList<QWidget*>& windows) {
  QRect area;
  for (QWidget* w : windows)
    if (w && w->isVisible()) area = area.united(w->frameGeometry());
  area.adjust(-4, -4, 4, 4);
  QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file);
}

void Song(const QString& path, const Fx::V1& tag) {
  QDir().mkpath(QFileInfo(path).path());
  Fx::WriteFile(path.toStdString(), Fx::Cat({Fx::Frames(Fx::Mp{}, 40), Fx::ID3v1(tag)}));
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  qputenv("XDG_DATA_HOME", config.filePath("data").toUtf8());
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QTemporaryDir music;
  const QString folder = music.filePath(QStringLiteral("Låtar"));
  Song(folder + "/Queen/Queen - Bohemian Rhapsody.mp3",
       {.title = "Bohemian Rhapsody", .artist = "Queen", .album = "A Night at the Opera", .genre = 17});
  Song(folder + "/Queen/Queen - Innuendo.mp3", {.title = "Innuendo", .artist = "Queen", .genre = 17});
  Song(folder + "/Queen/Don't Stop Me Now.mp3", {.title = "Don't Stop Me Now", .artist = "QUEEN", .genre = 1});
  Song(folder + "/Samlingar/Rock/Queen - We Will Rock You.mp3", {.title = "We Will Rock You", .artist = "Queen"});
  Song(folder + "/Samlingar/Rock/Deep Purple - Smoke on the Water.mp3",
       {.title = "Smoke on the Water", .artist = "Deep Purple", .genre = 1});
  Song(folder + "/Åsa Jinder/Åsa Jinder - Vals till Sofia.mp3",
       {.title = "Vals till Sofia", .artist = "\xc5sa Jinder"});
  Song(folder + "/Kent/Kent - Kräm (så nära får ingen gå).mp3", {.title = "Kr\xe4m", .artist = "Kent"});
  Song(folder + "/Queen - Dancing Queen.mp3", {.title = "Dancing Queen", .artist = "ABBA", .genre = 13});
  Song(folder + "/Östen med Resten - Kör & Sång.mp3", {.title = "K\xf6r & S\xe5ng", .artist = "\xd6sten med Resten"});

  TMorvForm form(music.filePath(QStringLiteral("data")), music.path());
  form.FormCreate();
  form.Timer1Timer();
  form.move(40, 40);
  ByName<FolderTree>(form, "DirectoryListBox1")->SetDirectory(folder + "/Queen");
  Wait(200);

  // The file list's pop-up menu with "Spela upp!" open, the current action
  // ("Lägg på kö", also in the status bar) shown as its default item.
  ByName<SettingsCommands>(form, "SettingsCommands")->SetActionMode(1);
  ByName<QListWidget>(form, "FLB")->setCurrentRow(1);
  ByName<QMenu>(form, "ListMenyn")->setDefaultAction(ByName<QAction>(form, "Lggpk2"));
  const QRect row = ByName<QListWidget>(form, "FLB")->visualItemRect(ByName<QListWidget>(form, "FLB")->item(1));
  ByName<QMenu>(form, "ListMenyn")->popup(ByName<QListWidget>(form, "FLB")->viewport()->mapToGlobal(row.center()));
  Wait(300);
  ByName<QMenu>(form, "ListMenyn")->setActiveAction(ByName<QMenu>(form, "Spelupp1")->menuAction());
  Wait(400);
  QList<QWidget*> windows{&form};
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMenu*>(w) && w->isVisible()) windows << w;
  Shoot(out + QStringLiteral("/menu-filelist.png"), windows);
  ByName<QMenu>(form, "ListMenyn")->hide();
  Wait(200);

  // The search window after a search for the artist "queen" in the whole tree.
  TSearchForm* search = ByName<TSearchForm>(form, "SearchForm");
  search->show();
  search->SetSearchPath(folder);
  search->SokArtist->setText(QStringLiteral("queen"));
  search->SokArtistKeyUp();
  search->SokBTNClick();
  search->MP3FoundList->setCurrentRow(0);
  Wait(400);
  search->grab().save(out + QStringLiteral("/search.png"));
  search->hide();
  form.close();
  return 0;
}
