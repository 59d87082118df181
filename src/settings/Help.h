#pragma once
// The about window: product name and version, the help text, links to the
// maker's home page and e-mail address, and the update check that fetches
// "latest.txt" and shows its first line beside the running version. Created
// for each use, shown modally and freed when it closes.
#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

class THelpForm : public QDialog {
  Q_OBJECT
 public:
  // programFolder: where "latest.txt" is kept. helpFile: the help text's
  // full path (Markdown).
  THelpForm(QWidget* parent, const QString& programFolder, const QString& helpFile);

  // The help text as the program ships it ("hjälp.md" of the program's data),
  // by its full path, for this program or for an executable in
  // executableFolder.
  static QString ShippedHelpFile();
  static QString ShippedHelpFileFor(const QString& executableFolder);
  static QUrl HomePage();
  static QUrl MailAddress();  // a "mailto:" address

  // Opens a link with the desktop's program for it; true when that program
  // could be started.
  static bool OpenLink(const QUrl& url);
  // What the two links open with; OpenLink unless a test puts its own here.
  std::function<bool(const QUrl&)> LinkOpener = &THelpForm::OpenLink;

  QLabel* Label1 = nullptr;
  QTextEdit* RichEdit1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* CurrentVer = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* LatestVer = nullptr;
  QPushButton* CheckVerBTN = nullptr;
  QLabel* Label9 = nullptr;  // the e-mail link
  QLabel* Label4 = nullptr;  // the home-page link
  QPushButton* Button1 = nullptr;

  void CheckVerBTNClick();
  void Label4Click();
  void Label9Click();

 public slots:
  // Kept back while the update check runs (its answer has a window to go
  // to) and carried out, once, when the check ends.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Drops the input for this window while the update check runs.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void FormShow();
  void FormActivate();
  void Button1Click();
  // A label that acts as a link: a click, or Enter or Space when it has the focus.
  void MakeLink(QLabel* label, void (THelpForm::*handler)());

  QString programFolder_;
  QString helpFile_;
  bool checking_ = false;
  std::optional<int> closeRequest_;  // a close asked for during the check: its result
  bool helpErrorShown_ = false;      // the file error is told once per opening
};
