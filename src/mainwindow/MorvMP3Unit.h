#pragma once
// The main window: folder tree, file list, details, and every command of the
// program on its menus, tool bar and pop-up menus.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "MorvSettings.h"
#include "core/FolderScan.h"
#include "core/Morv.h"
#include "core/QuickProbe.h"
#include "formats/MPEGaudio.h"
#include "platform/ProcessHandle.h"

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

class TMorvForm : public QMainWindow {
  Q_OBJECT
 public:
  // programFolder: where the program keeps its own files ("latest.txt",
  // the temporary playlist). startFolder: the folder shown when no stored
  // folder exists.
  TMorvForm(const QString& programFolder, const QString& startFolder, QWidget* parent = nullptr);
  ~TMorvForm() override;

  // Start-up after construction: settings, player, genre list, timer. The
  // main window appears when Timer1 fires.
  void FormCreate();

  // --- folder listing and view filters -----------------------------------
  void DirectoryListBox1Change();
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
  QStringList AllEntries() const;                // in list order: a batch works on the list as it stood
  std::optional<QString> SelectedEntry() const;  // nullopt when no row is selected
  int FirstVisibleRow() const;                   // -1 for an empty list
  void ScrollRowToTop(int row);                  // as far as the list allows

  // --- details panel ------------------------------------------------------
  void FLBClick();
  void HamtaId3v2(const QString& FileName, Morv::TID3Svar& Svar);
  void HamtaWMAInfo(const QString& FileName);
  void RensaID3Form(bool Visa);
  void ID3Info1Click();
  void MP3Lista1Click();
  void VisaListan();

  // --- the MP3 list window's side of the main window --------------------------
  // (defined in MorvLists.cpp)
  // The list's view: a file of FLB dropped there goes to the list.
  QObject* MP3ListView() const;
  // Hands DragFile to the list (its MP3ListBoxEndDrag) with FLB as the
  // sender: a drop on Target, or, with MP3ListView() as Target, the
  // double-click action "Lägg till i MP3-Listan".
  void MP3ListBoxEndDrag(QObject* Target, const QPoint& pos);
  // The list's entry count in MP3ListCount.
  void ShowMP3ListCount(int n);
  // Where the program keeps its own files ("latest.txt", "spellist.m3u").
  const QString& ProgramFolder() const { return programFolder_; }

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
  // The failure state of the last reporting batch; the report reads it.
  QStringList FelLista;
  std::int32_t AntNamnfel = 0;
  std::int32_t AntSkrivfel = 0;
  std::int32_t AntID3Skrivskydd = 0;
  class TErrForm* ErrForm = nullptr;
  // The report window's status line for the number of lines it shows.
  QString ErrFormStatusText(qsizetype lines) const;
  // Takes over a batch's lines and counters, shows the report window when
  // there is at least one line, then discards the lines.
  void VisaFelRapport(const struct FailureReport& Report);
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
  void FLBStartDrag();
  void FLBDragOver();
  bool DirectoryListBox1DragOver(const QPoint& pos);  // true: a drop here is accepted
  void DirectoryListBox1EndDrag(QObject* Target, const QPoint& pos);
  // After the drag: the drop recorded by the tree, or none.
  void FinishFLBDrag();
  // The drag and mouse events of FLB's and the tree's viewports; true when used up.
  bool FLBDragEvent(QEvent* event);
  bool DirectoryListBox1Event(QEvent* event);
  bool FLBDragPending = false;       // a left press on FLB that may become a drag
  QObject* FLBDropTarget = nullptr;  // where the running drag was dropped
  QPoint FLBDropPoint;
  class TBytNamnDLG* BytNamnDLG = nullptr;
  class TFlyttFrm* FlyttFrm = nullptr;
  class TFolderForm* FolderForm = nullptr;

  // --- undo -------------------------------------------------------------------
  // (defined in mainwindow/MorvUndo.cpp)
  // Every command that changes files is journalled here first, in the
  // program's data folder, so that it can be taken back.
  std::unique_ptr<Journal> Journal_;
  // Names the newest command that can be undone in the "Ångra" item, or
  // disables it.
  void UpdateAngra();
  void Angra1Click();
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
  // At shutdown: the companion this program started is asked to end.
  void CloseCompanion();
  // The companion's process from the last "Status..."; none when it was not started.
  ProcessHandle CompanionHandle;
  // The folder of the program's executable, where the companion "lyssnix" is installed beside it.
  QString ExeFolder;

  // --- search (defined in search/) -------------------------------------------
  void Sk1Click();
  TSearchForm* SearchForm = nullptr;

  // --- start and end --------------------------------------------------------
  void Timer1Timer();
  void Avsluta1Click();
  // The current double-click action: ActionMode, panel 1 of the status bar
  // and the hint of TBSpela.
  void SetActionMode(int mode);
  // "Håll ID3v2-taggen i takt" (Settings.KeepID3v2InStep) and the menu items
  // that only it makes usable.
  void SetKeepID3v2InStep(bool on);
  bool KeepID3v2InStep() const { return Settings.KeepID3v2InStep; }

  // --- settings, about and the splash (defined in settings/) -----------------
  void InstMnyClick();
  void OmMorvantaVindrel1Click();
  TInstForm* InstForm = nullptr;
  // The splash of the start-up, until the main window appears; none when the
  // main window is started without one (tests).
  std::unique_ptr<TSplashForm> SplashForm;

  // Runs a handler; an error that escapes it is shown as one plain message.
  static void Safely(const std::function<void()>& handler);
  static void HanteraFel(const std::exception& E);

  // State other windows and tests read.
  int ViewFilter = FilterAlla;
  FileLists Lists;
  int ActionMode = 0;
  QString WinampExe;
  // The player's whole command line (FileAssociation), which plays and
  // enqueues; set with WinampExe, its program.
  QString PlayerCommandLine;
  QString ActFolder;
  // The folder named on the command line (a full path), empty when none: it
  // is shown at start instead of ActFolder, and stays out of the settings
  // unless the user moves on from it.
  QString StartArgument;
  QString MoveFolder;
  int SplashTime = 2;
  bool PositionsRead = false;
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
