// The journal's reader over arbitrary bytes, as a journal file. Whatever it
// accepts must give itself back: the intents it read, written again, read
// back as the same changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/JournalFormat.h"

namespace {

// Aborts unconditionally, unlike assert, so every check below still stops the run in an optimised
// build, where the fuzzer or the replay driver records it as a failure.
void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The raw bytes are parsed directly as journal text, with no framing added.
  const JournalCommand command =
      ParseJournal(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  // Whatever the input, neither count may be negative, and the unsettled count can never exceed
  // the number of changes read.
  Require(command.FilesChanged() >= 0 && command.Unsettled() >= 0);
  Require(command.Unsettled() <= int(command.Changes.size()));
  // A damaged journal must carry no changes, so there is nothing to write back.
  if (command.State == JournalState::Damaged) {
    Require(command.Changes.empty());
    return 0;
  }
  std::string text;
  // Rebuild a journal from what was read: a header line with the current version, id and label,
  // one intent per change, then a closing line with the change count.
  JournalLine(text, 'H').Mark(kJournalVersion).Number(command.Id).Text(command.Label).Seal();
  for (const JournalChange& c : command.Changes) AppendIntent(text, c);
  JournalLine(text, 'S').Number(std::int64_t(command.Changes.size())).Seal();
  const JournalCommand again = ParseJournal(QByteArrayView(text.data(), qsizetype(text.size())));
  // The rebuilt text must read as Stopped and must give every change back with each field equal,
  // position by position.
  Require(again.State == JournalState::Stopped && again.Changes.size() == command.Changes.size());
  for (std::size_t i = 0; i < command.Changes.size(); ++i) {
    const JournalChange &a = command.Changes[i], &b = again.Changes[i];
    Require(a.kind == b.kind && a.PathBefore == b.PathBefore && a.PathAfter == b.PathAfter);
    Require(a.Device == b.Device && a.Inode == b.Inode && a.SizeBefore == b.SizeBefore && a.SizeAfter == b.SizeAfter);
    Require(a.TailBefore == b.TailBefore && a.TailAfter == b.TailAfter);
    Require(a.Temporary == b.Temporary && a.Aside == b.Aside);
    // The head record must be present on both sides or on neither; only when present are its
    // fields compared.
    Require(bool(a.HeadRecord) == bool(b.HeadRecord));
    if (a.HeadRecord) {
      const HeadChange &x = *a.HeadRecord, &y = *b.HeadRecord;
      Require(x.LengthBefore == y.LengthBefore && x.LengthAfter == y.LengthAfter && x.HashBefore == y.HashBefore &&
              x.HashAfter == y.HashAfter && x.Prefix == y.Prefix && x.Suffix == y.Suffix &&
              x.ContentEndAfter == y.ContentEndAfter && x.Middle == y.Middle);
    }
  }
  return 0;
}
