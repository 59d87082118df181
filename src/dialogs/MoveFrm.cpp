/*
 * Builds the move window from two rows of labels at fixed positions, with the path labels in bold.
 * ShowPaths fits the window's width to the wider of the two paths.
 */
#include "MoveFrm.h"

#include <QLabel>
#include <algorithm>

#include "Named.h"

namespace {

constexpr int kMargin = 8;
constexpr int kLabelColumn = 56;
constexpr int kRowHeight = 20;
// Space kept to the right of a label's text before the window's edge.
constexpr int kLabelRoom = 10;

QLabel* NewLabel(QWidget* parent, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->move(x, y);
  label->adjustSize();
  return label;
}

int RightEdge(const QLabel* label) { return label->x() + label->width() + kLabelRoom; }

}  // namespace

TFlyttFrm::TFlyttFrm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FlyttFrm"));
  // A single border and no buttons: the window closes itself when the move is done.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  NewLabel(this, QStringLiteral("Flyttar"), kMargin, kMargin);
  NewLabel(this, QStringLiteral("till"), kMargin, kMargin + kRowHeight);
  FromLbl = Named(NewLabel(this, QString(), kLabelColumn, kMargin), "FromLbl");
  ToLbl = Named(NewLabel(this, QString(), kLabelColumn, kMargin + kRowHeight), "ToLbl");
  for (QLabel* label : {FromLbl, ToLbl}) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
  }
  // Two rows plus a margin above and below: 2 × 8 + 2 × 20 = 56 pixels.
  setFixedHeight(2 * kMargin + 2 * kRowHeight);
}

void TFlyttFrm::ShowPaths(const QString& from, const QString& to) {
  FromLbl->setText(from);
  ToLbl->setText(to);
  // adjustSize after setText, so that width() measures the new text before RightEdge uses it.
  FromLbl->adjustSize();
  ToLbl->adjustSize();
  // For example, FromLbl at x 56 and 200 wide gives 56 + 200 + 10 = 266.
  setFixedWidth(std::max(RightEdge(FromLbl), RightEdge(ToLbl)));
}
