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
#include "dialogs/Named.h"
#include "lists/LstFrm.h"
#include "resources/Artwork.h"
#include "tageditor/Id3Frm.h"

namespace {

QAction* Item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
  QAction* a = Named(menu->addAction(caption), name);
  if (!shortcut.isEmpty()) {
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
  }
  return a;
}

QMenu* Menu(QWidget* parent, const char* name, const QString& caption) {
  return Named(new QMenu(caption, parent), name);
}

}  // namespace

void TMorvForm::BuildMenus() {
  QMenuBar* MM = Named(menuBar(), "MM");

  QMenu* arkiv = Named(MM->addMenu(QStringLiteral("&Arkiv")), "Arkiv1");
  Avsluta1 = Item(arkiv, "Avsluta1", QStringLiteral("&Avsluta"));

  QMenu* visa = Named(MM->addMenu(QStringLiteral("Visa")), "Visa1");
  QMenu* mp3filer = Named(visa->addMenu(QStringLiteral("MP3-filer")), "AllaMP3filer1");
  auto* filters = new QActionGroup(this);
  filters->setExclusive(true);
  Id3alla = Item(mp3filer, "Id3alla", QStringLiteral("Alla"));
  Id3v1 = Item(mp3filer, "Id3v1", QStringLiteral("Med ID3v1 (endast)"));
  Id3v1inte = Item(mp3filer, "Id3v1inte", QStringLiteral("Utan ID3v1"));
  Id3v2 = Item(mp3filer, "Id3v2", QStringLiteral("Med ID3v2"));
  id3felnamn = Item(mp3filer, "id3felnamn", QStringLiteral("Med felaktig namnstruktur"));
  for (QAction* a : {Id3alla, Id3v1, Id3v1inte, Id3v2, id3felnamn}) {
    a->setCheckable(true);
    filters->addAction(a);
  }
  Id3alla->setChecked(true);
  Uppdatera1 = Item(visa, "Uppdatera1", QStringLiteral("Uppdatera"), QKeySequence(Qt::Key_F5));
  visa->addSeparator();
  ID3Info1 = Item(visa, "ID3Info1", QStringLiteral("ID3Info"));
  ID3Info1->setCheckable(true);
  ID3Info1->setChecked(true);
  MP3Lista1 = Item(visa, "MP3Lista1", QStringLiteral("MP3Lista"));
  MP3Lista1->setCheckable(true);

  QMenu* fixa = Named(MM->addMenu(QStringLiteral("Fixa")), "Fixa1");
  FixaGemenerna1 = Item(fixa, "FixaGemenerna1", QStringLiteral("Gemenerna"));
  fixa->addSeparator();
  FixaID3Tagarna1 = Item(fixa, "FixaID3Tagarna1", QStringLiteral("ID3Tagarna"));
  fixa->addSeparator();
  FixaNamnen1 = Item(fixa, "FixaNamnen1", QStringLiteral("Namnen"));
  fixa->addSeparator();
  Angra1 = Item(fixa, "Angra1", QStringLiteral("Ångra senaste ändringen"), QKeySequence(Qt::CTRL | Qt::Key_Z));
  Angra1->setEnabled(false);

  QMenu* verktyg = Named(MM->addMenu(QStringLiteral("&Verktyg")), "Verktyg1");
  Sk1 = Item(verktyg, "Sk1", QStringLiteral("Sök..."), QKeySequence(Qt::Key_F3));
  verktyg->addSeparator();
  InstMny = Item(verktyg, "InstMny", QStringLiteral("Inställningar..."));

  Winamp1 = Named(MM->addMenu(QStringLiteral("Winamp")), "Winamp1");
  WinampVer = Item(Winamp1, "WinampVer", QStringLiteral("Status..."));
  Winamp1->addSeparator();
  StartaWinamp1 = Item(Winamp1, "StartaWinamp1", QStringLiteral("&Starta Winamp"));

  QMenu* hjalp = Named(MM->addMenu(QStringLiteral("&Hjälp")), "Hjlp1");
  OmMorvantaVindrel1 =
      Item(hjalp, "OmMorvantaVindrel1", QStringLiteral("Om Morvanta Quindle..."), QKeySequence(Qt::Key_F1));

  // The file list's pop-up menu; its images are the "under the pointer" ones.
  ListMenyn = Menu(this, "ListMenyn", QString());
  Spelupp1 = Named(ListMenyn->addMenu(QStringLiteral("Spela upp!")), "Spelupp1");
  Spelupp1->setIcon(ToolIcon(ImgSpela));
  Denvaldalten1 = Item(Spelupp1, "Denvaldalten1", QStringLiteral("Den valda låten"));
  Spelupp1->addSeparator();
  Allailistan1 = Item(Spelupp1, "Allailistan1", QStringLiteral("Alla i listan"));
  Allaltarmedsammaartist1 =
      Item(Spelupp1, "Allaltarmedsammaartist1", QStringLiteral("Alla låtar med samma artist (ej klar)"));
  Allaltarmedsammaartist1->setEnabled(false);
  Lggpk2 = Item(ListMenyn, "Lggpk2", QStringLiteral("Lägg på kö"));
  Lggtillilistan1 = Item(ListMenyn, "Lggtillilistan1", QStringLiteral("Lägg till i listan"));
  ListMenyn->addSeparator();
  Bytnamn1 = Item(ListMenyn, "Bytnamn1", QStringLiteral("Byt namn..."));
  Tabort2 = Item(ListMenyn, "Tabort2", QStringLiteral("Ta bort"));
  Tabort2->setIcon(ToolIcon(ImgTaBort));
  Flyttatill1 = Item(ListMenyn, "Flyttatill1", QStringLiteral("Flytta till..."));
  SkapaMapp1 = Item(ListMenyn, "SkapaMapp1", QStringLiteral("Skapa Mapp..."));
  Tabort1 = Item(ListMenyn, "Tabort1", QStringLiteral("Ta bort ID3Tag v2"));
  Tabort1->setEnabled(false);
  ListMenyn->addSeparator();
  FixaID3Tag1 = Item(ListMenyn, "FixaID3Tag1", QStringLiteral("Fixa ID3Tag"));
  FixaID3Tag1->setIcon(ToolIcon(ImgFixaId3));
  Fixanamnet1 = Item(ListMenyn, "Fixanamnet1", QStringLiteral("Fixa namnet"));
  Fixanamnet1->setIcon(ToolIcon(ImgFixaNamn));
  Fixanamnetspeciell1 = Item(ListMenyn, "Fixanamnetspeciell1", QStringLiteral("Fixa Gemener"));
  Fixanamnetspeciell1->setIcon(ToolIcon(ImgGemener));
  // Del works on the list while a row is selected, whether or not the menu is open.
  Tabort2->setShortcut(QKeySequence(Qt::Key_Delete));
  Tabort2->setShortcutContext(Qt::WidgetShortcut);
  FLB->addAction(Tabort2);

  PopupMenu2 = Menu(this, "PopupMenu2", QString());
  Skapamapp2 = Item(PopupMenu2, "Skapamapp2", QStringLiteral("Skapa mapp..."));

  SBPopup = Menu(this, "SBPopup", QString());
  Spelaupp1 = Item(SBPopup, "Spelaupp1", QStringLiteral("Spela upp"));
  Lggpk1 = Item(SBPopup, "Lggpk1", QStringLiteral("Lägg på kö"));
  LggtilliMP3Listan1 = Item(SBPopup, "LggtilliMP3Listan1", QStringLiteral("Lägg till i MP3-Listan"));
}
