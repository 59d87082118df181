#pragma once
// M3U playlists as the program writes and reads them, and the temporary
// playlist "spellist.m3u" through which every "play these files" command goes.
//
// Written: one path per line, each line (the last too) ending in CR LF,
// nothing but the paths, no byte-order mark. A path is written as the bytes
// it stands for (platform/NativeNames.h), so it names the same file when the
// list is read back.
//
// Read: lines end at CR LF, a lone LF or a lone CR; a zero byte ends the
// text. Lines that begin with "#EXT" in any letter case are dropped; every
// other line is an entry exactly as written. A playlist that is UTF-8 as a
// whole is read as UTF-8; one that is not (made on Windows) as Windows-1252,
// except a line whose bytes name an existing file as they stand.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// A playlist larger than this is no playlist: it is refused with a message
// instead of being read into memory.
inline constexpr std::int64_t kMaxPlaylistBytes = 64LL * 1024 * 1024;

// The name of the temporary playlist in the program's own folder.
inline constexpr char kTempPlaylistName[] = "spellist.m3u";

QByteArray PlaylistBytes(const QStringList& paths);
// Writes paths as the whole contents of file: 0 or the errno value; on an
// error the file is as it was.
int WritePlaylist(const QString& file, const QStringList& paths);

// The lines of a playlist's text, "#EXT" lines dropped, each still in bytes.
QList<QByteArray> PlaylistLines(const QByteArray& text);

// The full path a playlist entry names: a relative entry is taken relative to
// the playlist's folder.
QString PlaylistEntryPath(const QString& entry, const QString& playlistFolder);

// True when path names an existing file (not a folder) that a line can stand for.
bool PlaylistFileExists(const QString& path);

struct PlaylistRead {
  QStringList entries;
  QString error;  // the message for the user; empty when the file was read
};
// Reads the playlist file; entries as the rules above give them.
PlaylistRead ReadPlaylist(const QString& file);

// The messages for a playlist or text file that could not be read or written.
QString FileReadErrorText(const QString& file, int error);
QString FileWriteErrorText(const QString& file, int error);

// Writes lines afresh to "spellist.m3u" in programFolder and asks the desktop
// to play it. Failures are told to the user: a file error as it is, a player
// that could not be started as "Det gick inte att spela upp låtarna i
// listan!" (the playlist then stays written). True when the player started.
bool PlayTempList(const QStringList& lines, const QString& programFolder);
