/*
 * Builds the rename dialog's names from track, artist and title, and turns the typed name into the
 * final file name with a ".mp3" extension.
 */
#include "ChangeNameRules.h"

#include <algorithm>

#include "core/Paths.h"

namespace {

const QString kSeparator = QStringLiteral(" - ");
const QString kExtension = QStringLiteral(".mp3");

bool EndsWithMp3(const QString& name) { return HasExtension(name, ".mp3"); }

}  // namespace

QString ArtistTitleName(const QString& artist, const QString& titel) { return artist + kSeparator + titel; }

QString TrackArtistTitleName(const QString& track, const QString& artist, const QString& titel) {
  if (track.isEmpty()) return ArtistTitleName(artist, titel);
  // A one-character track gets a leading zero: "7" becomes "07", while "12" stays as it is.
  const QString padded = track.size() == 1 ? QStringLiteral("0") + track : track;
  return padded + kSeparator + ArtistTitleName(artist, titel);
}

QString NameWithoutExtension(const QString& entry) { return entry.left(std::max<qsizetype>(0, entry.size() - 4)); }

NewFileName NewNameFor(const QString& typed, const QString& oldName) {
  QString name = typed;
  if (EndsWithMp3(name)) name.chop(kExtension.size());
  // Example: typed "Song.mp3" with old "Song" is chopped to "Song", which matches, so it is
  // refused as "Song.mp3".
  if (name == oldName) return {true, name + kExtension};
  // Only one ".mp3" was chopped, so "a.mp3.mp3" still ends in one and gets nothing added.
  if (!EndsWithMp3(name)) name += kExtension;
  return {false, name};
}

QString NameTakenText(const QString& name) {
  return QStringLiteral("En fil med namnet \"") + name + QStringLiteral("\" finns redan!");
}
