// The MP3 list window: its controls, menus and wiring, the totals line, the
// mouse, the drags onto and within the list, Esc and closing.
#include "LstFrm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <array>

#include "AddKatFrm.h"
#include "ListOwner.h"
#include "dialogs/EventHook.h"
#include "dialogs/MenuItem.h"
#include "dialogs/Named.h"
#include "dialogs/Safely.h"
#include "platform/NativeNames.h"

namespace {

// Marks a drag of a row of the list within the list.
const QString kRowDrag = QStringLiteral("application/x-morvanta-quindle-list-row");

struct ColumnWidth {
  int minimum, initial;
};
constexpr std::array<ColumnWidth, Mp3ListModel::ColumnCount> kWidths = {
    {{100, 140}, {50, 200}, {30, 50}, {30, 50}, {40, 40}, {45, 45}}};

// Rows a little taller than the text, so that the tops of Å, Ä and Ö are
// drawn whole. (A style sheet would do it too, at a high cost per painted cell.)
class RoomyRows final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 2);
  }
};

bool IsRowDrag(const QDropEvent* event) { return event->mimeData() && event->mimeData()->hasFormat(kRowDrag); }

// Key preview: the window sees the keys of all its controls first.
class KeyPreview final : public QObject {
 public:
  explicit KeyPreview(TListForm* form) : QObject(form), form_(form) { qApp->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() != form_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const QChar ch = key->key() == Qt::Key_Escape ? QChar(27) : text.isEmpty() ? QChar() : text[0];
    if (!ch.isNull()) Safely([&] { form_->FormKeyPress(ch); });
    return false;
  }

 private:
  TListForm* form_;
};

}  // namespace

TListForm::TListForm(QWidget* parent, ListOwner& owner)
    : QMainWindow(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      owner_(owner) {
  setObjectName(QStringLiteral("ListForm"));
  setWindowTitle(QStringLiteral("MP3Lista"));
  resize(537, 444);
  BuildControls();
  BuildMenus();
  addFolderDialog_ = new TLaggTillDLG(this, owner_.FolderChooser());
  WireHandlers();
}

void TListForm::BuildControls() {
  Entries = new Mp3ListModel(this);
  MP3ListView = Named(new QTreeView(this), "MP3ListView");
  MP3ListView->setModel(Entries);
  MP3ListView->setRootIsDecorated(false);
  MP3ListView->setItemsExpandable(false);
  MP3ListView->setUniformRowHeights(true);
  MP3ListView->setAllColumnsShowFocus(true);
  MP3ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  MP3ListView->setSelectionMode(QAbstractItemView::SingleSelection);
  MP3ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MP3ListView->setContextMenuPolicy(Qt::CustomContextMenu);
  MP3ListView->viewport()->setAcceptDrops(true);
  MP3ListView->setItemDelegate(new RoomyRows(MP3ListView));
  QHeaderView* header = MP3ListView->header();
  header->setSectionsClickable(false);
  header->setSectionsMovable(false);
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(kWidths[Mp3ListModel::Bitrate].minimum);
  for (int c = 0; c < Mp3ListModel::ColumnCount; ++c) header->resizeSection(c, kWidths[std::size_t(c)].initial);
  setCentralWidget(MP3ListView);

  Status = Named(new QStatusBar(this), "Status");
  Status->setSizeGripEnabled(true);
  setStatusBar(Status);
}

void TListForm::BuildMenus() {
  Listan1 = Named(menuBar()->addMenu(QStringLiteral("&Listan")), "Listan1");
  ppna1 = MenuItem(Listan1, "ppna1", QStringLiteral("Ö&ppna..."));
  Spara1 = MenuItem(Listan1, "Spara1", QStringLiteral("&Spara..."));
  ExporteratillTextfil1 = MenuItem(Listan1, "ExporteratillTextfil1", QStringLiteral("Exportera till Textfil..."));
  Listan1->addSeparator();
  Spelaupp1 = MenuItem(Listan1, "Spelaupp1", QStringLiteral("Spela upp!"));
  Listan1->addSeparator();
  Rensa2 = MenuItem(Listan1, "Rensa2", QStringLiteral("Rensa"));
  Spara1->setEnabled(false);
  Spelaupp1->setEnabled(false);

  Lggtill1 = Named(menuBar()->addMenu(QStringLiteral("Lägg till")), "Lggtill1");
  Enstakafil1 = MenuItem(Lggtill1, "Enstakafil1", QStringLiteral("Enstaka fil..."));
  Enstakafil1->setEnabled(false);
  Katalog1 = MenuItem(Lggtill1, "Katalog1", QStringLiteral("Katalog..."));

  MP3ListPopup = Named(new QMenu(this), "MP3ListPopup");
  Lggtillkatalog1 = MenuItem(MP3ListPopup, "Lggtillkatalog1", QStringLiteral("Lägg till katalog..."));
  MP3ListPopup->addSeparator();
  Tabort1 = MenuItem(MP3ListPopup, "Tabort1", QStringLiteral("Ta bort"));
  Tabort1->setShortcut(QKeySequence(Qt::Key_Delete));
  Tabort1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  Rensa1 = MenuItem(MP3ListPopup, "Rensa1", QStringLiteral("Rensa"));
}

void TListForm::WireHandlers() {
  // A command may run while a listing lets input in: it first takes in the
  // rows read so far.
  auto on = [this](QAction* action, void (TListForm::*handler)()) {
    connect(action, &QAction::triggered, this, [this, handler] {
      Safely([this, handler] {
        FlushRows();
        (this->*handler)();
      });
    });
  };
  on(ppna1, &TListForm::ppna1Click);
  on(Spara1, &TListForm::Spara1Click);
  on(ExporteratillTextfil1, &TListForm::ExporteratillTextfil1Click);
  on(Spelaupp1, &TListForm::Spelaupp1Click);
  on(Rensa2, &TListForm::Rensa2Click);
  on(Katalog1, &TListForm::Katalog1Click);
  on(Lggtillkatalog1, &TListForm::Lggtillkatalog1Click);
  on(Tabort1, &TListForm::Tabort1Click);
  on(Rensa1, &TListForm::Rensa1Click);

  connect(MP3ListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    if (popupAttached_) MP3ListPopup->popup(MP3ListView->viewport()->mapToGlobal(pos));
  });
  // Each column keeps its own least width.
  connect(MP3ListView->header(), &QHeaderView::sectionResized, this, [this](int c, int, int width) {
    if (c >= 0 && c < Mp3ListModel::ColumnCount && width < kWidths[std::size_t(c)].minimum)
      MP3ListView->header()->resizeSection(c, kWidths[std::size_t(c)].minimum);
  });
  OnEvents(MP3ListView->viewport(), [this](QEvent* e) { return ViewEvent(e); });
  new KeyPreview(this);
}

void TListForm::SetStatus(const QString& text) { Status->showMessage(text); }

void TListForm::ShowCount(int n) { owner_.ShowMP3ListCount(n); }

void TListForm::ShowTotals() {
  const int n = Entries->Count();
  SetStatus(LstFrm::TotalsText(n, TotalSeconds));
  ShowCount(n);
}

void TListForm::SetPopupAttached(bool attached) {
  popupAttached_ = attached;
  // The Del shortcut of "Ta bort" works only while the menu is attached.
  if (attached)
    MP3ListView->addAction(Tabort1);
  else
    MP3ListView->removeAction(Tabort1);
}

void TListForm::MP3ListBoxMouseDown(Qt::MouseButton Button, const QPoint& pos) {
  const QModelIndex row = MP3ListView->indexAt(pos);
  if (row.isValid() && Entries->Count() > 0) {
    if (Button == Qt::RightButton) {
      MP3ListView->setCurrentIndex(row);
      Tabort1->setEnabled(true);
    }
    SetPopupAttached(true);
  } else if (!row.isValid()) {
    SetPopupAttached(false);
    Tabort1->setEnabled(true);
  }
}

void TListForm::MP3ListBoxDragOver() {
  // The hint says which file a drop would add.
  const QString dragged = owner_.DraggedFile();
  if (!dragged.isEmpty())
    owner_.ShowHint(QStringLiteral("Lägg till \"") + ShownName(dragged) + QStringLiteral("\" i listan!"));
}

void TListForm::MP3ListViewDragDrop(const QPoint& pos) {
  const QModelIndexList selected = MP3ListView->selectionModel()->selectedRows();
  if (selected.isEmpty()) return;
  const QModelIndex under = MP3ListView->indexAt(pos);
  const int before = under.isValid() ? under.row() : Entries->Count();
  const int from = selected.first().row();
  if (Entries->Move(from, before)) MP3ListView->setCurrentIndex(Entries->index(before > from ? before - 1 : before, 0));
}

void TListForm::StartRowDrag() {
  auto* drag = new QDrag(MP3ListView);
  auto* mime = new QMimeData;
  mime->setData(kRowDrag, QByteArray());
  drag->setMimeData(mime);
  drag->exec(Qt::MoveAction);
}

bool TListForm::ViewEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* me = static_cast<QMouseEvent*>(event);
      const QPoint pos = me->position().toPoint();
      Safely([&] {
        FlushRows();
        MP3ListBoxMouseDown(me->button(), pos);
      });
      rowDragPending_ = me->button() == Qt::LeftButton && MP3ListView->indexAt(pos).isValid();
      pressPos_ = pos;
      return false;
    }
    case QEvent::MouseMove: {
      const auto* me = static_cast<QMouseEvent*>(event);
      if (!rowDragPending_ || !(me->buttons() & Qt::LeftButton)) return false;
      if ((me->position().toPoint() - pressPos_).manhattanLength() < QApplication::startDragDistance()) return true;
      rowDragPending_ = false;
      Safely([this] { StartRowDrag(); });
      return true;
    }
    case QEvent::MouseButtonRelease: rowDragPending_ = false; return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // Drags within the program only: a drag from another program that
      // ended here as an accepted move could make it delete its file.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (!IsRowDrag(drag) && owner_.DraggedFile().isEmpty()) {
        drag->ignore();
        return true;
      }
      Safely([this] { MP3ListBoxDragOver(); });
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QPoint pos = drop->position().toPoint();
      if (IsRowDrag(drop)) {
        Safely([&] {
          FlushRows();
          MP3ListViewDragDrop(pos);
        });
      } else if (!owner_.DraggedFile().isEmpty()) {
        // A file from the main window's list: the main window hands it over
        // once its drag is over.
        owner_.DraggedFileDropped(MP3ListView, pos);
      } else {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
      return true;
    }
    default: return false;
  }
}

void TListForm::FormKeyPress(QChar Key) {
  if (Key == QChar(27)) ListingActive = false;
}

bool TListForm::event(QEvent* event) {
  // The status line keeps what the program last put there: the menu items
  // have no tips, and the pointer passing over one would otherwise blank it.
  if (event->type() == QEvent::StatusTip) return true;
  return QMainWindow::event(event);
}

void TListForm::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
  emit HiddenByClose();
}

void TListForm::hideEvent(QHideEvent* event) {
  // Closing the window stops a listing that runs (minimising does not).
  if (!event->spontaneous()) ListingActive = false;
  QMainWindow::hideEvent(event);
}
