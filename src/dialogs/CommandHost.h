#pragma once
// What an area's commands need from the window that shows the files they
// work on: the folder shown and its entries, the refresh every change ends
// with, the failure report, running a command under the journal, the
// progress of a batch, the settings and the two modes the user picks, the
// tag editor's fields, the status line and the MP3 list. The main window
// implements it privately; a command never sees more of the window than this,
// and a test can stand in for the window with a fake.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ChangeLog;
struct FailureReport;
struct MorvSettings;
struct ProbeResult;
class QObject;

// A batch's progress on the screen (bar and hourglass) while it lives.
class CommandProgress {
 public:
  virtual ~CommandProgress() = default;
  virtual void Step() = 0;
  // The normal cursor again, before the list is refreshed.
  virtual void RestoreCursor() = 0;
};

class CommandHost {
 public:
  virtual ~CommandHost() = default;

  // The folder shown, without a trailing "/" ("/" for the root).
  virtual QString FolderShown() const = 0;
  // The selected entry's name as the folder gave it; nullopt when none is
  // selected.
  virtual std::optional<QString> SelectedEntry() const = 0;
  virtual int SelectedRow() const = 0;
  // Every entry in list order: a batch works on the list as it stood.
  virtual QStringList AllEntries() const = 0;
  virtual int FirstVisibleRow() const = 0;  // -1 for an empty list

  // The folder listed again, the same row selected and its details shown.
  virtual void Refresh() = 0;
  // The same, then the list scrolled so that row top is the first visible one.
  virtual void RefreshKeepingTopRow(int top) = 0;
  virtual void ScrollRowToTop(int row) = 0;  // as far as the list allows
  // Selects a row without running the click handler (-1: none), or the row
  // of an entry's name (false when the list has no such row).
  virtual void SelectRowQuietly(int row) = 0;
  virtual bool SelectEntry(const QString& name) = 0;
  // The selected file's details again, as a click on it shows them.
  virtual void ShowSelectedFile() = 0;

  // The report window gets lines and shows them, modal, when there is at
  // least one; statusText gives its status line for the number it shows.
  virtual void ShowReport(const QStringList& lines, const std::function<QString(qsizetype)>& statusText) = 0;
  // Runs one command that changes files under the journal, named label;
  // false when the journal could not be written (the user has been told).
  virtual bool Journalled(const QString& label, const std::function<void(ChangeLog*, QString&)>& run) = 0;
  // A batch over count entries shows its progress until the object goes.
  virtual std::unique_ptr<CommandProgress> Progress(int count) = 0;

  // The settings as they stand (stored at the program's end).
  virtual MorvSettings& Settings() = 0;
  // The double-click action (0 play, 1 enqueue, 2 add to the MP3 list) and
  // "Håll ID3v2-taggen i takt", with what the window shows of them.
  virtual void SetActionMode(int mode) = 0;
  virtual void SetKeepID3v2InStep(bool on) = 0;

  // The tag editor: the fields a probe found, or cleared (and shown or hidden).
  virtual void ShowProbeInTagEditor(const ProbeResult& probe) = 0;
  virtual void ClearTagEditor(bool show) = 0;
  virtual bool TagEditorWanted() const = 0;  // "ID3Info" is ticked
  // A line in the status bar's message panel.
  virtual void ShowStatus(const QString& text) = 0;
  // The MP3 list: its view (where a file of the list may be dropped), a
  // dragged file dropped on target there, and a file handed to it as the
  // double-click action does.
  virtual QObject* MP3ListView() const = 0;
  virtual void DropOnMP3List(QObject* target, const QPoint& pos) = 0;
  virtual void AddToMP3List(const QString& path) = 0;
  // Where the program keeps its own files ("latest.txt", "spellist.m3u").
  virtual const QString& ProgramFolder() const = 0;
};
