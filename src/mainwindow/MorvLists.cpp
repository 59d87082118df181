// The main window's side of the MP3 list window: what the list asks of its
// owner (the dragged file, the hint, the count), the drop of a file from the
// file list onto the list, and showing or hiding the list ("MP3Lista", the
// list labels under the file list).
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTreeView>

#include "MorvMP3Unit.h"
#include "dialogs/Safely.h"
#include "files/FileCommands.h"
#include "lists/LstFrm.h"

QObject* TMorvForm::MP3ListView() const { return ListForm->MP3ListView; }

void TMorvForm::DropOnMP3List(QObject* target, const QPoint& pos) { ListForm->MP3ListBoxEndDrag(FLB, target, pos); }

void TMorvForm::AddToMP3List(const QString& path) {
  // The list takes the file as a drop from the file list on its view.
  files_->SetDraggedFile(path);
  DropOnMP3List(MP3ListView(), {});
  files_->ClearDraggedFile();
}

QString TMorvForm::DraggedFile() const { return files_->DraggedFile(); }

void TMorvForm::ClearDraggedFile() { files_->ClearDraggedFile(); }

void TMorvForm::DraggedFileDropped(QObject* target, const QPoint& pos) { files_->DraggedFileDropped(target, pos); }

void TMorvForm::ShowMP3ListCount(int n) {
  MP3ListCount->setText(QString::number(n));
  CounterRowResized();
}

void TMorvForm::MP3Lista1Click() { ListForm->setVisible(Menus.MP3Lista1->isChecked()); }

void TMorvForm::VisaListan() {
  if (!ListForm->isVisible()) {
    ListForm->show();
    Menus.MP3Lista1->setChecked(true);
  }
  if (!ListForm->isActiveWindow()) ListForm->activateWindow();
}

bool TMorvForm::ListLabelEvent(QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
  Safely([this] { VisaListan(); });
  return true;
}
