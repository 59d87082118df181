#pragma once
// The MP3 list window "MP3Lista": MP3 files from anywhere on the disks, with
// bit rate, play time, sample rate and stereo, and the total play time. Files
// come from the main window's file list (dragged, or by the double-click
// action), from whole folders and from M3U playlists; the list is saved as a
// playlist, played, and exported as text. Made once; closing only hides it.
#include <QElapsedTimer>
#include <QMainWindow>
#include <cstdint>
#include <vector>

#include "ListReading.h"
#include "Mp3ListModel.h"
#include "formats/MPEGaudio.h"

class InputPump;
class QAction;
class QMenu;
class QStatusBar;
class QTreeView;
class ListOwner;
class TLaggTillDLG;

class TListForm : public QMainWindow {
  Q_OBJECT
 public:
  // The main window owns the list window (parent) and serves it (owner):
  // the list takes the file dragged from the owner's list and shows its
  // count there.
  TListForm(QWidget* parent, ListOwner& owner);

  // --- reading and adding ------------------------------------------------
  // Reads FileName (a full path) into R; a file that cannot be opened is
  // told once ("Fel vid läsning ifrån filen: ...").
  void HId3v2(const QString& FileName, LstFrm::TID3Svar& R);
  void ReportUnreadable(const QString& FileName);
  // Adds the owner's dragged file when Sender is a list box and Target is
  // this list's view, then clears it; shows the totals if there are entries.
  void MP3ListBoxEndDrag(QObject* Sender, QObject* Target, const QPoint& pos);
  void Katalog1Click();
  void Lggtillkatalog1Click();
  // Steps of a folder add after the dialog: lists Folder (ending in "/"),
  // with its subfolders when Recursive. False when Esc stopped it.
  bool AddFolder(const QString& Folder, bool Recursive, bool clearFirst);
  void ShowTotals();

  // --- removing, clearing, mouse, drag and drop ------------------------------
  void Tabort1Click();
  void Rensa1Click();
  void Rensa2Click();
  void MP3ListBoxMouseDown(Qt::MouseButton Button, const QPoint& pos);
  // Accepts every drag over the view (the hint names the dragged file).
  void MP3ListBoxDragOver();
  // A drop of a row of this list: the selected row moves in front of the row
  // under pos, or to the end below the last row.
  void MP3ListViewDragDrop(const QPoint& pos);
  void FormKeyPress(QChar Key);

  // --- playlists and the text export --------------------------------------
  void SparaListan();
  void Spara1Click();
  void ppna1Click();
  void Spelaupp1Click();
  void ExporteratillTextfil1Click();

  // The paths of all entries in list order.
  QStringList PathList() const { return Entries->PathList(); }
  // Rows follow files that a command (or its undo) renamed or moved.
  void FollowMoves(const std::vector<FileMove>& moves) { Entries->FollowMoves(moves); }

  std::int32_t TotalSeconds = 0;
  bool ListingActive = false;
  TMPEGaudio Mpeg;

  Mp3ListModel* Entries = nullptr;
  QTreeView* MP3ListView = nullptr;
  QStatusBar* Status = nullptr;
  QMenu* Listan1 = nullptr;
  QAction* ppna1 = nullptr;
  QAction* Spara1 = nullptr;
  QAction* ExporteratillTextfil1 = nullptr;
  QAction* Spelaupp1 = nullptr;
  QAction* Rensa2 = nullptr;
  QMenu* Lggtill1 = nullptr;
  QAction* Enstakafil1 = nullptr;
  QAction* Katalog1 = nullptr;
  QMenu* MP3ListPopup = nullptr;
  QAction* Lggtillkatalog1 = nullptr;
  QAction* Tabort1 = nullptr;
  QAction* Rensa1 = nullptr;
  TLaggTillDLG* addFolderDialog_ = nullptr;

 signals:
  // Closing only hides the window; the main window unchecks "MP3Lista".
  void HiddenByClose();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void WireHandlers();
  // The row for a file read into R, with the cells of its source.
  enum class Source { MainWindow, Folder, Playlist };
  void AddRead(const QString& Path, const LstFrm::TID3Svar& R, Source source);
  // Rows read by a listing wait in pending_ for the view; FlushRows puts
  // them into the list.
  void FlushRows();
  // After item i of N of a listing: false when Esc stopped it (the cancel
  // text is shown); otherwise lets pending input in when it is due.
  bool ListingStep(qsizetype i, qsizetype N, InputPump& pump);
  void SetStatus(const QString& text);
  void ShowCount(int n);
  // A cancelled listing: the cancel text, the menus for what is left.
  void ListingCancelled(qsizetype left);
  void SetPopupAttached(bool attached);
  bool ViewEvent(QEvent* event);
  void StartRowDrag();

  static constexpr int kRowsIntervalMs = 100;

  ListOwner& owner_;
  std::vector<TListEntry> pending_;
  QElapsedTimer sinceFlush_;
  bool popupAttached_ = false;
  bool rowDragPending_ = false;
  QPoint pressPos_;
};
