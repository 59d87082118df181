// Tag from name, name from tag and capitalisation: the single-file commands
// and the batches over the list, as the window's menus and buttons give them.
#include "FixingCommands.h"

#include "Capitalisation.h"
#include "NameFromTag.h"
#include "core/JournalledRun.h"
#include "core/MorvSettings.h"
#include "core/NameRules.h"
#include "core/Paths.h"
#include "core/QuickProbe.h"
#include "dialogs/CommandHost.h"
#include "platform/Dialogs.h"
#include "platform/NativeNames.h"

FixingCommands::FixingCommands(CommandHost& host, QObject* parent) : QObject(parent), host_(host) {
  setObjectName(QStringLiteral("FixingCommands"));
}

// Each default is copied only while its tick is set, so a value typed next to an unticked box
// never reaches the tag; for example, with StdAlbumCB off and StdAlbum "Live", Album keeps its
// default-constructed value.
Fixing::TagDefaults FixingCommands::PanelDefaults() const {
  Fixing::TagDefaults defaults;
  if (panel_.StdAlbumCB) defaults.Album = panel_.StdAlbum;
  if (panel_.StdArCB) defaults.Year = panel_.StdAr;
  if (panel_.GenreDo) defaults.Genre = panel_.Genre;
  return defaults;
}

void FixingCommands::SkrivId3Tag(const QString& path, bool Overwrite, bool WithID3v2,
                                 const std::optional<FileState>& state) {
  // Fixing::SkrivId3Tag fills failure inside the journalled step, and the message is shown only
  // after Journalled has returned, so the dialog appears outside the journalled command.
  QString failure;
  host_.Journalled(QStringLiteral("Fixa ID3Tag"), [&](ChangeLog* log, QString& error) {
    // One step, index 0; the step's outcome is not used here, so the second callback does nothing.
    JournalledRun(log).Run(
        1, [&](int) { return Fixing::SkrivId3Tag(path, Overwrite, PanelDefaults(), state, WithID3v2, &failure); },
        [](int, bool) {}, error);
  });
  // The file was left as it was; unlike a refused write, this one says why.
  if (!failure.isEmpty())
    Dialogs::Instance().Message(QStringLiteral("ID3v2-taggen kunde inte ändras: ") + failure +
                                QStringLiteral(".\r\nFilen lämnades orörd."));
}

void FixingCommands::FixaID3Tag1Click() {
  // With no selected entry the command does nothing, not even a refresh.
  const std::optional<QString> E = host_.SelectedEntry();
  if (!E) return;
  // The first visible row is kept so the refresh at the end can restore the list's scroll
  // position.
  const int top = host_.FirstVisibleRow();
  const QString path = WithTrailingSeparator(host_.FolderShown()) + *E;
  // The tag editor shows the file's current tag.
  const ProbeResult probe = ProbeTags(NativePath(path), 0);
  // The probe result goes to the tag editor before anything is written, so the editor shows the
  // tag as it was.
  host_.ShowProbeInTagEditor(probe);
  const Morv::TID3Svar& svar = probe.Svar;
  // Whether the write succeeded is not reported: the refreshed list shows it.
  const bool keep = host_.Settings().KeepID3v2InStep;
  // The ID3v2 tag is written as well only when the setting asks for it and the probe found a v2
  // tag, alone or together with a v1 tag.
  const bool withID3v2 = keep && (svar.TagKind == Morv::TagKindV2 || svar.TagKind == Morv::TagKindBoth);
  // The choice rests on the probed tag kind, whether the name passes HarID3Namn, the overwrite
  // tick and the setting; Append and Overwrite differ only in the Overwrite flag passed on, with
  // the same probed state.
  switch (Fixing::SingleFileAction(svar.TagKind, HarID3Namn(path), panel_.OWID3, keep)) {
    case Fixing::TagAction::Append: SkrivId3Tag(path, false, withID3v2, probe.State()); break;
    case Fixing::TagAction::Overwrite: SkrivId3Tag(path, true, withID3v2, probe.State()); break;
    case Fixing::TagAction::Refuse:
      Dialogs::Instance().Message(
          QStringLiteral("Filen har inte alla krav uppfyllda eller så innehöll den redan en ID3Tag v1!"));
      break;
  }
  host_.RefreshKeepingTopRow(top);
}

// report lives outside the inner block, so the progress object is destroyed and the list refreshed
// before the report window opens.
void FixingCommands::SpeedButton1Click() {
  const QStringList entries = host_.AllEntries();
  FailureReport report;
  {
    const std::unique_ptr<CommandProgress> progress = host_.Progress(int(entries.size()));
    // The last report is cleared before the batch, so a batch that reports nothing leaves no
    // earlier lines behind.
    lastReport_ = FailureReport{};
    // The panel cannot change while the batch runs (its questions are modal).
    const Fixing::TagDefaults defaults = PanelDefaults();
    host_.Journalled(QStringLiteral("Fixa ID3Tagarna"), [&](ChangeLog* log, QString& error) {
      report = Fixing::TagFromNameBatch(
          host_.FolderShown(), entries, panel_.OWID3, defaults, log, [&progress] { progress->Step(); }, error,
          host_.Settings().KeepID3v2InStep);
    });
    progress->RestoreCursor();
    host_.Refresh();
  }
  ShowFailureReport(report);
}

void FixingCommands::Fixanamnet1Click() {
  const std::optional<QString> E = host_.SelectedEntry();
  if (!E) return;
  const int top = host_.FirstVisibleRow();
  const QString Folder = host_.FolderShown();
  std::optional<FileState> state;
  QString why;
  // FixaNamnet also fills state with the file as it was read and why with what stood in the way;
  // both are used below, state for the rename and why for the NoTag message.
  const QString NewName =
      Fixing::WithoutNul(Fixing::FixaNamnet(Folder, *E, &state, host_.Settings().KeepID3v2InStep, &why));
  switch (Fixing::SingleFileNameAction(Folder, *E, NewName)) {
    case Fixing::NameAction::NoTag:
      // A file with only an ID3v2 tag has one: the message says what stood in the way.
      Dialogs::Instance().Message(why.isEmpty()
                                      ? QStringLiteral("Filen innehåller ingen ID3Tag v1!")
                                      : QStringLiteral("Filen innehåller ingen ID3Tag v1, och ") + why + u'!');
      break;
    case Fixing::NameAction::Exists:
      Dialogs::Instance().Message(QStringLiteral("En fil med namnet \"") + NewName + QStringLiteral("\" finns redan!"));
      break;
    case Fixing::NameAction::Rename:
      // A name the file system refuses leaves the file as it is; the
      // refreshed list shows it.
      host_.Journalled(QStringLiteral("Fixa namnet"), [&](ChangeLog* log, QString& error) {
        // The rename is a single journalled step, using the state FixaNamnet read, so the journal
        // records the file as it was before the rename.
        JournalledRun(log).Run(
            1, [&](int) { return PlannedRename(Folder, *E, Fixing::Mp3Name(NewName), state); }, [](int, bool) {},
            error);
      });
      break;
  }
  host_.RefreshKeepingTopRow(top);
}

void FixingCommands::SpeedButton2Click() {
  // The tag editor is cleared first, because the batch renames files and the editor could
  // otherwise still show a file by its old name.
  host_.ClearTagEditor(host_.TagEditorWanted());
  const QStringList entries = host_.AllEntries();
  const std::unique_ptr<CommandProgress> progress = host_.Progress(int(entries.size()));
  host_.Journalled(QStringLiteral("Fixa namnen"), [&](ChangeLog* log, QString& error) {
    Fixing::NameFromTagBatch(
        host_.FolderShown(), entries, log, [&progress] { progress->Step(); }, error, host_.Settings().KeepID3v2InStep);
  });
  progress->RestoreCursor();
  host_.Refresh();
}

void FixingCommands::Fixanamnetspeciell1Click() {
  const std::optional<QString> E = host_.SelectedEntry();
  if (!E) return;
  const int top = host_.FirstVisibleRow();
  // result starts as Renamed, and the switch also maps a false return from Journalled to Renamed,
  // so a command that did not run shows none of the messages below.
  Fixing::CapitalisationResult result = Fixing::CapitalisationResult::Renamed;
  const bool journalled = host_.Journalled(QStringLiteral("Fixa Gemener"), [&](ChangeLog* log, QString& error) {
    result = Fixing::FixaGemener(host_.FolderShown(), *E, log, error);
  });
  switch (journalled ? result : Fixing::CapitalisationResult::Renamed) {
    case Fixing::CapitalisationResult::Renamed: break;
    case Fixing::CapitalisationResult::NameTaken:
      Dialogs::Instance().Message(QStringLiteral("Det fanns redan en fil med namnet: ") + ShownName(*E));
      break;
    case Fixing::CapitalisationResult::WriteProtected:
      Dialogs::Instance().Message(QStringLiteral("Filen: ") + ShownName(*E) +
                                  QStringLiteral(" är skrivskyddad och jag kan inte få bort det (CD-ROM)"));
      break;
    case Fixing::CapitalisationResult::NameTooLong:
      Dialogs::Instance().Message(QStringLiteral("Det nya namnet för filen: ") + ShownName(*E) +
                                  QStringLiteral(" blir för långt (mer än 255 byte)."));
      break;
  }
  host_.RefreshKeepingTopRow(top);
}

void FixingCommands::FixaGemenerna1Click() {
  // Cleared before the batch, like the whole-list tag command, so LastReport never mixes two runs.
  lastReport_ = FailureReport{};
  // No progress bar and no hourglass here: renames are quick.
  FailureReport report;
  host_.Journalled(QStringLiteral("Fixa gemenerna"), [&](ChangeLog* log, QString& error) {
    // No progress callback is passed, and the entries are read when the journalled step runs.
    report = Fixing::CapitalisationBatch(host_.FolderShown(), host_.AllEntries(), log, error);
  });
  host_.Refresh();
  ShowFailureReport(report);
}

void FixingCommands::ShowFailureReport(const FailureReport& Report) {
  lastReport_ = Report;
  // The listed count is taken now and captured by value, so the status text keeps the size of the
  // list as it was when the report was shown.
  const qsizetype listed = host_.AllEntries().size();
  host_.ShowReport(lastReport_.FelLista,
                   [this, listed](qsizetype lines) { return FailureStatusText(lines, listed, lastReport_); });
  // Only the lines are dropped once the report window has them; the counters stay in lastReport_,
  // which the status-text callback reads through this.
  lastReport_.FelLista.clear();
}
