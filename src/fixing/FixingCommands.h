#pragma once
// The fixing commands of the main window, apart from it: tag from name, name
// from tag and capitalisation, for the selected file and for the whole list.
// They own the values of the tag defaults panel and the failure state of the
// last reporting batch, and reach the window only through CommandHost.
#include <QObject>
#include <QString>
#include <optional>

#include "TagFromName.h"
#include "core/FailureReport.h"
#include "core/FileState.h"

class CommandHost;

// What the tag defaults panel holds: each value with its tick.
struct TagPanelValues {
  bool GenreDo = false;
  QString Genre;  // the picked name; empty when none is picked
  bool StdAlbumCB = false;
  QString StdAlbum;
  bool StdArCB = false;
  QString StdAr;
  bool OWID3 = false;  // "Skriv över ID3Tag v1-taggar"
};

class FixingCommands : public QObject {
  Q_OBJECT
 public:
  FixingCommands(CommandHost& host, QObject* parent);

  // The panel's values; the panel writes them as the user changes it.
  TagPanelValues& Panel() { return panel_; }
  // The defaults as a tag write takes them: a value counts only when ticked.
  Fixing::TagDefaults PanelDefaults() const;

  void FixaID3Tag1Click();          // "Fixa ID3Tag", the selected file
  void SpeedButton1Click();         // "ID3Tagarna", the whole list
  void Fixanamnet1Click();          // "Fixa namnet"
  void SpeedButton2Click();         // "Namnen"
  void Fixanamnetspeciell1Click();  // "Fixa Gemener"
  void FixaGemenerna1Click();       // "Gemenerna"

  // The lines and counters of the last reporting batch (the lines are
  // discarded once the report has been shown).
  const FailureReport& LastReport() const { return lastReport_; }

 private:
  // Writes the tag of the file at path, from its name and the panel, as the
  // journalled command "Fixa ID3Tag"; WithID3v2: the file's ID3v2 tag gets
  // the same values. state: the file as its probe read it.
  void SkrivId3Tag(const QString& path, bool Overwrite, bool WithID3v2, const std::optional<FileState>& state);
  // Takes over a batch's lines and counters, shows the report window when
  // there is at least one line, then discards the lines.
  void ShowFailureReport(const FailureReport& Report);

  CommandHost& host_;
  TagPanelValues panel_;
  FailureReport lastReport_;
};
