#pragma once
// Captions follow the old toolkit's rule: a single ampersand marks the access
// key and is not shown, a doubled one shows one ampersand. Labels that show
// such captions use plain text, so nothing else in the text is interpreted.
#include <QLabel>
#include <QString>
#include <QTextDocument>

// The text the user sees for caption: "1 && 2" gives "1 & 2", "&Spara" gives "Spara".
inline QString CaptionText(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] != u'&') {
      shown += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == u'&') {
      shown += u'&';
      ++i;
    }
  }
  return shown;
}

// A hint whose text is shown as it stands: Qt reads a hint as markup when its
// first line looks like a tag, so a name such as "<b>Live</b> - x.wma" would
// lose its tags; such a text is turned into markup that shows it literally.
inline QString PlainToolTip(const QString& text) {
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

inline void SetCaption(QLabel* label, const QString& caption) {
  label->setTextFormat(Qt::PlainText);
  label->setText(CaptionText(caption));
}
