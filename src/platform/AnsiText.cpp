/*
 * Bridges QString and Windows-1252 bytes by handing the Ansi codec UTF-16 code units both ways.
 */
#include "AnsiText.h"

#include "formats/Ansi.h"

QString FromWindows1252(std::string_view bytes) { return QString::fromStdU16String(Ansi::ToUtf16(bytes)); }

std::string ToWindows1252(const QString& text) {
  return Ansi::FromUtf16(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}
