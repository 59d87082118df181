#pragma once
// File names as the file system holds them: bytes, mostly UTF-8, but a
// collection copied from an old Windows disk often has names in Windows-1252
// bytes ("K\xf6r.mp3"). The program holds every name and path as text in
// which each byte that is not part of valid UTF-8 stands as one escape
// character (U+DC00 + the byte, a lone low surrogate no real text has), so the
// text converts back to exactly the bytes it came from and the file can still
// be opened, renamed, moved and deleted.
//
// Every conversion between a path and the bytes of a system call goes through
// DecodeName/EncodeName, never through QFile::encodeName/decodeName (which
// turn such bytes into U+FFFD for good) nor Qt's own file classes.
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

// Bytes to text: valid UTF-8 as it stands, every other byte escaped.
QString DecodeName(std::string_view bytes);
inline QString DecodeName(const QByteArray& bytes) {
  return DecodeName(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}
// Text to bytes: the escapes become their bytes again, the rest UTF-8.
QByteArray EncodeName(const QString& name);
// The same as the readers of formats/ take a path.
inline std::string NativePath(const QString& path) { return EncodeName(path).toStdString(); }

// What a path names, asked of the file system through its bytes: the one
// place the program asks whether something is there. Missing also when it
// cannot be asked.
enum class PathKind { Missing, Folder, RegularFile, Other };
// Symbolic links followed (a dangling one is Missing).
PathKind KindOfPath(const QString& path);
// A final symbolic link not followed: it is Other, dangling or not.
PathKind KindOfName(const QString& path);

inline bool PathExists(const QString& path) { return KindOfPath(path) != PathKind::Missing; }
inline bool IsFolderPath(const QString& path) { return KindOfPath(path) == PathKind::Folder; }
// Whatever holds the name, a dangling link too.
inline bool NameTaken(const QString& path) { return KindOfName(path) != PathKind::Missing; }

// The folder a path names its file in: everything before the last "/"; "/"
// for a file in the root; "." (the current folder) for a name without a "/".
// The same rule for a path as text and as the bytes of a system call.
QString FolderOf(const QString& path);
QByteArray FolderOf(const QByteArray& path);

// True when the name holds escaped bytes (it was not valid UTF-8).
bool HasEscapedBytes(const QString& name);
// The text a user sees for a name: the name itself when it was valid UTF-8;
// otherwise its bytes read as Windows-1252 ("K\xf6r" shows "Kör").
QString ShownName(const QString& name);
