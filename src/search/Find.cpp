// The search window: its controls, the criteria's check boxes, the modes,
// the folder, and its own events (showing, closing, Esc, resizing).
#include "Find.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "dialogs/ChooseFldr.h"
#include "dialogs/EventHook.h"
#include "dialogs/Named.h"
#include "dialogs/RowRoom.h"
#include "formats/ID3v1.h"
#include "platform/CurrentFolder.h"
#include "platform/NativeNames.h"

namespace {

// Longest text that can be typed into each of the artist, title and album boxes; the genre combo
// has no such limit.
constexpr int kCriterionLength = 30;

// Sees every key of the window before its controls do. A key that a control
// leaves goes on to its parents and is seen again; FormKeyDown takes that.
class KeyPreview final : public QObject {
 public:
  // The filter is a child of the form, so it would also go with the form; hideEvent deletes it
  // itself.
  explicit KeyPreview(TSearchForm* form) : QObject(form), form_(form) {}
  // Installed on the whole application, so it sees events of every object. Only keys aimed at
  // widgets inside this form reach FormKeyDown, and returning false lets each key go on to its
  // control.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == form_)
      form_->FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    return false;
  }

 private:
  // Not owned; the form owns this filter.
  TSearchForm* form_;
};

}  // namespace

// BuildControls must run before WireHandlers, which connects the widgets it creates. Filling the
// editable combo after wiring makes the first added item current, so the index is reset and the
// edit text cleared. That leaves no genre chosen and GenreCB, which follows that text, unchecked.
TSearchForm::TSearchForm(QWidget* parent, TFolderForm* chooser, const QString& programFolder)
    : QDialog(parent), chooser_(chooser), programFolder_(programFolder) {
  BuildControls();
  WireHandlers();
  // FormCreate: nothing searching, the genres in the order of their bytes, none chosen.
  Searching = false;
  for (const char* name : GenreChoices) GenreCombo->addItem(QString::fromLatin1(name));
  GenreCombo->setCurrentIndex(-1);
  GenreCombo->clearEditText();
}

void TSearchForm::BuildControls() {
  setObjectName(QStringLiteral("SearchForm"));
  setWindowTitle(QStringLiteral("Hitta MP3-låtar!"));
  // A sizeable tool window with only the close box.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setMinimumSize(kMinWidth, kMinHeight);
  // Opens at its minimum size.
  resize(kMinWidth, kMinHeight);

  // The dialog has no layout of its own: top_, the result list and the status bar are placed by
  // hand in FormCanResize.
  top_ = new QWidget(this);
  auto* criteria = new QGridLayout;
  criteria->setHorizontalSpacing(6);
  criteria->setVerticalSpacing(6);
  // One row of the criteria grid: the check box in column 0 and its input in column 1, stretched
  // by column 1's stretch factor.
  auto criterion = [&](int row, const char* boxName, const char* caption, QWidget* input) {
    auto* box = Named(new QCheckBox(QString::fromUtf8(caption), top_), boxName);
    criteria->addWidget(box, row, 0);
    criteria->addWidget(input, row, 1);
    return box;
  };
  auto edit = [&](const char* name) {
    auto* e = Named(new QLineEdit(top_), name);
    e->setMaxLength(kCriterionLength);
    return e;
  };
  SokArtist = edit("SokArtist");
  SokTitel = edit("SokTitel");
  SokAlbum = edit("SokAlbum");
  GenreCombo = Named(new QComboBox(top_), "GenreCombo");
  // Editable but NoInsert: a typed genre is used only as text and is never added to the list.
  GenreCombo->setEditable(true);
  GenreCombo->setInsertPolicy(QComboBox::NoInsert);
  GenreCombo->setMaxVisibleItems(16);
  ArtCB = criterion(0, "ArtCB", "Artist:", SokArtist);
  TitCB = criterion(1, "TitCB", "Titel:", SokTitel);
  AlbCB = criterion(2, "AlbCB", "Album:", SokAlbum);
  GenreCB = criterion(3, "GenreCB", "Genre:", GenreCombo);
  criteria->setColumnStretch(1, 1);

  SokID3 = Named(new QGroupBox(QStringLiteral(" Sök med ID3Tag? "), top_), "SokID3");
  // Button ids 0, 1 and 2 follow the order of the labels; SearchTagIndex returns them and
  // SokID3Click treats id 2 specially.
  modes_ = new QButtonGroup(this);
  auto* modeColumn = new QVBoxLayout(SokID3);
  int index = 0;
  for (const char* item : {"Med eller utan", "Med", "Utan"}) {
    auto* radio = new QRadioButton(QString::fromUtf8(item), SokID3);
    modes_->addButton(radio, index++);
    modeColumn->addWidget(radio);
  }
  // Checking mode 0 at start keeps checkedId from being -1.
  modes_->button(0)->setChecked(true);
  SokID3->setFixedWidth(150);

  pathCaption = Named(new QLabel(QStringLiteral("Sökväg:"), top_), "pathCaption");
  SokPath = Named(new QLineEdit(top_), "SokPath");
  // Limit for typing only; SetSearchPath can raise it.
  SokPath->setMaxLength(kSokPathMax);
  pathCaption->setBuddy(SokPath);
  Button3 = Named(new QPushButton(QStringLiteral("..."), top_), "Button3");
  Button3->setToolTip(QStringLiteral("Bläddra"));
  Button3->setFixedWidth(30);

  SokBTN = Named(new QPushButton(QStringLiteral("&Sök"), top_), "SokBTN");
  SokBTN->setToolTip(QStringLiteral("Kollar även underkataloger"));
  SokBTN->setDefault(true);
  Avbryt = Named(new QPushButton(QStringLiteral("Avbryt"), top_), "Avbryt");
  Avbryt->hide();
  Button2 = Named(new QPushButton(QStringLiteral("Spela upp alla i listan!"), top_), "Button2");
  Button4 = Named(new QPushButton(QStringLiteral("Rensa lista"), top_), "Button4");
  CloseBtn = Named(new QPushButton(QStringLiteral("Stäng (ESC)"), top_), "CloseBtn");
  // Without auto-default a focused button never becomes the default, so Enter keeps pressing
  // SokBTN.
  for (QPushButton* b : {Avbryt, Button2, Button3, Button4, CloseBtn}) b->setAutoDefault(false);
  // Avbryt stands where SokBTN stands: the two share one place.
  const int startWidth = std::max(SokBTN->sizeHint().width(), Avbryt->sizeHint().width()) + 16;
  SokBTN->setFixedWidth(startWidth);
  Avbryt->setFixedWidth(startWidth);

  auto* upper = new QHBoxLayout;
  upper->setSpacing(10);
  upper->addLayout(criteria, 1);
  upper->addWidget(SokID3);
  auto* path = new QHBoxLayout;
  path->setSpacing(6);
  path->addWidget(pathCaption);
  path->addWidget(SokPath, 1);
  path->addWidget(Button3);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(6);
  buttons->addWidget(SokBTN);
  buttons->addWidget(Avbryt);
  buttons->addStretch(1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button4);
  buttons->addWidget(CloseBtn);
  // The column fills top_, whose height FormCanResize fixes at kListTop; the stretch pushes the
  // button row to the bottom of that strip.
  auto* column = new QVBoxLayout(top_);
  column->setContentsMargins(8, 8, 8, 6);
  column->setSpacing(10);
  column->addLayout(upper);
  column->addLayout(path);
  column->addStretch(1);
  column->addLayout(buttons);

  // Parented to the dialog rather than top_ so it can be placed below that strip.
  MP3FoundList = Named(new QListWidget(this), "MP3FoundList");
  MP3FoundList->setSelectionMode(QAbstractItemView::SingleSelection);
  MP3FoundList->setUniformItemSizes(true);
  MP3FoundList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  GiveRowsRoomForAccents(MP3FoundList, "QListView::item");

  SB = Named(new QStatusBar(this), "SB");
  SB->setSizeGripEnabled(true);
  SB->showMessage(QStringLiteral("Välj sökalternativ och tryck på Sök..."));
  // Places the three parts once before any resize event arrives.
  FormCanResize();
}

void TSearchForm::WireHandlers() {
  connect(SokBTN, &QPushButton::clicked, this, &TSearchForm::SokBTNClick);
  connect(Avbryt, &QPushButton::clicked, this, &TSearchForm::AvbrytClick);
  connect(CloseBtn, &QPushButton::clicked, this, &TSearchForm::CloseBtnClick);
  connect(Button3, &QPushButton::clicked, this, &TSearchForm::Button3Click);
  connect(Button2, &QPushButton::clicked, this, &TSearchForm::Button2Click);
  connect(Button4, &QPushButton::clicked, this, &TSearchForm::Button4Click);
  connect(MP3FoundList, &QListWidget::itemDoubleClicked, this, &TSearchForm::MP3FoundListDblClick);
  connect(GenreCombo, &QComboBox::editTextChanged, this, &TSearchForm::GenreComboChange);
  connect(modes_, &QButtonGroup::idClicked, this, &TSearchForm::SokID3Click);
  // The check boxes follow their texts after every key.
  const std::pair<QLineEdit*, void (TSearchForm::*)()> keyUps[] = {{SokArtist, &TSearchForm::SokArtistKeyUp},
                                                                   {SokTitel, &TSearchForm::SokTitelKeyUp},
                                                                   {SokAlbum, &TSearchForm::SokAlbumKeyUp}};
  // The check box is set on key release, after the edit has taken the key and updated its text.
  // Text set by code does not change the box.
  for (const auto& [edit, handler] : keyUps) {
    OnEvents(edit, [this, handler](QEvent* e) {
      if (e->type() == QEvent::KeyRelease) (this->*handler)();
      return false;
    });
  }
  // A path typed is the path; one put there stays behind its text until then.
  connect(SokPath, &QLineEdit::textEdited, this, [this] { sokPath_.clear(); });
}

// Every showing resets the path to the current folder. The application-wide filter exists only
// while the window is shown.
void TSearchForm::showEvent(QShowEvent* event) {
  FormShow();
  if (!keyPreview_) {
    keyPreview_ = new KeyPreview(this);
    qApp->installEventFilter(keyPreview_);
  }
  QDialog::showEvent(event);
}

// The filter is removed before FormClose, so no keys reach the form after it is hidden.
void TSearchForm::hideEvent(QHideEvent* event) {
  if (keyPreview_) {
    qApp->removeEventFilter(keyPreview_);
    delete keyPreview_;
    keyPreview_ = nullptr;
  }
  FormClose();
  QDialog::hideEvent(event);
}

void TSearchForm::FormShow() { SetSearchPath(CurrentFolder()); }

void TSearchForm::FormClose() {
  Searching = false;
  closed_ = true;
}

// Only Esc acts, and it only clears Searching. The filter can call this several times for one key,
// which is harmless because the result is the same each time.
void TSearchForm::FormKeyDown(int Key) {
  if (Key == Qt::Key_Escape) Searching = false;
}

// Esc goes through CloseBtn, so it closes the window just as a click would, which hides it and
// runs FormClose. Other keys keep the dialog's own handling.
void TSearchForm::keyPressEvent(QKeyEvent* event) {
  // Esc presses "Stäng (ESC)".
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    CloseBtn->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TSearchForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormCanResize();
}

// With the window 400 high and a 22-high bar, the bar starts at y 378, and the list runs from
// kListTop down to 378 with 8 pixels left on each side.
void TSearchForm::FormCanResize() {
  // The result list keeps its top and fills the height down to the status bar.
  const int sbHeight = SB->sizeHint().height();
  SB->setGeometry(0, height() - sbHeight, width(), sbHeight);
  top_->setGeometry(0, 0, width(), kListTop);
  // Reads SB->y(), so the bar must be placed first.
  MP3FoundList->setGeometry(8, kListTop, width() - 16, SB->y() - kListTop);
}

void TSearchForm::CloseBtnClick() { close(); }

void TSearchForm::Button3Click() {
  chooser_->SetMessage(QStringLiteral("Alla underkataloger kommer också att genomsökas!"));
  // The folder chooser is shared, so its message is set again before each use. Only an accepted
  // choice replaces the path.
  if (chooser_->exec() == QDialog::Accepted) SetSearchPath(chooser_->Folder());
}

void TSearchForm::SokArtistKeyUp() { ArtCB->setChecked(!SokArtist->text().isEmpty()); }

void TSearchForm::SokTitelKeyUp() { TitCB->setChecked(!SokTitel->text().isEmpty()); }

void TSearchForm::SokAlbumKeyUp() { AlbCB->setChecked(!SokAlbum->text().isEmpty()); }

// Checks GenreCB whenever the text is non-empty.
void TSearchForm::GenreComboChange() { GenreCB->setChecked(!GenreCombo->currentText().isEmpty()); }

// The id of the checked mode button: 0, 1 or 2.
int TSearchForm::SearchTagIndex() const { return modes_->checkedId(); }

void TSearchForm::SokID3Click() {
  // In mode 2 the genre criterion is switched off and locked. Leaving that mode unlocks it and
  // checks it again if a genre text is still there.
  if (SearchTagIndex() == 2) {
    GenreCB->setChecked(false);
    GenreCB->setEnabled(false);
  } else {
    GenreCB->setEnabled(true);
    if (!GenreCombo->currentText().isEmpty()) GenreCB->setChecked(true);
  }
}

void TSearchForm::SetSearchPath(const QString& path) {
  // The box shows the display form of the name, while sokPath_ keeps the path as given.
  const QString shown = ShownName(path);
  // The limit is for typing: a folder deeper than that is still shown whole.
  SokPath->setMaxLength(std::max<int>(kSokPathMax, int(shown.size())));
  SokPath->setText(shown);
  // Stored after setText; setText does not emit textEdited, so this value is not cleared by it.
  sokPath_ = path;
}

// The stored path wins only while the box still shows exactly its display form. Otherwise the
// typed text is used: empty or starting with '/' as it is, else joined to the current folder, so
// "Musik" under "/data" gives "/data/Musik".
QString TSearchForm::SearchFolder() const {
  if (!sokPath_.isEmpty() && SokPath->text() == ShownName(sokPath_)) return sokPath_;
  const QString typed = SokPath->text();
  if (typed.isEmpty() || typed.startsWith(u'/')) return typed;
  const QString current = CurrentFolder();
  return current.isEmpty() ? typed : current + u'/' + typed;
}
