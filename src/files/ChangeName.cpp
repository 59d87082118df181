/*
 * Builds the rename dialog and runs it. AskNewName sets the path and the starting name, and exec
 * shows the dialog. When the dialog appears, it reads the file's ID3v1 tag into Mpeg for the "<-
 * ID3" buttons. A key released in the artist, title or track field rebuilds the name in BNName
 * from those fields. Key presses are filtered so that Enter moves the focus on and letters stay
 * out of the track. keyDownIn_ ties each release to the field that saw the press.
 */
#include "ChangeName.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ChangeNameRules.h"
#include "TypedLimit.h"
#include "core/NameRules.h"
#include "core/TagFieldRules.h"
#include "dialogs/Named.h"
#include "platform/AnsiText.h"
#include "platform/NativeNames.h"

namespace {

// Limits on typing: artist and title 30 characters, track 2, file name 64.
constexpr int kTextMax = 30;
constexpr int kTrackMax = 2;
constexpr int kNameMax = 64;

// Tag texts are held as Windows-1252 bytes and are turned into QString here.
QString TagText(const std::string& cp1252) { return FromWindows1252(cp1252); }

bool IsEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

// A key held with Ctrl, Alt or Meta is a command such as paste, not typed text, so the track field
// lets it through.
bool IsCommand(const QKeyEvent& key) {
  return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

}  // namespace

TBytNamnDLG::TBytNamnDLG(QWidget* parent) : QDialog(parent) {
  BuildControls();
  WireHandlers();
}

void TBytNamnDLG::BuildControls() {
  setObjectName(QStringLiteral("BytNamnDLG"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);

  BNArtist = Named(new QLineEdit(this), "BNArtist");
  BNArtist->setMaxLength(kTextMax);
  BNTitel = Named(new QLineEdit(this), "BNTitel");
  BNTitel->setMaxLength(kTextMax);
  BNTrack = Named(new QLineEdit(this), "BNTrack");
  BNTrack->setFixedWidth(36);
  new TypedLimitValidator(BNTrack, kTrackMax, true);
  BNName = Named(new QLineEdit(this), "BNName");
  BNName->setMinimumWidth(300);
  new TypedLimitValidator(BNName, kNameMax, false);
  // The pointer over a field gives it the focus.
  for (QLineEdit* edit : {BNArtist, BNTitel, BNTrack}) edit->setMouseTracking(true);

  const QString fromTag = QStringLiteral("<- ID3");
  ID3ToArtist = Named(new QPushButton(fromTag, this), "ID3ToArtist");
  ID3ToTitel = Named(new QPushButton(fromTag, this), "ID3ToTitel");
  ID3ToTrack = Named(new QPushButton(fromTag, this), "ID3ToTrack");
  Button1 = Named(new QPushButton(QStringLiteral("Fixa Gemener"), this), "Button1");
  OKBtn = Named(new QPushButton(QStringLiteral("Byt namn!"), this), "OKBtn");
  CancelBtn = Named(new QPushButton(QStringLiteral("Avbryt"), this), "CancelBtn");

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("Artist:"), this), 0, 0);
  fields->addWidget(BNArtist, 0, 1);
  fields->addWidget(ID3ToArtist, 0, 2);
  fields->addWidget(new QLabel(QStringLiteral("Titel:"), this), 1, 0);
  fields->addWidget(BNTitel, 1, 1);
  fields->addWidget(ID3ToTitel, 1, 2);
  fields->addWidget(new QLabel(QStringLiteral("Spår:"), this), 2, 0);
  fields->addWidget(BNTrack, 2, 1, Qt::AlignLeft);
  fields->addWidget(ID3ToTrack, 2, 2);

  auto* name = new QHBoxLayout;
  name->setSpacing(2);
  name->addWidget(BNName, 1);
  name->addWidget(new QLabel(QStringLiteral(".mp3"), this));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addStretch(1);
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);

  auto* window = new QVBoxLayout(this);
  window->addLayout(fields);
  window->addSpacing(6);
  window->addWidget(new QLabel(QStringLiteral("Filnamn efter byte:"), this));
  window->addLayout(name);
  window->addSpacing(6);
  window->addLayout(buttons);
  // The size is fixed to what the layout asks for, so the dialog cannot be resized.
  setFixedSize(sizeHint());

  // Tab goes from each field to its "<- ID3" button, then to the name, "Fixa Gemener", OK and
  // Cancel.
  setTabOrder(BNArtist, ID3ToArtist);
  setTabOrder(ID3ToArtist, BNTitel);
  setTabOrder(BNTitel, ID3ToTitel);
  setTabOrder(ID3ToTitel, BNTrack);
  setTabOrder(BNTrack, ID3ToTrack);
  setTabOrder(ID3ToTrack, BNName);
  setTabOrder(BNName, Button1);
  setTabOrder(Button1, OKBtn);
  setTabOrder(OKBtn, CancelBtn);
}

void TBytNamnDLG::WireHandlers() {
  // The filter sees each key and mouse event of the four fields before the field itself does.
  for (QLineEdit* edit : {BNArtist, BNTitel, BNTrack, BNName}) edit->installEventFilter(this);
  connect(ID3ToArtist, &QPushButton::clicked, this, &TBytNamnDLG::ID3ToArtistClick);
  connect(ID3ToTitel, &QPushButton::clicked, this, &TBytNamnDLG::ID3ToTitelClick);
  connect(ID3ToTrack, &QPushButton::clicked, this, &TBytNamnDLG::ID3ToTrackClick);
  connect(Button1, &QPushButton::clicked, this, &TBytNamnDLG::Button1Click);
  // OK accepts without checking the name; AskNewName returns whatever BNName then holds.
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TBytNamnDLG::SetName(const QString& name) { TypedLimitValidator::SetText(BNName, name); }

std::optional<QString> TBytNamnDLG::AskNewName(const QString& path, const QString& old) {
  BNPath = path;
  // An old name of "Låt" gives the title "Byt namn på filen: Låt.mp3".
  setWindowTitle(QStringLiteral("Byt namn på filen: ") + old + QStringLiteral(".mp3"));
  // Only the title is emptied; artist and track keep what the last rename left in them.
  BNTitel->clear();
  SetName(old);
  if (exec() != QDialog::Accepted) return std::nullopt;
  BNPath.clear();
  return BNName->text();
}

bool TBytNamnDLG::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      // Recorded before any handler runs, so that the release of this same key can be matched to
      // this field.
      keyDownIn_ = watched;
      if (watched == BNArtist) return BNArtistKeyPress(key);
      if (watched == BNTitel) return BNTitelKeyPress(key);
      if (watched == BNName) return BNNameKeyPress(key);
      if (watched == BNTrack) return BNTrackKeyPress(key);
      break;
    }
    case QEvent::KeyRelease:
      // Only the release of a key this field saw pressed: the Enter that
      // chose "Byt namn..." in a menu is released in the dialog's first field
      // and must not rebuild the name the dialog opened with.
      if (watched != keyDownIn_) break;
      // The title field rebuilds the name from artist and title as well, which drops any track
      // prefix.
      if (watched == BNArtist || watched == BNTitel) BNArtistKeyUp();
      if (watched == BNTrack) BNTrackKeyUp();
      break;
    case QEvent::MouseMove:
      // Focus follows the pointer only for the three tag fields, not for BNName.
      if (watched == BNArtist || watched == BNTitel || watched == BNTrack) static_cast<QWidget*>(watched)->setFocus();
      break;
    default: break;
  }
  // Events not used up above reach the field as usual.
  return QDialog::eventFilter(watched, event);
}

void TBytNamnDLG::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on the primary screen's available area each time it is shown.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  FormShow();
}

void TBytNamnDLG::FormShow() {
  // Forgets keys pressed before this showing, so the first release in a field is ignored.
  keyDownIn_ = nullptr;
  // Focus starts at the artist when it is empty, otherwise at the title, since the artist is kept
  // from the last use.
  if (BNArtist->text().isEmpty()) {
    BNArtist->setFocus();
  } else {
    BNTitel->setFocus();
  }
  // A file that is gone has no tag: the buttons must not copy the previous
  // file's texts into this name.
  if (PathExists(BNPath)) {
    // Read on every showing, so the buttons copy from this file and not from the one renamed
    // before.
    Mpeg.ReadFromFile(NativePath(BNPath));
  } else {
    Mpeg.Clear();
  }
}

// Also after a key released in BNTitel: the track prefix goes.
void TBytNamnDLG::BNArtistKeyUp() { SetName(ArtistTitleName(BNArtist->text(), BNTitel->text())); }

// The track field rebuilds the name with the track, artist and title together.
void TBytNamnDLG::BNTrackKeyUp() { SetName(TrackArtistTitleName(BNTrack->text(), BNArtist->text(), BNTitel->text())); }

bool TBytNamnDLG::BNArtistKeyPress(const QKeyEvent& key) {
  if (!IsEnter(key)) return false;
  BNTitel->setFocus();
  return true;
}

bool TBytNamnDLG::BNTitelKeyPress(const QKeyEvent& key) {
  if (!IsEnter(key)) return false;
  OKBtn->setFocus();
  return true;
}

// Enter in the name field moves the focus to OK, just as it does in the title field.
bool TBytNamnDLG::BNNameKeyPress(const QKeyEvent& key) { return BNTitelKeyPress(key); }

// Letters are refused; Enter does nothing here (no button is pressed by it).
bool TBytNamnDLG::BNTrackKeyPress(const QKeyEvent& key) const {
  // Returning true uses the key up: Enter, and a letter typed without Ctrl, Alt or Meta, never
  // reach the field.
  return IsEnter(key) || (!IsCommand(key) && HasAsciiLetter(key.text()));
}

// Each "<- ID3" button changes nothing when the tag lacks what it copies.
void TBytNamnDLG::ID3ToArtistClick() {
  const TID3v1& tag = Mpeg.ID3v1();
  // An empty artist in the tag leaves the field and the name as they are.
  if (!tag.TagFound() || tag.Artist().empty()) return;
  BNArtist->setText(TagText(tag.Artist()));
  BNArtistKeyUp();
}

void TBytNamnDLG::ID3ToTitelClick() {
  const TID3v1& tag = Mpeg.ID3v1();
  if (!tag.TagFound() || tag.Title().empty()) return;
  BNTitel->setText(TagText(tag.Title()));
  // A copied title rebuilds the name from artist and title only, with no track.
  BNArtistKeyUp();
}

// Only an ID3v1.1 tag has a track.
void TBytNamnDLG::ID3ToTrackClick() {
  const TID3v1& tag = Mpeg.ID3v1();
  if (!tag.TagFound() || tag.TagVersion() != 2) return;
  // The track is written as decimal text (7 gives "7") and then rebuilds the name with the track.
  TypedLimitValidator::SetText(BNTrack, QString::number(tag.Track()));
  BNTrackKeyUp();
}

void TBytNamnDLG::Button1Click() {
  // The whole name is recased, then OK gets the focus so that Enter presses it next.
  SetName(PCase(BNName->text()));
  OKBtn->setFocus();
}
