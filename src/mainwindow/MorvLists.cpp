// The main window's side of the MP3 list window: the drop of a file from the
// file list onto the list, and the list's count under the file list.
#include <QLabel>
#include <QListWidget>
#include <QTreeView>

#include "MorvMP3Unit.h"
#include "lists/LstFrm.h"

QObject* TMorvForm::MP3ListView() const { return ListForm->MP3ListView; }

void TMorvForm::MP3ListBoxEndDrag(QObject* Target, const QPoint& pos) { ListForm->MP3ListBoxEndDrag(FLB, Target, pos); }

void TMorvForm::ShowMP3ListCount(int n) {
  MP3ListCount->setText(QString::number(n));
  CounterRowResized();
}
