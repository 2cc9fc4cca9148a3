/*
 * Draws a one-line label's text cut back to whole words plus "…" when it does not fit. Shown finds
 * the cut, and paintEvent draws the result in the contents rect less the margins.
 */
#include "ui/platform/word_elided_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

WordElidedLabel::WordElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
}

// A zero width lets layouts squeeze the label; the height stays QLabel's.
QSize WordElidedLabel::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

QString WordElidedLabel::Shown(int width) const {
  const QString whole = text();
  const QFontMetrics metrics = fontMetrics();
  if (metrics.horizontalAdvance(whole) <= width) return whole;
  const QString ellipsis = QString(QChar(0x2026));
  // Cut before the last word that does not fit; a first word too long for
  // the room is all there is to show.
  QString shown = whole;
  while (!shown.isEmpty()) {
    const qsizetype blank = shown.lastIndexOf(QLatin1Char(' '));
    // With no blank, or a blank only at index 0, word cutting stops and elidedText cuts inside the
    // text.
    if (blank <= 0) break;
    shown = shown.left(blank);
    // Trailing blanks, commas and colons go, so "a, b" cut after "a," shows "a…".
    while (shown.endsWith(QLatin1Char(' ')) || shown.endsWith(QLatin1Char(',')) || shown.endsWith(QLatin1Char(':')))
      shown.chop(1);
    if (metrics.horizontalAdvance(shown + ellipsis) <= width) return shown + ellipsis;
  }
  return metrics.elidedText(whole, Qt::ElideRight, width);
}

void WordElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QRect room = contentsRect().adjusted(margin(), 0, -margin(), 0);
  const QString shown = Shown(room.width());
  // Setting the tooltip while painting keeps it in step with every resize.
  setToolTip(shown == text() ? QString() : text());
  style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::AlignVCenter,
                        palette(), isEnabled(), shown, foregroundRole());
}
