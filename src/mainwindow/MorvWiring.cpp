// Every handler of the main window is connected here, in one place: its
// menus, tool buttons and controls, the windows it owns, and the event hooks
// of its lists. The handlers themselves live with their area.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "dialogs/EventHook.h"
#include "dialogs/FolderTree.h"
#include "dialogs/Safely.h"
#include "lists/LstFrm.h"
#include "mainwindow/MorvMP3Unit.h"
#include "tageditor/Id3Frm.h"

void TMorvForm::WireHandlers() {
  // Each handler runs through Safely: an error it lets out is one message.
  auto on = [this](auto* sender, auto signal, void (TMorvForm::*handler)()) {
    connect(sender, signal, this, [this, handler] { Safely([this, handler] { (this->*handler)(); }); });
  };

  // Start-up, listing and the views.
  connect(Timer1, &QTimer::timeout, this, [this] { Safely([this] { Timer1Timer(); }); });
  on(Avsluta1, &QAction::triggered, &TMorvForm::Avsluta1Click);
  on(Id3alla, &QAction::triggered, &TMorvForm::Id3allaClick);
  on(Id3v1, &QAction::triggered, &TMorvForm::Id3v1Click);
  on(Id3v1inte, &QAction::triggered, &TMorvForm::Id3v1inteClick);
  on(Id3v2, &QAction::triggered, &TMorvForm::Id3v2Click);
  on(id3felnamn, &QAction::triggered, &TMorvForm::id3felnamnClick);
  on(Uppdatera1, &QAction::triggered, &TMorvForm::Uppdatera1Click);
  on(ID3Info1, &QAction::triggered, &TMorvForm::ID3Info1Click);
  on(MP3Lista1, &QAction::triggered, &TMorvForm::MP3Lista1Click);
  on(DirectoryListBox1, &FolderTree::Changed, &TMorvForm::DirectoryListBox1Change);
  connect(DirectoryListBox1, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    Safely([this, item] { DirectoryListBox1->SetDirectory(FolderTree::ItemPath(item)); });
  });
  on(DriveComboBox1, qOverload<int>(&QComboBox::activated), &TMorvForm::DriveComboBox1Change);
  connect(FLB, &QListWidget::currentRowChanged, this, [this] {
    // Keyboard moves select like a click; the mouse handler runs the click itself.
    if (!leftPressOnList_) Safely([this] { FLBClick(); });
  });
  OnEvents(CounterRow, [this](QEvent* e) {
    if (e->type() == QEvent::Resize) CounterRowResized();
    return false;
  });
  OnEvents(ListLbl, [this](QEvent* e) { return ListLabelEvent(e); });
  OnEvents(MP3ListCount, [this](QEvent* e) { return ListLabelEvent(e); });

  // The windows it owns.
  connect(ID3Form, &TID3Form::HiddenByClose, this, [this] { ID3Info1->setChecked(false); });
  // After a save the tag editor asks for the selected file to be read again.
  on(ID3Form, &TID3Form::TagSaved, &TMorvForm::FLBClick);
  on(ID3Form, &TID3Form::TagSaved, &TMorvForm::UpdateAngra);
  connect(ListForm, &TListForm::HiddenByClose, this, [this] { MP3Lista1->setChecked(false); });

  // The pop-up menus of the tree and the status bar (the file list's own
  // opens from its mouse handler).
  connect(DirectoryListBox1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu2->popup(DirectoryListBox1->viewport()->mapToGlobal(pos)); });
  connect(SB, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { SBPopup->popup(SB->mapToGlobal(pos)); });

  // Fixing: tag from name, name from tag, capitalisation, and the defaults panel.
  on(FixaID3Tag1, &QAction::triggered, &TMorvForm::FixaID3Tag1Click);
  on(TBNamn2Id3, &QToolButton::clicked, &TMorvForm::FixaID3Tag1Click);
  on(FixaID3Tagarna1, &QAction::triggered, &TMorvForm::SpeedButton1Click);
  on(Fixanamnet1, &QAction::triggered, &TMorvForm::Fixanamnet1Click);
  on(TBId32Namn, &QToolButton::clicked, &TMorvForm::Fixanamnet1Click);
  on(FixaNamnen1, &QAction::triggered, &TMorvForm::SpeedButton2Click);
  on(Fixanamnetspeciell1, &QAction::triggered, &TMorvForm::Fixanamnetspeciell1Click);
  on(TBGemener, &QToolButton::clicked, &TMorvForm::Fixanamnetspeciell1Click);
  on(FixaGemenerna1, &QAction::triggered, &TMorvForm::FixaGemenerna1Click);
  on(Angra1, &QAction::triggered, &TMorvForm::UndoLatestChange);
  on(ID3Inst, &QToolButton::clicked, &TMorvForm::GBBtnClick);
  on(GenreDo, &QCheckBox::clicked, &TMorvForm::GenreDoClick);
  on(StdAlbumCB, &QCheckBox::clicked, &TMorvForm::StdAlbumCBClick);
  on(StdArCB, &QCheckBox::clicked, &TMorvForm::StdArCBClick);
  OnEvents(StdAr, [this](QEvent* e) { return StdArKeyEvent(e); });

  // Files: rename, move, delete, new folders, and dragging a file from the
  // list onto a folder of the tree. Hooks on one object are asked newest
  // first: the list's drag hook sees its events before its mouse hook.
  on(Bytnamn1, &QAction::triggered, &TMorvForm::Bytnamn1Click);
  on(Flyttatill1, &QAction::triggered, &TMorvForm::Flyttatill1Click);
  on(Tabort2, &QAction::triggered, &TMorvForm::Tabort2Click);
  on(TBTaBort, &QToolButton::clicked, &TMorvForm::Tabort2Click);
  on(SkapaMapp1, &QAction::triggered, &TMorvForm::SkapaMapp1Click);
  on(Skapamapp2, &QAction::triggered, &TMorvForm::Skapamapp2Click);
  OnEvents(FLB, [this](QEvent* e) { return FLBKeyMenuEvent(e); });
  OnEvents(FLB->viewport(), [this](QEvent* e) { return FLBMouseEvent(e); });
  OnEvents(FLB->viewport(), [this](QEvent* e) { return FLBDragEvent(e); });
  OnEvents(DirectoryListBox1->viewport(), [this](QEvent* e) { return DirectoryListBox1Event(e); });

  // Playback: the current action, the one-off actions, playing the whole
  // list, the status bar's choice, and the "Winamp" menu.
  connect(FLB, &QListWidget::itemDoubleClicked, this, [this] { Safely([this] { FLBDblClick(); }); });
  on(TBSpela, &QToolButton::clicked, &TMorvForm::Spelupp1Click);
  on(Denvaldalten1, &QAction::triggered, &TMorvForm::Spelupp1Click);
  on(Lggpk2, &QAction::triggered, &TMorvForm::Lggpk2Click);
  on(Lggtillilistan1, &QAction::triggered, &TMorvForm::Lggtillilistan1Click);
  on(Allailistan1, &QAction::triggered, &TMorvForm::Allailistan1Click);
  on(Allaltarmedsammaartist1, &QAction::triggered, &TMorvForm::PlaySameArtist);
  on(Tabort1, &QAction::triggered, &TMorvForm::RemoveID3v2Tag);
  on(Spelaupp1, &QAction::triggered, &TMorvForm::Spelaupp1Click);
  on(Lggpk1, &QAction::triggered, &TMorvForm::Lggpk1Click);
  on(LggtilliMP3Listan1, &QAction::triggered, &TMorvForm::LggtilliMP3Listan1Click);
  on(WinampVer, &QAction::triggered, &TMorvForm::Winamp1Click);
  on(StartaWinamp1, &QAction::triggered, &TMorvForm::StartaWinamp1Click);

  // The search.
  on(Sk1, &QAction::triggered, &TMorvForm::Sk1Click);

  // Settings and the about window.
  on(InstMny, &QAction::triggered, &TMorvForm::InstMnyClick);
  on(OmMorvantaVindrel1, &QAction::triggered, &TMorvForm::OmMorvantaVindrel1Click);
}
