#include "ui/window/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Drawn on a 32-unit square and scaled, so each size is painted sharp.
QPixmap Picture(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);

  // The page, with a folded corner.
  QPainterPath page;
  page.moveTo(3.5, 1.5);
  page.lineTo(19.5, 1.5);
  page.lineTo(25.5, 7.5);
  page.lineTo(25.5, 29.5);
  page.lineTo(3.5, 29.5);
  page.closeSubpath();
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(QColor(252, 252, 252));
  p.drawPath(page);
  p.setBrush(QColor(215, 215, 215));
  p.drawPolygon(QPolygonF({{19.5, 1.5}, {19.5, 7.5}, {25.5, 7.5}}));

  // Lines in the colours of the LNG editor: marker, Text-ID, text, remark.
  const struct {
    qreal y, width;
    QColor colour;
  } lines[] = {
      {5, 12, QColor(0, 128, 0)},  {10, 10, QColor(0, 0, 128)}, {14, 17, QColor(130, 130, 130)},
      {18, 14, QColor(130, 130, 130)}, {23, 15, QColor(0, 128, 128)},
  };
  p.setBrush(Qt::NoBrush);
  for (const auto& line : lines) {
    p.setPen(QPen(line.colour, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(6.5, line.y), QPointF(6.5 + line.width, line.y));
  }

  // The speech bubble of the translation, over the lower right corner; its
  // outline is worked out once for all sizes.
  static const QPainterPath bubble = [] {
    QPainterPath path;
    path.addRoundedRect(QRectF(14.5, 14.5, 16, 12), 3, 3);
    path.moveTo(18, 26.4);
    path.lineTo(17, 31);
    path.lineTo(23, 26.4);
    return path.simplified();
  }();
  p.setPen(QPen(QColor(150, 70, 0), 1));
  p.setBrush(QColor(245, 150, 30));
  p.drawPath(bubble);
  // The bubble's "T": the outline of a bold sans-serif T, 11 pixels high,
  // centred in the bubble. Drawn as a shape, as the icon is made before the
  // window shows and a font here would load a bold face just for it.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({{18.8, 16.28}, {26.19, 16.28}, {26.19, 17.84}, {23.53, 17.84},
                           {23.53, 24.3}, {21.47, 24.3}, {21.47, 17.84}, {18.8, 17.84}}));
  return pixmap;
}

}  // namespace

QIcon TralvoIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(Picture(size));
  return icon;
}
