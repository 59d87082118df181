/*
 * Finds a file's artist from its tags or its name, and gathers the MP3 entries of a folder whose
 * compared artist matches the selected one. ArtistOf tries the ID3v2 artist, then the ID3v1 one
 * converted from Ansi to UTF-8, then the name; SameArtistPaths runs it once per MP3 entry.
 */
#include "SameArtist.h"

#include "core/Paths.h"
#include "core/TextFold.h"
#include "formats/Ansi.h"
#include "formats/FileSource.h"
#include "formats/ID3v1.h"
#include "formats/ID3v2Texts.h"
#include "platform/NativeNames.h"

namespace {

// Trimmed first, so spaces around a tag's artist never stop a match.
QString Comparable(const QString& artist) { return FoldAscii(Composed(artist.trimmed())); }

}  // namespace

QString ArtistOf(const QString& path) {
  FileSource src(NativePath(path));
  if (src.IsOpen()) {
    const ID3v2Texts v2 = ReadID3v2Texts(src);
    if (!v2.Artist.empty()) return QString::fromStdString(v2.Artist);
    TID3v1 v1;
    if (v1.ReadFrom(src) && v1.TagFound() && !v1.Artist().empty())
      return QString::fromStdString(Ansi::ToUtf8(v1.Artist()));
  }
  // Example: "Abba - Waterloo" gives "Abba"; a name without " - " gives no artist.
  const QString name = ShownName(FileNamePart(path));
  const qsizetype at = name.indexOf(QStringLiteral(" - "));
  return at < 0 ? QString() : name.left(at);
}

QStringList SameArtistPaths(const QString& Folder, const QStringList& Entries, const QString& Selected) {
  const QString folder = WithTrailingSeparator(Folder);
  const QString artist = Comparable(ArtistOf(folder + Selected));
  QStringList paths;
  if (artist.isEmpty()) return paths;
  for (const QString& entry : Entries) {
    if (!HasExtension(entry, ".mp3")) continue;
    const QString path = folder + entry;
    // The name test comes first, so Selected is kept without reading its tags again.
    if (entry == Selected || Comparable(ArtistOf(path)) == artist) paths << path;
  }
  return paths;
}
