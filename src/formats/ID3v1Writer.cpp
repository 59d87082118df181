#include "ID3v1Writer.h"
#include "FileIo.h"
#include "LockedFile.h"

#include <unistd.h>

#include <cerrno>
#include <span>

namespace {

void PutText(std::array<std::uint8_t, kID3v1BlockSize>& block, std::size_t at, const std::string& text,
             std::size_t width) {
  for (std::size_t i = 0; i < width && i < text.size(); ++i) block[at + i] = static_cast<std::uint8_t>(text[i]);
}

}  // namespace

std::array<std::uint8_t, kID3v1BlockSize> BuildID3v1Block(const ID3v1Fields& fields) {
  std::array<std::uint8_t, kID3v1BlockSize> block{};
  block[0] = 'T';
  block[1] = 'A';
  block[2] = 'G';
  PutText(block, 3, fields.Title, 30);
  PutText(block, 33, fields.Artist, 30);
  PutText(block, 63, fields.Album, 30);
  PutText(block, 93, fields.Year, 4);
  if (fields.Track) {
    // ID3v1.1: the comment gives up its last two bytes to the zero separator
    // at 125 (already zero) and the track at 126.
    PutText(block, 97, fields.Comment, 28);
    block[126] = *fields.Track;
  } else {
    PutText(block, 97, fields.Comment, 30);
  }
  block[127] = GenreByteOf(fields.GenreName);
  return block;
}

ID3v1WriteResult WriteID3v1Block(const std::string& FileName, const std::array<std::uint8_t, kID3v1BlockSize>& block,
                                 bool fileEndsWithTag) {
  const LockedFile file = OpenLocked(FileName.c_str());
  if (!file.fd.Valid()) return ID3v1WriteResult::OpenFailed;
  const UniqueFd& fd = file.fd;
  // The size under the lock is the one that counts.
  const off_t size = file.st.st_size;
  constexpr auto kBlock = static_cast<off_t>(kID3v1BlockSize);

  if (fileEndsWithTag) {
    if (size < kBlock) return ID3v1WriteResult::WriteFailed;
    const off_t at = size - kBlock;
    // Keep the old block so that a failed overwrite can be undone.
    std::array<std::uint8_t, kID3v1BlockSize> old{};
    if (!ReadAllAt(fd.Get(), old, at)) return ID3v1WriteResult::WriteFailed;
    if (!WriteAllAt(fd.Get(), block, at)) {
      const int error = errno;  // the caller may say why
      WriteAllAt(fd.Get(), old, at);
      errno = error;
      return ID3v1WriteResult::WriteFailed;
    }
    return ID3v1WriteResult::Ok;
  }

  if (!WriteAllAt(fd.Get(), block, size)) {
    // Never leave a partial block behind: cut the file back to what it was.
    // The caller may say why the write failed: its errno is kept.
    const int error = errno;
    if (::ftruncate(fd.Get(), size) != 0) { /* nothing more can be done */
    }
    errno = error;
    return ID3v1WriteResult::WriteFailed;
  }
  return ID3v1WriteResult::Ok;
}

TakeBackResult TakeBackFileEnd(const std::string& FileName, const FileEndTakeBack& takeBack) {
  const LockedFile file = OpenLocked(FileName.c_str());
  if (file.notRegular) return {TakeBackStatus::Changed, 0};
  if (!file.fd.Valid()) return {TakeBackStatus::Failed, file.error};
  const std::int64_t size = file.st.st_size;
  if (takeBack.ExpectedSize && size != *takeBack.ExpectedSize) return {TakeBackStatus::Changed, 0};
  if (takeBack.Appended) {
    if (::ftruncate(file.fd.Get(), takeBack.SizeBefore) != 0) return {TakeBackStatus::Failed, errno};
    return {};
  }
  const auto length = static_cast<std::int64_t>(takeBack.OldEnd.size());
  if (length > size) return {TakeBackStatus::Changed, 0};
  if (!WriteAllAt(file.fd.Get(), takeBack.OldEnd, size - length)) return {TakeBackStatus::Failed, errno};
  return {};
}
