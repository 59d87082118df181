#pragma once
// M3U playlists as the program writes and reads them, and the temporary
// playlist "spellist.m3u" through which every "play these files" command goes.
//
// Written: one path per line, each line (the last too) ending in CR LF,
// nothing but the paths, no byte-order mark. A path is written as the bytes
// it stands for (platform/NativeNames.h), so it names the same file when the
// list is read back.
//
// Read: a UTF-8 byte-order mark at the start is dropped; lines end at CR LF,
// a lone LF or a lone CR; a zero byte ends the text. Lines that begin with
// "#EXT" in any letter case are dropped; every other line is an entry exactly
// as written. Each line is read on its own, since one list may hold lines of
// both kinds (lines added here to a list made on Windows): a line that is
// valid UTF-8 is UTF-8; any other line is Windows-1252, unless its bytes name
// an existing file as they stand (a name that is not UTF-8, written here).
// A line read as Windows-1252 keeps its bytes, so a list opened and saved
// again without changes is written back byte for byte.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// A playlist larger than this is no playlist: it is refused with a message
// instead of being read into memory.
inline constexpr std::int64_t kMaxPlaylistBytes = 64LL * 1024 * 1024;

// The name of the temporary playlist in the program's own folder.
inline constexpr char kTempPlaylistName[] = "spellist.m3u";

// One entry of a playlist: the path it names and, for a line that was read
// as Windows-1252, that line as it stood in the file.
struct PlaylistEntry {
  QString path;
  QByteArray line;  // empty when the line is the path's own bytes
};

QByteArray PlaylistBytes(const QStringList& paths);
// The bytes of entries: each line as it was read, the others as their paths'
// bytes.
QByteArray PlaylistBytes(const std::vector<PlaylistEntry>& entries);
// Writes the lines as the whole contents of file (platform/WholeFile.h): 0 or
// the errno value; on an error the file is as it was.
int WritePlaylist(const QString& file, const QStringList& paths);
int WritePlaylist(const QString& file, const std::vector<PlaylistEntry>& entries);

// The lines of a playlist's text, a leading byte-order mark and the "#EXT"
// lines dropped, each still in bytes.
QList<QByteArray> PlaylistLines(const QByteArray& text);

// The full path a playlist entry names: a relative entry is taken relative to
// the playlist's folder.
QString PlaylistEntryPath(const QString& entry, const QString& playlistFolder);

// True when path names an existing file (not a folder) that a line can stand for.
bool PlaylistFileExists(const QString& path);

struct PlaylistRead {
  std::vector<PlaylistEntry> entries;
  QString error;  // the message for the user; empty when the file was read
};
// Reads the playlist file; entries as the rules above give them, a relative
// line looked up in the playlist's folder.
PlaylistRead ReadPlaylist(const QString& file);

// The messages for a playlist or text file that could not be read or written.
QString FileReadErrorText(const QString& file, int error);
QString FileWriteErrorText(const QString& file, int error);

// Writes lines afresh to "spellist.m3u" in programFolder and asks the desktop
// to play it. Failures are told to the user: a file error as it is, a player
// that could not be started as "Det gick inte att spela upp låtarna i
// listan!" (the playlist then stays written). True when the player started.
bool PlayTempList(const QStringList& lines, const QString& programFolder);
