#include "MorvMP3Unit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Journal.h"
#include "dialogs/ChooseFldr.h"
#include "dialogs/ErrFrm.h"
#include "dialogs/FolderTree.h"
#include "dialogs/Named.h"
#include "dialogs/RowRoom.h"
#include "files/FileCommands.h"
#include "fixing/DefaultsPanel.h"
#include "fixing/FixingCommands.h"
#include "lists/LstFrm.h"
#include "player/PlayerCommands.h"
#include "resources/Artwork.h"
#include "search/SearchCommands.h"
#include "settings/SettingsCommands.h"
#include "settings/Splash.h"
#include "tageditor/Id3Frm.h"

namespace {

constexpr int kDesignedWidth = 530;
constexpr int kFixedHeight = 456;
constexpr int kPanel1Width = 140;
constexpr int kToolHintMs = 5000;  // how long a tool button's hint stays

}  // namespace

TMorvForm::TMorvForm(const QString& programFolder, const QString& startFolder, QWidget* parent)
    : QMainWindow(parent), programFolder_(programFolder), startFolder_(startFolder) {
  setObjectName(QStringLiteral("MorvForm"));
  setWindowTitle(QStringLiteral("Morvanta Quindle 1.09"));
  // Minimise and close, no maximise; the height never changes.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setMinimumSize(kDesignedWidth, kFixedHeight);
  setMaximumHeight(kFixedHeight);
  resize(kDesignedWidth, kFixedHeight);

  // The fixing commands first: the defaults panel among the controls keeps their values.
  fixing_ = new FixingCommands(*this, this);
  BuildToolBar();
  BuildControls();
  BuildMenus();

  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setSingleShot(true);
  Timer1->setInterval(4000);

  // Every window the main window owns is made here, once, and reused: the
  // chooser keeps its folder, the areas' commands their own windows.
  ID3Form = new TID3Form(this);
  ErrForm = new TErrForm(this, [](qsizetype) { return QString(); });
  FolderForm = new TFolderForm(this);
  journal_ = std::make_unique<Journal>(programFolder_ + QStringLiteral("/journal"));
  ID3Form->SetJournal(journal_.get());
  ListForm = new TListForm(this, *this);  // after the chooser: its add-folder dialog browses with it
  files_ = new FileCommands(*this, this, FLB, *DirectoryListBox1, *FolderForm);
  player_ = new PlayerCommands(*this, this);
  search_ = new SearchCommands(*this, this, *DirectoryListBox1, *FolderForm);
  settings_ = new SettingsCommands(*this, this);
  WireHandlers();
}

TMorvForm::~TMorvForm() = default;

void TMorvForm::BuildToolBar() {
  ToolBar1 = Named(new QToolBar(this), "ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(20, 20));
  ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, ToolBar1);
  // Only images show; a screen reader says the caption. The hint of TBSpela
  // follows the double-click action, its caption stays.
  auto button = [&](const char* name, int image, const QString& hint, const QString& caption) {
    auto* b = Named(new QToolButton(ToolBar1), name);
    b->setIcon(ToolIcon(image));
    b->setToolTip(hint);
    b->setAccessibleName(caption);
    b->setToolTipDuration(kToolHintMs);
    b->setAutoRaise(true);
    b->setFixedSize(35, 26);
    ToolBar1->addWidget(b);
    return b;
  };
  ToolBar1->addSeparator();
  TBGemener = button("TBGemener", ImgLetterCase, QStringLiteral("Fixa gemener"), QStringLiteral("Fixa gemener"));
  TBId32Namn = button("TBId32Namn", ImgNameFromTag, QStringLiteral("Fixa namnet"), QStringLiteral("Fixa namnet"));
  TBNamn2Id3 = button("TBNamn2Id3", ImgTagFromName, QStringLiteral("Fixa ID3Tag"), QStringLiteral("Fixa ID3Tag"));
  ToolBar1->addSeparator();
  TBTaBort = button("TBTaBort", ImgDelete, QStringLiteral("Ta bort..."), QStringLiteral("Ta bort..."));
  ToolBar1->addSeparator();
  TBSpela = button("TBSpela", ImgPlay, QStringLiteral("Spela upp"), QStringLiteral("Spela upp!"));
  ToolBar1->addSeparator();
  // The defaults button has a caption instead of a hint; only its image shows.
  const QString defaults = QStringLiteral("ID3Tag Inställningar");
  ID3Inst = button("ID3Inst", ImgTagSettings, QString(), defaults);
  ID3Inst->setText(defaults);
  ID3Inst->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ID3Inst->setCheckable(true);
  ID3Inst->setCursor(Id3Cursor());
  for (QToolButton* b : {TBGemener, TBId32Namn, TBNamn2Id3, TBTaBort, TBSpela}) b->setEnabled(false);
}

void TMorvForm::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(2, 2, 2, 0);
  outer->setSpacing(2);
  auto* columns = new QHBoxLayout;
  columns->setSpacing(4);
  outer->addLayout(columns, 1);

  auto* left = new QVBoxLayout;
  left->setContentsMargins(0, 0, 0, 0);
  DriveComboBox1 = Named(new QComboBox(central), "DriveComboBox1");
  DirectoryListBox1 = Named(new FolderTree(central), "DirectoryListBox1");
  DirectoryListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  left->addWidget(DriveComboBox1);
  left->addWidget(DirectoryListBox1, 1);
  columns->addLayout(left, 0);
  DriveComboBox1->setFixedWidth(200);
  DirectoryListBox1->setFixedWidth(200);

  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, 0, 0, 0);
  right->setSpacing(2);
  FLB = Named(new QListWidget(central), "FLB");
  FLB->setSelectionMode(QAbstractItemView::SingleSelection);
  FLB->setUniformItemSizes(true);
  FLB->setMouseTracking(false);
  GiveRowsRoomForAccents(FLB, "QListView::item");
  // A file dragged from the list is dropped on a folder of the tree; the
  // pointer over the tree is followed for the status text.
  FLB->setAcceptDrops(true);
  FLB->viewport()->setAcceptDrops(true);
  DirectoryListBox1->setAcceptDrops(true);
  DirectoryListBox1->viewport()->setAcceptDrops(true);
  DirectoryListBox1->viewport()->setMouseTracking(true);
  right->addWidget(FLB, 1);

  // Under the list: "Antal filer:" with the count and the filter text on the
  // left, "Låtar i MP3Listan:" with its count on the right. InfoTxt follows
  // the count's right edge, so these labels are placed by hand.
  auto* counters = new QWidget(central);
  counters->setObjectName(QStringLiteral("CounterRow"));
  CounterRow = counters;
  counters->setFixedHeight(18);
  StaticText1 = Named(new QLabel(QStringLiteral("Antal filer:"), counters), "StaticText1");
  AntFiler = Named(new QLabel(QStringLiteral("0"), counters), "AntFiler");
  InfoTxt = Named(new QLabel(counters), "InfoTxt");
  ListLbl = Named(new QLabel(QStringLiteral("Låtar i MP3Listan:"), counters), "ListLbl");
  MP3ListCount = Named(new QLabel(QStringLiteral("0"), counters), "MP3ListCount");
  for (QLabel* l : {StaticText1, AntFiler, InfoTxt, ListLbl, MP3ListCount}) {
    l->setTextFormat(Qt::PlainText);
    l->adjustSize();
  }
  ListLbl->setCursor(ListCursor());
  MP3ListCount->setCursor(ListCursor());
  StaticText1->move(0, 1);
  AntFiler->move(StaticText1->width() + 4, 1);
  right->addWidget(counters);
  columns->addLayout(right, 1);

  // Floats over the top of the file list; hidden until ID3Inst shows it.
  GB = new DefaultsPanel(*fixing_, FLB->parentWidget());

  PB = Named(new QProgressBar(central), "PB");
  PB->setMinimum(0);
  PB->setMaximum(1);
  PB->setValue(0);
  PB->setTextVisible(false);
  PB->setFixedHeight(12);
  outer->addWidget(PB);

  SB = Named(new QStatusBar(this), "SB");
  setStatusBar(SB);
  SB->setSizeGripEnabled(false);
  SBPanel0 = Named(new QLabel(SB), "SBPanel0");
  SBPanel1 = Named(new QLabel(SB), "SBPanel1");
  SBPanel0->setTextFormat(Qt::PlainText);
  SBPanel1->setTextFormat(Qt::PlainText);
  SBPanel1->setAlignment(Qt::AlignCenter);
  SBPanel1->setFixedWidth(kPanel1Width);
  SB->addWidget(SBPanel0, 1);
  SB->addPermanentWidget(SBPanel1);
  SB->setContextMenuPolicy(Qt::CustomContextMenu);
}

void TMorvForm::CounterRowResized() {
  // The right-hand labels keep to the row's right edge.
  MP3ListCount->adjustSize();
  ListLbl->adjustSize();
  MP3ListCount->move(CounterRow->width() - MP3ListCount->width(), 1);
  ListLbl->move(MP3ListCount->x() - ListLbl->width() - 4, 1);
}
