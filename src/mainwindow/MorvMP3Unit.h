#pragma once
// The main window: the folder tree, the file list with its counters, the
// status bar, the menus and the details of the selected file. Each menu item
// is routed to its area's command object (fixing, files, player, search,
// settings), which reaches the window back only through CommandHost; the MP3
// list reaches it through ListOwner.
#include <QMainWindow>
#include <memory>

#include "MorvMenus.h"
#include "core/FolderScan.h"
#include "core/Morv.h"
#include "dialogs/CommandHost.h"
#include "formats/MPEGaudio.h"
#include "lists/ListOwner.h"

class DefaultsPanel;
class FileCommands;
class FixingCommands;
class FolderTree;
class Journal;
class PlayerCommands;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class SearchCommands;
class SettingsCommands;
class TErrForm;
class TFolderForm;
class TID3Form;
class TListForm;
class TSplashForm;

// The item role of FLB's rows that holds the name as the folder gave it, where
// it differs from the text shown.
inline constexpr int kEntryNameRole = Qt::UserRole + 1;

class TMorvForm : public QMainWindow, private CommandHost, private ListOwner {
  Q_OBJECT
 public:
  // programFolder: where the program keeps its own files ("latest.txt",
  // the temporary playlist, the journal). startFolder: the folder shown when
  // no stored folder exists.
  TMorvForm(const QString& programFolder, const QString& startFolder, QWidget* parent = nullptr);
  ~TMorvForm() override;

  // Before FormCreate: the folder named on the command line (a full path),
  // empty when none. It is shown at start instead of the stored folder, and
  // stays out of the settings unless the user moves on from it.
  void SetStartArgument(const QString& folder) { StartArgument = folder; }
  // Start-up after construction: settings, player, genre list, timer. The main
  // window appears when Timer1 fires (Timer1Timer); a splash goes then.
  void FormCreate();
  void Timer1Timer();
  void SetSplash(std::unique_ptr<TSplashForm> splash);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The window has exactly the three pop-up menus it names; Qt's own menu of
  // tool bars (a right click on the menu bar) would let the user hide the
  // tool bar and with it six commands.
  QMenu* createPopupMenu() override { return nullptr; }

 private:
  // --- the listing, the view filters and the refresh (MorvListing.cpp) ------
  void DirectoryListBox1Change();
  void UppdateraListan(int Filter);
  void SelectFilter(QAction* item, int value);
  void Id3allaClick(), Id3v1Click(), Id3v1inteClick(), Id3v2Click(), id3felnamnClick();
  void Uppdatera1Click();
  void DriveComboBox1Change();
  void SyncDrivePicker();
  void UpdateInfoTxtPosition();
  // The name a row of FLB stands for, as the folder gave it (its text is the
  // name as shown; the two differ for a name that is not valid UTF-8).
  static QString EntryName(const QListWidgetItem* row);

  // --- the details of the selected file (MorvDetails.cpp) --------------------
  void FLBClick();
  void HamtaId3v2(const QString& FileName, Morv::TID3Svar& Svar);
  void HamtaWMAInfo(const QString& FileName);
  void RensaID3Form(bool Visa);
  void ID3Info1Click();

  // --- the file list's mouse and keys, the MP3 list (MorvFileListEvents.cpp,
  // MorvLists.cpp) ----------------------------------------------------------
  void FLBMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, const QPoint& pos);
  bool FLBMouseEvent(QEvent* event);
  bool FLBKeyMenuEvent(QEvent* event);
  void SetListMenuDefault();  // the current double-click action is the default entry
  bool ListLabelEvent(QEvent* event);
  void MP3Lista1Click();
  void VisaListan();  // shows the MP3 list window and makes it the active one

  // --- undo (MorvUndo.cpp) ----------------------------------------------------
  void UpdateAngra();  // names the newest command that can be undone, or disables the item
  void UndoLatestChange();
  // At start: finishes the record of a command the program was stopped in.
  void RecoverJournal();

  // --- start, placement, the modes, the end (MorvStartup.cpp, MorvModes.cpp) -
  void FormShow();
  void FormActivate();
  void FormCloseQuery();
  void FormClose();
  void FormConstrainedResize();
  void CounterRowResized();
  void GBBtnClick();  // shows or hides the tag defaults panel
  void ShowModes();   // the double-click action and the ID3v2 setting, where they show

  void BuildToolBar();
  void BuildControls();
  void BuildMenus();
  void WireHandlers();

  // --- what the commands and the MP3 list see of the window (MorvHost.cpp) ----
  QString FolderShown() const override;
  std::optional<QString> SelectedEntry() const override;
  int SelectedRow() const override;
  QStringList AllEntries() const override;
  int FirstVisibleRow() const override;
  void Refresh() override;
  void RefreshKeepingTopRow(int top) override;
  void ScrollRowToTop(int row) override;
  void SelectRowQuietly(int row) override;
  bool SelectEntry(const QString& name) override;
  void ShowSelectedFile() override { FLBClick(); }
  void ShowReport(const QStringList& lines, const std::function<QString(qsizetype)>& statusText) override;
  bool Journalled(const QString& label, const std::function<void(ChangeLog*, QString&)>& run) override;
  std::unique_ptr<CommandProgress> Progress(int count) override;
  MorvSettings& Settings() override;
  void SetActionMode(int mode) override;
  void SetKeepID3v2InStep(bool on) override;
  void ShowProbeInTagEditor(const ProbeResult& probe) override;
  void ClearTagEditor(bool show) override { RensaID3Form(show); }
  bool TagEditorWanted() const override;
  void ShowStatus(const QString& text) override;
  QObject* MP3ListView() const override;
  void DropOnMP3List(QObject* target, const QPoint& pos) override;
  void AddToMP3List(const QString& path) override;
  const QString& ProgramFolder() const override { return programFolder_; }
  QString DraggedFile() const override;
  void ClearDraggedFile() override;
  void DraggedFileDropped(QObject* target, const QPoint& pos) override;
  void ShowHint(const QString& text) override { ShowStatus(text); }
  void ShowMP3ListCount(int n) override;
  TFolderForm* FolderChooser() const override { return FolderForm; }

  // The areas' commands, and the windows the main window owns.
  FixingCommands* fixing_ = nullptr;
  FileCommands* files_ = nullptr;
  PlayerCommands* player_ = nullptr;
  SearchCommands* search_ = nullptr;
  SettingsCommands* settings_ = nullptr;
  std::unique_ptr<Journal> journal_;
  TID3Form* ID3Form = nullptr;
  TListForm* ListForm = nullptr;
  TErrForm* ErrForm = nullptr;
  TFolderForm* FolderForm = nullptr;
  std::unique_ptr<TSplashForm> SplashForm;

  // State.
  int ViewFilter = FilterAll;
  FileLists Lists;
  QString StartArgument;
  TMPEGaudio Mpeg;
  QString programFolder_;
  QString startFolder_;
  bool shownOnce_ = false;
  QString reportedMissingFolder_;
  QString argumentFolderShown_;  // what StartArgument led to at start; empty without one
  bool listMenuAttached_ = false;
  bool leftPressOnList_ = false;  // a click's own handler runs at its release

  // Controls, by their names; the menus' items in Menus.
  QToolBar* ToolBar1 = nullptr;
  QToolButton *TBGemener = nullptr, *TBId32Namn = nullptr, *TBNamn2Id3 = nullptr, *TBTaBort = nullptr,
              *TBSpela = nullptr, *ID3Inst = nullptr;
  QComboBox* DriveComboBox1 = nullptr;
  FolderTree* DirectoryListBox1 = nullptr;
  QListWidget* FLB = nullptr;
  DefaultsPanel* GB = nullptr;
  QWidget* CounterRow = nullptr;  // "Antal filer:" and "Låtar i MP3Listan:" with their counts
  QLabel *StaticText1 = nullptr, *AntFiler = nullptr, *InfoTxt = nullptr, *ListLbl = nullptr, *MP3ListCount = nullptr;
  QProgressBar* PB = nullptr;
  QStatusBar* SB = nullptr;
  QLabel *SBPanel0 = nullptr, *SBPanel1 = nullptr;
  QTimer* Timer1 = nullptr;
  MorvMenus Menus;
};
