#pragma once
// What the MP3 list window needs from the window that owns it: the file being
// dragged from the owner's file list and where it was dropped, the owner's
// status hint and list count, the folder chooser the add-folder dialog browses
// with, and the folder of the program's own files. The main window implements
// it; the list never sees more of its owner than this.
#include <QPoint>
#include <QString>

class QObject;
class TFolderForm;

class ListOwner {
 public:
  virtual ~ListOwner() = default;

  // The full path of the file dragged from the owner's file list, empty when
  // no such drag runs.
  virtual QString DraggedFile() const = 0;
  // The dragged file has been taken: the drag carries nothing any more.
  virtual void ClearDraggedFile() = 0;
  // The dragged file was dropped on target at pos; the owner hands it over
  // once its drag is over.
  virtual void DraggedFileDropped(QObject* target, const QPoint& pos) = 0;
  // A line for the owner's status hint.
  virtual void ShowHint(const QString& text) = 0;
  // The number of entries of the list, for the owner to show.
  virtual void ShowMP3ListCount(int n) = 0;
  virtual TFolderForm* FolderChooser() const = 0;
  // Where the program keeps its own files ("latest.txt", "spellist.m3u").
  virtual const QString& ProgramFolder() const = 0;
};
