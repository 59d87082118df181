#include "SearchTest.h"

#include <QList>
#include <algorithm>
#include <array>
#include <string_view>

#include "core/Paths.h"
#include "core/ProbeOffset.h"
#include "formats/Ansi.h"
#include "formats/FileSource.h"
#include "formats/ID3v1.h"
#include "formats/MPEGaudio.h"
#include "platform/NativeNames.h"

namespace {

constexpr char FoldByte(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// True when the folded needle occurs in the tag field's bytes, folded.
bool FieldContains(const std::string& field, const std::string& needle) {
  char folded[64];
  const std::size_t n = std::min(field.size(), sizeof folded);
  for (std::size_t i = 0; i < n; ++i) folded[i] = FoldByte(field[i]);
  return std::string_view(folded, n).find(needle) != std::string_view::npos;
}

}  // namespace

SearchTest::SearchTest(const SearchCriteria& criteria)
    : artist_(FoldAscii(Composed(criteria.Artist))),
      title_(FoldAscii(Composed(criteria.Title))),
      album_(FoldAscii(Composed(criteria.Album))) {
  auto needle = [](const QString& typed) {
    const QString text = Composed(typed);
    TagNeedle n;
    n.given = !text.isEmpty();
    std::string bytes;
    for (const char32_t c : text.toUcs4()) {
      const char b = Ansi::EncodeChar(c);
      if (b == '?' && c != U'?') return n;  // no tag holds this character
      bytes += FoldByte(b);
    }
    n.bytes = std::move(bytes);
    return n;
  };
  tagArtist_ = needle(criteria.Artist);
  tagTitle_ = needle(criteria.Title);
  tagAlbum_ = needle(criteria.Album);
  tagGenre_ = needle(criteria.Genre);
}

bool SearchTest::NameMatches(const QString& path) const {
  QString base = FoldAscii(Composed(ShownName(FileNamePart(path))));
  base.chop(4);
  for (const QString* c : {&artist_, &title_, &album_})
    if (!c->isEmpty() && base.contains(*c)) return true;
  return false;
}

bool SearchTest::TagMatches(const TMPEGaudio& mpeg) const {
  if (!mpeg.IsValid()) return false;
  const TID3v1& tag = mpeg.ID3v1();
  auto holds = [](const TagNeedle& needle, const std::string& field) {
    return !needle.given || (needle.bytes && FieldContains(field, *needle.bytes));
  };
  return holds(tagArtist_, tag.Artist()) && holds(tagTitle_, tag.Title()) && holds(tagAlbum_, tag.Album()) &&
         (!tagGenre_.given || holds(tagGenre_, tag.GenreName()));
}

void ReadForSearch(TMPEGaudio& mpeg, const QString& path) {
  // The frames where the audio starts, and the ID3v1 block: a file without
  // an ID3v2 tag has its frames at the start, so the first read brings the
  // tag header and the frames at once; one with a tag needs a third read at
  // the tag's end.
  FileSource file(EncodeName(path).constData());
  file.CacheHead(MPEG::kWindowSize);
  file.CacheTail(kID3v1BlockSize);
  std::array<std::uint8_t, 10> head{};
  file.ReadAt(0, head);
  const std::int32_t audioStart = ProbeFrameOffset(head);
  if (!file.Cached(audioStart, MPEG::kWindowSize)) file.CacheWindow(audioStart);
  mpeg.ReadFrom(file, TMPEGaudio::Scope::StreamAndID3v1);
}

FileVerdict JudgeFile(const SearchTest& test, int mode, TMPEGaudio& mpeg, const QString& path) {
  bool byName = false;
  if (mode == SearchNameOrTag || mode == SearchName) {
    byName = test.NameMatches(path);
    // The name decides "Utan": the file is not even opened.
    if (!byName && mode == SearchName) return {};
  }
  // After a name that matches the tag is still read, but cannot change the result.
  ReadForSearch(mpeg, path);
  return {true, byName || test.TagMatches(mpeg)};
}

std::unique_ptr<ReadAhead<FileVerdict>> JudgeFilesAhead(const SearchTest& test, int mode, const QStringList& files) {
  return std::make_unique<ReadAhead<FileVerdict>>(std::size_t(files.size()), [&test, mode, &files] {
    return [&test, mode, &files, mpeg = std::make_shared<TMPEGaudio>()](std::size_t i) {
      return JudgeFile(test, mode, *mpeg, files[qsizetype(i)]);
    };
  });
}
