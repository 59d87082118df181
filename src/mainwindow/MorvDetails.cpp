// The details panel: what the main window shows about the selected file.
#include <sys/stat.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QToolButton>

#include "HintStyle.h"
#include "MorvMP3Unit.h"
#include "core/DetailsText.h"
#include "core/Paths.h"
#include "core/ProbeOffset.h"
#include "dialogs/Caption.h"
#include "dialogs/FolderTree.h"
#include "files/FileCommands.h"
#include "formats/WMAfile.h"
#include "platform/NativeNames.h"
#include "tageditor/Id3Frm.h"

namespace {

// The locale's decimal point as one character, or '.' when the locale gives none.
QChar DecimalPoint() {
  const QString point = QLocale().decimalPoint();
  return point.isEmpty() ? QLatin1Char('.') : point.front();
}

// The size from the file's directory entry, or nullopt when it has none.
std::optional<std::int64_t> EntrySize(const QString& path) {
  // The path is passed as the bytes EncodeName gives; any stat failure, a missing file among them,
  // gives nullopt.
  struct stat st {};
  if (::stat(EncodeName(path).constData(), &st) != 0) return std::nullopt;
  return std::int64_t{st.st_size};
}

}  // namespace

void TMorvForm::FLBClick() {
  SBPanel0->clear();
  files_->ClearDraggedFile();
  const QString Folder = WithTrailingSeparator(DirectoryListBox1->Directory());
  // The current row counts only while it is also selected, so a current but unselected row means
  // no file.
  const QListWidgetItem* selected = FLB->currentRow() >= 0 ? FLB->item(FLB->currentRow()) : nullptr;
  if (selected && !selected->isSelected()) selected = nullptr;
  ID3Form->SetFile(QString());
  if (selected) ID3Form->SetFile(Folder + EntryName(selected));
  RensaID3Form(Menus.ID3Info1->isChecked());

  QToolButton* const fileButtons[] = {TBSpela, TBGemener, TBId32Namn, TBNamn2Id3, TBTaBort};
  // When a file is chosen, a WMA file only gets its hint text and the buttons keep their states.
  // Any other file is read as MP3: four buttons go on, and TBId32Namn goes on only when the
  // details are shown and the tag has an ID3v1 part. With no file, all five buttons are off.
  if (FLB->count() > 0 && selected) {
    const QString Entry = EntryName(selected);
    if (HasExtension(Entry, ".wma")) {
      FLB->setToolTip(QStringLiteral("WMA"));
      HintStyle::SetHintPause(100);
      HamtaWMAInfo(Folder + Entry);
    } else {
      FLB->setToolTip(QString());
      HintStyle::SetHintPause(500);
      FLB->setToolTipDuration(2500);
      Morv::TID3Svar svar;
      // TagKind starts as none, because HamtaId3v2 returns before setting it when the details are
      // hidden.
      svar.TagKind = Morv::TagKindNone;
      HamtaId3v2(Folder + Entry, svar);
      for (QToolButton* b : {TBSpela, TBGemener, TBNamn2Id3, TBTaBort}) b->setEnabled(true);
      TBId32Namn->setEnabled(Menus.ID3Info1->isChecked() && Morv::HasId3v1(svar.TagKind));
    }
  } else {
    for (QToolButton* b : fileButtons) b->setEnabled(false);
  }
  ID3Form->DisableSave();
}

void TMorvForm::HamtaId3v2(const QString& FileName, Morv::TID3Svar& Svar) {
  ID3Form->ClearStreamFacts();
  Svar.VbrFlag = false;

  const std::optional<std::int64_t> size = EntrySize(FileName);
  if (size) SBPanel0->setText(SizeText(ShownName(FileNamePart(FileName)), *size, DecimalPoint()));
  // The size appears in the status bar even with the details hidden; the file is read only after
  // this check.
  if (!Menus.ID3Info1->isChecked()) return;

  const std::string path = NativePath(FileName);
  if (Mpeg.ReadFromFile(path) && Mpeg.IsValid()) {
    Svar.BitRate = Mpeg.BitRate();
    if (Mpeg.VBR().Found) Svar.VbrFlag = true;
  } else {
    Svar.BitRate = 0;
  }
  const std::int32_t TagSize = ProbeFrameOffset(path);

  const ProbeResult found = ProbeTags(path, TagSize);
  ShowProbeInTagEditor(found);
  Morv::TID3Svar probe = found.Svar;
  Svar.TagKind = probe.TagKind;
  // The bit rate from the MPEG reader replaces the probe's, so the facts and the play time use the
  // reader's value, which is 0 when the reader failed.
  probe.BitRate = Svar.BitRate;

  TID3Form::StreamFacts facts;
  facts.TagKind = probe.TagKind;
  facts.Mpeg = MPEGInfText(QString::fromStdString(probe.VersionText), probe.Layer);
  // Bit rate and length stay blank when no rate is known; if stat failed, the length is computed
  // from size 0.
  if (probe.BitRate > 0) {
    facts.Bitrate = QString::number(probe.BitRate) + QStringLiteral("kbps");
    if (Svar.VbrFlag) facts.Bitrate += QStringLiteral(" (VBR)");
    facts.Length = PlayTimeText(size.value_or(0), probe.BitRate);
  }
  if (probe.SampleRate > 0) facts.Hz = QString::number(probe.SampleRate);
  facts.Stereo = StereoText(probe.ChannelMode);
  ID3Form->ShowStreamFacts(facts);
}

void TMorvForm::HamtaWMAInfo(const QString& FileName) {
  TWMAfile wma;
  QString T;
  // If the file can't be read, T stays empty and so does the tool tip. A file that is read but has
  // no valid header gets the no-tag message and no size in the status bar.
  if (wma.ReadFromFile(NativePath(FileName))) {
    if (!wma.HeaderValid()) {
      T = QStringLiteral("Finns ingen igenkännbar TAG-data i filen!");
    } else {
      SBPanel0->setText(SizeText(ShownName(FileNamePart(FileName)), wma.FileSize(), DecimalPoint()));
      T = WmaHintText(wma, ShownName(FileName), DecimalPoint());
    }
  }
  // A tool tip breaks lines at a line feed alone.
  FLB->setToolTip(PlainToolTip(QString(T).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed()));
  FLB->setToolTipDuration(10000);
}

void TMorvForm::RensaID3Form(bool Visa) {
  ID3Form->ClearFields();
  if (!Visa)
    ID3Form->hide();
  else if (!ID3Form->isVisible())
    ID3Form->show();
}

void TMorvForm::ID3Info1Click() {
  // The action has already toggled its own check mark.
  ID3Form->setVisible(Menus.ID3Info1->isChecked());
  activateWindow();
  FLBClick();
}
