#pragma once
// "Sök..." of the main window, apart from it: opens the search window and,
// when it closes, comes back to the window's own folder (the folder chooser
// moves the current folder while the user browses). It owns the search
// window and reaches the main window only through CommandHost.
#include <QObject>

class CommandHost;
class FolderTree;
class QWidget;
class TFolderForm;
class TSearchForm;

class SearchCommands : public QObject {
  Q_OBJECT
 public:
  SearchCommands(CommandHost& host, QWidget* window, FolderTree& tree, TFolderForm& chooser);

  void Sk1Click();

 private:
  CommandHost& host_;
  FolderTree& DirectoryListBox1;
  TSearchForm* SearchForm;
};
