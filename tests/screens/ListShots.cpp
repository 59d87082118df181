// Not a test: pictures of the MP3 list window with entries and totals, the
// add-folder dialog and the text export, for docs/:
//   xvfb-run -a build/.../quindle-screenshots-lists docs
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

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
  form.DirectoryListBox1->SetDirectory(folder);
  TListForm* list = form.ListForm;
  form.VisaListan();
  list->resize(640, 330);

  // The list with a whole tree added and its totals.
  list->LaggTillKatalog(folder + u'/', true, true);
  list->ShowTotals();
  list->MP3ListView->setCurrentIndex(list->Entries->index(2, 0));
  Shoot(list, out + QStringLiteral("/mp3list.png"));

  // The add-folder dialog as "Katalog..." shows it.
  TLaggTillDLG* dlg = list->LaggTillDLG;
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
