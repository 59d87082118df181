// "Ångra senaste ändringen": the newest journalled command is taken back as
// a whole; what cannot be restored is left alone and listed in the report.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>

#include "core/Journal.h"
#include "core/JournalUndo.h"
#include "core/JournalledRun.h"
#include "dialogs/ErrFrm.h"
#include "lists/LstFrm.h"
#include "mainwindow/MorvMP3Unit.h"
#include "platform/Dialogs.h"
#include "platform/NativeNames.h"

namespace {

// Journal files that did not read back cleanly were set aside, never used.
void TellSetAside(const QStringList& setAside) {
  for (const QString& file : setAside)
    Dialogs::Instance().MessageBox(
        QString::fromUtf8(DialogText::Warning),
        QStringLiteral("En del av ångraloggen var skadad och har lagts undan som %1. Den används inte.")
            .arg(ShownName(file)));
}

}  // namespace

bool TMorvForm::Journalled(const QString& label, const std::function<void(ChangeLog*, QString&)>& run) {
  std::vector<FileMove> moved;
  const bool ok = RunJournalled(*journal_, label, run, &moved);
  ListForm->FollowMoves(moved);
  UpdateAngra();
  return ok;
}

void TMorvForm::UpdateAngra() {
  QStringList setAside;
  const std::optional<JournalSummary> latest = journal_->Latest(setAside);
  TellSetAside(setAside);
  Menus.Angra1->setEnabled(latest.has_value());
  Menus.Angra1->setText(latest ? UndoCaption(latest->Label, latest->FilesChanged, latest->Rest)
                               : QStringLiteral("Ångra senaste ändringen"));
}

void TMorvForm::RecoverJournal() {
  const JournalRecovery found = ::RecoverJournal(*journal_);
  TellSetAside(found.SetAside);
  if (!found.NotRemoved.isEmpty())
    Dialogs::Instance().MessageBox(
        QString::fromUtf8(DialogText::Warning),
        QStringLiteral("Ett kommando avbröts när programmet avslutades. Det som blev kvar efter det kunde inte "
                       "städas bort:\r\n\r\n%1")
            .arg(found.NotRemoved.join(QStringLiteral("\r\n"))));
}

void TMorvForm::UndoLatestChange() {
  QStringList setAside;
  const std::optional<JournalCommand> command = journal_->LatestCommand(setAside);
  TellSetAside(setAside);
  if (!command) {
    UpdateAngra();
    return;
  }
  if (command->State == JournalState::Damaged) {
    // The command the item named cannot be taken back; no other is taken
    // back in its place.
    const QString text =
        QStringLiteral("%1 kan inte ångras: ångraloggen är skadad")
            .arg(command->Label.isEmpty() ? QStringLiteral("Kommandot") : QStringLiteral("\"%1\"").arg(command->Label));
    SBPanel0->setText(text);
    Dialogs::Instance().MessageBox(
        QString::fromUtf8(DialogText::Warning),
        text + QStringLiteral(". Den har lagts undan som %1 och används inte.").arg(ShownName(command->File)));
    UpdateAngra();
    return;
  }
  const int top = FirstVisibleRow();
  UndoResult result;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    result = UndoCommand(*command);
    // What was restored or found changed since is done with; a file that
    // could not be restored yet keeps the command on offer for the next undo.
    journal_->Settle(*command, result.Settled, result.Identities);
    QApplication::restoreOverrideCursor();
  }
  RefreshKeepingTopRow(top);
  ListForm->FollowMoves(result.Moved);
  UpdateAngra();
  SBPanel0->setText(QStringLiteral("Ångrat: %1. %2").arg(command->Label, UndoStatusText(result)));
  if (result.Lines.isEmpty()) return;
  ShowReport(result.Lines, [result](qsizetype) { return UndoStatusText(result); });
}
