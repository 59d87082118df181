#include "ID3v2Change.h"

#include <memory>

#include "JournalHead.h"
#include "formats/ID3v1Writer.h"
#include "formats/ID3v2File.h"
#include "platform/NativeNames.h"
#include "platform/SystemError.h"

namespace {

// Puts back the last bytes a block write changed: cuts off an appended block,
// or writes the old 128 bytes again.
void TakeBackBlock(const std::string& path, const ID3v1BlockWrite& block, const QByteArray& oldTail,
                   std::int64_t sizeBefore) {
  const QByteArray old = oldTail.right(qsizetype(kID3v1BlockSize));
  FileEndTakeBack takeBack;
  takeBack.Appended = !block.Overwrite;
  takeBack.SizeBefore = sizeBefore;
  takeBack.OldEnd = std::span(reinterpret_cast<const std::uint8_t*>(old.constData()), std::size_t(old.size()));
  // A failure leaves the change to the journal, which still holds it.
  TakeBackFileEnd(path, takeBack);
}

struct Captured {
  HeadChange Head;
  std::int64_t SizeBefore = 0;
  std::uint64_t Device = 0, Inode = 0;
  bool Seen = false;
};

ID3v2FileResult RunWriter(const std::string& path, const std::optional<ID3v2Values>& values,
                          const ID3v2BeforeChange& before) {
  return values ? UpdateID3v2Tag(path, *values, before) : RemoveID3v2Tags(path, before);
}

}  // namespace

ID3v2ChangePlan PlanID3v2Change(const QString& path, const std::optional<ID3v2Values>& values,
                                const std::optional<ID3v1BlockWrite>& block, const std::optional<FileState>& known,
                                std::span<const std::uint8_t> knownTag) {
  ID3v2ChangePlan plan;
  const std::string native = NativePath(path);
  Captured seen;
  const ID3v2BeforeChange look = [&seen](const ID3v2FileChange& change) {
    seen.Seen = true;
    seen.Head = MakeHeadChange(change.OldHead, change.NewHead);
    seen.SizeBefore = change.SizeBefore;
    seen.Device = change.Device;
    seen.Inode = change.Inode;
    return false;  // only looking
  };
  // With the tag already read, the dry run needs no open of its own; the
  // write checks the tag again under the lock.
  const ID3v2FileResult dry =
      values && known && !knownTag.empty()
          ? PreviewID3v2Update(knownTag, {known->Size, known->Device, known->Inode, known->Links}, *values, look)
          : RunWriter(native, values, look);
  plan.ConvertedFromV22 = dry.ConvertedFromV22;
  if (dry.Status == ID3v2Status::Ok && dry.Unchanged) {
    plan.TagUnchanged = true;
    return plan;
  }
  if (dry.Status != ID3v2Status::Cancelled || !seen.Seen) {
    plan.Status = dry.Status == ID3v2Status::Ok ? ID3v2Status::Changed : dry.Status;
    plan.Errno = dry.Errno;
    return plan;
  }
  if (seen.Head.HashBefore.isEmpty() || seen.Head.HashAfter.isEmpty()) {
    plan.Status = ID3v2Status::WriteFailed;
    return plan;
  }
  // The file the writer saw must be the one whose last bytes are known.
  const auto same = [&seen](const std::optional<FileState>& s) {
    return s && s->Size == seen.SizeBefore && s->Inode == seen.Inode && s->Device == seen.Device;
  };
  const std::optional<FileState> state = same(known) ? known : ReadFileState(path);
  if (!same(state)) {
    plan.Status = ID3v2Status::Changed;
    return plan;
  }
  const HeadChange& h = seen.Head;
  const std::int64_t after = state->Size - h.LengthBefore;  // the bytes after the head
  // An ID3v1 block to replace lies wholly after the tag.
  if (block && block->Overwrite && after < std::int64_t(kID3v1BlockSize)) {
    plan.Status = ID3v2Status::TagPastEnd;
    return plan;
  }
  const std::int64_t appended = block && !block->Overwrite ? std::int64_t(kID3v1BlockSize) : 0;
  const QByteArray blockBytes =
      block ? QByteArray(reinterpret_cast<const char*>(block->Block.data()), qsizetype(kID3v1BlockSize)) : QByteArray();

  JournalChange c;
  c.kind = JournalChange::Head;
  c.PathBefore = c.PathAfter = path;
  c.Device = state->Device;
  c.Inode = state->Inode;
  c.SizeBefore = state->Size;
  c.SizeAfter = state->Size + appended + (h.LengthAfter - h.LengthBefore);
  c.TailBefore = TailAfterHead(state->Tail, state->Size, h.LengthBefore);
  if (!block) {
    c.TailAfter = *c.TailBefore;
  } else if (block->Overwrite) {
    c.TailAfter = c.TailBefore->left(c.TailBefore->size() - qsizetype(kID3v1BlockSize)) + blockBytes;
  } else {
    c.TailAfter = (*c.TailBefore + blockBytes).right(qsizetype(std::min<std::int64_t>(kTailSize, after + appended)));
  }
  auto head = std::make_shared<const HeadChange>(h);
  c.HeadRecord = head;

  PlannedChange planned;
  planned.Change = std::move(c);
  // A rebuilt file has another inode, which the journal notes.
  planned.NewFile = h.LengthBefore != h.LengthAfter;
  const std::int64_t sizeBefore = state->Size, sizeHalf = state->Size + appended;
  const QByteArray oldTail = state->Tail;
  planned.Make = [native, values, block, head, sizeBefore, sizeHalf, oldTail] {
    // The old tag must be the one planned from. The new one then is the
    // planned one too: the editor makes the same tag from the same bytes and
    // values, so its length is checked but it is not hashed a second time.
    const auto sameTags = [&head](const ID3v2FileChange& change) {
      return std::int64_t(change.OldHead.size()) == head->LengthBefore &&
             std::int64_t(change.NewHead.size()) == head->LengthAfter && HeadHash(change.OldHead) == head->HashBefore;
    };
    if (values && block) {
      // The block and the tag through one open file: in place the block is
      // written first, then the tag; a rebuilt file gets the block in its
      // copy, so the old one is never written and the file goes from before
      // to after in one rename.
      const RebuildTail tail{block->Block, block->Overwrite ? std::int64_t(kID3v1BlockSize) : 0};
      const ID3v2FileResult r = UpdateID3v2Tag(
          native, *values,
          [&](const ID3v2FileChange& change) { return change.SizeBefore == sizeBefore && sameTags(change); }, tail);
      return r.Status == ID3v2Status::Ok && r.TailWritten;
    }
    if (block && WriteID3v1Block(native, block->Block, block->Overwrite) != ID3v1WriteResult::Ok) return false;
    // The writer gives the same new tag for the same old one; any other file
    // or tag is left alone.
    const ID3v2FileResult r = RunWriter(native, values, [&](const ID3v2FileChange& change) {
      return change.SizeBefore == sizeHalf && sameTags(change);
    });
    if (r.Status == ID3v2Status::Ok) return true;
    if (block) TakeBackBlock(native, *block, oldTail, sizeBefore);
    return false;
  };
  plan.Planned = std::move(planned);
  return plan;
}

QString ID3v2StatusText(ID3v2Status status, int error) {
  QString text;
  switch (status) {
    case ID3v2Status::Ok: return {};
    case ID3v2Status::NoTag: text = QStringLiteral("filen har ingen ID3v2-tagg"); break;
    case ID3v2Status::UnsupportedVersion: text = QStringLiteral("ID3v2-taggens version är okänd"); break;
    case ID3v2Status::BadHeader:
    case ID3v2Status::UnknownFlags:
    case ID3v2Status::BadFrames:
    case ID3v2Status::NonSyncsafeSizes: text = QStringLiteral("ID3v2-taggen är skadad eller okänd"); break;
    case ID3v2Status::Unsynchronised: text = QStringLiteral("ID3v2-taggen är avsynkroniserad"); break;
    case ID3v2Status::BadExtendedHeader: text = QStringLiteral("ID3v2-taggens utökade huvud är skadat"); break;
    case ID3v2Status::RestrictedTag: text = QStringLiteral("ID3v2-taggens utökade huvud har begränsningar"); break;
    case ID3v2Status::TagPastEnd: text = QStringLiteral("ID3v2-taggen är större än filen"); break;
    case ID3v2Status::EncodedFrame:
      text = QStringLiteral("ID3v2-taggen har komprimerade eller krypterade ramar");
      break;
    case ID3v2Status::EncryptedFrame: text = QStringLiteral("ID3v2-taggen har krypterade ramar"); break;
    case ID3v2Status::UnconvertibleFrame: text = QStringLiteral("ID3v2.2-taggen har en ram som saknas i 2.3"); break;
    case ID3v2Status::TooLarge: text = QStringLiteral("ID3v2-taggen skulle bli för stor"); break;
    case ID3v2Status::HardLinked:
      text = QStringLiteral("filen har flera namn (hårda länkar) och ändringen ryms inte i taggen");
      break;
    case ID3v2Status::OpenFailed:
    case ID3v2Status::ReadFailed:
    case ID3v2Status::WriteFailed: text = QStringLiteral("filen kunde inte skrivas"); break;
    case ID3v2Status::Changed:
    case ID3v2Status::Cancelled: text = QStringLiteral("filen ändrades under tiden"); break;
  }
  if (error != 0) text += QStringLiteral(" (") + SystemErrorText(error) + u')';
  return text;
}
