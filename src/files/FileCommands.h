#pragma once
// The file commands of the main window, apart from it: rename, move (by the
// menu and by dragging a file of the list onto a folder of the tree),
// delete, "Ta bort ID3Tag v2" and new folders. They own the rename dialog,
// the move window and the drag's state, and reach the window only through
// CommandHost; the folder tree (a shared control) and the folder chooser
// (shared with the search and the MP3 list) are lent to them.
#include <QObject>
#include <QPoint>
#include <QString>

class CommandHost;
class FolderTree;
class QEvent;
class QWidget;
class TBytNamnDLG;
class TFlyttFrm;
class TFolderForm;

class FileCommands : public QObject {
  Q_OBJECT
 public:
  // window: the dialogs' parent; fileList: where a drag starts.
  FileCommands(CommandHost& host, QWidget* window, QWidget* fileList, FolderTree& tree, TFolderForm& chooser);

  void Bytnamn1Click();     // "Byt namn..."
  void Flyttatill1Click();  // "Flytta till..."
  // Moves Source to the full path Target while TFlyttFrm shows what goes
  // where; with Refresh the list is scanned again before that window closes.
  // False when the move failed (the mover has told the user why).
  bool FlyttaFil(const QString& Source, const QString& Target, bool Refresh);
  void Tabort2Click();  // "Ta bort"
  // "Ta bort ID3Tag v2" (Tabort1), kept in step only: removes the selected
  // file's ID3v2 tag after a question, journalled.
  void RemoveID3v2Tag();
  void SkapaMapp1Click();  // a new folder in the folder shown
  void Skapamapp2Click();  // a new folder in the folder right-clicked in the tree

  // The drag of a file from the file list onto a folder of the tree. FLBDrag
  // runs the whole drag; the steps are separate so that each can be driven
  // alone. The file dragged is DraggedFile() (the folder shown, "/", the
  // entry), also when the double-click action hands it to the MP3 list.
  void FLBStartDrag();
  void FinishFLBDrag();
  QString DraggedFile() const { return DragFile; }
  void SetDraggedFile(const QString& path) { DragFile = path; }
  void ClearDraggedFile() { DragFile.clear(); }
  // The dragged file was dropped on target at pos (the MP3 list's view); it
  // is handed over once the drag is over.
  void DraggedFileDropped(QObject* target, const QPoint& pos);
  // A press on the file list: with the left button and no modifier a drag may
  // begin once the pointer has moved far enough from pos. A release ends it.
  void FLBPressed(bool dragMayStart, const QPoint& pos);
  void FLBReleased();
  // The drag and mouse events of the file list's and the tree's viewports;
  // true when used up.
  bool FLBDragEvent(QEvent* event);
  bool DirectoryListBox1Event(QEvent* event);

 signals:
  // A drag from the file list is over: it took the button's release.
  void DragEnded();

 private:
  void FLBDrag();
  void FLBDragOver();
  bool DirectoryListBox1DragOver(const QPoint& pos);  // true: a drop here is accepted
  void DirectoryListBox1EndDrag(QObject* Target, const QPoint& pos);
  void DirectoryListBox1MouseDown(Qt::MouseButton Button, const QPoint& pos);
  void DirectoryListBox1MouseMove(const QPoint& pos);

  CommandHost& host_;
  QWidget* window_;
  QWidget* fileList_;
  FolderTree& DirectoryListBox1;
  TFolderForm& FolderForm;
  TBytNamnDLG* renameDialog_;
  TFlyttFrm* FlyttFrm;

  QString DragFile;
  bool FLBDragPending = false;       // a left press on the list that may become a drag
  QPoint dragStart_;                 // where that press was
  QObject* FLBDropTarget = nullptr;  // where the running drag was dropped
  QPoint FLBDropPoint;
};
