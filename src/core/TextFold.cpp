/*
 * Normalises text to NFC, skipping pure ASCII, and lowers only A to Z for case-blind comparison.
 */
#include "TextFold.h"

#include <algorithm>

QString Composed(const QString& text) {
  // Plain ASCII (most names) is already composed.
  const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
  return ascii ? text : text.normalized(QString::NormalizationForm_C);
}

QString FoldAscii(QStringView text) {
  QString folded = text.toString();
  // Each letter A to Z gains 32, e.g. 'Q' becomes 'q'.
  for (QChar& c : folded)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
  return folded;
}
