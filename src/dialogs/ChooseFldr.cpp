/*
 * Builds a fixed-size modal folder chooser whose result is the folder its tree shows; Välj accepts
 * and Avbryt rejects. A chosen drive must be ready before the tree is sent there, and when that or
 * the move fails the picker returns to the tree's drive. The tree's Changed signal keeps the
 * picker in step.
 */
#include "ChooseFldr.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <stdexcept>

#include "FolderTree.h"
#include "Named.h"
#include "Safely.h"
#include "core/FolderScan.h"
#include "core/HanteraFel.h"
#include "platform/CurrentFolder.h"
#include "platform/Dialogs.h"
#include "platform/Drives.h"
#include "platform/NativeNames.h"

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 360;

}  // namespace

TFolderForm::TFolderForm(QWidget* parent) : QDialog(parent) {
  BuildControls();
  WireHandlers();
}

void TFolderForm::BuildControls() {
  setObjectName(QStringLiteral("FolderForm"));
  setWindowTitle(QStringLiteral("Välj en katalog!"));
  // CustomizeWindowHint with only the title hint leaves a title bar without its usual window
  // buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(kWidth, kHeight);

  DriveComboBox1 = Named(new QComboBox(this), "DriveComboBox1");
  DirectoryListBox1 = Named(new FolderTree(this), "DirectoryListBox1");
  MeddText = Named(new QLabel(this), "MeddText");
  MeddText->setTextFormat(Qt::PlainText);
  MeddText->setAlignment(Qt::AlignCenter);
  MeddText->setWordWrap(true);
  Button1 = Named(new QPushButton(QStringLiteral("Välj!"), this), "Button1");
  // Enter chooses the folder; Avbryt never becomes the default when it gets focus.
  Button1->setDefault(true);
  Button2 = Named(new QPushButton(QStringLiteral("Avbryt!"), this), "Button2");
  Button2->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* window = new QVBoxLayout(this);
  window->addWidget(DriveComboBox1);
  // Stretch 1 gives the tree all the height the fixed size leaves over.
  window->addWidget(DirectoryListBox1, 1);
  window->addWidget(MeddText);
  window->addLayout(buttons);
  FillDrivePicker(DriveComboBox1);
}

void TFolderForm::WireHandlers() {
  // activated fires only on the user's pick, so SyncDrivePicker moving the selection does not
  // re-enter this handler.
  connect(DriveComboBox1, qOverload<int>(&QComboBox::activated), this, &TFolderForm::DriveComboBox1Change);
  connect(DirectoryListBox1, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { DirectoryListBox1Activate(FolderTree::ItemPath(item)); });
  connect(DirectoryListBox1, &FolderTree::Changed, this, &TFolderForm::SyncDrivePicker);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFolderForm::SyncDrivePicker() { SelectDriveOf(DriveComboBox1, DirectoryListBox1->Directory()); }

bool TFolderForm::ShowFolder(const QString& path) {
  return Safely([&] { DirectoryListBox1->SetDirectory(path); });
}

void TFolderForm::DriveComboBox1Change() {
  const QString path = DriveComboBox1->currentData().toString();
  if (!Drives::IsReady(path)) {
    Dialogs::Instance().Message(UnhandledErrorText(IoError(kIoNoDisk)));
    // Puts the picker back on the drive the tree still shows.
    SyncDrivePicker();
    return;
  }
  // A failed show also puts the picker back on the tree's directory.
  if (!ShowFolder(path)) SyncDrivePicker();
}

void TFolderForm::DirectoryListBox1Activate(const QString& path) { ShowFolder(path); }

void TFolderForm::SetFolder(const QString& path) {
  QString folder = QDir::cleanPath(QDir(path).absolutePath());
  // Climbs one level at a time, e.g. /music/gone/old becomes /music/gone, then /music, stopping at
  // the first existing folder or at /.
  while (!IsFolderPath(folder) && folder != QLatin1String("/"))
    folder = QDir::cleanPath(folder + QStringLiteral("/.."));
  ShowFolder(folder);
}

QString TFolderForm::Folder() const { return DirectoryListBox1->Directory(); }

void TFolderForm::SetMessage(const QString& text) { MeddText->setText(text); }

void TFolderForm::showEvent(QShowEvent* event) {
  // The first use starts where the program is.
  if (DirectoryListBox1->Directory().isEmpty()) SetFolder(CurrentFolder());
  QDialog::showEvent(event);
  DirectoryListBox1->setFocus();
}
