/*
 * Shows the MP3 list as text lines and saves them as a text file. GetList copies each row's path,
 * Bitrate and Tid text from the list's model into Rows. FillListing builds the lines from Rows and
 * the checked settings, and a non-spontaneous showEvent runs it, so GetList must come before show.
 * The settings items and their handlers redraw the listing from Rows, abortrad1Click deletes a
 * shown line, and Sparasom1Click writes the lines that are shown.
 */
#include "TXTFrm.h"

#include <QAbstractItemModel>
#include <QActionGroup>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>

#include "Mp3ListModel.h"
#include "core/Playlist.h"
#include "dialogs/MenuItem.h"
#include "dialogs/Named.h"
#include "platform/Dialogs.h"
#include "platform/NativeNames.h"
#include "platform/WholeFile.h"

namespace {

// Creates the item through MenuItem, then makes it checkable with its starting state.
QAction* Check(QMenu* menu, const char* name, const QString& caption, bool checked) {
  QAction* a = MenuItem(menu, name, caption);
  a->setCheckable(true);
  a->setChecked(checked);
  return a;
}

// Filter index 0 is "Textfil"; Sparasom1Click adds ".txt" only for that index.
const Dialogs::FileRequest kSD = {QStringLiteral("Spara MP3-lista som en Textfil..."),
                                  {},
                                  QStringLiteral("Textfil (*.txt)|*.txt|Alla filer (*.*)|*.*"),
                                  QStringLiteral("txt"),
                                  false};

}  // namespace

// WA_DeleteOnClose frees the window when it closes, so each export window lives only until Stäng
// or the close button.
TTXTForm::TTXTForm(QWidget* parent) : QMainWindow(parent, Qt::Window) {
  setObjectName(QStringLiteral("TXTForm"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Exportera till Textfil..."));

  MP3Listing = Named(new QListWidget(this), "MP3Listing");
  MP3Listing->setSelectionMode(QAbstractItemView::SingleSelection);
  MP3Listing->setUniformItemSizes(true);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPixelSize(12);
  MP3Listing->setFont(fixed);
  // Line height 15, with room above the letters for Å, Ä and Ö.
  MP3Listing->setStyleSheet(QStringLiteral("QListView::item { height: 15px; padding-top: 1px; }"));
  setCentralWidget(MP3Listing);
  SB = Named(new QStatusBar(this), "SB");
  setStatusBar(SB);
  BuildMenus();

  // Client area 671 x 465, centred on the screen.
  resize(671, 465 + menuBar()->sizeHint().height() + SB->sizeHint().height());
  // Centring is skipped when there is no primary screen; the window keeps its default position.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void TTXTForm::BuildMenus() {
  QMenu* arkiv = Named(menuBar()->addMenu(QStringLiteral("&Arkiv")), "Arkiv1");
  Sparasom1 = MenuItem(arkiv, "Sparasom1", QStringLiteral("Spara som..."));
  arkiv->addSeparator();
  Stng1 = MenuItem(arkiv, "Stng1", QStringLiteral("Stäng"));

  QMenu* redigera = Named(menuBar()->addMenu(QStringLiteral("Redigera")), "Redigera1");
  abortrad1 = MenuItem(redigera, "abortrad1", QStringLiteral("Ta bort vald rad"));
  abortrad1->setShortcut(QKeySequence(Qt::Key_Delete));
  abortrad1->setShortcutContext(Qt::WindowShortcut);

  QMenu* inst = Named(menuBar()->addMenu(QStringLiteral("&Inställningar")), "Instllningar1");
  VisaKatalog = Check(inst, "VisaKatalog", QStringLiteral("Visa katalognamn"), true);
  VisaDotMP3 = Check(inst, "VisaDotMP3", QStringLiteral("Visa filändelsen (\".mp3\")"), true);
  VisaKolInfo = Check(inst, "VisaKolInfo", QStringLiteral("Visa kolumnbeskrivningar"), true);
  QMenu* kolumn = Named(inst->addMenu(QStringLiteral("Kolumn")), "Kolumn1");
  NumKol = Check(kolumn, "NumKol", QStringLiteral("RadNummer"), false);
  BitrateKol = Check(kolumn, "BitrateKol", QStringLiteral("Bitrate"), true);
  TidKol = Check(kolumn, "TidKol", QStringLiteral("Tid"), true);
  // Kept as it was made: the widths are shown, but cannot be chosen.
  Kolumnbredd1 = Named(inst->addMenu(QStringLiteral("Kolumnbredd")), "Kolumnbredd1");
  // The group makes the three width items exclusive, with "60 (Standard)" checked; the whole
  // submenu is then disabled.
  auto* widths = new QActionGroup(this);
  for (const char* w : {"30", "60 (Standard)", "90"}) {
    QAction* a = widths->addAction(QString::fromLatin1(w));
    a->setCheckable(true);
    a->setChecked(QLatin1String(w) == QLatin1String("60 (Standard)"));
    Kolumnbredd1->addAction(a);
  }
  Kolumnbredd1->setEnabled(false);

  connect(Sparasom1, &QAction::triggered, this, &TTXTForm::Sparasom1Click);
  connect(Stng1, &QAction::triggered, this, &TTXTForm::Stng1Click);
  connect(abortrad1, &QAction::triggered, this, &TTXTForm::abortrad1Click);
  // Each of the six settings items redraws the listing through VisaClick.
  for (QAction* a : {VisaKatalog, VisaDotMP3, VisaKolInfo, NumKol, BitrateKol, TidKol}) {
    // The menu has already inverted the check mark; VisaClick inverts it
    // itself, so take the menu's change back first.
    connect(a, &QAction::triggered, this, [this, a] {
      // Without this, the mark would be inverted twice and end where it started.
      a->setChecked(!a->isChecked());
      VisaClick(a);
    });
  }
}

bool TTXTForm::event(QEvent* event) {
  // The status line keeps what the program last put there (the count, the
  // saved file): a menu item's empty tip does not blank it.
  if (event->type() == QEvent::StatusTip) return true;
  return QMainWindow::event(event);
}

void TTXTForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) FillListing();
}

// Path is the shown Sokvag text plus the shown Latnamn text, so it holds display names, not the
// stored path. RowCount keeps the count taken here.
void TTXTForm::GetList(const QAbstractItemModel& MP3ListView) {
  Rows.clear();
  const int n = MP3ListView.rowCount();
  Rows.reserve(std::size_t(n));
  auto cell = [&](int row, int column) { return MP3ListView.index(row, column).data().toString(); };
  for (int i = 0; i < n; ++i) {
    Rows.push_back({cell(i, Mp3ListModel::Sokvag) + cell(i, Mp3ListModel::Latnamn), cell(i, Mp3ListModel::Bitrate),
                    cell(i, Mp3ListModel::Tid)});
  }
  RowCount = n;
}

ExportSettings TTXTForm::Settings() const {
  return {VisaKatalog->isChecked(), VisaDotMP3->isChecked(), VisaKolInfo->isChecked(),
          NumKol->isChecked(),      BitrateKol->isChecked(), TidKol->isChecked()};
}

void TTXTForm::FillListing() {
  SB->showMessage(QStringLiteral("Antal MP3-filer i listan: ") + QString::number(RowCount));
  // With no rows, only the count is shown and the listing is left as it was.
  if (RowCount == 0) return;
  MP3Listing->clear();
  // The lines are rebuilt from Rows on each call, so a settings change brings back lines deleted
  // with abortrad1Click.
  MP3Listing->addItems(ExportLines(Rows, Settings()));
}

void TTXTForm::VisaClick(QAction* item) {
  item->setChecked(!item->isChecked());
  FillListing();
}

void TTXTForm::abortrad1Click() {
  const int row = MP3Listing->currentRow();
  // Acts only when the current item is also selected; currentItem is non-null whenever currentRow
  // is 0 or more.
  if (row < 0 || !MP3Listing->currentItem()->isSelected()) return;
  // takeItem removes the item without freeing it, hence the delete.
  delete MP3Listing->takeItem(row);
  // The line that now has the same position is selected; after the last line none.
  if (row < MP3Listing->count()) {
    MP3Listing->setCurrentRow(row);
  } else {
    MP3Listing->clearSelection();
    MP3Listing->setCurrentRow(-1);
  }
}

void TTXTForm::Sparasom1Click() {
  const std::optional<Dialogs::FileChoice> chosen = Dialogs::Instance().SaveFile(kSD);
  if (!chosen) return;
  QString FileName = chosen->path;
  // With "Alla filer" chosen, the name is kept as typed.
  if (chosen->filterIndex == 0 && FileName.right(4).toLower() != QLatin1String(".txt"))
    FileName += QStringLiteral(".txt");
  SB->showMessage(QStringLiteral("Sparar filen: ") + ShownName(FileName));
  QStringList lines;
  // The shown lines are saved, so deleted lines are left out, while RowCount in the messages still
  // counts every row read.
  for (int i = 0; i < MP3Listing->count(); ++i) lines << MP3Listing->item(i)->text();
  // On a write error, the status bar keeps "Sparar filen" and the title is not changed.
  if (const int error = WriteWholeFile(FileName, ExportBytes(lines)); error != 0) {
    Dialogs::Instance().Message(FileWriteErrorText(FileName, error));
    return;
  }
  SB->showMessage(QStringLiteral("Filen är sparad och listan innehåller fortfarande ") + QString::number(RowCount) +
                  QStringLiteral(" MP3-filer!"));
  setWindowTitle(ShownName(FileName));
}

void TTXTForm::Stng1Click() { close(); }
