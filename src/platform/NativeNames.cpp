#include "NativeNames.h"

#include <sys/stat.h>
#include <algorithm>

#include "AnsiText.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // U+DC80..U+DCFF stand for the bytes 0x80..0xFF

bool IsEscape(char16_t c) { return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF; }

// The length of the valid UTF-8 sequence at s[i], or 0 when it is not one
// (overlong forms, surrogates and code points above U+10FFFF are not valid).
std::size_t SequenceLength(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = b(i);
  std::size_t n = 0;
  char32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (n > s.size() - i) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

QString DecodeName(std::string_view bytes) {
  // Most names are plain ASCII: one conversion, no byte-by-byte decoding.
  if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      text += QChar(char16_t(lead));
      ++i;
      continue;
    }
    char32_t cp = 0;
    if (const std::size_t n = SequenceLength(bytes, i, cp)) {
      text += QString::fromUcs4(&cp, 1);
      i += n;
    } else {
      text += QChar(char16_t(kEscapeBase + lead));
      ++i;
    }
  }
  return text;
}

QByteArray EncodeName(const QString& name) {
  // Every path of every file operation comes through here. Most names hold
  // no escapes: then the bytes are the text's UTF-8 (Qt's own conversion is
  // the quickest). Otherwise they are written straight into a buffer large
  // enough for the worst case (three bytes a unit).
  if (!HasEscapedBytes(name)) return name.toUtf8();
  QByteArray bytes(name.size() * 3, Qt::Uninitialized);
  char* out = bytes.data();
  const char16_t* in = reinterpret_cast<const char16_t*>(name.utf16());
  const qsizetype n = name.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char32_t c = in[i];
    if (c < 0x80) {
      *out++ = char(c);
    } else if (IsEscape(char16_t(c))) {
      *out++ = char(c - kEscapeBase);
    } else if (c < 0x800) {
      *out++ = char(0xC0 | (c >> 6));
      *out++ = char(0x80 | (c & 0x3F));
    } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
      const char32_t cp = QChar::surrogateToUcs4(char16_t(c), in[++i]);
      *out++ = char(0xF0 | (cp >> 18));
      *out++ = char(0x80 | ((cp >> 12) & 0x3F));
      *out++ = char(0x80 | ((cp >> 6) & 0x3F));
      *out++ = char(0x80 | (cp & 0x3F));
    } else {
      const char32_t cp = QChar::isSurrogate(c) ? 0xFFFD : c;  // a lone surrogate becomes U+FFFD
      *out++ = char(0xE0 | (cp >> 12));
      *out++ = char(0x80 | ((cp >> 6) & 0x3F));
      *out++ = char(0x80 | (cp & 0x3F));
    }
  }
  bytes.truncate(out - bytes.data());
  return bytes;
}

namespace {

PathKind KindOf(int result, const struct stat& st) {
  if (result != 0) return PathKind::Missing;
  if (S_ISDIR(st.st_mode)) return PathKind::Folder;
  return S_ISREG(st.st_mode) ? PathKind::RegularFile : PathKind::Other;
}

}  // namespace

namespace {

template <class Text>
Text FolderPart(const Text& path, const Text& root, const Text& current) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return current;
  return slash == 0 ? root : path.left(slash);
}

}  // namespace

QString FolderOf(const QString& path) { return FolderPart(path, QStringLiteral("/"), QStringLiteral(".")); }

QByteArray FolderOf(const QByteArray& path) { return FolderPart(path, QByteArrayLiteral("/"), QByteArrayLiteral(".")); }

PathKind KindOfPath(const QString& path) {
  struct stat st {};
  return KindOf(::stat(EncodeName(path).constData(), &st), st);
}

PathKind KindOfName(const QString& path) {
  struct stat st {};
  return KindOf(::lstat(EncodeName(path).constData(), &st), st);
}

bool HasEscapedBytes(const QString& name) {
  const auto* c = reinterpret_cast<const char16_t*>(name.utf16());
  // One test per character, which the compiler can run on many at once.
  return std::any_of(c, c + name.size(), [](char16_t u) { return char16_t(u - (kEscapeBase + 0x80)) < 0x80; });
}

QString ShownName(const QString& name) {
  if (!HasEscapedBytes(name)) return name;
  const QByteArray bytes = EncodeName(name);
  return FromWindows1252(bytes);
}
