// The main window's menu bar and pop-up menus.
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "MorvMP3Unit.h"
#include "dialogs/FolderTree.h"
#include "dialogs/MenuItem.h"
#include "dialogs/Named.h"
#include "lists/LstFrm.h"
#include "resources/Artwork.h"
#include "tageditor/Id3Frm.h"

namespace {

QMenu* Menu(QWidget* parent, const char* name, const QString& caption) {
  return Named(new QMenu(caption, parent), name);
}

}  // namespace

void TMorvForm::BuildMenus() {
  QMenuBar* MM = Named(menuBar(), "MM");

  QMenu* arkiv = Named(MM->addMenu(QStringLiteral("&Arkiv")), "Arkiv1");
  Avsluta1 = MenuItem(arkiv, "Avsluta1", QStringLiteral("&Avsluta"));

  QMenu* visa = Named(MM->addMenu(QStringLiteral("Visa")), "Visa1");
  QMenu* mp3filer = Named(visa->addMenu(QStringLiteral("MP3-filer")), "AllaMP3filer1");
  auto* filters = new QActionGroup(this);
  filters->setExclusive(true);
  Id3alla = MenuItem(mp3filer, "Id3alla", QStringLiteral("Alla"));
  Id3v1 = MenuItem(mp3filer, "Id3v1", QStringLiteral("Med ID3v1 (endast)"));
  Id3v1inte = MenuItem(mp3filer, "Id3v1inte", QStringLiteral("Utan ID3v1"));
  Id3v2 = MenuItem(mp3filer, "Id3v2", QStringLiteral("Med ID3v2"));
  id3felnamn = MenuItem(mp3filer, "id3felnamn", QStringLiteral("Med felaktig namnstruktur"));
  for (QAction* a : {Id3alla, Id3v1, Id3v1inte, Id3v2, id3felnamn}) {
    a->setCheckable(true);
    filters->addAction(a);
  }
  Id3alla->setChecked(true);
  Uppdatera1 = MenuItem(visa, "Uppdatera1", QStringLiteral("Uppdatera"), QKeySequence(Qt::Key_F5));
  visa->addSeparator();
  ID3Info1 = MenuItem(visa, "ID3Info1", QStringLiteral("ID3Info"));
  ID3Info1->setCheckable(true);
  ID3Info1->setChecked(true);
  MP3Lista1 = MenuItem(visa, "MP3Lista1", QStringLiteral("MP3Lista"));
  MP3Lista1->setCheckable(true);

  QMenu* fixa = Named(MM->addMenu(QStringLiteral("Fixa")), "Fixa1");
  FixaGemenerna1 = MenuItem(fixa, "FixaGemenerna1", QStringLiteral("Gemenerna"));
  fixa->addSeparator();
  FixaID3Tagarna1 = MenuItem(fixa, "FixaID3Tagarna1", QStringLiteral("ID3Tagarna"));
  fixa->addSeparator();
  FixaNamnen1 = MenuItem(fixa, "FixaNamnen1", QStringLiteral("Namnen"));
  fixa->addSeparator();
  Angra1 = MenuItem(fixa, "Angra1", QStringLiteral("Ångra senaste ändringen"), QKeySequence(Qt::CTRL | Qt::Key_Z));
  Angra1->setEnabled(false);

  QMenu* verktyg = Named(MM->addMenu(QStringLiteral("&Verktyg")), "Verktyg1");
  Sk1 = MenuItem(verktyg, "Sk1", QStringLiteral("Sök..."), QKeySequence(Qt::Key_F3));
  verktyg->addSeparator();
  InstMny = MenuItem(verktyg, "InstMny", QStringLiteral("Inställningar..."));

  Winamp1 = Named(MM->addMenu(QStringLiteral("Winamp")), "Winamp1");
  WinampVer = MenuItem(Winamp1, "WinampVer", QStringLiteral("Status..."));
  Winamp1->addSeparator();
  StartaWinamp1 = MenuItem(Winamp1, "StartaWinamp1", QStringLiteral("&Starta Winamp"));

  QMenu* hjalp = Named(MM->addMenu(QStringLiteral("&Hjälp")), "Hjlp1");
  OmMorvantaVindrel1 =
      MenuItem(hjalp, "OmMorvantaVindrel1", QStringLiteral("Om Morvanta Quindle..."), QKeySequence(Qt::Key_F1));

  // The file list's pop-up menu; its images are the "under the pointer" ones.
  ListMenyn = Menu(this, "ListMenyn", QString());
  Spelupp1 = Named(ListMenyn->addMenu(QStringLiteral("Spela upp!")), "Spelupp1");
  Spelupp1->setIcon(ToolIcon(ImgPlay));
  Denvaldalten1 = MenuItem(Spelupp1, "Denvaldalten1", QStringLiteral("Den valda låten"));
  Spelupp1->addSeparator();
  Allailistan1 = MenuItem(Spelupp1, "Allailistan1", QStringLiteral("Alla i listan"));
  Allaltarmedsammaartist1 =
      MenuItem(Spelupp1, "Allaltarmedsammaartist1", QStringLiteral("Alla låtar med samma artist (ej klar)"));
  Allaltarmedsammaartist1->setEnabled(false);
  Lggpk2 = MenuItem(ListMenyn, "Lggpk2", QStringLiteral("Lägg på kö"));
  Lggtillilistan1 = MenuItem(ListMenyn, "Lggtillilistan1", QStringLiteral("Lägg till i listan"));
  ListMenyn->addSeparator();
  Bytnamn1 = MenuItem(ListMenyn, "Bytnamn1", QStringLiteral("Byt namn..."));
  Tabort2 = MenuItem(ListMenyn, "Tabort2", QStringLiteral("Ta bort"));
  Tabort2->setIcon(ToolIcon(ImgDelete));
  Flyttatill1 = MenuItem(ListMenyn, "Flyttatill1", QStringLiteral("Flytta till..."));
  SkapaMapp1 = MenuItem(ListMenyn, "SkapaMapp1", QStringLiteral("Skapa Mapp..."));
  Tabort1 = MenuItem(ListMenyn, "Tabort1", QStringLiteral("Ta bort ID3Tag v2"));
  Tabort1->setEnabled(false);
  ListMenyn->addSeparator();
  FixaID3Tag1 = MenuItem(ListMenyn, "FixaID3Tag1", QStringLiteral("Fixa ID3Tag"));
  FixaID3Tag1->setIcon(ToolIcon(ImgTagFromName));
  Fixanamnet1 = MenuItem(ListMenyn, "Fixanamnet1", QStringLiteral("Fixa namnet"));
  Fixanamnet1->setIcon(ToolIcon(ImgNameFromTag));
  Fixanamnetspeciell1 = MenuItem(ListMenyn, "Fixanamnetspeciell1", QStringLiteral("Fixa Gemener"));
  Fixanamnetspeciell1->setIcon(ToolIcon(ImgLetterCase));
  // Del works on the list while a row is selected, whether or not the menu is open.
  Tabort2->setShortcut(QKeySequence(Qt::Key_Delete));
  Tabort2->setShortcutContext(Qt::WidgetShortcut);
  FLB->addAction(Tabort2);

  PopupMenu2 = Menu(this, "PopupMenu2", QString());
  Skapamapp2 = MenuItem(PopupMenu2, "Skapamapp2", QStringLiteral("Skapa mapp..."));

  SBPopup = Menu(this, "SBPopup", QString());
  Spelaupp1 = MenuItem(SBPopup, "Spelaupp1", QStringLiteral("Spela upp"));
  Lggpk1 = MenuItem(SBPopup, "Lggpk1", QStringLiteral("Lägg på kö"));
  LggtilliMP3Listan1 = MenuItem(SBPopup, "LggtilliMP3Listan1", QStringLiteral("Lägg till i MP3-Listan"));
}
