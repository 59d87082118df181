// The MP3 list and M3U playlists: saving, opening, playing, and the export
// as a text file.

#include <QAction>
#include <QStatusBar>
#include <QTreeView>

#include "ListOwner.h"
#include "LstFrm.h"
#include "TXTFrm.h"
#include "core/InputPump.h"
#include "core/Playlist.h"
#include "platform/Dialogs.h"
#include "platform/NativeNames.h"

namespace {

const QString kPlaylistFilter = QStringLiteral("Winamp Playlist (*.m3u)|*.m3u");

}  // namespace

void TListForm::Spara1Click() { SparaListan(); }

void TListForm::SparaListan() {
  if (Entries->Count() == 0) return;
  const std::optional<Dialogs::FileChoice> chosen = Dialogs::Instance().SaveFile(
      {QStringLiteral("Spara listan med MP3-Filer"), {}, kPlaylistFilter, QStringLiteral("m3u"), false});
  if (!chosen) return;
  QString FileName = chosen->path;
  // The extension check ignores case: "list" becomes "list.m3u", while "A.M3U" is kept as it is.
  if (FileName.right(4).toLower() != QLatin1String(".m3u")) FileName += QStringLiteral(".m3u");
  if (PathExists(FileName) &&
      !Dialogs::Instance().Question(QString::fromUtf8(DialogText::Confirm),
                                    QStringLiteral("Filen finns redan, vill du skriva över den?")))
    return;
  // Entries->PlaylistEntries gives each row's kept playlist line, so lines read from a playlist
  // are written back unchanged.
  if (const int error = WritePlaylist(FileName, Entries->PlaylistEntries()); error != 0)
    Dialogs::Instance().Message(FileWriteErrorText(FileName, error));
}

void TListForm::ppna1Click() {
  const std::optional<Dialogs::FileChoice> chosen =
      Dialogs::Instance().OpenFile({QString::fromUtf8(DialogText::Open), {}, kPlaylistFilter, {}, false});
  if (chosen) {
    // ListingActive is set before the read so a stop can end the loop. A read error clears it
    // again, since no listing follows.
    ListingActive = true;
    const PlaylistRead read = ReadPlaylist(chosen->path);
    if (!read.error.isEmpty()) {
      ListingActive = false;
      Dialogs::Instance().Message(read.error);
      return;
    }
    // The playlist's own folder, including its "/", is passed to PlaylistEntryPath to resolve each
    // line.
    const QString folder = chosen->path.left(chosen->path.lastIndexOf(u'/') + 1);
    const qsizetype N = read.entries.size();
    InputPump pump;
    sinceFlush_.start();
    LstFrm::TID3Svar R;
    for (qsizetype i = 0; i < N; ++i) {
      const QString& line = read.entries[std::size_t(i)].path;
      const QString file = PlaylistEntryPath(line, folder);
      if (PlaylistFileExists(file)) {
        HId3v2(file, R);
        // The row keeps the line as its Path; only the existence check and the read use the
        // resolved file.
        AddRead(line, R, Source::Playlist);
      } else {
        // A line that resolves to no file still gets a row, with name and folder only.
        pending_.push_back(TListEntry{line});
      }
      // pending_.back() is the row just pushed by either branch.
      pending_.back().PlaylistLine = read.entries[std::size_t(i)].line;
      // A cancelled listing returns before the totals, so the cancel text stays.
      if (!ListingStep(i, N, pump)) return;
    }
    FlushRows();
    ListingActive = false;
    if (Entries->Count() > 0) {
      Spara1->setEnabled(true);
      Spelaupp1->setEnabled(true);
    }
    MP3ListView->unsetCursor();
  }
  // Also reached when the open dialog was cancelled.
  if (Entries->Count() > 0)
    ShowTotals();
  else
    SetStatus(QStringLiteral("M3U-filen innehöll inga MP3-filer"));
  ListingActive = false;
}

void TListForm::Spelaupp1Click() {
  if (Entries->Count() == 0) return;
  PlayTempList(PathList(), owner_.ProgramFolder());
}

void TListForm::ExporteratillTextfil1Click() {
  if (Entries->Count() == 0) return;
  // A new export window is made on each call (it deletes itself on close). It copies the cells
  // through the view's model before show fills it.
  auto* form = new TTXTForm(this);
  form->GetList(*MP3ListView->model());
  if (!form->isVisible()) form->show();
  form->activateWindow();
}
