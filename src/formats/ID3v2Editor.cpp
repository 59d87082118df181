#include "ID3v2Editor.h"

#include <array>
#include <string_view>

#include "ID3v2FrameText.h"
#include "ID3v2Layout.h"
#include "ID3v2Upgrade.h"

namespace {

enum Kind : std::size_t { kTitle, kArtist, kAlbum, kYear, kTrack, kGenre, kComment, kKinds, kUnmanaged = kKinds };

// One frame of the new tag: bytes of the old tag, of a converted 2.2 frame,
// or of a frame made here.
struct Item {
  std::string_view id;
  std::uint8_t formatFlags = 0;
  std::span<const std::uint8_t> bytes;  // header and body
  std::span<const std::uint8_t> Body() const { return bytes.subspan(10); }
};

std::array<const std::optional<std::string>*, kKinds> ValuesByKind(const ID3v2Values& v) {
  return {&v.Title, &v.Artist, &v.Album, &v.Year, &v.Track, &v.Genre, &v.Comment};
}

const char* IdOf(Kind kind, std::uint8_t major) {
  static constexpr std::array<const char*, kKinds> kIds = {"TIT2", "TPE1", "TALB", "TYER", "TRCK", "TCON", "COMM"};
  return kind == kYear && major == 4 ? "TDRC" : kIds[kind];
}

Kind KindOfId(std::string_view id) {
  if (id == "TIT2") return kTitle;
  if (id == "TPE1") return kArtist;
  if (id == "TALB") return kAlbum;
  if (id == "TYER" || id == "TDRC") return kYear;
  if (id == "TRCK") return kTrack;
  if (id == "TCON") return kGenre;
  if (id == "COMM") return kComment;
  return kUnmanaged;
}

// The items in tag order: the old tag's frames, or for a 2.2 tag their 2.3 forms.
ID3v2Status ItemsOf(std::span<const std::uint8_t> tag, const ID3v2Layout& layout,
                    std::vector<std::vector<std::uint8_t>>& converted, std::vector<Item>& items) {
  items.reserve(layout.Frames.size());
  converted.reserve(layout.Frames.size());
  for (const ID3v2FrameSpan& f : layout.Frames) {
    const auto bytes = tag.subspan(f.Offset, f.Size());
    if (layout.Header.Major != 2) {
      items.push_back({f.Id, f.FormatFlags, bytes});
      continue;
    }
    auto upgraded = UpgradeID3v22Frame(f.Id, bytes.subspan(f.HeaderSize));
    if (!upgraded) return ID3v2Status::UnconvertibleFrame;
    converted.push_back(std::move(*upgraded));
    const auto& frame = converted.back();
    items.push_back({std::string_view(reinterpret_cast<const char*>(frame.data()), 4), 0, frame});
  }
  return ID3v2Status::Ok;
}

}  // namespace

ID3v2Edit EditID3v2Tag(std::span<const std::uint8_t> tag, const ID3v2Values& values) {
  ID3v2Edit edit;
  ID3v2Layout layout;
  edit.Status = ParseID3v2Layout(tag, layout);
  if (edit.Status != ID3v2Status::Ok) return edit;
  const ID3v2Header& old = layout.Header;
  const std::uint8_t major = old.Major == 2 ? 3 : old.Major;
  edit.ConvertedFromV22 = old.Major == 2;

  std::vector<std::vector<std::uint8_t>> converted;
  std::vector<Item> items;
  edit.Status = ItemsOf(tag, layout, converted, items);
  if (edit.Status != ID3v2Status::Ok) return edit;

  const auto wanted = ValuesByKind(values);
  // Which kind each frame is, as far as a value is set for it; a frame that
  // must be read or replaced but cannot be decoded stops the edit.
  std::vector<Kind> kinds(items.size(), kUnmanaged);
  std::array<std::optional<ID3v2Language>, kKinds> firstLanguage{};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    const Kind kind = KindOfId(item.id);
    if (kind == kUnmanaged || !*wanted[kind]) continue;
    if (IsEncodedID3v2Frame(item.formatFlags, major)) {
      edit.Status = ID3v2Status::EncodedFrame;
      return edit;
    }
    if (kind == kComment) {
      const ID3v2CommentKey key = ReadID3v2CommentKey(item.Body(), item.formatFlags, major);
      if (!key.EmptyDescription) continue;
      if (!firstLanguage[kind]) firstLanguage[kind] = key.Language;
    }
    kinds[i] = kind;
  }

  std::array<std::vector<std::uint8_t>, kKinds> made;
  for (std::size_t k = 0; k < kKinds; ++k) {
    const std::optional<std::string>& value = *wanted[k];
    if (!value || value->empty()) continue;
    made[k] = k == kComment
                  ? MakeID3v2CommentFrame(major, firstLanguage[k].value_or(ID3v2Language{'e', 'n', 'g'}), *value)
                  : MakeID3v2TextFrame(major, IdOf(static_cast<Kind>(k), major), *value);
  }

  // Where each made frame goes: in the place of the first frame of its kind;
  // the comment after the tag's last COMM frame (readers that take the last
  // comment of any description see this one then); in front of all frames
  // when the tag has none of the kind.
  constexpr std::size_t kFront = static_cast<std::size_t>(-1);
  std::array<std::size_t, kKinds> at;
  at.fill(kFront);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Kind kind = kinds[i];
    if (kind != kUnmanaged && kind != kComment && at[kind] == kFront) at[kind] = i;
    if (items[i].id == "COMM") at[kComment] = i;
  }
  std::vector<std::span<const std::uint8_t>> out;
  out.reserve(items.size() + kKinds);
  for (std::size_t k = 0; k < kKinds; ++k)
    if (at[k] == kFront && !made[k].empty()) out.emplace_back(made[k]);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (kinds[i] == kUnmanaged) out.push_back(items[i].bytes);
    for (std::size_t k = 0; k < kKinds; ++k)
      if (at[k] == i && !made[k].empty()) out.emplace_back(made[k]);
  }

  std::uint64_t needed = kID3v2HeaderSize;
  for (const auto& frame : out) needed += frame.size();
  const std::uint64_t oldTotal = old.TotalSize();
  edit.SameSize = needed <= oldTotal;
  const std::uint64_t total = edit.SameSize ? oldTotal : needed + kID3v2GrowthPadding;
  if (total - kID3v2HeaderSize > kID3v2MaxBodySize) {
    edit.Status = ID3v2Status::TooLarge;
    edit.SameSize = false;
    return edit;
  }

  std::vector<std::uint8_t>& result = edit.Tag;
  result.reserve(static_cast<std::size_t>(total));
  // The experimental flag is the one header flag that still holds: the
  // others were refused or describe parts that are left out.
  const std::uint8_t flags = old.Major == 2 ? 0 : static_cast<std::uint8_t>(old.Flags & 0x20);
  result.insert(result.end(), {'I', 'D', '3', major, edit.ConvertedFromV22 ? std::uint8_t{0} : old.Revision, flags});
  result.resize(kID3v2HeaderSize);
  PutSyncSafe(std::span(result).subspan<6, 4>(), static_cast<std::uint32_t>(total - kID3v2HeaderSize));
  for (const auto& frame : out) result.insert(result.end(), frame.begin(), frame.end());
  result.resize(static_cast<std::size_t>(total), 0);
  return edit;
}
