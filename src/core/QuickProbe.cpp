#include "QuickProbe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <span>

#include "formats/FileIo.h"
#include "formats/ID3v1.h"
#include "formats/ID3v2Layout.h"
#include "formats/TagLocator.h"
#include "formats/UniqueFd.h"
#include "platform/AnsiText.h"

namespace {

// One read-only descriptor with positioned reads. Non-blocking so that a FIFO
// that happens to carry an .mp3 name cannot stall a folder listing; for
// regular files the flag changes nothing.
class ReadOnlyFd {
 public:
  explicit ReadOnlyFd(const char* path) : fd_(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {}

  bool IsOpen() const { return fd_.Valid(); }

  // Which file, how many names it has and how long; false when it cannot be asked.
  bool Stat(ProbeBytes& bytes) const {
    struct stat st {};
    if (::fstat(fd_.Get(), &st) != 0 || st.st_size < 0) return false;
    bytes.Device = st.st_dev;
    bytes.Inode = st.st_ino;
    bytes.Links = st.st_nlink;
    bytes.Size = st.st_size;
    return true;
  }

  // Reads up to out.size() bytes at pos. A short read (end of file) or an
  // error leaves the rest of out as it was; neither is a failure here.
  void ReadAt(std::int64_t pos, std::span<std::uint8_t> out) const { ::ReadAt(fd_.Get(), out, pos); }
  // All of out.size() bytes at pos, or false.
  bool ReadAll(std::int64_t pos, std::span<std::uint8_t> out) const { return ReadAllAt(fd_.Get(), out, pos); }

 private:
  UniqueFd fd_;
};

std::string_view WithoutTrailingSpaces(std::string_view s) {
  const std::size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

std::string_view UpToZero(std::string_view s) { return s.substr(0, s.find('\0')); }

// Editor fields end at the first zero byte; trailing spaces stay.
QString EditorText(std::string_view bytes) { return FromWindows1252(UpToZero(bytes)); }

}  // namespace

void DecodeFrameHeader(std::span<const std::uint8_t, 4> h, Morv::TID3Svar& Svar) {
  if (h[0] != 0xFF) return;
  static constexpr std::array<std::uint8_t, 4> kLayer = {0, 3, 2, 1};
  Svar.Layer = kLayer[(h[1] >> 1) & 3];
  Svar.ProtectionBit = h[1] & 1;

  static constexpr std::array<std::int32_t, 3> kMpeg1Rates = {44100, 48000, 32000};
  std::int32_t divisor = 0;
  switch ((h[1] >> 3) & 3) {
    case 0:
      Svar.VersionText = "MPEG 2.5";
      divisor = 4;
      break;
    case 2:
      Svar.VersionText = "MPEG 2.0";
      divisor = 2;
      break;
    case 3:
      Svar.VersionText = "MPEG 1.0";
      divisor = 1;
      break;
    default: break;
  }
  const unsigned rateIndex = (h[2] >> 2) & 3;
  if (divisor != 0 && rateIndex < kMpeg1Rates.size()) Svar.SampleRate = kMpeg1Rates[rateIndex] / divisor;

  static constexpr std::array<std::uint8_t, 4> kChannelMode = {3, 1, 2, 0};
  Svar.ChannelMode = kChannelMode[h[3] >> 6];
}

std::optional<FileState> ProbeResult::State() const {
  if (Bytes.Size < static_cast<std::int64_t>(kID3v1BlockSize)) return std::nullopt;
  FileState state;
  state.Device = Bytes.Device;
  state.Inode = Bytes.Inode;
  state.Size = Bytes.Size;
  state.Links = Bytes.Links;
  state.Tail = QByteArray(reinterpret_cast<const char*>(Bytes.Block.data()), qsizetype(Bytes.Block.size()));
  return state;
}

std::string_view ProbeResult::Field(std::size_t at, std::size_t length) const {
  if (!HasID3v1()) return {};
  return {reinterpret_cast<const char*>(Bytes.Block.data()) + at, length};
}

std::string_view ProbeResult::Comment() const { return WithoutTrailingSpaces(Field(97, 30)); }

std::string RTrim(std::string_view S) { return std::string(WithoutTrailingSpaces(S)); }

namespace {

// firstBytes, when given, gets the file's first min(size, its size) bytes
// in the read that gives the frame header at 0.
ProbeBytes ReadProbeBytesFrom(const ReadOnlyFd& file, std::int32_t FrameOffset,
                              std::vector<std::uint8_t>* firstBytes = nullptr) {
  ProbeBytes bytes;
  if (!file.IsOpen()) return bytes;
  bytes.Opened = true;
  file.Stat(bytes);
  const std::int64_t size = std::max<std::int64_t>(bytes.Size, 0);
  if (firstBytes && FrameOffset == 0) {
    firstBytes->resize(static_cast<std::size_t>(std::clamp<std::int64_t>(size, 0, std::int64_t(firstBytes->size()))));
    if (!file.ReadAll(0, *firstBytes)) firstBytes->clear();
    const std::size_t n = std::min(firstBytes->size(), bytes.Header.size());
    std::copy_n(firstBytes->begin(), n, bytes.Header.begin());
    std::memcpy(bytes.Head.data(), bytes.Header.data(), bytes.Head.size());
  } else if (FrameOffset == 0) {
    // The listing and the tag-from-name fixing always ask at 0: then the
    // frame header is the file's first four bytes and one read serves both.
    file.ReadAt(0, bytes.Header);
    std::memcpy(bytes.Head.data(), bytes.Header.data(), bytes.Head.size());
  } else {
    file.ReadAt(0, bytes.Head);
  }
  if (size >= static_cast<std::int64_t>(bytes.Block.size())) {
    file.ReadAt(size - static_cast<std::int64_t>(bytes.Block.size()), bytes.Block);
  }
  // A position before the start of the file holds no header.
  if (FrameOffset > 0) file.ReadAt(FrameOffset, bytes.Header);
  return bytes;
}

}  // namespace

ProbeBytes ReadProbeBytes(const std::string& FileName, std::int32_t FrameOffset) {
  return ReadProbeBytesFrom(ReadOnlyFd(FileName.c_str()), FrameOffset);
}

ProbeResult ProbeTagsAndID3v2(const std::string& FileName, std::vector<std::uint8_t>& tag, std::size_t maxTag) {
  // The header with as much of a usual tag as a page holds comes in the
  // probe's first read.
  constexpr std::size_t kFirstRead = 4096;
  tag.assign(kFirstRead, 0);
  const ReadOnlyFd file(FileName.c_str());
  const ProbeBytes bytes = ReadProbeBytesFrom(file, 0, &tag);
  ID3v2Header header;
  if (!bytes.Opened || bytes.Size < 0 || ParseID3v2Header(tag, header) != ID3v2Status::Ok ||
      header.TotalSize() > maxTag || header.TotalSize() > std::uint64_t(bytes.Size)) {
    tag.clear();
    return ProbeTags(bytes);
  }
  const std::size_t have = tag.size(), length = static_cast<std::size_t>(header.TotalSize());
  tag.resize(length);
  if (length > have && !file.ReadAll(std::int64_t(have), std::span(tag).subspan(have))) tag.clear();
  return ProbeTags(bytes);
}

ProbeResult ProbeTags(const std::string& FileName, std::int32_t FrameOffset) {
  return ProbeTags(ReadProbeBytes(FileName, FrameOffset));
}

ProbeResult ProbeTags(const ProbeBytes& Bytes) {
  ProbeResult result;
  result.Bytes = Bytes;
  result.Svar.TagKind = Morv::TagKindOf(LocateTags(Bytes.Head, Bytes.Block));
  DecodeFrameHeader(Bytes.Header, result.Svar);
  return result;
}

void ShowProbeInEditor(const ProbeResult& result, ITagEditorFields& editor) {
  if (!result.HasID3v1()) return;
  editor.SetTitel(EditorText(result.Title()));
  editor.SetArtist(EditorText(result.Artist()));
  editor.SetAlbum(EditorText(result.Album()));
  editor.SetAr(EditorText(result.Year()));
  const std::uint8_t track = result.Track();
  if (track > 0 && result.Bytes.Block[125] != ' ') editor.SetTrack(QString::number(track));
  editor.SetKommentar(EditorText(result.Comment()));
  const std::uint8_t genre = result.Bytes.Block[127];
  if (genre < GenreChoices.size()) {
    editor.SelectGenre(EditorText(GenreChoices[genre]));
  } else {
    editor.ClearGenreSelection();
  }
}
