// Not a test: pictures of the tag editor with a file chosen, the rename
// dialog and the folder chooser, for docs/:
//   xvfb-run -a build/.../quindle-screenshots-files docs
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "ByName.h"
#include "Fixtures.h"
#include "ShotTools.h"
#include "dialogs/ChooseFldr.h"
#include "dialogs/FolderTree.h"
#include "files/ChangeName.h"
#include "mainwindow/MorvMP3Unit.h"
#include "tageditor/Id3Frm.h"

namespace {

// Creates path with three empty subfolders and two 400-frame MP3 files, each carrying an ID3v1
// tag.
void MakeFolder(const QString& path) {
  QDir().mkpath(path);
  for (const char* sub : {"Arkiv", "Nya skivor", "Ännu inte lyssnat"}) QDir(path).mkdir(QString::fromUtf8(sub));
  const auto audio = Fx::Frames(Fx::Mp{}, 400);
  auto put = [&](const char* name, const Fx::Bytes& b) {
    Fx::WriteFile(QDir(path).filePath(QString::fromUtf8(name)).toStdString(), b);
  };
  put("ABBA - Waterloo.mp3", Fx::Cat({audio, Fx::ID3v1({.title = "Waterloo",
                                                        .artist = "ABBA",
                                                        .album = "Waterloo",
                                                        .year = "1974",
                                                        .comment = "Eurovision",
                                                        .track = 1,
                                                        .genre = 13})}));
  // The generic name and the short tag give the rename dialog's tag buttons an artist, a title and
  // a track to put into the name.
  put("track01.mp3", Fx::Cat({audio, Fx::ID3v1({.title = "Innuendo", .artist = "Queen", .track = 1, .genre = 17})}));
}

}  // namespace

// The XDG variables point settings and data into a temporary folder, which is removed when config
// goes out of scope at the end of main.
int main(int argc, char** argv) {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  qputenv("XDG_DATA_HOME", config.filePath("data").toUtf8());
  QApplication app(argc, argv);
  // Pictures go to the folder given as the first argument, or else to the current folder.
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QTemporaryDir music;
  const QString folder = music.filePath(QStringLiteral("Musik"));
  MakeFolder(folder);

  TMorvForm form(music.filePath(QStringLiteral("data")), music.path());
  form.FormCreate();
  form.Timer1Timer();
  ByName<FolderTree>(form, "DirectoryListBox1")->SetDirectory(folder);

  // The editor with a file chosen and a field changed: the save is possible.
  ByName<QListWidget>(form, "FLB")->setCurrentRow(0);
  TID3Form* editor = ByName<TID3Form>(form, "ID3Form");
  editor->activateWindow();
  editor->IKommentar->setFocus();
  editor->IKommentar->setText(QStringLiteral("Eurovision 1974"));
  // The button is enabled directly, so the picture shows a save as possible without depending on
  // the editor reacting to setText.
  editor->SparKnapp->setEnabled(true);
  Shoot(editor, out + QStringLiteral("/tageditor-save.png"));

  // The rename dialog for "track01.mp3", with artist and title from the tag.
  ByName<QListWidget>(form, "FLB")->setCurrentRow(1);
  TBytNamnDLG* rename = ByName<TBytNamnDLG>(form, "BytNamnDLG");
  // The path and title are set here by hand, so the dialog shows track01.mp3 as the file being
  // renamed.
  rename->BNPath = folder + QStringLiteral("/track01.mp3");
  rename->setWindowTitle(QStringLiteral("Byt namn på filen: track01.mp3"));
  rename->SetName(QStringLiteral("track01"));
  rename->show();
  // The short wait lets the dialog appear before its buttons are clicked.
  Wait(100);
  // The three clicks put artist, title and track from the tag into the new name before the picture
  // is taken.
  rename->ID3ToArtist->click();
  rename->ID3ToTitel->click();
  rename->ID3ToTrack->click();
  Shoot(rename, out + QStringLiteral("/renamedialog.png"));
  rename->hide();

  // The folder chooser as "Flytta till..." shows it.
  TFolderForm* chooser = ByName<TFolderForm>(form, "FolderForm");
  chooser->MeddText->setText(QStringLiteral("Fil att flytta: ") + folder + QStringLiteral("/ABBA - Waterloo.mp3"));
  chooser->SetFolder(folder);
  chooser->show();
  Shoot(chooser, out + QStringLiteral("/folderchooser.png"));
  chooser->hide();

  // main returns 0 whether or not the pictures were saved.
  form.close();
  return 0;
}
