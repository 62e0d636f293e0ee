// Where the drawing lies in the view: the drawing point at the view's centre and the
// pixels per drawing unit, y up in the drawing and down on screen.
#pragma once

#include <QPointF>
#include <QSizeF>

#include "common/geometry/figures.h"

namespace cad::window {

struct ViewTransform {
  Point centre;
  double zoom = 1;  // pixels per drawing unit
  QSizeF size;      // of the view, in pixels

  QPointF toScreen(Point p) const {
    return {size.width() / 2 + (p.x - centre.x) * zoom, size.height() / 2 - (p.y - centre.y) * zoom};
  }
  Point toDrawing(QPointF q) const {
    return {centre.x + (q.x() - size.width() / 2) / zoom,
            centre.y - (q.y() - size.height() / 2) / zoom};
  }
};

}  // namespace cad::window
