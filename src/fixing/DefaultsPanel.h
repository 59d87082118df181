#pragma once
// The tag defaults panel ("Standardinställningar vid skapande", GB): genre,
// album and year, each with its tick, and "Skriv över ID3Tag v1-taggar".
// It floats over the top of the file list until the tool button hides it.
// Every change goes into the fixing commands' panel values at once, so the
// commands never read the controls.
#include <QGroupBox>

class FixingCommands;
class QCheckBox;
class QComboBox;
class QLineEdit;

class DefaultsPanel : public QGroupBox {
  Q_OBJECT
 public:
  DefaultsPanel(FixingCommands& commands, QWidget* parent);

  // The genre picker's names: the 126 names to pick from, sorted as Swedish
  // sorts them; none picked.
  void FillGenres();

  void GenreDoClick();
  void StdAlbumCBClick();
  void StdArCBClick();
  // A discarded key becomes QChar(): the year takes no ASCII letters.
  void StdArKeyPress(QChar& Key);

 private:
  // Hands StdAr's typed characters to StdArKeyPress; true when one is discarded.
  bool StdArKeyEvent(QEvent* event);
  // The controls' state into the commands' panel values.
  void Store();

  FixingCommands& commands_;
  QCheckBox* GenreDo = nullptr;
  QComboBox* GenreList = nullptr;
  QCheckBox* StdAlbumCB = nullptr;
  QLineEdit* StdAlbum = nullptr;
  QCheckBox* StdArCB = nullptr;
  QLineEdit* StdAr = nullptr;
  QCheckBox* OWID3 = nullptr;
};
