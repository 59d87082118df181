#pragma once
// The main window: folder tree, file list, details, and every command of the
// program on its menus, tool bar and pop-up menus.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "core/FailureReport.h"
#include "core/FolderScan.h"
#include "core/Morv.h"
#include "core/QuickProbe.h"
#include "formats/MPEGaudio.h"
#include "lists/ListOwner.h"
#include "platform/ProcessHandle.h"
#include "settings/MorvSettings.h"

class FolderTree;
class Journal;
namespace Fixing {
struct TagDefaults;
}
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class TID3Form;
class TInstForm;
class TListForm;
class TSearchForm;
class TSplashForm;

// The item role of FLB's rows that holds the name as the folder gave it, where
// it differs from the text shown.
inline constexpr int kEntryNameRole = Qt::UserRole + 1;

class TMorvForm : public QMainWindow, private ListOwner {
  Q_OBJECT
 public:
  // programFolder: where the program keeps its own files ("latest.txt",
  // the temporary playlist). startFolder: the folder shown when no stored
  // folder exists.
  TMorvForm(const QString& programFolder, const QString& startFolder, QWidget* parent = nullptr);
  ~TMorvForm() override;

  // Before FormCreate: the folder named on the command line (a full path),
  // empty when none. It is shown at start instead of the stored folder, and
  // stays out of the settings unless the user moves on from it.
  void SetStartArgument(const QString& folder) { StartArgument = folder; }
  // Start-up after construction: settings, player, genre list, timer. The
  // main window appears when Timer1 fires (Timer1Timer).
  void FormCreate();
  void Timer1Timer();
  // The splash of the start-up, shown until the main window appears; the
  // main window may also start without one.
  void SetSplash(std::unique_ptr<TSplashForm> splash);
  bool HasSplash() const { return SplashForm != nullptr; }

  // The current double-click action (0 play, 1 enqueue, 2 add to the MP3
  // list): the setting, panel 1 of the status bar and the hint of TBSpela.
  void SetActionMode(int mode);
  int ActionMode() const { return Settings.ActionMode; }
  // "Håll ID3v2-taggen i takt" (Settings.KeepID3v2InStep) and the menu items
  // that only it makes usable.
  void SetKeepID3v2InStep(bool on);
  bool KeepID3v2InStep() const { return Settings.KeepID3v2InStep; }
  // The settings as they stand; stored at exit.
  const MorvSettings& CurrentSettings() const { return Settings; }
  // Puts a record in place as it is, without showing any of it (a test sets
  // up a state with it).
  void ReplaceSettings(const MorvSettings& settings) { Settings = settings; }

  // Lists the folder shown again, through the view filter (the handler of a
  // new folder in the tree).
  void DirectoryListBox1Change();
  // Shows the MP3 list window and makes it the active one.
  void VisaListan();
  // The name of the file list's selected row; nullopt when none is selected.
  std::optional<QString> SelectedEntry() const;
  // The drag of a file from the file list, step by step: the drag starts with
  // the selected file (DraggedFile), and FinishFLBDrag hands it to where it
  // was dropped, if anywhere.
  void FLBStartDrag();
  void FinishFLBDrag();
  QString DraggedFile() const override { return DragFile; }
  // A drag that carries path, as FLBStartDrag would start it.
  void SetDraggedFile(const QString& path) { DragFile = path; }

  // The player files are handed to: its program and its whole command line
  // (FileAssociation), which plays and enqueues.
  const QString& PlayerProgram() const { return WinampExe; }
  void SetPlayerProgram(const QString& program) { WinampExe = program; }
  void SetPlayerCommandLine(const QString& commandLine) { PlayerCommandLine = commandLine; }
  // Where the companion "lyssnix" is installed: the folder of the program's
  // executable unless set otherwise.
  void SetCompanionFolder(const QString& folder) { ExeFolder = folder; }
  // The companion's process from the last "Status..."; none when it was not started.
  const ProcessHandle& Companion() const { return CompanionHandle; }
  // The lines and counters of the last reporting batch (the lines are
  // discarded once the report has been shown).
  const FailureReport& LastReport() const { return lastReport_; }

  // Where the program keeps its own files ("latest.txt", "spellist.m3u").
  const QString& ProgramFolder() const override { return programFolder_; }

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
  // --- folder listing and view filters -----------------------------------
  void UppdateraListan(int Filter);
  void Id3allaClick();
  void Id3v1Click();
  void Id3v1inteClick();
  void Id3v2Click();
  void id3felnamnClick();
  void Uppdatera1Click();
  void DriveComboBox1Change();

  // The folder shown, without a trailing "/" ("/" for the root).
  QString FolderShown() const;
  // What the commands read from the file list, and how they put its scroll
  // position back after a refresh.
  // The name a row of FLB stands for, as the folder gave it (its text is the
  // name as shown; the two differ for a name that is not valid UTF-8).
  static QString EntryName(const class QListWidgetItem* row);
  QStringList AllEntries() const;  // in list order: a batch works on the list as it stood
  int FirstVisibleRow() const;     // -1 for an empty list
  void ScrollRowToTop(int row);    // as far as the list allows

  // --- details panel ------------------------------------------------------
  void FLBClick();
  void HamtaId3v2(const QString& FileName, Morv::TID3Svar& Svar);
  void HamtaWMAInfo(const QString& FileName);
  void RensaID3Form(bool Visa);
  void ID3Info1Click();
  void MP3Lista1Click();

  // --- the MP3 list window's side of the main window --------------------------
  // (defined in MorvLists.cpp)
  // The list's view: a file of FLB dropped there goes to the list.
  QObject* MP3ListView() const;
  // Hands DragFile to the list (its MP3ListBoxEndDrag) with FLB as the
  // sender: a drop on Target, or, with MP3ListView() as Target, the
  // double-click action "Lägg till i MP3-Listan".
  void MP3ListBoxEndDrag(QObject* Target, const QPoint& pos);
  // The list's entry count in MP3ListCount.
  void ShowMP3ListCount(int n) override;

  // --- fixing: tag from name, name from tag, capitalisation ------------------
  // (defined in fixing/MorvFixing*.cpp)
  // Writes the tag of the file at path, from its name and the defaults panel,
  // as the journalled command "Fixa ID3Tag"; WithID3v2: the file's ID3v2 tag
  // gets the same values. state: the file as its probe read it.
  void SkrivId3Tag(const QString& path, bool Overwrite, bool WithID3v2, const std::optional<FileState>& state);
  // The tag editor shows the ID3v1 fields a probe found.
  void ShowProbeInTagEditor(const ProbeResult& probe);
  // The defaults panel as a tag write takes it.
  Fixing::TagDefaults PanelDefaults() const;
  void FixaID3Tag1Click();
  void SpeedButton1Click();
  void Fixanamnet1Click();
  void SpeedButton2Click();
  void Fixanamnetspeciell1Click();
  void FixaGemenerna1Click();
  void GBBtnClick();
  void GenreDoClick();
  void StdAlbumCBClick();
  void StdArCBClick();
  void StdArKeyPress(QChar& Key);     // a discarded key becomes QChar()
  bool StdArKeyEvent(QEvent* event);  // hands StdAr's typed characters to StdArKeyPress

  // --- the failure report and the refresh after a command ---------------------
  // (defined in mainwindow/MorvReport.cpp and MorvListing.cpp; the fixing,
  // file and undo commands share them)
  // The failure state of the last reporting batch; the report reads it.
  FailureReport lastReport_;
  class TErrForm* ErrForm = nullptr;
  // The report window's status line for the number of lines it shows.
  QString ErrFormStatusText(qsizetype lines) const;
  // Takes over a batch's lines and counters, shows the report window when
  // there is at least one line, then discards the lines.
  void ShowFailureReport(const FailureReport& Report);
  // The refresh of a single-file command: rescan, then scroll the list back
  // so that row top is the first visible one again.
  void RefreshKeepingTopRow(int top);

  // --- file management: rename, move, delete, folders, drag and drop --------
  // (defined in fixing/MorvFiles*.cpp)
  void Bytnamn1Click();
  // Moves Source to the full path Target while TFlyttFrm shows what goes
  // where; with Refresh the list is scanned again before that window closes.
  // False when the move failed (the mover has told the user why).
  bool FlyttaFil(const QString& Source, const QString& Target, bool Refresh);
  void Flyttatill1Click();
  void Tabort2Click();
  // "Ta bort ID3Tag v2" (Tabort1), kept in step only: removes the selected
  // file's ID3v2 tag after a question, journalled.
  void RemoveID3v2Tag();
  void SkapaMapp1Click();
  void Skapamapp2Click();
  void DirectoryListBox1MouseDown(Qt::MouseButton Button, const QPoint& pos);
  void DirectoryListBox1MouseMove(const QPoint& pos);
  // The drag of a file from FLB onto a folder of the tree. FLBDrag runs the
  // whole drag; the steps are separate so that each can be driven alone.
  void FLBDrag();
  void FLBDragOver();
  bool DirectoryListBox1DragOver(const QPoint& pos);  // true: a drop here is accepted
  void DirectoryListBox1EndDrag(QObject* Target, const QPoint& pos);
  // The drag and mouse events of FLB's and the tree's viewports; true when used up.
  bool FLBDragEvent(QEvent* event);
  bool DirectoryListBox1Event(QEvent* event);
  bool FLBDragPending = false;       // a left press on FLB that may become a drag
  QObject* FLBDropTarget = nullptr;  // where the running drag was dropped
  QPoint FLBDropPoint;
  class TBytNamnDLG* renameDialog_ = nullptr;
  class TFlyttFrm* FlyttFrm = nullptr;
  class TFolderForm* FolderForm = nullptr;

  // --- undo -------------------------------------------------------------------
  // (defined in mainwindow/MorvUndo.cpp)
  // Every command that changes files is journalled here first, in the
  // program's data folder, so that it can be taken back.
  std::unique_ptr<Journal> journal_;
  // Names the newest command that can be undone in the "Ångra" item, or
  // disables it.
  void UpdateAngra();
  void UndoLatestChange();
  // At start: finishes the record of a command the program was stopped in,
  // and clears what it left half-made (says so when it cannot).
  void RecoverJournal();
  // Runs one command that changes files under the journal (RunJournalled);
  // afterwards the MP3 list follows the files it moved and the undo item
  // names it. False when the journal could not be written (the user has
  // been told).
  bool Journalled(const QString& label, const std::function<void(class ChangeLog*, QString&)>& run);

  // --- playback and the player (defined in player/) --------------------------
  // The current action on the selected file: play, enqueue, or add to the MP3 list.
  void FLBDblClick();
  void Spelupp1Click();
  // Enqueue, or add to the MP3 list, once; the current action stays.
  void Lggpk2Click();
  void Lggtillilistan1Click();
  // Plays every file of the list through the temporary playlist.
  void Allailistan1Click();
  // Plays the list's MP3 files by the selected file's artist, sorted as
  // above ("Alla låtar med samma artist").
  void PlaySameArtist();
  // The status bar's choice of the current action.
  void Spelaupp1Click();
  void Lggpk1Click();
  void LggtilliMP3Listan1Click();
  // "Status...": the player check, and the companion started beside it.
  void Winamp1Click();
  void CheckWinamp(Morv::WinampSvar& Svar);
  void StartaWinamp1Click();
  // At start: the desktop's player for MP3 files becomes WinampExe and
  // PlayerCommandLine; the "Winamp" menu is usable only when it is Winamp.
  void FindPlayer();
  // At shutdown: the companion this program started is asked to end.
  void CloseCompanion();
  ProcessHandle CompanionHandle;  // Companion()
  QString ExeFolder;              // SetCompanionFolder

  // --- search (defined in search/) -------------------------------------------
  void Sk1Click();
  TSearchForm* SearchForm = nullptr;

  // --- start and end --------------------------------------------------------
  void Avsluta1Click();

  // --- settings, about and the splash (defined in settings/) -----------------
  void InstMnyClick();
  void OmMorvantaVindrel1Click();
  TInstForm* InstForm = nullptr;
  std::unique_ptr<TSplashForm> SplashForm;  // SetSplash

  // State.
  int ViewFilter = FilterAll;
  FileLists Lists;
  QString WinampExe;          // PlayerProgram()
  QString PlayerCommandLine;  // SetPlayerCommandLine
  QString StartArgument;      // SetStartArgument
  QString DragFile;
  TMPEGaudio Mpeg;
  MorvSettings Settings;

  // Controls, by their names.
  QToolBar* ToolBar1 = nullptr;
  QToolButton* TBGemener = nullptr;
  QToolButton* TBId32Namn = nullptr;
  QToolButton* TBNamn2Id3 = nullptr;
  QToolButton* TBTaBort = nullptr;
  QToolButton* TBSpela = nullptr;
  QToolButton* ID3Inst = nullptr;
  QComboBox* DriveComboBox1 = nullptr;
  FolderTree* DirectoryListBox1 = nullptr;
  QListWidget* FLB = nullptr;
  QGroupBox* GB = nullptr;
  QCheckBox* GenreDo = nullptr;
  QComboBox* GenreList = nullptr;
  QCheckBox* StdAlbumCB = nullptr;
  QLineEdit* StdAlbum = nullptr;
  QCheckBox* StdArCB = nullptr;
  QLineEdit* StdAr = nullptr;
  QCheckBox* OWID3 = nullptr;
  QWidget* CounterRow = nullptr;  // "Antal filer:" and "Låtar i MP3Listan:" with their counts
  QLabel* ListLbl = nullptr;
  QLabel* MP3ListCount = nullptr;
  QLabel* StaticText1 = nullptr;
  QLabel* AntFiler = nullptr;
  QLabel* InfoTxt = nullptr;
  QProgressBar* PB = nullptr;
  QStatusBar* SB = nullptr;
  QLabel* SBPanel0 = nullptr;
  QLabel* SBPanel1 = nullptr;
  QTimer* Timer1 = nullptr;

  // Menus and their items.
  QMenu* ListMenyn = nullptr;
  QMenu* PopupMenu2 = nullptr;
  QMenu* SBPopup = nullptr;
  QMenu* Winamp1 = nullptr;
  QMenu* Spelupp1 = nullptr;
  QAction* Avsluta1 = nullptr;
  QAction* Id3alla = nullptr;
  QAction* Id3v1 = nullptr;
  QAction* Id3v1inte = nullptr;
  QAction* Id3v2 = nullptr;
  QAction* id3felnamn = nullptr;
  QAction* Uppdatera1 = nullptr;
  QAction* ID3Info1 = nullptr;
  QAction* MP3Lista1 = nullptr;
  QAction* FixaGemenerna1 = nullptr;
  QAction* FixaID3Tagarna1 = nullptr;
  QAction* FixaNamnen1 = nullptr;
  QAction* Angra1 = nullptr;
  QAction* Sk1 = nullptr;
  QAction* InstMny = nullptr;
  QAction* WinampVer = nullptr;
  QAction* StartaWinamp1 = nullptr;
  QAction* OmMorvantaVindrel1 = nullptr;
  QAction* Denvaldalten1 = nullptr;
  QAction* Allailistan1 = nullptr;
  QAction* Allaltarmedsammaartist1 = nullptr;
  QAction* Lggpk2 = nullptr;
  QAction* Lggtillilistan1 = nullptr;
  QAction* Bytnamn1 = nullptr;
  QAction* Tabort2 = nullptr;
  QAction* Flyttatill1 = nullptr;
  QAction* SkapaMapp1 = nullptr;
  QAction* Tabort1 = nullptr;
  QAction* FixaID3Tag1 = nullptr;
  QAction* Fixanamnet1 = nullptr;
  QAction* Fixanamnetspeciell1 = nullptr;
  QAction* Skapamapp2 = nullptr;
  QAction* Spelaupp1 = nullptr;
  QAction* Lggpk1 = nullptr;
  QAction* LggtilliMP3Listan1 = nullptr;

  // The other windows the main window owns.
  TID3Form* ID3Form = nullptr;
  TListForm* ListForm = nullptr;

  // The rest of what the MP3 list window asks of its owner.
  void ClearDraggedFile() override { DragFile.clear(); }
  void DraggedFileDropped(QObject* target, const QPoint& pos) override;
  void ShowHint(const QString& text) override;
  TFolderForm* FolderChooser() const override { return FolderForm; }

  void BuildControls();
  void BuildToolBar();
  void BuildMenus();
  void BuildDefaultsPanel();
  void WireHandlers();

  void FormShow();
  void FormActivate();
  void FormCloseQuery();
  void FormClose();
  void FormConstrainedResize();
  void FLBMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, const QPoint& pos);
  void FLBMouseUp();
  // The hooks of the file list's mouse, of the MP3 list labels and of the
  // counter row's size (the drag hooks are with the file commands).
  bool FLBMouseEvent(QEvent* event);
  bool FLBKeyMenuEvent(QEvent* event);
  // Makes the current double-click action the default entry of ListMenyn.
  void SetListMenuDefault();
  bool ListLabelEvent(QEvent* event);
  void CounterRowResized();
  void SelectFilter(QAction* item, int value);
  void UpdateInfoTxtPosition();
  void SyncDrivePicker();

  QString programFolder_;
  QString startFolder_;
  bool shownOnce_ = false;
  QString reportedMissingFolder_;
  QString argumentFolderShown_;  // what StartArgument led to at start; empty without one
  bool listMenuAttached_ = false;
  bool leftPressOnList_ = false;  // a click's own handler runs at its release
  QPoint dragStart_;
};
