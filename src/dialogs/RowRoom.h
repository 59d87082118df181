#pragma once
// Rows of lists and trees get the room their letters need: with the default
// font the ring of Å and the dots of Ä, Ö reach above the font's ascent, and
// a row only as high as the font would have them painted over by the row
// above ("Åsa - Över Ängen" would read "Äsa - Over Ängen").
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QString>
#include <algorithm>

// selector: the item rule of the view's style sheet ("QListView::item").
inline void GiveRowsRoomForAccents(QAbstractItemView* view, const char* selector) {
  const QFontMetrics fm(view->font());
  const int above = -fm.boundingRect(QStringLiteral("ÅÄÖÉ")).top();
  const int extra = std::max(0, above - fm.ascent()) + 2;
  view->setStyleSheet(QStringLiteral("%1 { padding-top: %2px; }").arg(QLatin1String(selector)).arg(extra));
}
