/*
 * Year and track field checks: ASCII-letter tests and the track cap.
 */
#include "TagFieldRules.h"

#include <algorithm>

bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool HasAsciiLetter(const QString& text) { return std::any_of(text.begin(), text.end(), IsAsciiLetter); }

std::optional<QString> CappedTrack(const QString& text) {
  bool whole = false;
  const qlonglong number = text.toLongLong(&whole);
  // "7a" fails the whole-number test and stays; "300" gives "254".
  if (!whole || number <= kHighestTrackShown) return std::nullopt;
  return QString::number(kHighestTrackShown);
}
