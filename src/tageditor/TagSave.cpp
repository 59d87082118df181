/*
 * Builds and checks what the tag editor's save writes, without the window. It probes a file's
 * first 3 and last 128 bytes for tags, cuts and trims the text fields, reads the track field, and
 * fills the 128-byte ID3v1 block. The save calls HamtaId3Status and CanOpenForWriting first, then
 * ReadTrackText and TrackByte on the track text, then BuildSaveBlock with the result.
 */
#include "TagSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <string>

#include "formats/FileIo.h"
#include "formats/ID3v1Writer.h"
#include "formats/LockedFile.h"
#include "formats/TagLocator.h"
#include "formats/UniqueFd.h"
#include "platform/AnsiText.h"
#include "platform/NativeNames.h"

namespace {

constexpr int kTextWidth = 30;
constexpr int kYearWidth = 4;

// The first `count` characters; a character outside the 16-bit range counts
// once, as it becomes one byte ('?') in Windows-1252.
QString FirstCharacters(const QString& text, int count) {
  // Walks code units and counts characters. A surrogate pair advances two units but counts once; a
  // lone surrogate counts as one. So 29 letters followed by one emoji keep 31 code units.
  qsizetype end = 0;
  for (int n = 0; end < text.size() && n < count; ++n) {
    const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
    end += pair ? 2 : 1;
  }
  return text.left(end);
}

// The text is cut first and trimmed after. For example, "abc" followed by 40 spaces is cut to 30
// characters and then trimmed to "abc".
std::string FieldBytes(const QString& text) { return ToWindows1252(SpaceFix(FirstCharacters(text, kTextWidth))); }

}  // namespace

Id3Status HamtaId3Status(const QString& FileName) {
  const QByteArray name = EncodeName(FileName);
  struct stat st {};
  // A path that cannot be stat'ed, or that names a folder or device, reports no tag, so the save
  // would append.
  if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return Id3StatusNone;
  const UniqueFd fd(::open(name.constData(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) return Id3StatusNone;
  // Bytes that could not be read whole count as no tag.
  std::array<std::uint8_t, 3> head{};
  // A file shorter than 3 bytes gets zeros, which LocateTags cannot take for an ID3v2 header.
  if (!ReadAllAt(fd.Get(), head, 0)) head = {};
  std::array<std::uint8_t, kID3v1BlockSize> block{};
  const auto blockSize = static_cast<off_t>(kID3v1BlockSize);
  // A file shorter than 128 bytes cannot end with a block, so the zeroed block reports no ID3v1
  // tag.
  if (st.st_size < blockSize || !ReadAllAt(fd.Get(), block, st.st_size - blockSize)) block = {};
  const TagsFound found = LocateTags(head, block);
  // An ID3v1 block wins over an ID3v2 header, so a file with both counts as V1 and its block is
  // replaced.
  if (found.ID3v1) return Id3StatusV1;
  return found.ID3v2 ? Id3StatusV2Only : Id3StatusNone;
}

QString SpaceFix(const QString& S) {
  if (S.isEmpty()) return S;
  qsizetype end = S.size();
  while (end > 0 && S[end - 1] == u' ') --end;
  // "ab  " becomes "ab", and "   " becomes " ". Only trailing U+0020 is removed, so tabs stay.
  return end == 0 ? QStringLiteral(" ") : S.left(end);
}

TrackText ReadTrackText(const QString& text) {
  if (text.isEmpty()) return {};
  bool whole = false;
  // Base 10 only, so "0x5" and "12a" fail and count as Invalid. The empty text was already handled
  // as Empty above.
  const int number = text.toInt(&whole, 10);
  if (!whole || number < 0) return {TrackText::Invalid, 0};
  return {TrackText::Number, number};
}

std::optional<std::uint8_t> TrackByte(int number) {
  if (number <= 0) return std::nullopt;
  // 300 is stored as 254, not 255.
  if (number > 255) return std::uint8_t{254};
  return static_cast<std::uint8_t>(number);
}

QString NotAnIntegerText(const QString& text) { return QStringLiteral("'%1' is not a valid integer value").arg(text); }

std::array<std::uint8_t, kID3v1BlockSize> BuildSaveBlock(const TagTexts& texts, std::optional<std::uint8_t> track) {
  ID3v1Fields fields;
  fields.Title = FieldBytes(texts.Titel);
  fields.Artist = FieldBytes(texts.Artist);
  fields.Album = FieldBytes(texts.Album);
  fields.Year = ToWindows1252(FirstCharacters(texts.Ar, kYearWidth));
  // The comment keeps all its 30 bytes: the track overwrites byte 126 only,
  // so a comment of 29 characters keeps its last one at 125.
  fields.Comment = FieldBytes(texts.Kommentar);
  // The genre name goes through Latin-1 because the genre names are themselves read with
  // fromLatin1 when the list is built.
  fields.GenreName = texts.Genre.toLatin1().toStdString();
  std::array<std::uint8_t, kID3v1BlockSize> block = BuildID3v1Block(fields);
  // With no track byte, byte 126 keeps whatever the comment put there, so a 30-byte comment
  // survives whole.
  if (track) block[126] = *track;
  return block;
}

// The fd's lifetime is bound to the expression, so the file is opened and closed only to learn
// whether it could be.
bool CanOpenForWriting(const QString& FileName) { return OpenLocked(EncodeName(FileName).constData()).fd.Valid(); }
