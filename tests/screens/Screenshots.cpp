// Shows the main window on a folder of sample files and saves pictures of it:
//   quindle-screenshots OUTPUT_FOLDER
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "ByName.h"
#include "Fixtures.h"
#include "ShotTools.h"
#include "dialogs/FolderTree.h"
#include "mainwindow/MorvMP3Unit.h"
#include "tageditor/Id3Frm.h"

namespace {

// The part of the screen that holds the given windows.
void Shoot(const QString& file, const QList<QWidget*>& windows) {
  // The rectangle starts empty and grows to cover each visible window; null and hidden ones are
  // skipped, and the result is widened by 4 pixels on each side.
  QRect area;
  for (QWidget* w : windows)
    if (w && w->isVisible()) area = area.united(w->frameGeometry());
  area.adjust(-4, -4, 4, 4);
  // grabWindow with window id 0 grabs this rectangle of the whole screen, so menus and separate
  // windows all appear in one picture.
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  shot.save(file);
}

// Each file shows a different case: ID3v2 and ID3v1 together, ID3v1 text given as single non-UTF-8
// bytes, a Xing header, a mono stream, no tag at all, and a WMA file.
void MakeFolder(const QString& path) {
  QDir().mkpath(path);
  Fx::Mp mp3;
  // mono copies the default stream description and changes only mode, to 3.
  Fx::Mp mono = mp3;
  mono.mode = 3;
  const auto audio = Fx::Frames(mp3, 400);
  auto put = [&](const char* name, const Fx::Bytes& b) { Fx::WriteFile(QDir(path).filePath(name).toStdString(), b); };
  put("ABBA - Waterloo.mp3", Fx::Cat({Fx::ID3v2(3, {{"TIT2", Fx::TextContent("Waterloo")}}), audio,
                                      Fx::ID3v1({.title = "Waterloo",
                                                 .artist = "ABBA",
                                                 .album = "Waterloo",
                                                 .year = "1974",
                                                 .track = 1,
                                                 .genre = 13})}));
  put("Björk - Jóga.mp3", Fx::Cat({audio, Fx::ID3v1({.title = "J\xF3ga", .artist = "Bj\xF6rk", .genre = 52})}));
  // The Xing frame declares 400 frames and 400 × 380 bytes, placed in front of the audio.
  put("Kent - Dom andra.mp3", Fx::Cat({Fx::XingFrame(mp3, 400, 400 * 380), audio}));
  put("Lars Winnerbäck - Hum hum från Humlegården.mp3", Fx::Frames(mono, 300));
  put("okänd låt.mp3", audio);
  put("Åsa - Över Ängen.mp3", Fx::Cat({audio, Fx::ID3v1({.title = "\xd6ver \xc4ngen", .artist = "\xc5sa"})}));
  // The WMA file is only an ASF header with file and stream properties and holds no audio.
  put("Säkert! - Vi kommer att dö samtidigt.wma",
      Fx::AsfHeader({Fx::FileProperties(128000), Fx::StreamProperties(2, 44100, 16000)}));
  put("The Cardigans - Lovefool.mp3", Fx::Cat({audio, Fx::ID3v1({.title = "Lovefool", .artist = "The Cardigans"})}));
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QTemporaryDir music;
  const QString folder = music.filePath(QStringLiteral("Musik"));
  MakeFolder(folder);

  TMorvForm form(music.path(), music.path());
  form.FormCreate();
  form.Timer1Timer();
  form.move(40, 40);
  // The tag editor is placed 6 pixels right of the main window's frame, at the same top, so one
  // picture can hold both.
  ByName<TID3Form>(form, "ID3Form")->move(form.frameGeometry().right() + 6, 40);
  ByName<FolderTree>(form, "DirectoryListBox1")->SetDirectory(folder);
  ByName<QListWidget>(form, "FLB")->setCurrentRow(0);
  Wait(300);
  Shoot(out + QStringLiteral("/mainwindow.png"), {&form, ByName<TID3Form>(form, "ID3Form")});

  // A command to take back: the "Fixa" menu then names it.
  const QList<QListWidgetItem*> unknown =
      ByName<QListWidget>(form, "FLB")->findItems(QStringLiteral("okänd låt.mp3"), Qt::MatchExactly);
  // If the file is not found, the command runs on whichever row is current.
  if (!unknown.isEmpty()) ByName<QListWidget>(form, "FLB")->setCurrentItem(unknown.front());
  ByName<QAction>(form, "Fixanamnetspeciell1")->trigger();
  ByName<QListWidget>(form, "FLB")->setCurrentRow(0);
  Wait(200);

  // For each menu title, the menu-bar action with exactly that text is opened and pictured
  // together with every visible menu.
  for (const char* title : {"Visa", "Fixa"}) {
    for (QAction* a : form.menuBar()->actions()) {
      if (a->text() != QLatin1String(title)) continue;
      form.menuBar()->setActiveAction(a);
      Wait(300);
      if (QString(title) == QLatin1String("Visa")) {
        QMenu* visa = a->menu();
        // The first item of "Visa" is made active so that its submenu is open in the picture as
        // well.
        visa->setActiveAction(visa->actions().first());  // opens "MP3-filer"
        Wait(300);
      }
      QList<QWidget*> windows{&form, ByName<TID3Form>(form, "ID3Form")};
      for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(w) && w->isVisible()) windows << w;
      // The file is named from the title in lower case, giving menu-visa.png and menu-fixa.png.
      Shoot(out + QStringLiteral("/menu-%1.png").arg(QString::fromLatin1(title).toLower()), windows);
      form.menuBar()->setActiveAction(nullptr);
      // Every menu is hidden before the next title, so no menu from the last picture appears in
      // the next one.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(w)) w->hide();
      Wait(200);
    }
  }
  form.close();
  return 0;
}
