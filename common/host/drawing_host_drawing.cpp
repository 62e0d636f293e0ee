// Making and changing entities. New entities take the modal pen, layer and text size.
#include <cmath>
#include <numbers>

#include "common/drawing/number_bounds.h"
#include "common/geometry/rotation.h"
#include "common/host/drawing_host.h"
#include "common/host/entity_geometry.h"
#include "common/numbers/number_format.h"

namespace cad {

namespace {

// Length of the arc of radius r counterclockwise from one direction to another;
// as with arcs, equal directions mean the full turn.
double arcLength(double radius, double fromDegrees, double toDegrees) {
  // The sweep in degrees is turned into radians before it is multiplied by the radius. If
  // sweepDegrees gives 90 for directions 0 and 90, a radius of 2 gives 2 · 90 · π / 180 = π, about
  // 3.14.
  return radius * sweepDegrees(fromDegrees, toDegrees) * std::numbers::pi / 180;
}

// Only the pen colour changes; width and style stay as they are. Group members are recoloured
// recursively, so groups nested at any depth take the colour too.
void recolour(Drawing& drawing, Handle handle, const Color& color) {
  Entity& entity = drawing.at(handle);
  entity.pen.color = color;
  if (const auto* group = std::get_if<Group>(&entity.shape)) {
    for (Handle member : group->members) recolour(drawing, member, color);
  }
}

}  // namespace

// numberOutOfBounds reports the offending number in the shape, and its text goes to misuse under
// the caller's operation name.
void DrawingHost::requireWithinBounds(const Shape& shape, const char* op) const {
  if (const auto bad = numberOutOfBounds(shape)) misuse(op, bad->text());
}

// Arguments are checked in list order, and each is reported by the name it was given. This lets
// callers test raw numbers before they derive geometry from them.
void DrawingHost::requireWithinBounds(
    std::initializer_list<std::pair<const char*, double>> arguments, const char* op) const {
  for (const auto& [name, value] : arguments) {
    if (!withinDrawingBounds(value)) misuse(op, BadNumber{name, value}.text());
  }
}

// The shape is checked before it is stored, so a refused shape never enters the drawing. The new
// entity takes the modal layer and pen current at the time of the call.
Position DrawingHost::addEntity(Shape shape, const char* op) {
  requireWithinBounds(shape, op);
  const Handle handle =
      drawing_.add(Entity{0, drawing_.modal.layer, drawing_.modal.pen, std::move(shape)});
  reshaped(handle);
  return positionOf(handle);
}

Position DrawingHost::addline(double x1, double y1, double x2, double y2) {
  return addEntity(Line{{x1, y1}, {x2, y2}}, "addline");
}

Position DrawingHost::addcircle(double cx, double cy, double r) {
  return addEntity(Circle{{cx, cy}, r}, "addcircle");
}

Position DrawingHost::addarc(double cx, double cy, double r, double startAngle, double endAngle) {
  return addEntity(Arc{{cx, cy}, r, startAngle, endAngle}, "addarc");
}

Position DrawingHost::addarrow(double x1, double y1, double x2, double y2, std::int16_t kind) {
  return addEntity(Arrow{{x1, y1}, {x2, y2}, kind}, "addarrow");
}

Position DrawingHost::addpolyline2(std::span<const double> xy, std::int32_t count,
                                   std::int16_t kind) {
  // Each point takes two values, so count may be at most half the size of xy: count 3 needs 6
  // values, and 5 values are refused. Doubling only after widening to size_t keeps large counts
  // from overflowing. Values past 2·count are ignored, and count 0 gives an empty polyline.
  if (count < 0 || 2 * static_cast<std::size_t>(count) > xy.size()) {
    misuse("addpolyline2", std::to_string(count) + " points asked for, " +
                               std::to_string(xy.size()) + " values given");
  }
  Polyline polyline{{}, kind};
  // Point i is read from xy[2i] and xy[2i+1], in order.
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    polyline.points.push_back({xy[2 * i], xy[2 * i + 1]});
  }
  return addEntity(std::move(polyline), "addpolyline2");
}

Position DrawingHost::addmark2(double x, double y, std::int16_t code) {
  return addEntity(MarkSymbol{{x, y}, code}, "addmark2");
}

Position DrawingHost::addfixedtext(const std::string& text, double x, double y, double angle,
                                   std::int16_t origin) {
  // The text takes the modal fixed-text size current at this call.
  return addEntity(FixedText{text, {x, y}, angle, origin, drawing_.modal.fixedText},
                   "addfixedtext");
}

Position DrawingHost::addfixedtext(double number, double x, double y, double angle,
                                   std::int16_t origin) {
  // NaN and infinities are refused before formatting. A finite number goes on through the string
  // overload, where the entity's geometry is checked.
  if (!std::isfinite(number)) misuse("addfixedtext", BadNumber{"the number shown", number}.text());
  return addfixedtext(formatGeneral(number), x, y, angle, origin);
}

Position DrawingHost::addscalabletext(const std::string& text, double x, double y, double angle,
                                      std::int16_t origin) {
  return addEntity(ScalableText{text, {x, y}, angle, origin, drawing_.modal.scalableText},
                   "addscalabletext");
}

// The measured length is p2 - p1 projected onto the dimension line's direction.
Position DrawingHost::adddimensionsingle(double x1, double y1, double x2, double y2, double px,
                                         double py, double angle) {
  // The text stays empty while the geometry is checked. It is filled only once the numbers are
  // known to be in bounds.
  LinearDimension dimension{{x1, y1}, {x2, y2}, {px, py}, angle, ""};
  requireWithinBounds(dimension, "adddimensionsingle");
  const CosSin u = cosSinDegrees(angle);
  // The absolute value makes the order of p1 and p2 irrelevant. From (0,0) to (3,4), angle 0
  // measures 3 and angle 90 measures 4.
  dimension.text = dimensionValueText(std::abs((x2 - x1) * u.cos + (y2 - y1) * u.sin));
  return addEntity(std::move(dimension), "adddimensionsingle");
}

// The measured length is the arc from a to b, counterclockwise, on the circle through a;
// r only places the dimension line.
Position DrawingHost::adddimensionarc(double cx, double cy, double xa, double ya, double xb,
                                      double yb, double r) {
  const Point centre{cx, cy};
  const Point a{xa, ya};
  const Point b{xb, yb};
  ArcDimension dimension{centre, a, b, r, ""};
  requireWithinBounds(dimension, "adddimensionarc");
  // The radius comes from a alone; b gives only a direction. Centre (0,0), a (2,0) and b (0,5)
  // give directions 0 and 90 and a length of π, which does not depend on b's distance of 5.
  dimension.text = dimensionValueText(arcLength(std::hypot(xa - cx, ya - cy),
                                           directionDegrees(centre, a), directionDegrees(centre, b)));
  return addEntity(std::move(dimension), "adddimensionarc");
}

// Like adddimensionarc on the arc's end points, with its own layer and pen, and shown
// selected.
Position DrawingHost::addArcDimension(double cx, double cy, double r, double offsetRadius,
                                      double startAngle, double endAngle, std::int32_t layer,
                                      const Pen& pen) {
  const Point centre{cx, cy};
  // The raw numbers are checked first because the end points are computed from them. offsetRadius
  // is checked along with the whole dimension below.
  requireWithinBounds({{"cx", cx}, {"cy", cy}, {"r", r}, {"startAngle", startAngle},
                       {"endAngle", endAngle}},
                      "addArcDimension");
  ArcDimension dimension{centre, pointOnCircle(centre, r, startAngle),
                         pointOnCircle(centre, r, endAngle), offsetRadius, ""};
  requireWithinBounds(dimension, "addArcDimension");
  // The length uses r directly rather than measuring the computed end points again.
  dimension.text = dimensionValueText(arcLength(r, startAngle, endAngle));
  // Layer and pen come from the arguments, not from the modal state. Appending the handle to the
  // selection is what shows the dimension selected.
  const Handle handle = drawing_.add(Entity{0, layer, pen, std::move(dimension)});
  reshaped(handle);
  selection_.push_back(handle);
  return positionOf(handle);
}

// A turn that would carry any part of the entity out of bounds is refused, and the
// entity is left as it was.
Position DrawingHost::rotateat(Position position, double cx, double cy, double angle) {
  const Handle handle = handleAt(position, "rotateat");
  requireWithinBounds({{"cx", cx}, {"cy", cy}, {"angle", angle}}, "rotateat");
  // The shapes of the entity and of every nested member are copied first, walking groups with an
  // explicit stack, so that a refused turn can put them all back.
  std::vector<std::pair<Handle, Shape>> before;
  for (std::vector<Handle> open{handle}; !open.empty();) {
    const Handle h = open.back();
    open.pop_back();
    before.emplace_back(h, drawing_.at(h).shape);
    if (const auto* group = std::get_if<Group>(&drawing_.at(h).shape)) {
      open.insert(open.end(), group->members.begin(), group->members.end());
    }
  }
  // The rotation changes the whole tree at once, so bounds can only be checked afterwards, on the
  // results.
  rotateEntity(drawing_, handle, {cx, cy}, angle);
  for (const auto& [h, shape] : before) {
    // At the first member found out of bounds, every copied shape is restored before the refusal
    // is reported, and the message names that member's handle.
    if (numberOutOfBounds(drawing_.at(h).shape)) {
      for (auto& [restored, old] : before) drawing_.at(restored).shape = std::move(old);
      misuse("rotateat", "the turn would carry entity #" + std::to_string(h) +
                             " beyond ±1e12 drawing units");
    }
  }
  reshaped(handle);
  return renumber(handle);
}

Position DrawingHost::setline(Position position, double x1, double y1, double x2, double y2) {
  const Line line{{x1, y1}, {x2, y2}};
  requireWithinBounds(line, "setline");
  // The line is checked before it is written, so a refused line leaves the old one in place.
  // shapeAt<Line> gives the stored Line to overwrite.
  shapeAt<Line>(position, "setline") = line;
  reshaped(handleAt(position, "setline"));
  return renumber(handleAt(position, "setline"));
}

// A group is recoloured with all its members; only the named entity gets a new position.
Position DrawingHost::setpencolor(Position position, std::int16_t red, std::int16_t green,
                                  std::int16_t blue) {
  const Handle handle = handleAt(position, "setpencolor");
  // checkedColour vets the three components before any entity changes.
  recolour(drawing_, handle, checkedColour("setpencolor", red, green, blue));
  reshaped(handle);
  return renumber(handle);
}

void DrawingHost::removeat(Position position) {
  const Handle handle = handleAt(position, "removeat");
  // The top-level owner is looked up while the handle is still in the drawing, and that owner is
  // the entity reshaped after removal.
  const Handle top = drawing_.topLevelOf(handle);
  forget(handle);
  drawing_.remove(handle);
  reshaped(top);
}

// Nothing is drawn here; the call is only noted to the user.
void DrawingHost::redraw() { user_.note("redraw"); }

}  // namespace cad
