#include "ID3v2File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "FileIo.h"
#include "FileRebuild.h"
#include "ID3v2Layout.h"
#include "LockedFile.h"
#include "SharedBytes.h"
#include "UniqueFd.h"

namespace {

// Tags stacked at the start of a file that a removal takes away at most.
constexpr int kMaxStackedTags = 16;

ID3v2FileResult Failure(ID3v2Status status, int err = 0) {
  ID3v2FileResult result;
  result.Status = status;
  result.Errno = err;
  return result;
}

using OpenFile = LockedFile;

ID3v2FileResult Open(const std::string& path, OpenFile& file) {
  file = OpenLocked(path.c_str());
  if (!file.fd.Valid()) return Failure(ID3v2Status::OpenFailed, file.error);
  return {};
}

// At least the file's first `length` bytes in head, adding to what it
// already holds. The sizes were checked against the file's, so a short read
// means an error or a file cut meanwhile: errno tells which.
bool ReadHead(int fd, std::vector<std::uint8_t>& head, std::size_t length) {
  const std::size_t have = head.size();
  if (length <= have) return true;
  head.resize(length);
  errno = 0;
  if (ReadAllAt(fd, std::span(head).subspan(have), static_cast<std::int64_t>(have))) return true;
  if (errno == 0) errno = EIO;
  return false;
}

// The header and, in the same read, as much of a usual tag as a page holds,
// so that most tags take one read; the rest of a longer one is read next.
ID3v2FileResult ReadHeader(const OpenFile& file, std::vector<std::uint8_t>& head) {
  constexpr std::uint64_t kFirstRead = 4096;
  const auto size = static_cast<std::uint64_t>(file.st.st_size);
  head.clear();
  if (!ReadHead(file.fd.Get(), head, static_cast<std::size_t>(std::min(size, kFirstRead))))
    return Failure(ID3v2Status::ReadFailed, errno);
  return {};
}

// The file's last tail.replaceLast bytes, read into oldEnd, replaced by
// tail.bytes; on failure the old end is put back and errno tells why.
bool WriteTail(const OpenFile& file, const RebuildTail& tail, std::vector<std::uint8_t>& oldEnd) {
  const std::int64_t size = file.st.st_size, at = size - tail.replaceLast;
  oldEnd.resize(static_cast<std::size_t>(tail.replaceLast));
  errno = 0;
  if (!ReadAllAt(file.fd.Get(), oldEnd, at)) {
    if (errno == 0) errno = EIO;
    return false;
  }
  const std::int64_t end = at + static_cast<std::int64_t>(tail.bytes.size());
  if (WriteAllAt(file.fd.Get(), tail.bytes, at) && (end >= size || ::ftruncate(file.fd.Get(), end) == 0)) return true;
  const int err = errno;
  WriteAllAt(file.fd.Get(), oldEnd, at);
  if (::ftruncate(file.fd.Get(), size) != 0) { /* the journal still holds the change */
  }
  errno = err;
  return false;
}

// What replacing oldHead by newHead does to the file.
ID3v2FileSeen SeenOf(const struct stat& st) {
  return {st.st_size, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_nlink)};
}

ID3v2FileChange Describe(const ID3v2FileSeen& file, std::span<const std::uint8_t> oldHead,
                         std::span<const std::uint8_t> newHead) {
  ID3v2FileChange change;
  change.OldHead = oldHead;
  change.NewHead = newHead;
  change.SizeBefore = file.Size;
  change.SizeAfter = file.Size - static_cast<std::int64_t>(oldHead.size()) + static_cast<std::int64_t>(newHead.size());
  change.Device = file.Device;
  change.Inode = file.Inode;
  change.InPlace = oldHead.size() == newHead.size();
  return change;
}

// Shows the change, then makes it.
ID3v2FileResult Apply(const std::string& path, const OpenFile& file, std::span<const std::uint8_t> oldHead,
                      std::span<const std::uint8_t> newHead, const ID3v2BeforeChange& before,
                      const RebuildTail& tail = {}) {
  ID3v2FileChange change = Describe(SeenOf(file.st), oldHead, newHead);
  const bool withTail = !tail.bytes.empty() || tail.replaceLast != 0;
  if (withTail) {
    if (tail.replaceLast < 0 || tail.replaceLast > file.st.st_size - static_cast<std::int64_t>(oldHead.size()))
      return Failure(ID3v2Status::TagPastEnd);
    change.SizeAfter += static_cast<std::int64_t>(tail.bytes.size()) - tail.replaceLast;
  }
  ID3v2FileResult result;
  result.SizeAfter = change.SizeAfter;
  if (change.InPlace && std::equal(oldHead.begin(), oldHead.end(), newHead.begin())) {
    result.Unchanged = true;
    result.DeviceAfter = change.Device;
    result.InodeAfter = change.Inode;
    return result;
  }
  if (!change.InPlace && file.st.st_nlink > 1) return Failure(ID3v2Status::HardLinked);
  if (before && !before(change)) return Failure(ID3v2Status::Cancelled);

  if (change.InPlace) {
    // The tail first, then the tag, as the journal expects: a stop between
    // the two leaves the old tag with the new tail.
    std::vector<std::uint8_t> oldEnd;
    if (withTail && !WriteTail(file, tail, oldEnd)) return Failure(ID3v2Status::WriteFailed, errno);
    // Only the bytes that differ, so that a tag whose padding took up the
    // change is written as a short run; a failed write puts the old bytes back.
    const std::size_t at = SharedStart(oldHead.data(), newHead.data(), oldHead.size());
    const std::size_t last = oldHead.size() - SharedEnd(oldHead.data() + oldHead.size(),
                                                        newHead.data() + newHead.size(), oldHead.size() - at);
    const auto first = static_cast<std::int64_t>(at);
    if (at < last && !WriteAllAt(file.fd.Get(), newHead.subspan(at, last - at), first)) {
      const int err = errno;
      WriteAllAt(file.fd.Get(), oldHead.subspan(at, last - at), first);
      if (withTail) {
        WriteAllAt(file.fd.Get(), oldEnd, file.st.st_size - tail.replaceLast);
        if (::ftruncate(file.fd.Get(), file.st.st_size) != 0) { /* the journal still holds the change */
        }
      }
      return Failure(ID3v2Status::WriteFailed, err);
    }
    result.TailWritten = withTail;
    result.DeviceAfter = change.Device;
    result.InodeAfter = change.Inode;
    return result;
  }
  const RebuildOutcome outcome =
      RebuildFile(path, file.fd.Get(), file.st, newHead, static_cast<std::int64_t>(oldHead.size()), tail);
  if (outcome.result == RebuildOutcome::Result::Changed) return Failure(ID3v2Status::Changed);
  if (outcome.result == RebuildOutcome::Result::Failed) return Failure(ID3v2Status::WriteFailed, outcome.Errno);
  result.Rewritten = true;
  result.TailWritten = withTail;
  result.DeviceAfter = outcome.Device;
  result.InodeAfter = outcome.Inode;
  return result;
}

// The length of the tags the file begins with, each checked as the editor
// checks a header (a version it knows, 7-bit sizes, the footer where one is
// declared), all inside the file. head is read as far as needed.
ID3v2Status StackedTagsLength(const OpenFile& file, std::vector<std::uint8_t>& head, std::uint64_t& length) {
  const auto size = static_cast<std::uint64_t>(file.st.st_size);
  length = 0;
  for (int n = 0; n < kMaxStackedTags && size - length >= kID3v2HeaderSize; ++n) {
    // A following "tag" that does not check out is left to the audio.
    const auto refuse = [n](ID3v2Status s) { return n == 0 ? s : ID3v2Status::Ok; };
    if (!ReadHead(file.fd.Get(), head, static_cast<std::size_t>(length + kID3v2HeaderSize)))
      return ID3v2Status::ReadFailed;
    ID3v2Header tag;
    const ID3v2Status status = ParseID3v2Header(std::span(head).subspan(static_cast<std::size_t>(length)), tag);
    if (status != ID3v2Status::Ok) return refuse(status);
    const std::uint64_t total = tag.TotalSize();
    if (total > size - length) return refuse(ID3v2Status::TagPastEnd);
    if (!ReadHead(file.fd.Get(), head, static_cast<std::size_t>(length + total))) return ID3v2Status::ReadFailed;
    const std::uint8_t* footer = head.data() + length + total - kID3v2HeaderSize;
    if (tag.HasFooter() && (footer[0] != '3' || footer[1] != 'D' || footer[2] != 'I'))
      return refuse(ID3v2Status::BadHeader);
    length += total;
  }
  return ID3v2Status::Ok;
}

}  // namespace

ID3v2FileResult UpdateID3v2Tag(const std::string& path, const ID3v2Values& values, const ID3v2BeforeChange& before,
                               const RebuildTail& tail) {
  OpenFile file;
  if (ID3v2FileResult r = Open(path, file); r.Status != ID3v2Status::Ok) return r;
  std::vector<std::uint8_t> head;
  if (ID3v2FileResult r = ReadHeader(file, head); r.Status != ID3v2Status::Ok) return r;
  ID3v2Header header;
  if (const ID3v2Status s = ParseID3v2Header(head, header); s != ID3v2Status::Ok) return Failure(s);
  if (header.TotalSize() > static_cast<std::uint64_t>(file.st.st_size)) return Failure(ID3v2Status::TagPastEnd);
  if (!ReadHead(file.fd.Get(), head, static_cast<std::size_t>(header.TotalSize())))
    return Failure(ID3v2Status::ReadFailed, errno);

  const auto tag = std::span(head).first(static_cast<std::size_t>(header.TotalSize()));
  const ID3v2Edit edit = EditID3v2Tag(tag, values);
  if (edit.Status != ID3v2Status::Ok) return Failure(edit.Status);
  ID3v2FileResult result = Apply(path, file, tag, edit.Tag, before, tail);
  result.ConvertedFromV22 = edit.ConvertedFromV22;
  return result;
}

ID3v2FileResult PreviewID3v2Update(std::span<const std::uint8_t> tag, const ID3v2FileSeen& file,
                                   const ID3v2Values& values, const ID3v2BeforeChange& before) {
  ID3v2Header header;
  if (const ID3v2Status s = ParseID3v2Header(tag, header); s != ID3v2Status::Ok) return Failure(s);
  if (header.TotalSize() != tag.size() || header.TotalSize() > static_cast<std::uint64_t>(file.Size))
    return Failure(ID3v2Status::TagPastEnd);
  const ID3v2Edit edit = EditID3v2Tag(tag, values);
  if (edit.Status != ID3v2Status::Ok) return Failure(edit.Status);
  const ID3v2FileChange change = Describe(file, tag, edit.Tag);
  ID3v2FileResult result;
  result.ConvertedFromV22 = edit.ConvertedFromV22;
  result.SizeAfter = change.SizeAfter;
  if (change.InPlace && std::equal(tag.begin(), tag.end(), edit.Tag.begin())) {
    result.Unchanged = true;
    return result;
  }
  if (!change.InPlace && file.Links > 1) return Failure(ID3v2Status::HardLinked);
  if (before) before(change);
  result.Status = ID3v2Status::Cancelled;
  return result;
}

ID3v2FileResult RemoveID3v2Tags(const std::string& path, const ID3v2BeforeChange& before) {
  OpenFile file;
  if (ID3v2FileResult r = Open(path, file); r.Status != ID3v2Status::Ok) return r;
  std::vector<std::uint8_t> head;
  if (ID3v2FileResult r = ReadHeader(file, head); r.Status != ID3v2Status::Ok) return r;
  std::uint64_t length = 0;
  const ID3v2Status status = StackedTagsLength(file, head, length);
  if (status == ID3v2Status::ReadFailed) return Failure(status, errno);
  if (status != ID3v2Status::Ok) return Failure(status);
  return Apply(path, file, std::span(head).first(static_cast<std::size_t>(length)), {}, before);
}

ID3v2FileResult ReplaceFileHead(const std::string& path, std::int64_t currentLength, std::span<const std::uint8_t> head,
                                const ID3v2BeforeChange& before) {
  OpenFile file;
  if (ID3v2FileResult r = Open(path, file); r.Status != ID3v2Status::Ok) return r;
  if (currentLength < 0 || currentLength > file.st.st_size) return Failure(ID3v2Status::Changed);
  std::vector<std::uint8_t> old;
  if (!ReadHead(file.fd.Get(), old, static_cast<std::size_t>(currentLength)))
    return Failure(ID3v2Status::ReadFailed, errno);
  return Apply(path, file, std::span(old).first(static_cast<std::size_t>(currentLength)), head, before);
}
