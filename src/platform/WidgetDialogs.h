#pragma once
// The real dialogs: QMessageBox, QInputDialog and QFileDialog, modal to the
// active window, with Swedish button captions (Qt's standard buttons would
// show English ones).
#include "Dialogs.h"

class WidgetDialogs final : public Dialogs {
 public:
  void Message(const QString& text) override;
  void MessageBox(const QString& caption, const QString& text, Icon icon) override;
  bool Question(const QString& caption, const QString& text) override;
  Answer QuestionCancel(const QString& caption, const QString& text) override;
  std::optional<QString> Input(const QString& caption, const QString& prompt, const QString& text) override;
  std::optional<FileChoice> OpenFile(const FileRequest& request) override;
  std::optional<FileChoice> SaveFile(const FileRequest& request) override;
  std::optional<QString> Folder(const QString& caption, const QString& startFolder) override;
};
