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

// Builds a pop-up menu owned by parent and passes it through Named with the given object name; the
// three pop-ups below use an empty caption.
QMenu* Menu(QWidget* parent, const char* name, const QString& caption) {
  return Named(new QMenu(caption, parent), name);
}

}  // namespace

// FLB must already exist because the Del action is attached to it at the end, which is why the
// constructor runs BuildControls before this.
void TMorvForm::BuildMenus() {
  QMenuBar* MM = Named(menuBar(), "MM");

  QMenu* arkiv = Named(MM->addMenu(QStringLiteral("&Arkiv")), "Arkiv1");
  Menus.Avsluta1 = MenuItem(arkiv, "Avsluta1", QStringLiteral("&Avsluta"));

  QMenu* visa = Named(MM->addMenu(QStringLiteral("Visa")), "Visa1");
  QMenu* mp3filer = Named(visa->addMenu(QStringLiteral("MP3-filer")), "AllaMP3filer1");
  // Exclusive, so checking one filter item unchecks the rest; SelectFilter only calls setChecked
  // on the new item and relies on this.
  auto* filters = new QActionGroup(this);
  filters->setExclusive(true);
  Menus.Id3alla = MenuItem(mp3filer, "Id3alla", QStringLiteral("Alla"));
  Menus.Id3v1 = MenuItem(mp3filer, "Id3v1", QStringLiteral("Med ID3v1 (endast)"));
  Menus.Id3v1inte = MenuItem(mp3filer, "Id3v1inte", QStringLiteral("Utan ID3v1"));
  Menus.Id3v2 = MenuItem(mp3filer, "Id3v2", QStringLiteral("Med ID3v2"));
  Menus.id3felnamn = MenuItem(mp3filer, "id3felnamn", QStringLiteral("Med felaktig namnstruktur"));
  for (QAction* a : {Menus.Id3alla, Menus.Id3v1, Menus.Id3v1inte, Menus.Id3v2, Menus.id3felnamn}) {
    a->setCheckable(true);
    filters->addAction(a);
  }
  // Matches ViewFilter's initial FilterAll, so the menu and the listing agree before any filter is
  // chosen.
  Menus.Id3alla->setChecked(true);
  Menus.Uppdatera1 = MenuItem(visa, "Uppdatera1", QStringLiteral("Uppdatera"), QKeySequence(Qt::Key_F5));
  visa->addSeparator();
  Menus.ID3Info1 = MenuItem(visa, "ID3Info1", QStringLiteral("ID3Info"));
  Menus.ID3Info1->setCheckable(true);
  // Starts checked, so the rescan clears the tag editor with it shown, and TagEditorWanted is true
  // until the user unchecks it.
  Menus.ID3Info1->setChecked(true);
  Menus.MP3Lista1 = MenuItem(visa, "MP3Lista1", QStringLiteral("MP3Lista"));
  // Starts unchecked; VisaListan checks it when it shows the list window, and MP3Lista1Click shows
  // or hides that window from this state.
  Menus.MP3Lista1->setCheckable(true);

  QMenu* fixa = Named(MM->addMenu(QStringLiteral("Fixa")), "Fixa1");
  Menus.FixaGemenerna1 = MenuItem(fixa, "FixaGemenerna1", QStringLiteral("Gemenerna"));
  fixa->addSeparator();
  Menus.FixaID3Tagarna1 = MenuItem(fixa, "FixaID3Tagarna1", QStringLiteral("ID3Tagarna"));
  fixa->addSeparator();
  Menus.FixaNamnen1 = MenuItem(fixa, "FixaNamnen1", QStringLiteral("Namnen"));
  fixa->addSeparator();
  Menus.Angra1 =
      MenuItem(fixa, "Angra1", QStringLiteral("Ångra senaste ändringen"), QKeySequence(Qt::CTRL | Qt::Key_Z));
  // Stays disabled until UpdateAngra finds a command in the journal that can be undone.
  Menus.Angra1->setEnabled(false);

  QMenu* verktyg = Named(MM->addMenu(QStringLiteral("&Verktyg")), "Verktyg1");
  Menus.Sk1 = MenuItem(verktyg, "Sk1", QStringLiteral("Sök..."), QKeySequence(Qt::Key_F3));
  verktyg->addSeparator();
  Menus.InstMny = MenuItem(verktyg, "InstMny", QStringLiteral("Inställningar..."));

  // Both the menu and its items are kept in Menus.
  Menus.Winamp1 = Named(MM->addMenu(QStringLiteral("Winamp")), "Winamp1");
  Menus.WinampVer = MenuItem(Menus.Winamp1, "WinampVer", QStringLiteral("Status..."));
  Menus.Winamp1->addSeparator();
  Menus.StartaWinamp1 = MenuItem(Menus.Winamp1, "StartaWinamp1", QStringLiteral("&Starta Winamp"));

  QMenu* hjalp = Named(MM->addMenu(QStringLiteral("&Hjälp")), "Hjlp1");
  Menus.OmMorvantaVindrel1 =
      MenuItem(hjalp, "OmMorvantaVindrel1", QStringLiteral("Om Morvanta Quindle..."), QKeySequence(Qt::Key_F1));

  // The file list's pop-up menu; its images are the "under the pointer" ones.
  Menus.ListMenyn = Menu(this, "ListMenyn", QString());
  // A submenu inside the list's pop-up; its entries choose what is played.
  Menus.Spelupp1 = Named(Menus.ListMenyn->addMenu(QStringLiteral("Spela upp!")), "Spelupp1");
  Menus.Spelupp1->setIcon(ToolIcon(ImgPlay));
  Menus.Denvaldalten1 = MenuItem(Menus.Spelupp1, "Denvaldalten1", QStringLiteral("Den valda låten"));
  Menus.Spelupp1->addSeparator();
  Menus.Allailistan1 = MenuItem(Menus.Spelupp1, "Allailistan1", QStringLiteral("Alla i listan"));
  Menus.Allaltarmedsammaartist1 =
      MenuItem(Menus.Spelupp1, "Allaltarmedsammaartist1", QStringLiteral("Alla låtar med samma artist (ej klar)"));
  Menus.Allaltarmedsammaartist1->setEnabled(false);
  Menus.Lggpk2 = MenuItem(Menus.ListMenyn, "Lggpk2", QStringLiteral("Lägg på kö"));
  Menus.Lggtillilistan1 = MenuItem(Menus.ListMenyn, "Lggtillilistan1", QStringLiteral("Lägg till i listan"));
  Menus.ListMenyn->addSeparator();
  Menus.Bytnamn1 = MenuItem(Menus.ListMenyn, "Bytnamn1", QStringLiteral("Byt namn..."));
  Menus.Tabort2 = MenuItem(Menus.ListMenyn, "Tabort2", QStringLiteral("Ta bort"));
  Menus.Tabort2->setIcon(ToolIcon(ImgDelete));
  Menus.Flyttatill1 = MenuItem(Menus.ListMenyn, "Flyttatill1", QStringLiteral("Flytta till..."));
  Menus.SkapaMapp1 = MenuItem(Menus.ListMenyn, "SkapaMapp1", QStringLiteral("Skapa Mapp..."));
  Menus.Tabort1 = MenuItem(Menus.ListMenyn, "Tabort1", QStringLiteral("Ta bort ID3Tag v2"));
  Menus.Tabort1->setEnabled(false);
  Menus.ListMenyn->addSeparator();
  Menus.FixaID3Tag1 = MenuItem(Menus.ListMenyn, "FixaID3Tag1", QStringLiteral("Fixa ID3Tag"));
  Menus.FixaID3Tag1->setIcon(ToolIcon(ImgTagFromName));
  Menus.Fixanamnet1 = MenuItem(Menus.ListMenyn, "Fixanamnet1", QStringLiteral("Fixa namnet"));
  Menus.Fixanamnet1->setIcon(ToolIcon(ImgNameFromTag));
  Menus.Fixanamnetspeciell1 = MenuItem(Menus.ListMenyn, "Fixanamnetspeciell1", QStringLiteral("Fixa Gemener"));
  Menus.Fixanamnetspeciell1->setIcon(ToolIcon(ImgLetterCase));
  // Del works on the list while a row is selected, whether or not the menu is open.
  Menus.Tabort2->setShortcut(QKeySequence(Qt::Key_Delete));
  // With a widget context, Del fires only while the widget holding the action has focus, which is
  // FLB itself.
  Menus.Tabort2->setShortcutContext(Qt::WidgetShortcut);
  // Without being added to FLB, the widget-context shortcut would belong to no widget, and Del
  // would work only from inside the open menu.
  FLB->addAction(Menus.Tabort2);

  // A separate pop-up whose single entry creates a folder.
  Menus.PopupMenu2 = Menu(this, "PopupMenu2", QString());
  Menus.Skapamapp2 = MenuItem(Menus.PopupMenu2, "Skapamapp2", QStringLiteral("Skapa mapp..."));

  // The status bar is given a custom context-menu policy in BuildControls; this menu offers play,
  // queue and add-to-list for it.
  Menus.SBPopup = Menu(this, "SBPopup", QString());
  Menus.Spelaupp1 = MenuItem(Menus.SBPopup, "Spelaupp1", QStringLiteral("Spela upp"));
  Menus.Lggpk1 = MenuItem(Menus.SBPopup, "Lggpk1", QStringLiteral("Lägg på kö"));
  Menus.LggtilliMP3Listan1 = MenuItem(Menus.SBPopup, "LggtilliMP3Listan1", QStringLiteral("Lägg till i MP3-Listan"));
}
