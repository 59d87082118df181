#pragma once
// The search window "Hitta MP3-låtar!": finds the MP3 files of a folder and
// all its subfolders whose ID3v1 tag, or whose name, holds the texts given
// for artist, title, album and genre. The files found are listed by full
// path; one opens with the desktop's program for MP3 files, all of them play
// as a list. Made once and shown modally, so criteria and results stay from
// one opening to the next.
#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include "SearchTest.h"
#include "core/InputPump.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class TFolderForm;

class TSearchForm : public QDialog {
  Q_OBJECT
 public:
  // chooser: the folder chooser "..." opens (not owned); programFolder: where
  // the temporary playlist "spellist.m3u" is written.
  TSearchForm(QWidget* parent, TFolderForm* chooser, const QString& programFolder);

  // --- the search (FindSearch.cpp) ---------------------------------------
  void SokBTNClick();
  // 1 when the file at FileName (a full path) matched in the chosen mode,
  // else 0; shows the file as examined when it was opened for its tag.
  int HittaID3(const QString& FileName, const FileVerdict& Verdict);
  void AvbrytClick();
  // The folder SokPath names: the path put there while its text is unchanged,
  // otherwise the text typed (taken from the current folder when relative).
  QString SearchFolder() const;
  // Shows path in SokPath; a path longer than the typing limit still fits whole.
  void SetSearchPath(const QString& path);

  // --- criteria and the window's own events (Find.cpp) -------------------------
  void FormShow();
  void FormClose();
  void FormKeyDown(int Key);
  void FormCanResize();
  void CloseBtnClick();
  void Button3Click();
  void SokArtistKeyUp();
  void SokTitelKeyUp();
  void SokAlbumKeyUp();
  void GenreComboChange();
  void SokID3Click();
  // The item of SokID3 that is selected.
  int SearchTagIndex() const;

  // --- the results (FindResults.cpp) ------------------------------------
  void MP3FoundListDblClick();
  void Button2Click();
  void Button4Click();
  // The full paths of the list, in list order, and of one row.
  QStringList FoundPaths() const;
  QString FoundPath(int row) const;

  // True while a search runs and was not cancelled.
  bool Searching = false;
  QCheckBox* ArtCB = nullptr;
  QLineEdit* SokArtist = nullptr;
  QCheckBox* TitCB = nullptr;
  QLineEdit* SokTitel = nullptr;
  QCheckBox* AlbCB = nullptr;
  QLineEdit* SokAlbum = nullptr;
  QCheckBox* GenreCB = nullptr;
  QComboBox* GenreCombo = nullptr;
  QGroupBox* SokID3 = nullptr;
  QLabel* pathCaption = nullptr;
  QLineEdit* SokPath = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* SokBTN = nullptr;
  QPushButton* Avbryt = nullptr;
  QListWidget* MP3FoundList = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* CloseBtn = nullptr;
  QStatusBar* SB = nullptr;

  static constexpr int kMinWidth = 472;
  static constexpr int kMinHeight = 438;
  static constexpr int kListTop = 225;
  static constexpr int kSokPathMax = 255;
  // The role of a result row that holds the path, where its text (the path
  // as the user sees it) differs.
  static constexpr int kPathRole = Qt::UserRole + 1;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void WireHandlers();
  // The criteria given: a text counts when its box is checked.
  SearchCriteria Criteria() const;
  // Adds a file found to the list. The rows arrive in the list when input is
  // let in (drawing them one by one would cost more than the search).
  void AddFound(const QString& path);
  void FlushFound();
  // A cancelled search: the texts and buttons of an idle window.
  void SearchCancelled();
  void ShowSearchButton();
  // Lets pending input in when it is due, with the rows and the file
  // examined brought up to date first. Once the window is closed nothing
  // else runs in between: the search ends at the next directory entry or file.
  void Pump();
  void SetStatus(const QString& text);
  // The status names the file whose tag is read (shown when input is let in).
  void ShowExamined(const QString& path);

  TFolderForm* chooser_;
  QString programFolder_;
  QButtonGroup* modes_ = nullptr;
  QWidget* top_ = nullptr;         // everything above the result list
  QString sokPath_;                // the path behind SokPath's text while it is unchanged
  QObject* keyPreview_ = nullptr;  // while shown: sees the keys first
  InputPump pump_;
  bool closed_ = false;       // closed since the search started: the collection stops
  QStringList pendingFound_;  // found, not yet in the list
  QElapsedTimer sinceFlush_;  // since the list last took in the rows found
  static constexpr int kRowsIntervalMs = 100;
  QString examined_;  // the file the status should name; empty when shown
};
