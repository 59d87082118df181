#pragma once
// The main window's menus and their items, by their names: the menu bar, the
// file list's pop-up menu ListMenyn, the tree's PopupMenu2 and the status
// bar's SBPopup. TMorvForm::BuildMenus makes them; each item is routed to
// its area's command in TMorvForm::WireHandlers.
class QAction;
class QMenu;

struct MorvMenus {
  QMenu *ListMenyn = nullptr, *PopupMenu2 = nullptr, *SBPopup = nullptr, *Winamp1 = nullptr, *Spelupp1 = nullptr;
  // "Arkiv", "Visa" and its filters, "Fixa", "Verktyg", "Winamp", "Hjälp".
  QAction *Avsluta1 = nullptr, *Uppdatera1 = nullptr, *ID3Info1 = nullptr, *MP3Lista1 = nullptr;
  QAction *Id3alla = nullptr, *Id3v1 = nullptr, *Id3v1inte = nullptr, *Id3v2 = nullptr, *id3felnamn = nullptr;
  QAction *FixaGemenerna1 = nullptr, *FixaID3Tagarna1 = nullptr, *FixaNamnen1 = nullptr, *Angra1 = nullptr;
  QAction *Sk1 = nullptr, *InstMny = nullptr, *WinampVer = nullptr, *StartaWinamp1 = nullptr;
  QAction* OmMorvantaVindrel1 = nullptr;
  // The file list's pop-up menu.
  QAction *Denvaldalten1 = nullptr, *Allailistan1 = nullptr, *Allaltarmedsammaartist1 = nullptr;
  QAction *Lggpk2 = nullptr, *Lggtillilistan1 = nullptr, *Bytnamn1 = nullptr, *Tabort2 = nullptr;
  QAction *Flyttatill1 = nullptr, *SkapaMapp1 = nullptr, *Tabort1 = nullptr, *FixaID3Tag1 = nullptr;
  QAction *Fixanamnet1 = nullptr, *Fixanamnetspeciell1 = nullptr;
  // The tree's and the status bar's.
  QAction *Skapamapp2 = nullptr, *Spelaupp1 = nullptr, *Lggpk1 = nullptr, *LggtilliMP3Listan1 = nullptr;
};
