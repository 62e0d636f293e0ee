/*
 * Turns each entity into the picture module's pieces and paints them with QPainter through the
 * view transform, so the screen matches the SVG picture. paintEntities takes the drawing's scale
 * once and hands each handle to paintEntity, which skips hidden layers, recurses into groups
 * carrying the highlight down, builds a cosmetic pen from the entity's pen look and sends every
 * drawable piece to PiecePainter. drawingExtent walks the same pieces to bound everything drawn.
 */
#include "common/window/entity_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "common/picture/picture_shapes.h"

namespace cad::window {

namespace {

// Texts are laid out at this pixel size and scaled to their box, so that any zoom
// draws them at the box the host computes.
constexpr double kTextLayoutPixels = 64;
// Below this many pixels a text is too small to read and is drawn as its box's baseline.
constexpr double kSmallestTextPixels = 3;

QFont textFont() {
  // The same family that useSuiteFont sets for the application.
  QFont font(QStringLiteral("Noto Sans CJK JP"));
  font.setPixelSize(static_cast<int>(kTextLayoutPixels));
  return font;
}

class PiecePainter {
 public:
  PiecePainter(QPainter& painter, const ViewTransform& view, QColor colour)
      : painter_(painter), view_(view), colour_(colour) {}

  void operator()(const picture::Stroke& stroke) {
    QPolygonF line;
    for (Point p : stroke.points) line << view_.toScreen(p);
    painter_.drawPolyline(line);
  }
  void operator()(const picture::Ring& ring) {
    // The radius is scaled by the zoom alone, pixels per drawing unit.
    const double r = ring.radius * view_.zoom;
    // save and restore keep a filled ring's brush from reaching later pieces.
    painter_.save();
    if (ring.filled) painter_.setBrush(colour_);
    painter_.drawEllipse(view_.toScreen(ring.centre), r, r);
    painter_.restore();
  }
  void operator()(const picture::ArcStroke& arc) {
    const QPointF c = view_.toScreen(arc.centre);
    const double r = arc.radius * view_.zoom;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Counterclockwise in the drawing stays counterclockwise on screen, as Qt's angles run.
    QPainterPath path;
    path.arcMoveTo(box, arc.start);
    path.arcTo(box, arc.start, arc.sweep);
    painter_.drawPath(path);
  }
  void operator()(const picture::FilledPolygon& polygon) {
    QPolygonF shape;
    for (Point p : polygon.points) shape << view_.toScreen(p);
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(colour_);
    painter_.drawPolygon(shape);
    painter_.restore();
  }
  // The text stands on the bottom edge of its box and fills the box's width, as in
  // the SVG picture.
  void operator()(const picture::Label& label) {
    // The negated comparison also rejects a NaN height along with zero and negative ones.
    if (label.text.empty() || !(label.height > 0)) return;
    const QPointF a = view_.toScreen(label.box[0]);
    const QPointF b = view_.toScreen(label.box[1]);
    // Example: a height of 2.5 units at zoom 1 is 2.5 pixels, under 3, so only the line from
    // box[0] to box[1] is drawn.
    const double heightPixels = label.height * view_.zoom;
    if (heightPixels < kSmallestTextPixels) {
      painter_.drawLine(a, b);
      return;
    }
    const QString text = QString::fromStdString(label.text);
    // Built on first use and shared by every label afterwards.
    static const QFont font = textFont();
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    const double width = std::hypot(b.x() - a.x(), b.y() - a.y());
    painter_.save();
    painter_.setFont(font);
    painter_.translate(a);
    // A positive Qt rotation turns clockwise on screen, so the drawing's counterclockwise angle is
    // negated.
    painter_.rotate(-label.angle);
    // The 64-pixel layout is stretched to the box's width and squeezed to its height: a
    // 20-pixel-high label scales by 20/64 vertically; a text with no advance keeps its width.
    painter_.scale(advance > 0 ? width / advance : 1, heightPixels / kTextLayoutPixels);
    painter_.drawText(QPointF(0, 0), text);
    painter_.restore();
  }

 private:
  QPainter& painter_;
  const ViewTransform& view_;
  QColor colour_;
};

void paintEntity(QPainter& painter, const Drawing& drawing, Handle handle,
                 const ViewTransform& view, double scale, bool highlighted,
                 const std::unordered_set<int>& hidden) {
  const Entity& entity = drawing.at(handle);
  // The empty test skips the lookup when nothing is hidden; a group on a hidden layer hides all
  // its members.
  if (!hidden.empty() && hidden.count(entity.layer) != 0) return;
  // A group paints nothing of its own: each member is painted with the group's highlight, its own
  // layer checked.
  if (const auto* group = std::get_if<Group>(&entity.shape)) {
    for (Handle member : group->members) {
      paintEntity(painter, drawing, member, view, scale, highlighted, hidden);
    }
    return;
  }
  const Color& c = entity.pen.color;
  const QColor colour = highlighted ? kHighlight : QColor(c.red, c.green, c.blue);
  const picture::PenLook look = picture::penLook(entity.pen);
  QPen pen(colour, look.width);
  // Cosmetic, so the width stays in pixels whatever the zoom.
  pen.setCosmetic(true);
  QList<qreal> dashes;
  // Qt counts dashes in pen widths.
  for (double d : look.dashes) dashes << d / look.width;
  // A highlighted solid line gets 4 on and 3 off, so selection shows beyond colour; dashed pens
  // keep their own pattern.
  if (highlighted && dashes.isEmpty()) dashes << 4 / look.width << 3 / look.width;
  if (!dashes.isEmpty()) pen.setDashPattern(dashes);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  PiecePainter paint(painter, view, colour);
  for (const picture::Piece& piece : picture::piecesOf(entity.shape, drawing, scale)) {
    if (picture::drawable(piece)) std::visit(paint, piece);
  }
}

}  // namespace

void paintEntities(QPainter& painter, const Drawing& drawing, const std::vector<Handle>& handles,
                   const ViewTransform& view, const std::unordered_set<Handle>& highlighted,
                   const std::unordered_set<int>& hidden) {
  // The scale factor is taken once per call, not per entity.
  const double scale = picture::scaleFactor(drawing);
  for (Handle handle : handles) {
    paintEntity(painter, drawing, handle, view, scale, highlighted.count(handle) != 0, hidden);
  }
}

bool drawingExtent(const Drawing& drawing, Point& low, Point& high) {
  const double scale = picture::scaleFactor(drawing);
  bool any = false;
  // Every entity in order, groups' members included; hidden layers do not narrow the extent.
  for (Handle handle : drawing.allInOrder()) {
    for (const picture::Piece& piece : picture::piecesOf(drawing.at(handle).shape, drawing, scale)) {
      if (!picture::drawable(piece)) continue;
      for (Point p : picture::boundsOf(piece)) {
        // The first point seeds both corners, so no sentinel values are needed.
        if (!any) {
          low = high = p;
          any = true;
        }
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
      }
    }
  }
  // On false, low and high are left as the caller passed them.
  return any;
}

}  // namespace cad::window
