/*
 * Writes and reads M3U playlists as lines of bytes, and plays a list of files by writing the
 * temporary playlist and having the desktop open it. Writing goes entry by entry through
 * PlaylistBytes into WriteWholeFile. Reading goes through ReadWholeFile, then PlaylistLines to
 * split the text and drop the header lines, then a choice per line between the name's own bytes
 * and Windows-1252. The two error texts turn an errno value into a message for the user.
 */
#include "Playlist.h"

#include <cerrno>

#include "Paths.h"
#include "formats/AsciiCase.h"
#include "platform/AnsiText.h"
#include "platform/Dialogs.h"
#include "platform/NativeNames.h"
#include "platform/Shell.h"
#include "platform/SystemError.h"
#include "platform/WholeFile.h"

namespace {

// The three bytes of a UTF-8 byte-order mark; sizeof also counts the terminating zero, hence the -
// 1 below.
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// "#EXTM3U", "#extinf:..." and "#Ext" all match; a line shorter than four bytes never does.
bool IsExtLine(const QByteArray& line) {
  if (line.size() < 4) return false;
  return line[0] == '#' && AsciiUpper(line[1]) == 'E' && AsciiUpper(line[2]) == 'X' && AsciiUpper(line[3]) == 'T';
}

}  // namespace

// Every line, the last too, ends in CR LF; an empty list gives no bytes at all.
QByteArray PlaylistBytes(const QStringList& paths) {
  QByteArray bytes;
  for (const QString& p : paths) bytes += EncodeName(p) + "\r\n";
  return bytes;
}

QByteArray PlaylistBytes(const std::vector<PlaylistEntry>& entries) {
  QByteArray bytes;
  // A line kept from reading goes back unchanged, so a Windows-1252 line is written back byte for
  // byte; an entry without one is written from its path.
  for (const PlaylistEntry& e : entries) bytes += (e.line.isEmpty() ? EncodeName(e.path) : e.line) + "\r\n";
  return bytes;
}

int WritePlaylist(const QString& file, const QStringList& paths) { return WriteWholeFile(file, PlaylistBytes(paths)); }

int WritePlaylist(const QString& file, const std::vector<PlaylistEntry>& entries) {
  return WriteWholeFile(file, PlaylistBytes(entries));
}

QList<QByteArray> PlaylistLines(const QByteArray& text) {
  // Everything from the first zero byte on is ignored.
  const qsizetype end = text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0');
  QList<QByteArray> lines;
  // A list saved by an editor as "UTF-8 with BOM" would otherwise begin
  // with a line that is neither the header nor a path.
  qsizetype start = text.startsWith(kUtf8Bom) ? qsizetype(sizeof kUtf8Bom - 1) : 0;
  // Each pass takes the bytes up to the next CR or LF as one line; an empty line between two
  // breaks is kept as an empty entry.
  while (start < end) {
    qsizetype stop = start;
    while (stop < end && text[stop] != '\r' && text[stop] != '\n') ++stop;
    const QByteArray line = text.mid(start, stop - start);
    if (!IsExtLine(line)) lines << line;
    // CR LF is one break; a break at the very end starts no further line.
    if (stop < end && text[stop] == '\r' && stop + 1 < end && text[stop + 1] == '\n') ++stop;
    // "a\r\nb\n" gives "a" and "b", while "a\n\rb" gives "a", "" and "b", since LF followed by CR
    // is two breaks.
    start = stop + 1;
  }
  return lines;
}

QString PlaylistEntryPath(const QString& entry, const QString& playlistFolder) {
  // Only a leading "/" makes an entry absolute; anything else, "C:\Music\a.mp3" too, is joined to
  // the playlist's folder.
  if (entry.startsWith(u'/')) return entry;
  return WithTrailingSeparator(playlistFolder) + entry;
}

bool PlaylistFileExists(const QString& path) {
  const PathKind kind = KindOfPath(path);
  return kind != PathKind::Missing && kind != PathKind::Folder;
}

PlaylistRead ReadPlaylist(const QString& file) {
  PlaylistRead r;
  const WholeFileRead read = ReadWholeFile(file, kMaxPlaylistBytes);
  // ReadWholeFile is given kMaxPlaylistBytes, and EFBIG is taken as the file being larger; the
  // message gives that limit in megabytes.
  if (read.error == EFBIG) {
    r.error = QStringLiteral("Filen %1 är större än %2 MB och kan inte vara en spellista.")
                  .arg(ShownName(file))
                  .arg(kMaxPlaylistBytes / (1024 * 1024));
    return r;
  }
  if (read.error != 0) {
    r.error = FileReadErrorText(file, read.error);
    return r;
  }
  const QList<QByteArray> lines = PlaylistLines(read.bytes);
  // The folder keeps its trailing "/"; a file name without any "/" gives an empty folder, and
  // WithTrailingSeparator then turns a relative entry into "/" followed by the entry.
  const QString folder = file.left(file.lastIndexOf(u'/') + 1);
  r.entries.reserve(std::size_t(lines.size()));
  for (const QByteArray& line : lines) {
    QString path = DecodeName(line);
    // Not UTF-8: a name written here as the file system holds it, or else a
    // line of a list made on Windows.
    if (HasEscapedBytes(path) && !PlaylistFileExists(PlaylistEntryPath(path, folder)))
      r.entries.push_back({FromWindows1252(line), line});
    else
      r.entries.push_back({std::move(path), {}});
  }
  return r;
}

QString FileReadErrorText(const QString& file, int error) {
  return QStringLiteral("Det gick inte att läsa filen %1: %2").arg(ShownName(file), SystemErrorText(error));
}

QString FileWriteErrorText(const QString& file, int error) {
  return QStringLiteral("Det gick inte att skriva filen %1: %2").arg(ShownName(file), SystemErrorText(error));
}

bool PlayTempList(const QStringList& lines, const QString& programFolder) {
  const QString file = WithTrailingSeparator(programFolder) + QLatin1String(kTempPlaylistName);
  // The list replaces the previous one each time; a write error stops here, before the desktop is
  // asked to open anything.
  if (const int error = WritePlaylist(file, lines); error != 0) {
    Dialogs::Instance().Message(FileWriteErrorText(file, error));
    return false;
  }
  // When the desktop cannot open the list, the file stays written and false is returned after the
  // message.
  if (!Shell::Instance().Open(file)) {
    Dialogs::Instance().Message(QStringLiteral("Det gick inte att spela upp låtarna i listan!"));
    return false;
  }
  return true;
}
