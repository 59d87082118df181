#pragma once
// "Lägg till katalog...": which folder the MP3 list takes its files from,
// whether its subfolders count and whether the list is emptied first. Made
// once, so its check boxes keep their state from one use to the next.
#include <QDialog>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TFolderForm;

class TLaggTillDLG : public QDialog {
  Q_OBJECT
 public:
  // chooser: the folder chooser "..." opens (not owned).
  TLaggTillDLG(QWidget* parent, TFolderForm* chooser);

  // The folder of KatName as a path: the folder that was put there as it
  // stands, or what the user typed.
  QString Folder() const;

  QFrame* Bevel1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* KatName = nullptr;
  QPushButton* Button1 = nullptr;
  QCheckBox* SubCB = nullptr;
  QCheckBox* RensaCB = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  void FormShow();
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetFolder(const QString& path);

  TFolderForm* chooser_;
  QString folder_;  // the path behind KatName's text while it is unchanged
};
