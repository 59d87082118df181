// The tag editor's save: SparKnapp writes the fields into the file as an
// ID3v1 block (and, kept in step, the changed ones into its ID3v2 tag) and
// lets the main window read the file again.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "Id3Frm.h"
#include "TagSave.h"
#include "core/ID3v2Change.h"
#include "core/JournalledRun.h"
#include "core/WriteProtection.h"
#include "dialogs/Safely.h"
#include "formats/ID3v1.h"
#include "formats/ID3v1Writer.h"
#include "platform/Dialogs.h"
#include "platform/NativeNames.h"

namespace {

const QString kNotSaved = QStringLiteral("ID3Taggen blev inte sparad p g a ett okänt fel!");
const QString kId3v2Only = QStringLiteral(
    "Filen innehåller en ID3TagV2 som jag inte har haft tid att implementera stöd för!\r\nSparningen blev avbruten!");

// A field's text for the ID3v2 tag when the user changed it; the frames of
// the others stay (the field may show a value the ID3v1 block cut).
std::optional<std::string> Changed(const QLineEdit* field, const QString& text) {
  if (!field->isModified()) return std::nullopt;
  return text.toStdString();
}

}  // namespace

void TID3Form::SparKnappClick() {
  if (Fil_.isEmpty()) return;
  std::optional<bool> saved;
  if (!Safely([&] { saved = SparaId3Tag(); })) return;
  // Stopped before writing (the journal could not be written, and the user
  // has been told): the fields keep what was typed.
  if (!saved) return;
  if (!*saved) {
    Dialogs::Instance().Message(kNotSaved);
    return;
  }
  emit TagSaved();
  SparKnapp->setEnabled(false);
}

TagTexts TID3Form::Texts() const {
  return {ITitel->text(), IArtist->text(),    IAlbum->text(),
          IAr->text(),    IKommentar->text(), IGenreList->currentIndex() >= 0 ? IGenreList->currentText() : QString()};
}

std::optional<bool> TID3Form::SparaId3Tag() {
  if (SkrivSkydd(Fil_)) return false;
  const Id3Status status = HamtaId3Status(Fil_);
  if (!CanOpenForWriting(Fil_)) return false;
  if (status == Id3StatusV2Only && !keepID3v2_) {
    Dialogs::Instance().Message(kId3v2Only);
    return true;
  }
  // Enter saves without leaving the track field, so its text may still be
  // above what the field keeps, or not a number at all.
  const TrackText track = ReadTrackText(ITrack->text());
  if (track.kind == TrackText::Invalid) throw std::runtime_error(NotAnIntegerText(ITrack->text()).toStdString());
  const std::optional<std::uint8_t> trackByte =
      track.kind == TrackText::Number ? TrackByte(track.number) : std::nullopt;
  const TagTexts texts = Texts();
  const auto block = BuildSaveBlock(texts, trackByte);
  std::optional<ID3v2Values> values;
  if (keepID3v2_) {
    values = ID3v2Values{
        Changed(ITitel, SpaceFix(texts.Titel)),
        Changed(IArtist, SpaceFix(texts.Artist)),
        Changed(IAlbum, SpaceFix(texts.Album)),
        Changed(IAr, texts.Ar.left(4)),
        Changed(ITrack,
                track.kind == TrackText::Number && track.number > 0 ? QString::number(track.number) : QString()),
        genrePicked_ ? std::optional<std::string>(StandardGenreName(texts.Genre.toStdString())) : std::nullopt,
        Changed(IKommentar, SpaceFix(texts.Kommentar))};
  }
  // The writer touches only the last 128 bytes (or appends them) and puts the
  // file back as it was when the write fails.
  auto write = [native = NativePath(Fil_), block, replace = status == Id3StatusV1] {
    return WriteID3v1Block(native, block, replace) == ID3v1WriteResult::Ok;
  };
  // The ID3v2 tag's change with the block, or why it cannot be made.
  auto planBoth = [&]() -> std::optional<ID3v2ChangePlan> {
    if (!values) return std::nullopt;
    ID3v2ChangePlan plan = PlanID3v2Change(Fil_, values, ID3v1BlockWrite{block, status == Id3StatusV1});
    // No tag, or one that already holds the values: the block alone.
    if (plan.Status == ID3v2Status::NoTag || plan.TagUnchanged) return std::nullopt;
    return plan;
  };
  auto refused = [](const ID3v2ChangePlan& plan) {
    Dialogs::Instance().Message(QStringLiteral("ID3v2-taggen kunde inte ändras: ") +
                                ID3v2StatusText(plan.Status, plan.Errno) +
                                QStringLiteral(".\r\nSparningen blev avbruten!"));
  };
  if (!journal_) {
    std::optional<ID3v2ChangePlan> plan = planBoth();
    if (!plan) return write();
    if (!plan->Planned) {
      refused(*plan);
      return true;
    }
    return plan->Planned->Make();
  }
  bool written = false;
  std::optional<ID3v2ChangePlan> refusal;
  const bool journalled = RunJournalled(*journal_, QStringLiteral("Spara ID3Tag"), [&](ChangeLog* log, QString& error) {
    JournalledRun(log).Run(
        1,
        [&](int) -> std::optional<PlannedChange> {
          if (std::optional<ID3v2ChangePlan> plan = planBoth()) {
            if (!plan->Planned) refusal = std::move(plan);
            return refusal ? std::nullopt : std::move(plan->Planned);
          }
          const std::optional<FileState> state = ReadFileState(Fil_);
          if (!state) return std::nullopt;
          const QByteArray bytes(reinterpret_cast<const char*>(block.data()), qsizetype(block.size()));
          return PlannedChange{TagChange(Fil_, *state, bytes, status != Id3StatusV1), write};
        },
        [&](int, bool ok) { written = ok; }, error);
  });
  if (!journalled) return std::nullopt;
  if (refusal) {
    refused(*refusal);
    return true;
  }
  return written;
}
