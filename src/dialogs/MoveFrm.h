#pragma once
// The small window shown while a file is moved: "Flyttar <from> till <to>".
// The main window's move names the two paths (ShowPaths), then places and
// shows it.
#include <QWidget>

class QLabel;

class TFlyttFrm : public QWidget {
  Q_OBJECT
 public:
  explicit TFlyttFrm(QWidget* parent = nullptr);

  // The two paths as shown, in bold; the window becomes wide enough for both.
  void ShowPaths(const QString& from, const QString& to);

  QLabel* FromLbl = nullptr;
  QLabel* ToLbl = nullptr;
};
