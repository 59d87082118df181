#pragma once
// How the program takes paths and names apart. A name is what follows the
// last "/"; every other character (":" and "\" too) belongs to the name.
#include <QString>
#include <QStringView>
#include <string_view>

// The folder with "/" appended when it does not end in one.
QString WithTrailingSeparator(const QString& folder);

// The name part of a path: everything after the last "/" (all of it when
// there is none).
QString FileNamePart(const QString& path);

// True when name ends in ext (".mp3") with the ASCII letters in any case;
// other characters must match exactly, so the answer never depends on the
// locale. One rule for file names in every form the program holds them.
template <class Char>
bool HasExtension(std::basic_string_view<Char> name, std::string_view ext) {
  if (name.size() < ext.size()) return false;
  const std::size_t at = name.size() - ext.size();
  for (std::size_t i = 0; i < ext.size(); ++i) {
    auto c = name[at + i];
    if (c >= Char('A') && c <= Char('Z')) c = static_cast<Char>(c - Char('A') + Char('a'));
    if (c != static_cast<Char>(static_cast<unsigned char>(ext[i]))) return false;
  }
  return true;
}
inline bool HasExtension(std::string_view name, std::string_view ext) { return HasExtension<char>(name, ext); }
inline bool HasExtension(QStringView name, std::string_view ext) {
  return HasExtension<char16_t>(std::u16string_view(name.utf16(), std::size_t(name.size())), ext);
}
