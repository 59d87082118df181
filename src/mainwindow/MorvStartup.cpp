// Start-up, placement, activation and shutdown of the main window.
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "HintStyle.h"
#include "MorvMP3Unit.h"
#include "core/DetailsText.h"
#include "dialogs/FolderTree.h"
#include "dialogs/Safely.h"
#include "fixing/DefaultsPanel.h"
#include "lists/LstFrm.h"
#include "platform/CurrentFolder.h"
#include "platform/Dialogs.h"
#include "platform/Drives.h"
#include "platform/NativeNames.h"
#include "platform/SettingsStore.h"
#include "player/PlayerCommands.h"
#include "settings/SettingsCommands.h"
#include "settings/Splash.h"
#include "tageditor/Id3Frm.h"

namespace {

// Fixed width of the status bar's right panel, which shows the action mode's name;
// FormConstrainedResize gives the left panel the window width less this and 8 more pixels, so a
// 600-pixel window leaves it 452.
constexpr int kPanel1Width = 140;

}  // namespace

// Loads the settings into the shared current settings before ShowModes and the menu checks read
// them; the saved view checks and the splash time are applied only when the store was available,
// otherwise the defaults stay.
void TMorvForm::FormCreate() {
  ViewFilter = FilterAll;
  Lists = FileLists{};

  std::optional<SettingsStore> store = SettingsStore::Open();
  MorvSettings& Settings = settings_->Current();
  Settings = MorvSettings::Load(store, startFolder_);
  ShowModes();
  if (Settings.StoreAvailable) {
    Menus.ID3Info1->setChecked(Settings.ID3Show);
    Menus.MP3Lista1->setChecked(Settings.MP3Show);
    // SplashTime is in seconds, so a stored 3 becomes an interval of 3000 ms.
    Timer1->setInterval(Settings.SplashTime * 1000);
  }

  // The "Winamp" menu stays disabled when the player cannot be found.
  Menus.Winamp1->setEnabled(player_->FindPlayer());
  GB->FillGenres();

  FillDrivePicker(DriveComboBox1);
  // Journal recovery runs before UpdateAngra so the undo item's caption reflects the journal as
  // recovery left it.
  RecoverJournal();
  UpdateAngra();
  // The main window is not shown here: the timer's first timeout runs Timer1Timer, which closes
  // the splash and shows it.
  Timer1->start();
  HintStyle::SetHintPause(200);
}

void TMorvForm::SetSplash(std::unique_ptr<TSplashForm> splash) { SplashForm = std::move(splash); }

void TMorvForm::Timer1Timer() {
  // Stopped first so the timeout acts only once.
  Timer1->stop();
  if (SplashForm) SplashForm->close();
  show();
}

void TMorvForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // showEvent runs at every show; placement and the start folder are set up only on the first one.
  if (shownOnce_) return;
  shownOnce_ = true;
  Safely([this] { FormShow(); });
}

void TMorvForm::FormShow() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, placement assumes a 1024 by 768 screen.
  const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
  const MorvSettings& Settings = settings_->Current();
  const WindowPlacement p =
      PlaceWindows(Settings, screenSize, QRect(x(), y(), width(), height()), ListForm->geometry(), ID3Form->pos());
  move(p.Main.topLeft());
  // Only the width comes from the placement; the height stays as it is, and the minimum width wins
  // over a smaller stored width.
  resize(std::max(p.Main.width(), minimumWidth()), height());
  ListForm->move(p.Mp3List.topLeft());
  ListForm->resize(std::max(p.Mp3List.width(), ListForm->minimumWidth()),
                   std::max(p.Mp3List.height(), ListForm->minimumHeight()));
  ID3Form->move(p.TagEditor);
  activateWindow();
  // The splash is destroyed only here, after the windows are placed and activated; Timer1Timer
  // only closes it.
  SplashForm.reset();

  FormConstrainedResize();
  SBPanel1->setText(ActionName(Settings.ActionMode));
  // A folder named on the command line wins over the stored one for this run;
  // a missing one falls back as a missing stored folder does.
  const QString start = StartArgument.isEmpty() ? Settings.ActFolder : StartArgument;
  // An empty or non-folder start path falls back to startFolder_ only when the tree has no
  // directory yet; otherwise the tree keeps its current one.
  if (!start.isEmpty() && IsFolderPath(start))
    DirectoryListBox1->SetDirectory(start);
  else if (DirectoryListBox1->Directory().isEmpty())
    DirectoryListBox1->SetDirectory(startFolder_);
  // Remembers the folder the argument led to, so FormClose can tell whether the user left it.
  if (!StartArgument.isEmpty()) argumentFolderShown_ = DirectoryListBox1->Directory();
  DirectoryListBox1Change();
  RensaID3Form(Menus.ID3Info1->isChecked());
  TBSpela->setToolTip(ActionName(Settings.ActionMode));
  DirectoryListBox1->setFocus();  // the folder tree has the focus at start
}

void TMorvForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Runs only when the window becomes active, not when it loses activation.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Safely([this] { FormActivate(); });
}

void TMorvForm::FormActivate() {
  const QString folder = DirectoryListBox1->Directory();
  if (!folder.isEmpty()) {
    // The process's current directory follows the tree's folder at each activation; once the
    // folder can be entered again, a later loss is reported anew.
    if (SetCurrentFolder(folder)) {
      reportedMissingFolder_.clear();
    } else if (reportedMissingFolder_ != folder) {
      // The box takes the activation away and gives it back: say it once per
      // folder instead of again at every return.
      reportedMissingFolder_ = folder;
      Dialogs::Instance().Message(folder + QStringLiteral("-katalogen finns inte!"));
    }
  }
  // Reopens the list window when its menu item is checked but the window is hidden.
  if (!ListForm->isVisible() && Menus.MP3Lista1->isChecked()) ListForm->show();
}

void TMorvForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormConstrainedResize();
}

void TMorvForm::FormConstrainedResize() {
  SBPanel1->setFixedWidth(kPanel1Width);
  // max keeps the width from going negative in a very narrow window.
  SBPanel0->setFixedWidth(std::max(0, width() - kPanel1Width - 8));
  if (GB) {
    // The GB panel is laid over the file list, at the list's top-left and width with its own
    // hinted height, and is recomputed on each resize so it keeps covering the list.
    GB->move(FLB->geometry().topLeft());
    GB->resize(FLB->width(), GB->sizeHint().height());
  }
}

void TMorvForm::GBBtnClick() {
  if (!GB->isHidden()) {
    GB->hide();
  } else {
    FormConstrainedResize();  // over the list as it is now
    GB->show();
    GB->raise();
  }
  // Keeps the tool button's checked state in step with whether the panel is shown.
  ID3Inst->setChecked(!GB->isHidden());
}

void TMorvForm::closeEvent(QCloseEvent* event) {
  // Each step runs in its own Safely, so an error while reading the window positions does not stop
  // FormClose; the close is accepted either way.
  Safely([this] { FormCloseQuery(); });
  Safely([this] { FormClose(); });
  event->accept();
}

void TMorvForm::FormCloseQuery() {
  MorvSettings& Settings = settings_->Current();
  // Only the main window's width is recorded, matching FormShow, which takes only the width from
  // placement.
  Settings.WindowX = x();
  Settings.WindowY = y();
  Settings.WindowW = width();
  Settings.MP3WindowX = ListForm->x();
  Settings.MP3WindowY = ListForm->y();
  Settings.MP3WindowW = ListForm->width();
  Settings.MP3WindowH = ListForm->height();
  Settings.Id3WindowX = ID3Form->x();
  Settings.Id3WindowY = ID3Form->y();
}

void TMorvForm::FormClose() {
  player_->CloseCompanion();
  MorvSettings& Settings = settings_->Current();
  const QString latest = QDir(programFolder_).filePath(QStringLiteral("latest.txt"));
  if (QFileInfo::exists(latest)) QFile::remove(latest);
  const QString shown = DirectoryListBox1->Directory();
  // If the store cannot be opened, nothing is saved, but the lists are still cleared and the
  // windows hidden.
  if (std::optional<SettingsStore> store = SettingsStore::Open()) {
    // Still on the command line's folder: the stored start folder stays.
    const bool onArgumentFolder = !argumentFolderShown_.isEmpty() && shown == argumentFolderShown_;
    if (!onArgumentFolder) Settings.ActFolder = shown;
    Settings.ID3Show = Menus.ID3Info1->isChecked();
    Settings.MP3Show = Menus.MP3Lista1->isChecked();
    Settings.Save(*store);
    store->Close();
  }
  Lists = FileLists{};
  ListForm->hide();
  ID3Form->hide();
}
