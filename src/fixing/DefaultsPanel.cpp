#include "DefaultsPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include "FixingCommands.h"
#include "core/SwedishOrder.h"
#include "core/TagFieldRules.h"
#include "dialogs/EventHook.h"
#include "dialogs/Named.h"
#include "dialogs/Safely.h"
#include "formats/ID3v1.h"

namespace {

// A partner control of a check box: usable with the normal background while
// the box is checked, disabled and grey while it is not.
void FollowCheckBox(const QCheckBox* box, QWidget* partner) {
  const bool on = box->isChecked();
  partner->setEnabled(on);
  partner->setStyleSheet(on ? QString() : QStringLiteral("background: palette(button);"));
  if (on) partner->setFocus();
}

}  // namespace

DefaultsPanel::DefaultsPanel(FixingCommands& commands, QWidget* parent)
    : QGroupBox(QStringLiteral("Standardinställningar vid skapande"), parent), commands_(commands) {
  setObjectName(QStringLiteral("GB"));
  setAutoFillBackground(true);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 4, 6, 4);
  GenreDo = Named(new QCheckBox(QStringLiteral("Genre"), this), "GenreDo");
  GenreList = Named(new QComboBox(this), "GenreList");
  StdAlbumCB = Named(new QCheckBox(QStringLiteral("Album"), this), "StdAlbumCB");
  StdAlbum = Named(new QLineEdit(this), "StdAlbum");
  StdArCB = Named(new QCheckBox(QStringLiteral("År"), this), "StdArCB");
  StdAr = Named(new QLineEdit(this), "StdAr");
  OWID3 = Named(new QCheckBox(QStringLiteral("Skriv över ID3Tag v1-taggar"), this), "OWID3");
  StdAlbum->setMaxLength(30);
  StdAr->setMaxLength(4);
  GenreList->setEnabled(false);
  StdAlbum->setEnabled(false);
  const QString grey = QStringLiteral("background: palette(button);");
  GenreList->setStyleSheet(grey);
  StdAlbum->setStyleSheet(grey);
  StdAr->setStyleSheet(grey);
  grid->addWidget(GenreDo, 0, 0);
  grid->addWidget(GenreList, 0, 1);
  grid->addWidget(StdAlbumCB, 1, 0);
  grid->addWidget(StdAlbum, 1, 1);
  grid->addWidget(StdArCB, 2, 0);
  grid->addWidget(StdAr, 2, 1);
  grid->addWidget(OWID3, 3, 0, 1, 2);
  hide();

  auto on = [this](QCheckBox* box, void (DefaultsPanel::*handler)()) {
    connect(box, &QCheckBox::clicked, this, [this, handler] { Safely([this, handler] { (this->*handler)(); }); });
  };
  on(GenreDo, &DefaultsPanel::GenreDoClick);
  on(StdAlbumCB, &DefaultsPanel::StdAlbumCBClick);
  on(StdArCB, &DefaultsPanel::StdArCBClick);
  OnEvents(StdAr, [this](QEvent* e) { return StdArKeyEvent(e); });
  // Whatever changes a control (the user, a test, the program) reaches the values.
  for (QCheckBox* box : {GenreDo, StdAlbumCB, StdArCB, OWID3})
    connect(box, &QCheckBox::toggled, this, &DefaultsPanel::Store);
  for (QLineEdit* edit : {StdAlbum, StdAr}) connect(edit, &QLineEdit::textChanged, this, &DefaultsPanel::Store);
  connect(GenreList, &QComboBox::currentIndexChanged, this, &DefaultsPanel::Store);
  Store();
}

void DefaultsPanel::FillGenres() {
  QStringList genres;
  for (const char* name : GenreChoices) genres << QString::fromLatin1(name);
  SortSwedish(genres);
  GenreList->clear();
  GenreList->addItems(genres);
  GenreList->setCurrentIndex(-1);
}

void DefaultsPanel::GenreDoClick() { FollowCheckBox(GenreDo, GenreList); }
void DefaultsPanel::StdAlbumCBClick() { FollowCheckBox(StdAlbumCB, StdAlbum); }
void DefaultsPanel::StdArCBClick() { FollowCheckBox(StdArCB, StdAr); }

bool DefaultsPanel::StdArKeyEvent(QEvent* event) {
  // Every typed character of a key goes through the key-press handler, which
  // discards one by setting it to QChar(). Keys held with Ctrl, Alt or Meta
  // are commands (select all, copy) and pass.
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  for (QChar c : key->text()) {
    StdArKeyPress(c);
    if (c.isNull()) return true;
  }
  return false;
}

void DefaultsPanel::StdArKeyPress(QChar& Key) {
  // Only ASCII letters are kept out; digits, punctuation, control keys and
  // letters such as Å pass.
  if (IsAsciiLetter(Key)) Key = QChar();
}

void DefaultsPanel::Store() {
  TagPanelValues& v = commands_.Panel();
  v.GenreDo = GenreDo->isChecked();
  v.Genre = GenreList->currentIndex() >= 0 ? GenreList->currentText() : QString();
  v.StdAlbumCB = StdAlbumCB->isChecked();
  v.StdAlbum = StdAlbum->text();
  v.StdArCB = StdArCB->isChecked();
  v.StdAr = StdAr->text();
  v.OWID3 = OWID3->isChecked();
}
