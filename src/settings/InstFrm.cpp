/*
 * Builds the settings dialog's widgets in code, loads them from a Choices value in Edit and reads
 * them back once exec returns. Spara accepts and Avbryt or the close box rejects, so Edit hands
 * back values only on acceptance. Showing the dialog starts GrTimer and hiding it stops it; each
 * tick paints random pixels into the DotPicture's image and asks for a repaint. The random
 * generator is seeded once per dialog, from the clock, when the dialog is constructed.
 */
#include "InstFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "core/DetailsText.h"
#include "core/MorvSettings.h"
#include "dialogs/Named.h"

namespace {

// The window is held to this size by setFixedSize at the end of the constructor, whatever size the
// layouts would ask for.
constexpr QSize kClientSize(364, 171);
// The widget and its image share this size, so the image is drawn at 0,0 unscaled and every random
// coordinate lands inside it.
constexpr QSize kPictureSize(129, 121);
// The timer is restarted after each tick, so this is the gap between ticks: at most ten dots every
// 5 ms, about 2000 a second, on an image of 129 x 121 = 15609 pixels.
constexpr int kTickMs = 5;
constexpr int kDotsPerTick = 10;

}  // namespace

DotPicture::DotPicture(QWidget* parent) : QWidget(parent) {
  setFixedSize(kPictureSize);
  // Black is the starting picture; the dots are painted straight into this 32-bit image with
  // setPixel.
  Picture = QImage(kPictureSize, QImage::Format_RGB32);
  Picture.fill(Qt::black);
}

void DotPicture::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.drawImage(0, 0, Picture);
}

TInstForm::TInstForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("InstForm"));
  setWindowTitle(QStringLiteral("Inställningar"));
  // A fixed dialog border with only the close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);

  InstPic = Named(new DotPicture(this), "InstPic");
  Label1 = Named(new QLabel(QStringLiteral("Visa introbilden i"), this), "Label1");
  UpDown1 = Named(new QSpinBox(this), "UpDown1");
  UpDown1->setRange(SplashTimeMin, SplashTimeMax);
  UpDown1->setWrapping(false);
  UpDown1->setValue(4);
  UpDown1->setFixedWidth(48);
  // The spin box's inner line edit; findChild may find none, so the name is set only when there is
  // one.
  SplashTxt = UpDown1->findChild<QLineEdit*>();
  if (SplashTxt) SplashTxt->setObjectName(QStringLiteral("SplashTxt"));
  Label2 = Named(new QLabel(QStringLiteral("sekunder."), this), "Label2");
  Label3 = Named(new QLabel(QStringLiteral("Dubbelklick i fil-listan betyder"), this), "Label3");
  ActListBox = Named(new QComboBox(this), "ActListBox");
  ActListBox->setEditable(false);
  // The item positions 0 to 2 are the ActionMode values themselves, so an index converts directly
  // to a mode and back.
  for (int mode = 0; mode < 3; ++mode) ActListBox->addItem(ActionName(mode));
  KeepID3v2InStep = Named(new QCheckBox(QStringLiteral("&Håll ID3v2-taggen i takt"), this), "KeepID3v2InStep");
  KeepID3v2InStep->setToolTip(
      QStringLiteral("Fixa ID3Tag, ID3Tagarna och ID3Info skriver samma värden i filens ID3v2-tagg,\n"
                     "Fixa namnet läser ID3v2-taggen och ID3v2-taggen kan tas bort."));
  Button1 = Named(new QPushButton(QStringLiteral("Spara"), this), "Button1");
  Button2 = Named(new QPushButton(QStringLiteral("Avbryt"), this), "Button2");
  // Enter in any control presses Spara and accepts; Avbryt never becomes the Enter target, even
  // when it has the focus.
  Button1->setDefault(true);
  Button1->setAutoDefault(true);
  Button2->setAutoDefault(false);
  GrTimer = Named(new QTimer(this), "GrTimer");
  GrTimer->setInterval(kTickMs);

  // "Visa introbilden i" over the seconds: on one line the three do not fit
  // the dialog's width in every font.
  auto* seconds = new QHBoxLayout;
  seconds->setSpacing(6);
  seconds->addWidget(UpDown1);
  seconds->addWidget(Label2);
  seconds->addStretch(1);
  // The setting under the picture, beside the buttons: the dialog keeps its size.
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(KeepID3v2InStep);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* right = new QVBoxLayout;
  right->setSpacing(4);
  right->addWidget(Label1);
  right->addLayout(seconds);
  right->addSpacing(8);
  right->addWidget(Label3);
  right->addWidget(ActListBox);
  right->addStretch(1);
  auto* top = new QHBoxLayout;
  right->setContentsMargins(0, 8, 10, 0);
  top->setSpacing(12);
  top->addWidget(InstPic, 0, Qt::AlignLeft | Qt::AlignTop);
  top->addLayout(right, 1);
  buttons->setContentsMargins(8, 0, 10, 10);
  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(0, 0, 0, 0);
  window->setSpacing(4);
  window->addLayout(top, 1);
  window->addLayout(buttons);
  setFixedSize(kClientSize);

  connect(GrTimer, &QTimer::timeout, this, &TInstForm::GrTimerTimer);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &TInstForm::Button2Click);
  FormCreate();
}

std::optional<TInstForm::Choices> TInstForm::Edit(const Choices& current) {
  // setValue clamps to the spin box's range, so a stored time outside it is shown and saved as the
  // nearest limit.
  UpDown1->setValue(current.SplashTime);
  const int mode = current.ActionMode;
  // A mode outside the list leaves nothing selected: mode 5 gives index -1, and Edit then returns
  // 5 unchanged.
  ActListBox->setCurrentIndex(mode >= 0 && mode < ActListBox->count() ? mode : -1);
  KeepID3v2InStep->setChecked(current.KeepID3v2InStep);
  // Any result but Accepted, the close box included, discards everything typed or picked.
  if (exec() != QDialog::Accepted) return std::nullopt;
  UpDown1->interpretText();  // a number typed and not yet taken
  Choices chosen;
  chosen.SplashTime = UpDown1->value();
  const int picked = ActListBox->currentIndex();
  chosen.ActionMode = picked >= 0 ? picked : current.ActionMode;
  chosen.KeepID3v2InStep = KeepID3v2InStep->isChecked();
  return chosen;
}

void TInstForm::FormCreate() {
  // Seeded from the clock, so each run scatters its dots differently.
  random_.seed(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
  // Qt draws every window double-buffered: the dots do not flicker.
}

void TInstForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TInstForm::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  FormHide();
}

void TInstForm::FormShow() { GrTimer->start(); }

void TInstForm::FormHide() { GrTimer->stop(); }

void TInstForm::GrTimerTimer() {
  // Stopped first and restarted only while the dialog is visible, so a tick that arrives after the
  // hide cannot keep the timer running.
  GrTimer->stop();
  QImage& picture = InstPic->Picture;
  for (int i = 0; i < kDotsPerTick; ++i) {
    const int x = static_cast<int>(random_.bounded(static_cast<quint32>(picture.width())));
    const int y = static_cast<int>(random_.bounded(static_cast<quint32>(picture.height())));
    // A 24-bit colour value below 0xFFFFFF: low byte red, then green, then blue.
    const quint32 colour = random_.bounded(0xFFFFFFu);
    // For example, colour 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    picture.setPixel(x, y, qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
  }
  // update only schedules a repaint; the new dots appear at the next paintEvent.
  InstPic->update();
  if (isVisible()) GrTimer->start();
}

void TInstForm::Button2Click() { reject(); }
