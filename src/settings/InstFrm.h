#pragma once
// The settings dialog: how many seconds the splash picture stays at start-up,
// what a double-click in the main window's file list does, and whether tag
// writes keep the ID3v2 tag in step. It only edits the values it is given
// (Edit); the main window applies what comes back. While
// it is open, the picture at its left fills with random coloured dots; the
// dots stay from one opening to the next.
#include <QDialog>
#include <QImage>
#include <QRandomGenerator>
#include <optional>

class QCheckBox;
class QComboBox;
class QHideEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QSpinBox;
class QTimer;

// The dialog's picture: an image of its own size that is drawn as it stands.
class DotPicture final : public QWidget {
 public:
  explicit DotPicture(QWidget* parent);
  QImage Picture;

 protected:
  void paintEvent(class QPaintEvent* event) override;
};

class TInstForm : public QDialog {
  Q_OBJECT
 public:
  explicit TInstForm(QWidget* parent = nullptr);

  // What the dialog edits.
  struct Choices {
    int SplashTime = 2;  // seconds
    int ActionMode = 0;  // 0 play, 1 enqueue, 2 add to the MP3 list
    bool KeepID3v2InStep = true;
  };
  // Opens the dialog on current; what the user chose when the dialog closes
  // with "Spara", nullopt otherwise. With no action selected the current one
  // stays.
  std::optional<Choices> Edit(const Choices& current);

  DotPicture* InstPic = nullptr;
  QLabel* Label1 = nullptr;
  QSpinBox* UpDown1 = nullptr;     // the seconds, 1 to 10
  QLineEdit* SplashTxt = nullptr;  // UpDown1's text field
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* ActListBox = nullptr;  // the positions are ActionMode's values
  // "Håll ID3v2-taggen i takt" (Alt+H), the main window's KeepID3v2InStep.
  QCheckBox* KeepID3v2InStep = nullptr;
  QPushButton* Button1 = nullptr;  // "Spara"
  QPushButton* Button2 = nullptr;  // "Avbryt"
  QTimer* GrTimer = nullptr;

  // Ten more dots; runs on every tick of GrTimer while the dialog is shown.
  void GrTimerTimer();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void FormHide();
  void Button2Click();

  QRandomGenerator random_;
};
