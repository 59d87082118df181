/*
 * Carries out the Dialogs calls with Qt widgets, each over the application's active window.
 * Messages and questions build a Box, add their buttons in order so that the first becomes the
 * default, run it modally and map the clicked button back to the caller's answer. File and folder
 * choosers use Qt's own dialog so that the DialogText captions can be set, and return nullopt when
 * cancelled. FilterIndex turns the filter the user picked back into its position in the list built
 * from the request.
 */
#include "WidgetDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon ToIcon(Dialogs::Icon icon) {
  switch (icon) {
    case Dialogs::Icon::None: return QMessageBox::NoIcon;
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Warning: return QMessageBox::Warning;
    case Dialogs::Icon::Error: return QMessageBox::Critical;
  }
  // Reached only for a value outside the four enumerators, such as an integer cast to Icon.
  return QMessageBox::NoIcon;
}

// A box whose buttons are added one by one with their Swedish captions; the
// first is the default button.
struct Box {
  QMessageBox box;
  Box(const QString& caption, const QString& text, Dialogs::Icon icon)
      : box(ToIcon(icon), caption, QString(), QMessageBox::NoButton, QApplication::activeWindow()) {
    // A file name or a tag text in a message is shown as it stands, never
    // read as markup ("<b>Live</b> - x.mp3").
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
  }
  QPushButton* Add(const char* caption, QMessageBox::ButtonRole role) {
    QPushButton* b = box.addButton(QString::fromUtf8(caption), role);
    // Only the first added button becomes the default; later calls find one already set and leave
    // it.
    if (!box.defaultButton()) box.setDefaultButton(b);
    return b;
  }
  QAbstractButton* Run() {
    box.exec();
    // Blocks until the box closes; callers compare the result with the pointers Add returned.
    return box.clickedButton();
  }
};

// With the pattern details hidden, the dialog names the selected filter
// without the pattern list that nameFilters() appended.
int FilterIndex(const QStringList& filters, const QString& selected) {
  // For filters "Spellistor (*.m3u *.pls)" and "Alla filer (*)" with "Spellistor" selected, the "
  // (" prefix test matches index 0; a selection that matches nothing also gives 0.
  for (qsizetype i = 0; i < filters.size(); ++i)
    if (filters[i] == selected || filters[i].startsWith(selected + QLatin1String(" ("))) return static_cast<int>(i);
  return 0;
}

std::optional<Dialogs::FileChoice> RunFileDialog(const Dialogs::FileRequest& r, QFileDialog::AcceptMode mode) {
  QFileDialog d(QApplication::activeWindow(), r.caption, r.folder);
  // Qt's own dialog, so that the button captions can be set.
  d.setOption(QFileDialog::DontUseNativeDialog);
  d.setOption(QFileDialog::HideNameFilterDetails);
  d.setAcceptMode(mode);
  d.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // A request that does not ask for confirmation turns Qt's overwrite question off.
  d.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
  const QStringList filters = Dialogs::NameFilters(r.filter);
  // An empty list leaves the dialog's own default filter in place.
  if (!filters.isEmpty()) d.setNameFilters(filters);
  if (!r.defaultSuffix.isEmpty()) d.setDefaultSuffix(r.defaultSuffix);
  d.setLabelText(QFileDialog::Accept,
                 QString::fromUtf8(mode == QFileDialog::AcceptOpen ? DialogText::Open : DialogText::Save));
  d.setLabelText(QFileDialog::Reject, QString::fromUtf8(DialogText::Cancel));
  // Cancelling, or accepting with no file, gives nullopt; both file modes allow a single file, so
  // only the first is returned.
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
  return Dialogs::FileChoice{d.selectedFiles().constFirst(), FilterIndex(filters, d.selectedNameFilter())};
}

}  // namespace

void WidgetDialogs::Message(const QString& text) {
  MessageBox(QString::fromUtf8(DialogText::AppTitle), text, Icon::None);
}

void WidgetDialogs::MessageBox(const QString& caption, const QString& text, Icon icon) {
  Box b(caption, text, icon);
  QPushButton* ok = b.Add(DialogText::Ok, QMessageBox::AcceptRole);
  // Escape counts as pressing Ok.
  b.box.setEscapeButton(ok);
  b.Run();
}

bool WidgetDialogs::Question(const QString& caption, const QString& text) {
  Box b(caption, text, Icon::None);
  QPushButton* yes = b.Add(DialogText::Yes, QMessageBox::YesRole);
  // Escape answers No, so Question is true only when Yes was clicked.
  b.box.setEscapeButton(b.Add(DialogText::No, QMessageBox::NoRole));
  return b.Run() == yes;
}

Dialogs::Answer WidgetDialogs::QuestionCancel(const QString& caption, const QString& text) {
  Box b(caption, text, Icon::None);
  QPushButton* yes = b.Add(DialogText::Yes, QMessageBox::YesRole);
  QPushButton* no = b.Add(DialogText::No, QMessageBox::NoRole);
  // Escape picks Cancel; any other close that clicked neither Yes nor No also falls to Cancel in
  // the mapping below.
  b.box.setEscapeButton(b.Add(DialogText::Cancel, QMessageBox::RejectRole));
  QAbstractButton* clicked = b.Run();
  return clicked == yes ? Answer::Yes : clicked == no ? Answer::No : Answer::Cancel;
}

std::optional<QString> WidgetDialogs::Input(const QString& caption, const QString& prompt, const QString& text) {
  QInputDialog d(QApplication::activeWindow());
  d.setWindowTitle(caption);
  d.setLabelText(prompt);
  d.setTextValue(text);
  d.setOkButtonText(QString::fromUtf8(DialogText::Ok));
  d.setCancelButtonText(QString::fromUtf8(DialogText::Cancel));
  // A rejected dialog gives nullopt, unlike an accepted empty text, which comes back as an empty
  // string.
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.textValue();
}

std::optional<Dialogs::FileChoice> WidgetDialogs::OpenFile(const FileRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<Dialogs::FileChoice> WidgetDialogs::SaveFile(const FileRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<QString> WidgetDialogs::Folder(const QString& caption, const QString& startFolder) {
  QFileDialog d(QApplication::activeWindow(), caption, startFolder);
  d.setOption(QFileDialog::DontUseNativeDialog);
  d.setFileMode(QFileDialog::Directory);
  // Files are not listed, only folders, since the choice must be a folder.
  d.setOption(QFileDialog::ShowDirsOnly);
  d.setLabelText(QFileDialog::Accept, QString::fromUtf8(DialogText::Choose));
  d.setLabelText(QFileDialog::Reject, QString::fromUtf8(DialogText::Cancel));
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
  return d.selectedFiles().constFirst();
}
