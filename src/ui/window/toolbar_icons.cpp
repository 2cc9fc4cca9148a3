/*
 * Draws the toolbar and overflow-chevron icons at run time with QPainter instead of loading image
 * files. Draw paints one picture in a 16-by-16 unit square, using the shared colours and the Page
 * and Lines helpers for the paper shapes. Drawn runs it once per pixel scale in use and gathers
 * the pixmaps into one QIcon. ToolbarIcon is the only entry point, and it draws the picture anew
 * on every call.
 */
#include "ui/window/toolbar_icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The shared colours: outlines in ink, page fill in paper, blue for the disk and the undo arrow,
// yellow for the folder.
const QColor kInk(40, 40, 40);
const QColor kPaper(250, 250, 250);
const QColor kBlue(33, 102, 172);
const QColor kYellow(236, 190, 60);

// A sheet whose top-right corner is cut off 3 units down and 3 across. Callers pass .5 coordinates
// so that the 1-unit pen falls on pixel centres and stays sharp with antialiasing.
void Page(QPainter& p, QRectF r) {
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - 3, r.top());
  path.lineTo(r.right(), r.top() + 3);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(QPen(kInk, 1));
  p.setBrush(kPaper);
  p.drawPath(path);
}

// Text lines every 2 units, starting 3.5 below the top, skipping any line within 1 unit of the
// bottom. For the Copy front sheet (top 4.5, bottom 14.5) the lines fall at y 8, 10 and 12, while
// 14 is skipped, so a count of 4 draws three lines. Paste's page (6.5 to 14.5) draws two of its
// three.
void Lines(QPainter& p, QRectF r, int count) {
  p.setPen(QPen(QColor(120, 120, 120), 1));
  for (int i = 0; i < count; ++i) {
    const qreal y = r.top() + 3.5 + 2 * i;
    if (y < r.bottom() - 1) p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
  }
}

// Every picture uses 16-by-16 logical units; Drawn scales the painter for denser screens.
void Draw(QPainter& p, ToolbarPicture picture) {
  switch (picture) {
    case ToolbarPicture::Open: {
      p.setPen(QPen(kInk, 1));
      p.setBrush(kYellow.darker(115));
      p.drawRect(QRectF(1.5, 3.5, 12, 10));
      p.setBrush(kYellow);
      QPolygonF front({{3.5, 6.5}, {15.5, 6.5}, {13.5, 13.5}, {1.5, 13.5}});
      p.drawPolygon(front);
      break;
    }
    case ToolbarPicture::New: {
      const QRectF r(3.5, 1.5, 10, 13);
      Page(p, r);
      p.setPen(QPen(QColor(210, 150, 0), 1.5));
      p.drawLine(QPointF(11, 9), QPointF(11, 14));
      p.drawLine(QPointF(8.5, 11.5), QPointF(13.5, 11.5));
      break;
    }
    case ToolbarPicture::Save: {
      p.setPen(QPen(kInk, 1));
      p.setBrush(kBlue);
      p.drawRect(QRectF(1.5, 1.5, 13, 13));
      p.setBrush(kPaper);
      p.drawRect(QRectF(4.5, 1.5, 7, 5));
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(QRectF(3.5, 9.5, 9, 5));
      break;
    }
    case ToolbarPicture::Post: {
      p.setPen(QPen(kInk, 1));
      p.setBrush(kPaper);
      p.drawRect(QRectF(1.5, 3.5, 13, 9));
      p.drawPolyline(QPolygonF({{1.5, 3.5}, {8, 9}, {14.5, 3.5}}));
      break;
    }
    case ToolbarPicture::Test: {
      p.setPen(QPen(kInk, 1));
      p.setBrush(kPaper);
      p.drawRect(QRectF(1.5, 1.5, 13, 13));
      p.setPen(QPen(QColor(30, 140, 50), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({{4, 8.5}, {7, 11.5}, {12.5, 4.5}}));
      break;
    }
    case ToolbarPicture::Undo: {
      p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      QPainterPath arc;
      arc.moveTo(4, 6);
      arc.cubicTo(9, 2, 15, 5, 13, 11);
      arc.lineTo(11, 13);
      p.drawPath(arc);
      p.setPen(Qt::NoPen);
      p.setBrush(kBlue);
      p.drawPolygon(QPolygonF({{1, 6}, {7, 2}, {7, 10}}));
      break;
    }
    case ToolbarPicture::Cut: {
      p.setPen(QPen(kInk, 1.3));
      p.setBrush(Qt::NoBrush);
      p.drawLine(QPointF(4, 1.5), QPointF(10.5, 10));
      p.drawLine(QPointF(12, 1.5), QPointF(5.5, 10));
      p.setPen(QPen(QColor(190, 40, 40), 1.5));
      p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
      p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
      break;
    }
    case ToolbarPicture::Copy: {
      const QRectF back(1.5, 1.5, 8, 10), front(6.5, 4.5, 8, 10);
      Page(p, back);
      Lines(p, back, 3);
      Page(p, front);
      Lines(p, front, 4);
      break;
    }
    case ToolbarPicture::Paste: {
      p.setPen(QPen(kInk, 1));
      p.setBrush(QColor(176, 128, 72));
      p.drawRect(QRectF(1.5, 2.5, 10, 12));
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(QRectF(4.5, 1.5, 4, 2.5));
      const QRectF page(7.5, 6.5, 7, 8);
      Page(p, page);
      Lines(p, page, 3);
      break;
    }
    // MoreDown reuses the right-pointing chevrons. The translate and rotate map each point (x, y)
    // to (16 - y, x), so the point (7.5, 8) lands at (8, 7.5) and the arrows point down inside the
    // same square.
    case ToolbarPicture::MoreRight:
    case ToolbarPicture::MoreDown: {
      if (picture == ToolbarPicture::MoreDown) {
        p.translate(16, 0);
        p.rotate(90);
      }
      p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      p.setBrush(Qt::NoBrush);
      for (const qreal x : {4.0, 9.0}) p.drawPolyline(QPolygonF({{x, 4}, {x + 3.5, 8}, {x, 12}}));
      break;
    }
  }
}

// When the device pixel ratio is above 1 (1.5 as well as 2), a 32-pixel drawing is added beside
// the 16-pixel one, and QIcon picks between them by ratio.
QIcon Drawn(ToolbarPicture picture) {
  QIcon icon;
  // One drawing per pixel density in use: a plain screen needs only the first.
  const int densest = qGuiApp->devicePixelRatio() > 1.0 ? 2 : 1;
  for (int scale = 1; scale <= densest; ++scale) {
    QPixmap pixmap(16 * scale, 16 * scale);
    pixmap.fill(Qt::transparent);
    {
      QPainter p(&pixmap);
      p.setRenderHint(QPainter::Antialiasing);
      p.scale(scale, scale);
      Draw(p, picture);
    }
    pixmap.setDevicePixelRatio(scale);
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

QIcon ToolbarIcon(ToolbarPicture picture) { return Drawn(picture); }
