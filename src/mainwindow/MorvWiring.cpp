// Every handler of the main window is connected here, in one place: its
// menus, tool buttons and controls, the windows it owns, and the event hooks
// of its lists. Each command goes to its area's command object.
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "dialogs/EventHook.h"
#include "dialogs/FolderTree.h"
#include "dialogs/Safely.h"
#include "files/FileCommands.h"
#include "fixing/FixingCommands.h"
#include "lists/LstFrm.h"
#include "mainwindow/MorvMP3Unit.h"
#include "player/PlayerCommands.h"
#include "search/SearchCommands.h"
#include "settings/SettingsCommands.h"
#include "tageditor/Id3Frm.h"

void TMorvForm::WireHandlers() {
  // Each handler runs through Safely: an error it lets out is one message.
  auto on = [this](auto* sender, auto signal, auto* commands, auto handler) {
    connect(sender, signal, this, [commands, handler] { Safely([commands, handler] { (commands->*handler)(); }); });
  };
  // Start-up, listing and the views.
  connect(Timer1, &QTimer::timeout, this, [this] { Safely([this] { Timer1Timer(); }); });
  connect(Menus.Avsluta1, &QAction::triggered, this, [this] { Safely([this] { close(); }); });
  on(Menus.Id3alla, &QAction::triggered, this, &TMorvForm::Id3allaClick);
  on(Menus.Id3v1, &QAction::triggered, this, &TMorvForm::Id3v1Click);
  on(Menus.Id3v1inte, &QAction::triggered, this, &TMorvForm::Id3v1inteClick);
  on(Menus.Id3v2, &QAction::triggered, this, &TMorvForm::Id3v2Click);
  on(Menus.id3felnamn, &QAction::triggered, this, &TMorvForm::id3felnamnClick);
  on(Menus.Uppdatera1, &QAction::triggered, this, &TMorvForm::Uppdatera1Click);
  on(Menus.ID3Info1, &QAction::triggered, this, &TMorvForm::ID3Info1Click);
  on(Menus.MP3Lista1, &QAction::triggered, this, &TMorvForm::MP3Lista1Click);
  on(DirectoryListBox1, &FolderTree::Changed, this, &TMorvForm::DirectoryListBox1Change);
  connect(DirectoryListBox1, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    Safely([this, item] { DirectoryListBox1->SetDirectory(FolderTree::ItemPath(item)); });
  });
  on(DriveComboBox1, qOverload<int>(&QComboBox::activated), this, &TMorvForm::DriveComboBox1Change);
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
  connect(ID3Form, &TID3Form::HiddenByClose, this, [this] { Menus.ID3Info1->setChecked(false); });
  // After a save the tag editor asks for the selected file to be read again.
  on(ID3Form, &TID3Form::TagSaved, this, &TMorvForm::FLBClick);
  on(ID3Form, &TID3Form::TagSaved, this, &TMorvForm::UpdateAngra);
  connect(ListForm, &TListForm::HiddenByClose, this, [this] { Menus.MP3Lista1->setChecked(false); });
  // The pop-up menus of the tree and the status bar (the file list's own
  // opens from its mouse handler).
  connect(DirectoryListBox1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { Menus.PopupMenu2->popup(DirectoryListBox1->viewport()->mapToGlobal(pos)); });
  connect(SB, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { Menus.SBPopup->popup(SB->mapToGlobal(pos)); });
  // Fixing: tag from name, name from tag, capitalisation, and the defaults panel.
  on(Menus.FixaID3Tag1, &QAction::triggered, fixing_, &FixingCommands::FixaID3Tag1Click);
  on(TBNamn2Id3, &QToolButton::clicked, fixing_, &FixingCommands::FixaID3Tag1Click);
  on(Menus.FixaID3Tagarna1, &QAction::triggered, fixing_, &FixingCommands::SpeedButton1Click);
  on(Menus.Fixanamnet1, &QAction::triggered, fixing_, &FixingCommands::Fixanamnet1Click);
  on(TBId32Namn, &QToolButton::clicked, fixing_, &FixingCommands::Fixanamnet1Click);
  on(Menus.FixaNamnen1, &QAction::triggered, fixing_, &FixingCommands::SpeedButton2Click);
  on(Menus.Fixanamnetspeciell1, &QAction::triggered, fixing_, &FixingCommands::Fixanamnetspeciell1Click);
  on(TBGemener, &QToolButton::clicked, fixing_, &FixingCommands::Fixanamnetspeciell1Click);
  on(Menus.FixaGemenerna1, &QAction::triggered, fixing_, &FixingCommands::FixaGemenerna1Click);
  on(Menus.Angra1, &QAction::triggered, this, &TMorvForm::UndoLatestChange);
  on(ID3Inst, &QToolButton::clicked, this, &TMorvForm::GBBtnClick);
  // Files: rename, move, delete, new folders, and dragging a file from the
  // list onto a folder of the tree. Hooks on one object are asked newest
  // first: the list's drag hook sees its events before its mouse hook.
  on(Menus.Bytnamn1, &QAction::triggered, files_, &FileCommands::Bytnamn1Click);
  on(Menus.Flyttatill1, &QAction::triggered, files_, &FileCommands::Flyttatill1Click);
  on(Menus.Tabort2, &QAction::triggered, files_, &FileCommands::Tabort2Click);
  on(TBTaBort, &QToolButton::clicked, files_, &FileCommands::Tabort2Click);
  on(Menus.SkapaMapp1, &QAction::triggered, files_, &FileCommands::SkapaMapp1Click);
  on(Menus.Skapamapp2, &QAction::triggered, files_, &FileCommands::Skapamapp2Click);
  on(Menus.Tabort1, &QAction::triggered, files_, &FileCommands::RemoveID3v2Tag);
  OnEvents(FLB, [this](QEvent* e) { return FLBKeyMenuEvent(e); });
  OnEvents(FLB->viewport(), [this](QEvent* e) { return FLBMouseEvent(e); });
  OnEvents(FLB->viewport(), [this](QEvent* e) { return files_->FLBDragEvent(e); });
  OnEvents(DirectoryListBox1->viewport(), [this](QEvent* e) { return files_->DirectoryListBox1Event(e); });
  connect(files_, &FileCommands::DragEnded, this, [this] { leftPressOnList_ = false; });
  // Playback: the current action, the one-off actions, playing the whole
  // list, the status bar's choice, and the "Winamp" menu.
  on(FLB, &QListWidget::itemDoubleClicked, player_, &PlayerCommands::FLBDblClick);
  on(TBSpela, &QToolButton::clicked, player_, &PlayerCommands::Spelupp1Click);
  on(Menus.Denvaldalten1, &QAction::triggered, player_, &PlayerCommands::Spelupp1Click);
  on(Menus.Lggpk2, &QAction::triggered, player_, &PlayerCommands::Lggpk2Click);
  on(Menus.Lggtillilistan1, &QAction::triggered, player_, &PlayerCommands::Lggtillilistan1Click);
  on(Menus.Allailistan1, &QAction::triggered, player_, &PlayerCommands::Allailistan1Click);
  on(Menus.Allaltarmedsammaartist1, &QAction::triggered, player_, &PlayerCommands::PlaySameArtist);
  on(Menus.Spelaupp1, &QAction::triggered, player_, &PlayerCommands::Spelaupp1Click);
  on(Menus.Lggpk1, &QAction::triggered, player_, &PlayerCommands::Lggpk1Click);
  on(Menus.LggtilliMP3Listan1, &QAction::triggered, player_, &PlayerCommands::LggtilliMP3Listan1Click);
  on(Menus.WinampVer, &QAction::triggered, player_, &PlayerCommands::Winamp1Click);
  on(Menus.StartaWinamp1, &QAction::triggered, player_, &PlayerCommands::StartaWinamp1Click);
  // The search, the settings and the about window.
  on(Menus.Sk1, &QAction::triggered, search_, &SearchCommands::Sk1Click);
  on(Menus.InstMny, &QAction::triggered, settings_, &SettingsCommands::InstMnyClick);
  on(Menus.OmMorvantaVindrel1, &QAction::triggered, settings_, &SettingsCommands::OmMorvantaVindrel1Click);
  connect(settings_, &SettingsCommands::ModesChanged, this, [this] { ShowModes(); });
}
