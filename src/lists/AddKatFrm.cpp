/*
 * Builds the add-folder dialog with fixed geometry and keeps the chosen folder as a path next to
 * the text its line edit shows. Each time the dialog is shown, the current folder is put into the
 * line edit. The "..." button runs the shared folder chooser, and an accepted choice replaces that
 * folder. SetFolder stores the path and shows ShownName's form of it. Folder returns the stored
 * path while the edit still shows exactly that form, and the typed text once the user has changed
 * it.
 */
#include "AddKatFrm.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/ChooseFldr.h"
#include "dialogs/Named.h"
#include "platform/CurrentFolder.h"
#include "platform/NativeNames.h"

TLaggTillDLG::TLaggTillDLG(QWidget* parent, TFolderForm* chooser) : QDialog(parent), chooser_(chooser) {
  setObjectName(QStringLiteral("LaggTillDLG"));
  setWindowTitle(QStringLiteral("Lägg till katalog..."));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(408, 130);

  Bevel1 = Named(new QFrame(this), "Bevel1");
  Bevel1->setFrameShape(QFrame::StyledPanel);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(8, 8, 305, 114);
  Label1 = Named(new QLabel(QStringLiteral("Katalog:"), this), "Label1");
  Label1->setGeometry(18, 16, 120, 18);
  KatName = Named(new QLineEdit(this), "KatName");
  KatName->setGeometry(18, 36, 256, 24);
  Button1 = Named(new QPushButton(QStringLiteral("..."), this), "Button1");
  Button1->setGeometry(278, 36, 26, 24);
  // Only OK is the default button, so Enter in the line edit accepts rather than opening the
  // chooser.
  Button1->setAutoDefault(false);
  SubCB = Named(new QCheckBox(QStringLiteral("Inkludera underkataloger"), this), "SubCB");
  SubCB->setGeometry(18, 68, 280, 22);
  SubCB->setChecked(true);
  RensaCB = Named(new QCheckBox(QStringLiteral("Rensa listan först"), this), "RensaCB");
  RensaCB->setGeometry(18, 92, 280, 22);
  OKBtn = Named(new QPushButton(QStringLiteral("Lägg till"), this), "OKBtn");
  OKBtn->setGeometry(322, 8, 78, 26);
  OKBtn->setDefault(true);
  CancelBtn = Named(new QPushButton(QStringLiteral("Avbryt"), this), "CancelBtn");
  CancelBtn->setGeometry(322, 40, 78, 26);
  CancelBtn->setAutoDefault(false);

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button1, &QPushButton::clicked, this, &TLaggTillDLG::Button1Click);
}

void TLaggTillDLG::showEvent(QShowEvent* event) {
  // Runs before the base showEvent, so every show replaces whatever was typed last time with the
  // current folder.
  FormShow();
  QDialog::showEvent(event);
}

void TLaggTillDLG::FormShow() { SetFolder(CurrentFolder()); }

void TLaggTillDLG::Button1Click() {
  chooser_->SetMessage(QStringLiteral("Vilken katalog vill du använda som Lägg till i MP3Listan-katalog?"));
  // Browsing makes the chooser's folder current; it stays so.
  if (chooser_->exec() == QDialog::Accepted) SetFolder(chooser_->Folder());
}

void TLaggTillDLG::SetFolder(const QString& path) {
  folder_ = path;
  KatName->setText(ShownName(path));
}

// The shown form can differ from the path, so returning the text unchanged could lose the real
// path. Comparing it first keeps folder_ until the user edits the text.
QString TLaggTillDLG::Folder() const { return KatName->text() == ShownName(folder_) ? folder_ : KatName->text(); }
