// Not a test: a picture of Qt's own save dialog as the MP3 list's "Spara..."
// opens it, with Qt's texts in Swedish, for docs/:
//   xvfb-run -a build/.../quindle-screenshots-dialogs docs
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include "ByName.h"
#include "Fixtures.h"
#include "ShotTools.h"
#include "dialogs/FolderTree.h"
#include "lists/LstFrm.h"
#include "mainwindow/AppSetup.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/Dialogs.h"
#include "platform/WidgetDialogs.h"

int main(int argc, char** argv) {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  qputenv("XDG_DATA_HOME", config.filePath("data").toUtf8());
  // A user's home with a music folder, and a Swedish desktop's dates.
  const QDir home(config.filePath(QStringLiteral("anna")));
  home.mkpath(QStringLiteral("Musik"));
  qputenv("HOME", home.path().toUtf8());
  qputenv("LANG", "sv_SE.UTF-8");
  QApplication app(argc, argv);
  SetUpApplication();
  WidgetDialogs dialogs;
  Dialogs::SetInstance(&dialogs);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

  const QDir folder(home.filePath(QStringLiteral("Musik")));
  for (const char* sub : {"ABBA", "Kent", "Lisa Ekdahl", "Åsa Jinder"}) folder.mkpath(QString::fromUtf8(sub));
  const Fx::Bytes audio = Fx::Frames(Fx::Mp{}, 40);
  for (const char* name : {"Kent/Kent - Dom andra.mp3", "ABBA/ABBA - Waterloo.mp3", "Åsa Jinder/Vals till Sofia.mp3"})
    Fx::WriteFile(folder.filePath(QString::fromUtf8(name)).toStdString(), audio);
  for (const char* list : {"Bilresan.m3u", "Lugnt och skönt.m3u", "Midsommar.m3u"}) {
    QFile playlist(folder.filePath(QString::fromUtf8(list)));
    if (playlist.open(QIODevice::WriteOnly)) playlist.write("ABBA/ABBA - Waterloo.mp3\r\n");
  }

  TMorvForm form(config.filePath(QStringLiteral("data")), home.path());
  form.FormCreate();
  form.Timer1Timer();
  ByName<FolderTree>(form, "DirectoryListBox1")->SetDirectory(folder.path());  // the save dialog starts there
  TListForm* list = ByName<TListForm>(form, "ListForm");
  Click(ByName<QLabel>(form, "ListLbl"));  // "Låtar i MP3Listan:" shows the list
  list->AddFolder(folder.path() + u'/', true, true);

  // The dialog is modal: it is pictured from a timer while it is open.
  QTimer::singleShot(0, &app, [&] {
    auto* save = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    for (int waited = 0; !save && waited < 5000; waited += 50) {
      Wait(50);
      save = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    }
    if (!save) return;
    save->resize(760, 400);
    if (auto* name = save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      name->setText(QStringLiteral("Sommarlåtar"));
    Wait(300);
    if (auto* view = save->findChild<QTreeView*>(QStringLiteral("treeView")))
      for (int column = 1; column < 4; ++column) view->resizeColumnToContents(column);
    Shoot(save, out + QStringLiteral("/playlist-save.png"));
    save->reject();
  });
  list->Spara1->trigger();
  form.close();
  Dialogs::SetInstance(nullptr);
  return 0;
}
