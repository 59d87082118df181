#pragma once
// A stand-in for the main window, as an area's commands see it: a folder, its
// audio files in name order, a selected entry, the settings, and a journal
// of its own. It records what the commands asked of the window (reports,
// status lines, the tag editor, files handed to the MP3 list), so a command
// can be run and judged without any window.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "core/MorvSettings.h"
#include "dialogs/CommandHost.h"

class Journal;

class FakeCommandHost final : public CommandHost {
 public:
  // folder: the folder shown; journalFolder: where the journal is kept.
  FakeCommandHost(const QString& folder, const QString& journalFolder);
  ~FakeCommandHost() override;

  Journal& TheJournal() { return *journal_; }
  // Selects the entry of that name (false when the folder has none).
  bool Select(const QString& entry);

  // What the commands asked for.
  QList<QStringList> reports;  // the lines of each report window shown
  QStringList statusLines;
  int refreshes = 0;
  int probesShown = 0;
  QStringList toMP3List;
  int progressSteps = 0;

  QString FolderShown() const override { return folder_; }
  std::optional<QString> SelectedEntry() const override;
  int SelectedRow() const override { return selected_; }
  QStringList AllEntries() const override { return entries_; }
  int FirstVisibleRow() const override { return entries_.isEmpty() ? -1 : 0; }
  void Refresh() override;
  void RefreshKeepingTopRow(int) override { Refresh(); }
  void ScrollRowToTop(int) override {}
  void SelectRowQuietly(int row) override { selected_ = row; }
  bool SelectEntry(const QString& name) override { return Select(name); }
  void ShowSelectedFile() override {}
  void ShowReport(const QStringList& lines, const std::function<QString(qsizetype)>& statusText) override;
  bool Journalled(const QString& label, const std::function<void(ChangeLog*, QString&)>& run) override;
  std::unique_ptr<CommandProgress> Progress(int count) override;
  MorvSettings& Settings() override { return settings_; }
  void SetActionMode(int mode) override { settings_.ActionMode = mode; }
  void SetKeepID3v2InStep(bool on) override { settings_.KeepID3v2InStep = on; }
  void ShowProbeInTagEditor(const ProbeResult&) override { ++probesShown; }
  void ClearTagEditor(bool) override {}
  bool TagEditorWanted() const override { return true; }
  void ShowStatus(const QString& text) override { statusLines << text; }
  QObject* MP3ListView() const override { return nullptr; }
  void DropOnMP3List(QObject*, const QPoint&) override {}
  void AddToMP3List(const QString& path) override { toMP3List << path; }
  const QString& ProgramFolder() const override { return programFolder_; }

 private:
  QString folder_, programFolder_;
  QStringList entries_;
  int selected_ = -1;
  MorvSettings settings_;
  std::unique_ptr<Journal> journal_;
};
