/*
 * Shows either a drawing set directly or, while a host is open, the host's drawing, selection and
 * point marks, all through one ViewTransform that maps drawing units to pixels. Painting fits the
 * view on first use, then paints only entities near the visible area, asking the host, else a
 * PickIndex over the drawing set directly, else taking the whole top level. When the drawing and
 * its view hold very many entities, a coarse sketch is painted into an image first and the
 * entities it returns are painted over it. The middle button pans and its double-click fits; other
 * clicks and moves go to the tool, and keys reach the tool before Home, + and - fit and zoom.
 */
#include "common/window/drawing_view.h"

#include <QPaintEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "common/host/entity_geometry.h"
#include "common/picture/picture_shapes.h"
#include "common/window/entity_painter.h"

namespace cad::window {

namespace {

// A click finds entities within this many pixels; clickTolerance divides it by the zoom, so at
// zoom 2 it is 3 drawing units.
constexpr double kClickPixels = 6;
// Zoom to fit leaves this fraction of the drawing's size free on each side, so the fitted zoom is
// divided by 1.1.
constexpr double kFitMargin = 0.05;
constexpr double kWheelStep = 1.25;  // zoom per notch of the wheel
constexpr double kMarkPixels = 6;    // half the size of a temporary point mark
// What is drawn may reach past an entity's bounds (a mark's symbol, an arrow's head,
// a pen's width): entities this near the visible area are painted too.
constexpr double kCullMarginPixels = 32;
// A margin on paper, multiplied by the drawing's scale factor; cullMargin takes the larger of this
// and the pixel margin.
constexpr double kCullMarginPaperMm = 10;
// From this many entities in view the view paints from its level of detail.
constexpr double kCoarseFrom = 50000;

}  // namespace

DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
  // Tracking makes moves arrive without a button held, so cursorMoved keeps the coordinates
  // current.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent fills the whole widget black, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(320, 240);
  setCursor(Qt::CrossCursor);
}

// While a host is open its drawing takes precedence over the one set directly.
const Drawing* DrawingView::shown() const { return host_ ? &host_->drawing() : drawing_; }

void DrawingView::setDrawing(const Drawing* drawing) {
  drawing_ = drawing;
  // Dropping coarseOf_ forces the next sketch to be rebuilt, and clearing fitted_ makes the next
  // paint or resize fit the new drawing.
  drawingIndex_ = drawing ? std::make_unique<PickIndex>(*drawing) : nullptr;
  coarseOf_ = nullptr;
  fitted_ = false;
  update();
}

void DrawingView::setHost(const HostView* host) {
  host_ = host;
  // The host may have changed the drawing shown without one: index it afresh.
  if (drawing_) drawingIndex_ = std::make_unique<PickIndex>(*drawing_);
  coarseOf_ = nullptr;
  update();
}

void DrawingView::setTool(ViewTool* tool) {
  tool_ = tool;
  update();
}

double DrawingView::cullMargin(const Drawing& drawing) const {
  // Example: at zoom 4 the pixel margin is 8 units; with a scale factor of 100 the paper margin is
  // 1000 units, and the larger wins.
  return std::max(kCullMarginPixels / view_.zoom, kCullMarginPaperMm * picture::scaleFactor(drawing));
}

const CoarseLevel* DrawingView::coarseLevel(const Drawing& drawing) {
  // Drawings with fewer top-level entities than the threshold never build a coarse level.
  if (static_cast<double>(drawing.topLevel().size()) < kCoarseFrom) return nullptr;
  // Whether the view shows many is judged by the last sketches, even out of date, so
  // that a view zoomed in does not sketch a changed drawing afresh.
  if (!coarse_.empty() && coarse_.expectedIn(view_) < kCoarseFrom) return nullptr;
  const CoarseLevel& coarse = sketchesOf(drawing);
  // The fresh sketch is used only when it still expects the threshold or more in view.
  return coarse.expectedIn(view_) < kCoarseFrom ? nullptr : &coarse;
}

const CoarseLevel& DrawingView::sketchesOf(const Drawing& drawing) {
  // Without a host the revision stays 0, so only a change of drawing rebuilds the sketches.
  const std::uint64_t revision = host_ ? host_->revision() : 0;
  if (coarseOf_ != &drawing || coarseRevision_ != revision) {
    coarse_.build(drawing);
    coarseOf_ = &drawing;
    coarseRevision_ = revision;
  }
  return coarse_;
}

std::vector<Handle> DrawingView::entitiesInView(const Drawing& drawing) const {
  const double margin = cullMargin(drawing);
  // Both corners are ordered with min and max because screen y runs down while drawing y runs up,
  // as the pan in mouseMoveEvent shows.
  const Point corner1 = view_.toDrawing({0, 0});
  const Point corner2 = view_.toDrawing({view_.size.width(), view_.size.height()});
  const Point low{std::min(corner1.x, corner2.x) - margin, std::min(corner1.y, corner2.y) - margin};
  const Point high{std::max(corner1.x, corner2.x) + margin, std::max(corner1.y, corner2.y) + margin};
  if (host_) return host_->entitiesMeeting(low, high);
  if (drawingIndex_) return drawingIndex_->meeting(low, high);
  return drawing.topLevel();
}

QRect DrawingView::highlightedArea() const {
  if (!host_) return {};
  QRectF area;
  const auto take = [&](Point low, Point high) {
    area |= QRectF(view_.toScreen(low), view_.toScreen(high)).normalized();
  };
  std::vector<Handle> shown(host_->selection().begin(), host_->selection().end());
  if (tool_) {
    for (Handle h : tool_->picked()) shown.push_back(h);
  }
  for (Handle h : shown) {
    // Handles no longer in the drawing are skipped.
    if (!host_->drawing().contains(h)) continue;
    if (const auto box = boundsOf(host_->drawing(), h)) take(box->min, box->max);
  }
  // Point marks keep kMarkPixels either side whatever the zoom, so their box is that size
  // converted to drawing units.
  const double mark = kMarkPixels / view_.zoom;
  for (const PointMark& m : host_->pointMarks()) {
    take({m.at.x - mark, m.at.y - mark}, {m.at.x + mark, m.at.y + mark});
  }
  // Clipped to the widget and mapped to global pixels; an area wholly outside the view gives an
  // empty rect.
  const QRect visible = area.toAlignedRect().intersected(rect());
  if (visible.isEmpty()) return {};
  return QRect(mapToGlobal(visible.topLeft()), visible.size());
}

void DrawingView::setHiddenLayers(std::unordered_set<int> layers) {
  hiddenLayers_ = std::move(layers);
  update();
}

std::optional<Handle> DrawingView::entityAt(Point at) const {
  if (!host_) return std::nullopt;
  const std::optional<Handle> found = host_->entityNear(at, clickTolerance());
  // A hit on a hidden layer gives nothing, not the next entity beneath it.
  if (found && hiddenLayers_.count(host_->drawing().at(*found).layer) != 0) return std::nullopt;
  return found;
}

double DrawingView::clickTolerance() const { return kClickPixels / view_.zoom; }

void DrawingView::zoomToFit() {
  view_.size = size();
  // Without a drawing, or when drawingExtent finds nothing and leaves these, a 100 by 100 square
  // from the origin is fitted.
  Point low{0, 0}, high{100, 100};
  if (const Drawing* d = shown()) {
    // A big drawing's extent is the one its level of detail keeps.
    if (static_cast<double>(d->topLevel().size()) >= kCoarseFrom) {
      sketchesOf(*d).extent(low, high);
    } else {
      drawingExtent(*d, low, high);
    }
  }
  // A zero width or height, such as one horizontal line, is clamped so the division stays finite.
  const double width = std::max(high.x - low.x, 1e-9);
  const double height = std::max(high.y - low.y, 1e-9);
  view_.centre = {(low.x + high.x) / 2, (low.y + high.y) / 2};
  // Example: a 1000 by 500 view of a 200 by 50 drawing gives min(5, 10) / 1.1, about 4.55 pixels
  // per unit.
  view_.zoom = std::min(view_.size.width() / width, view_.size.height() / height) /
               (1 + 2 * kFitMargin);
  if (!std::isfinite(view_.zoom) || view_.zoom <= 0) view_.zoom = 1;
  fitted_ = true;
  update();
}

void DrawingView::showAt(Point centre, double zoom) {
  view_.size = size();
  view_.centre = centre;
  view_.zoom = zoom;
  fitted_ = true;
  update();
}

void DrawingView::zoomAt(QPointF anchor, double factor) {
  // The drawing point under the anchor is read before and after the zoom change, and the centre
  // shifts by their difference.
  const Point fixed = view_.toDrawing(anchor);
  view_.zoom *= factor;
  // Keep `fixed` under the anchor.
  const Point moved = view_.toDrawing(anchor);
  view_.centre = {view_.centre.x + fixed.x - moved.x, view_.centre.y + fixed.y - moved.y};
  update();
}

void DrawingView::resizeEvent(QResizeEvent*) {
  view_.size = size();
  // Only until the first fit does a resize refit; afterwards centre and zoom stay and the visible
  // area grows or shrinks.
  if (!fitted_) zoomToFit();
}

void DrawingView::paintEvent(QPaintEvent*) {
  // Covers a paint that comes before any resize.
  if (!fitted_) zoomToFit();
  view_.size = size();
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.setRenderHint(QPainter::Antialiasing);
  const Drawing* drawing = shown();
  if (!drawing) return;
  std::unordered_set<Handle> highlighted;
  if (host_) highlighted.insert(host_->selection().begin(), host_->selection().end());
  if (tool_) {
    for (Handle h : tool_->picked()) highlighted.insert(h);
  }
  if (const CoarseLevel* coarse = coarseLevel(*drawing)) {
    // Very many entities in view: the small ones are sketched, the rest painted over them.
    if (sketched_.size() != size()) sketched_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    sketched_.fill(Qt::transparent);
    // sketch fills the image and returns the entities to be painted over it in full.
    const std::vector<Handle> whole =
        coarse->sketch(sketched_, view_, cullMargin(*drawing), highlighted, hiddenLayers_);
    painter.drawImage(0, 0, sketched_);
    paintEntities(painter, *drawing, whole, view_, highlighted, hiddenLayers_);
  } else {
    paintEntities(painter, *drawing, entitiesInView(*drawing), view_, highlighted, hiddenLayers_);
  }
  if (host_) {
    painter.setPen(QPen(QColor(255, 64, 64), 1.5));
    for (const PointMark& mark : host_->pointMarks()) {
      const QPointF c = view_.toScreen(mark.at);
      painter.drawLine(c + QPointF(-kMarkPixels, -kMarkPixels), c + QPointF(kMarkPixels, kMarkPixels));
      painter.drawLine(c + QPointF(-kMarkPixels, kMarkPixels), c + QPointF(kMarkPixels, -kMarkPixels));
    }
  }
  // The tool's marks are painted last, over everything.
  if (tool_) tool_->paintOver(painter, view_);
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
  // The middle button pans and never reaches the tool.
  if (event->button() == Qt::MiddleButton) {
    panning_ = true;
    panFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
    return;
  }
  if (tool_) tool_->mousePressed(*event, view_.toDrawing(event->position()));
  update();
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
  if (panning_) {
    const QPointF d = event->position() - panFrom_;
    panFrom_ = event->position();
    // The drawing follows the cursor: x subtracts and y adds because screen y runs down.
    view_.centre = {view_.centre.x - d.x() / view_.zoom, view_.centre.y + d.y() / view_.zoom};
    update();
    return;
  }
  const Point at = view_.toDrawing(event->position());
  emit cursorMoved(at);
  // Moves are frequent, so the view repaints only when the tool reports a change.
  if (tool_ && tool_->mouseMoved(*event, at)) update();
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    panning_ = false;
    setCursor(Qt::CrossCursor);
    return;
  }
  // The tool may answer the wait and be gone by the time this returns.
  if (tool_) tool_->mouseReleased(*event, view_.toDrawing(event->position()));
  update();
}

void DrawingView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    zoomToFit();
    return;
  }
  // Other double-clicks reach the tool as a second press.
  mousePressEvent(event);
}

void DrawingView::wheelEvent(QWheelEvent* event) {
  // angleDelta counts 120 per wheel notch: one notch zooms by 1.25, two by 1.5625, a backward
  // notch by 0.8; purely horizontal scrolling gives 0 and is ignored.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) zoomAt(event->position(), std::pow(kWheelStep, notches));
}

void DrawingView::keyPressEvent(QKeyEvent* event) {
  // A key the tool takes is not used for zooming.
  if (tool_ && tool_->keyPressed(*event)) {
    update();
    return;
  }
  const QPointF centre(width() / 2.0, height() / 2.0);
  switch (event->key()) {
    case Qt::Key_Home: zoomToFit(); return;
    case Qt::Key_Plus: zoomAt(centre, kWheelStep); return;
    case Qt::Key_Minus: zoomAt(centre, 1 / kWheelStep); return;
    default: QWidget::keyPressEvent(event);
  }
}

}  // namespace cad::window
