// "Ta bort ID3Tag v2": the selected file's ID3v2 tag is removed after a
// question, journalled so that it can be put back; the audio and an ID3v1
// block stay byte for byte.
#include <QListWidget>

#include "FileCommands.h"
#include "core/ID3v2Change.h"
#include "core/JournalledRun.h"
#include "core/MorvSettings.h"
#include "core/Paths.h"
#include "core/WriteProtection.h"
#include "dialogs/CommandHost.h"
#include "platform/Dialogs.h"
#include "platform/NativeNames.h"

void FileCommands::RemoveID3v2Tag() {
  const std::optional<QString> E = host_.SelectedEntry();
  if (!E || !host_.Settings().KeepID3v2InStep) return;
  const int top = host_.FirstVisibleRow();
  const QString path = WithTrailingSeparator(host_.FolderShown()) + *E;
  if (!Dialogs::Instance().Question(QString::fromUtf8(DialogText::Confirm),
                                    QStringLiteral("Vill du ta bort ID3v2-taggen från ") + ShownName(*E) + u'?'))
    return;
  if (SkrivSkydd(path, *E)) return;
  ID3v2ChangePlan refused;
  bool failed = false;
  host_.Journalled(QStringLiteral("Ta bort ID3Tag v2"), [&](ChangeLog* log, QString& error) {
    JournalledRun(log).Run(
        1,
        [&](int) -> std::optional<PlannedChange> {
          ID3v2ChangePlan plan = PlanID3v2Change(path, std::nullopt, std::nullopt);
          if (!plan.Planned) refused = plan;
          return std::move(plan.Planned);
        },
        [&](int, bool ok) { failed = !ok; }, error);
  });
  if (refused.Status != ID3v2Status::Ok) {
    Dialogs::Instance().Message(QStringLiteral("ID3v2-taggen kunde inte tas bort: ") +
                                ID3v2StatusText(refused.Status, refused.Errno) + u'.');
  } else if (failed) {
    Dialogs::Instance().Message(QStringLiteral("ID3v2-taggen kunde inte tas bort: ") +
                                ID3v2StatusText(ID3v2Status::WriteFailed) + u'.');
  }
  // The list and the details show the file as it now is.
  host_.RefreshKeepingTopRow(top);
  if (host_.SelectEntry(*E)) host_.ShowSelectedFile();
}
