/*
 * The about and help window. BuildControls lays out a fixed-size black dialog: a title, a
 * read-only Markdown help text, a version group and two clickable labels that open the home page
 * and a mail link. FormShow fills the "latest" version from a file in the program folder.
 * FormActivate reloads the help file at each activation and reports a read failure only once.
 * CheckVerBTNClick runs the update check synchronously. Meanwhile an application-wide event filter
 * drops user input aimed at this window, and done() holds back any close until the check returns.
 */
#include "Help.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <cerrno>
#include <utility>

#include "UpdateCheck.h"
#include "core/ProgramData.h"
#include "dialogs/EventHook.h"
#include "dialogs/Named.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "platform/WholeFile.h"

namespace {

// The window is fixed to this size by setFixedSize, so the layout must fit 481 by 391 pixels.
constexpr QSize kClientSize(481, 391);
// Resolved against the executable folder by ShippedHelpFileFor.
constexpr char kHelpFileName[] = "hjälp.md";
constexpr char kHomePage[] = "https://quindle.morvanta.example/";
constexpr char kMailAddress[] = "quindle@morvanta.example";
// The help text is ours, but a file of any size could stand in its place.
constexpr qint64 kHelpMaxBytes = 1024 * 1024;

// Lime is for the title, yellow for links (labels and links in the help text), light grey for the
// help text itself.
const QColor kLime(0x00, 0xff, 0x00);
const QColor kYellow(0xff, 0xff, 0x00);
const QColor kHelpText(0xe8, 0xe8, 0xe8);

// Plain text format, so markup in a label's text (LatestVer gets a line from a downloaded file)
// shows literally instead of being rendered.
QLabel* PlainLabel(const QString& text, QWidget* parent, const char* name) {
  auto* label = Named(new QLabel(text, parent), name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// The file error as the user is told it; nullopt when the text could be read.
std::optional<QString> ReadHelp(const QString& path, QString& text) {
  // Errors arrive as errno codes: ENOENT gets its own wording, and any other code is described by
  // SystemErrorText.
  const WholeFileRead read = ReadWholeFile(path, kHelpMaxBytes);
  if (read.error != 0) {
    const QString reason = read.error == ENOENT
                               ? QStringLiteral("Filen finns inte.")
                               : QStringLiteral("Filen kan inte läsas (%1).").arg(SystemErrorText(read.error));
    return QStringLiteral("Kan inte öppna filen \"%1\". %2").arg(QDir::toNativeSeparators(path), reason);
  }
  // On error this line is not reached and text is left as the caller passed it.
  text = QString::fromUtf8(read.bytes);
  return std::nullopt;
}

// The input events swallowed during a version check: mouse (client and non-client), wheel, keys,
// shortcut overrides, input method, context menu, touch, tablet, native gestures and drag and
// drop. Every other type, such as paint, passes through.
bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return false;
  }
}

}  // namespace

// Only builds the controls; no file is read until the window is shown or activated.
THelpForm::THelpForm(QWidget* parent, const QString& programFolder, const QString& helpFile)
    : QDialog(parent), programFolder_(programFolder), helpFile_(helpFile) {
  BuildControls();
}

QString THelpForm::ShippedHelpFile() { return ShippedHelpFileFor(QCoreApplication::applicationDirPath()); }

QString THelpForm::ShippedHelpFileFor(const QString& executableFolder) {
  return ProgramDataPathFor(executableFolder, QString::fromUtf8(kHelpFileName));
}

QUrl THelpForm::HomePage() { return QUrl(QString::fromLatin1(kHomePage)); }

// The mailto: scheme makes the shell hand the address to the mail program.
QUrl THelpForm::MailAddress() { return QUrl(QStringLiteral("mailto:") + QString::fromLatin1(kMailAddress)); }

bool THelpForm::OpenLink(const QUrl& url) { return Shell::Instance().Open(url.toString()); }

void THelpForm::BuildControls() {
  setObjectName(QStringLiteral("HelpForm"));
  setWindowTitle(QStringLiteral("Om Morvanta Quindle.."));
  // A single fixed border without title-bar buttons, above other windows.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  // With autoFillBackground below, the black Window colour actually paints the dialog's
  // background.
  setModal(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  black.setColor(QPalette::WindowText, Qt::white);
  setPalette(black);
  setAutoFillBackground(true);

  Label1 = Named(new QLabel(QStringLiteral("Morvanta Quindle 1.09"), this), "Label1");
  Label1->setAlignment(Qt::AlignCenter);
  QFont title = Label1->font();
  title.setBold(true);
  title.setPixelSize(32);
  Label1->setFont(title);
  QPalette lime = Label1->palette();
  lime.setColor(QPalette::WindowText, kLime);
  Label1->setPalette(lime);

  RichEdit1 = Named(new QTextEdit(this), "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette text = RichEdit1->palette();
  text.setColor(QPalette::Base, Qt::black);
  text.setColor(QPalette::Text, kHelpText);
  text.setColor(QPalette::Link, kYellow);
  RichEdit1->setPalette(text);
  // The scroll bar keeps the application palette, so it is not drawn black on black.
  RichEdit1->verticalScrollBar()->setPalette(QApplication::palette());

  GroupBox1 = Named(new QGroupBox(QStringLiteral(" Version "), this), "GroupBox1");
  Label2 = PlainLabel(QStringLiteral("Din version:"), GroupBox1, "Label2");
  CurrentVer = PlainLabel(QStringLiteral("1.0.9 (build 13)"), GroupBox1, "CurrentVer");
  Label5 = PlainLabel(QStringLiteral("Senaste:"), GroupBox1, "Label5");
  LatestVer = PlainLabel(QString::fromUtf8(UpdateText::NotChecked), GroupBox1, "LatestVer");
  // The first line of a downloaded file can be of any length: it is cut at
  // the window's edge instead of widening it.
  LatestVer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  CheckVerBTN =
      Named(new QPushButton(QStringLiteral("Kolla upp vilken som är den senaste!"), GroupBox1), "CheckVerBTN");
  CheckVerBTN->setToolTip(QStringLiteral("Kräver att du har en internetuppkoppling!"));
  // Not auto-default, so Enter keeps going to Button1, the default button.
  CheckVerBTN->setAutoDefault(false);
  CheckVerBTN->setPalette(QApplication::palette());
  auto* version = new QGridLayout(GroupBox1);
  version->setContentsMargins(10, 6, 10, 8);
  version->setHorizontalSpacing(10);
  version->addWidget(Label2, 0, 0);
  version->addWidget(CurrentVer, 0, 1);
  version->addWidget(Label5, 1, 0);
  version->addWidget(LatestVer, 1, 1);
  // The button spans both columns; column 1 stretches, so the version texts get the spare width.
  version->addWidget(CheckVerBTN, 2, 0, 1, 2);
  version->setColumnStretch(1, 1);

  Label9 = PlainLabel(QStringLiteral("E-mail: ") + QString::fromLatin1(kMailAddress), this, "Label9");
  Label9->setToolTip(QStringLiteral("Maila mig!"));
  Label4 = PlainLabel(QStringLiteral("Web: ") + QString::fromLatin1(kHomePage), this, "Label4");
  Label4->setToolTip(QStringLiteral("Kolla gärna in min hemsida"));
  // Both link labels are yellow with a hand cursor; MakeLink gives them click and key handling.
  for (QLabel* link : {Label9, Label4}) {
    QPalette yellow = link->palette();
    yellow.setColor(QPalette::WindowText, kYellow);
    link->setPalette(yellow);
    link->setCursor(Qt::PointingHandCursor);
  }
  MakeLink(Label9, &THelpForm::Label9Click);
  MakeLink(Label4, &THelpForm::Label4Click);

  Button1 = Named(new QPushButton(QStringLiteral("STÄNG!"), this), "Button1");
  // As the default button, Enter anywhere in the window closes it.
  Button1->setDefault(true);
  Button1->setPalette(QApplication::palette());
  Button1->setMinimumHeight(32);

  auto* links = new QVBoxLayout;
  links->setSpacing(4);
  links->addWidget(Label9);
  links->addWidget(Label4);
  auto* bottom = new QHBoxLayout;
  bottom->addLayout(links, 1);
  bottom->addWidget(Button1, 0, Qt::AlignBottom);
  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(8, 4, 8, 8);
  window->setSpacing(6);
  window->addWidget(Label1);
  window->addWidget(RichEdit1, 1);
  window->addWidget(GroupBox1);
  window->addLayout(bottom);
  setFixedSize(kClientSize);

  connect(CheckVerBTN, &QPushButton::clicked, this, &THelpForm::CheckVerBTNClick);
  connect(Button1, &QPushButton::clicked, this, &THelpForm::Button1Click);
}

// Tab focus plus an underline on focus lets keyboard users see which link is current. The hook
// runs handler on a left-button release or on Return, Enter or Space and consumes that event. It
// returns false for everything else, so other events reach the label as usual.
void THelpForm::MakeLink(QLabel* label, void (THelpForm::*handler)()) {
  label->setFocusPolicy(Qt::TabFocus);
  label->setStyleSheet(QStringLiteral("QLabel:focus { text-decoration: underline; }"));
  OnEvents(label, [this, handler](QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      (this->*handler)();
      return true;
    }
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        (this->*handler)();
        return true;
      }
    }
    return false;
  });
}

void THelpForm::showEvent(QShowEvent* event) {
  // FormShow runs before the base showEvent, so the label is filled before the window appears.
  FormShow();
  QDialog::showEvent(event);
}

void THelpForm::FormShow() {
  const QString latest = QDir(programFolder_).filePath(QString::fromLatin1(kLatestFileName));
  // When FirstLineOf gives nullopt, the label keeps its previous text: the not-checked text or the
  // last check's result.
  if (const std::optional<QString> line = FirstLineOf(latest)) LatestVer->setText(*line);
}

void THelpForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The base handler runs first; FormActivate runs only when the change left this window active,
  // not when it lost activation.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void THelpForm::FormActivate() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  // Read again at every activation, from the top.
  QString text;
  // text starts empty, so a failed read clears the view rather than leaving old help shown.
  const std::optional<QString> error = ReadHelp(helpFile_, text);
  RichEdit1->setMarkdown(text);
  RichEdit1->verticalScrollBar()->setValue(0);
  // The box takes the activation away and gives it back: tell it once, or
  // the window would ask again at every return.
  if (error && !helpErrorShown_) {
    // The flag is set before Message, because the box's return reactivates this window and
    // re-enters FormActivate.
    helpErrorShown_ = true;
    Dialogs::Instance().Message(*error);
  }
}

void THelpForm::CheckVerBTNClick() {
  // Guards against re-entry, since input can still be processed while the check runs.
  if (checking_) return;
  checking_ = true;
  CheckVerBTN->setEnabled(false);
  // What the user does to this window meanwhile is dropped, not kept for
  // later: a second click would start a second check as soon as the button
  // is back. (The other windows are blocked while this one is open.)
  QCoreApplication::instance()->installEventFilter(this);
  // The addresses are loaded from the settings at every click.
  const UpdateAddresses addresses = UpdateAddresses::Load(SettingsStore::Open());
  // The same file FormShow takes its first line from; the callback writes each status text into
  // LatestVer.
  CheckLatestVersion(addresses, QDir(programFolder_).filePath(QString::fromLatin1(kLatestFileName)),
                     [this](const QString& text) { LatestVer->setText(text); });
  // Input is let through again only after CheckLatestVersion has returned.
  QCoreApplication::instance()->removeEventFilter(this);
  CheckVerBTN->setEnabled(true);
  checking_ = false;
  // std::exchange takes the stored request and clears it. For example, a window close event, which
  // is not filtered, reaches reject(); done(Rejected) is stored during the check and applied here.
  if (const std::optional<int> result = std::exchange(closeRequest_, std::nullopt)) done(*result);
}

bool THelpForm::eventFilter(QObject* watched, QEvent* event) {
  if (checking_ && IsUserInput(event->type())) {
    // The input is this window's when it targets the window's QWindow or any widget whose
    // top-level window is this dialog; input for other windows passes.
    const bool mine =
        watched == windowHandle() || (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this);
    if (mine) {
      // Taken here, so that no shortcut fires in its place either.
      if (event->type() == QEvent::ShortcutOverride) event->accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void THelpForm::Label4Click() {
  if (!LinkOpener(HomePage()))
    Dialogs::Instance().Message(QStringLiteral("Det blev något fel när jag skulle försöka starta din Webbläsare!"));
}

void THelpForm::Label9Click() {
  if (!LinkOpener(MailAddress()))
    Dialogs::Instance().Message(QStringLiteral("Det blev något fel när jag skulle starta ditt e-mailprogram!"));
}

// Closes through done(), so a close during a check is deferred too.
void THelpForm::Button1Click() { close(); }

void THelpForm::done(int result) {
  // While a check runs, the result is stored for CheckVerBTNClick instead of closing under it; a
  // later request overwrites an earlier one.
  if (checking_) {
    closeRequest_ = result;
    return;
  }
  QDialog::done(result);
}
