#pragma once
// Windows-1252 bytes as text and back: the one bridge between the code page
// of tag texts, playlists and old file names and the text the windows show.
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

// Every byte becomes one character (see Ansi::ToUtf16).
QString FromWindows1252(std::string_view bytes);
inline QString FromWindows1252(const QByteArray& bytes) {
  return FromWindows1252(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}
// A character the code page cannot hold becomes '?' (see Ansi::FromUtf16).
std::string ToWindows1252(const QString& text);
