#pragma once
// "Exportera till Textfil...": the MP3 list as a plain-text table in a
// fixed-pitch font, with switchable columns, lines that can be deleted, and
// a save as a text file. A new window for every use, freed when closed; it
// works on a copy of the list taken when it opens.
#include <QMainWindow>
#include <vector>

#include "TextExport.h"

class QAbstractItemModel;
class QAction;
class QListWidget;
class QMenu;
class QStatusBar;

class TTXTForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TTXTForm(QWidget* parent = nullptr);

  // Copies the rows of the MP3 list's view (name, folder, bit rate, time).
  void GetList(const QAbstractItemModel& MP3ListView);
  // Builds the lines of MP3Listing from Rows and the menu settings.
  void FillListing();

  void VisaClick(QAction* item);
  void Sparasom1Click();
  void abortrad1Click();
  void Stng1Click();

  std::vector<TTextRad> Rows;
  int RowCount = 0;

  QListWidget* MP3Listing = nullptr;
  QStatusBar* SB = nullptr;
  QAction* Sparasom1 = nullptr;
  QAction* Stng1 = nullptr;
  QAction* abortrad1 = nullptr;
  QAction* VisaKatalog = nullptr;
  QAction* VisaDotMP3 = nullptr;
  QAction* VisaKolInfo = nullptr;
  QAction* NumKol = nullptr;
  QAction* BitrateKol = nullptr;
  QAction* TidKol = nullptr;
  QMenu* Kolumnbredd1 = nullptr;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildMenus();
  ExportSettings Settings() const;
};
