// Reading entities: kind, geometry, text, colour, and where two entities meet.
#include <algorithm>

#include "common/host/drawing_host.h"
#include "common/host/entity_geometry.h"

namespace cad {

std::int16_t DrawingHost::getkind(Position position) {
  // kindCode maps the stored shape to its numeric kind.
  return kindCode(entityAt(position, "getkind").shape);
}

void DrawingHost::getline(Position position, double& x1, double& y1, double& x2, double& y2) {
  // shapeAt<Line> gives the stored shape as a Line. The getters for other kinds work the same way
  // with their own type.
  const Line& line = shapeAt<Line>(position, "getline");
  x1 = line.p1.x;
  y1 = line.p1.y;
  x2 = line.p2.x;
  y2 = line.p2.y;
}

void DrawingHost::getcircle(Position position, double& cx, double& cy, double& r) {
  const Circle& circle = shapeAt<Circle>(position, "getcircle");
  cx = circle.centre.x;
  cy = circle.centre.y;
  r = circle.radius;
}

void DrawingHost::getarc(Position position, double& cx, double& cy, double& r, double& startAngle,
                         double& endAngle) {
  const Arc& arc = shapeAt<Arc>(position, "getarc");
  cx = arc.centre.x;
  cy = arc.centre.y;
  r = arc.radius;
  startAngle = arc.startAngle;
  endAngle = arc.endAngle;
}

void DrawingHost::getpolylinecount(Position position, std::int32_t& count) {
  count = static_cast<std::int32_t>(shapeAt<Polyline>(position, "getpolylinecount").points.size());
}

void DrawingHost::getpolylinepoint(Position position, std::int32_t index, double& x, double& y) {
  const auto& points = shapeAt<Polyline>(position, "getpolylinepoint").points;
  // Indexes run from 0 to count − 1, so a 3-point polyline accepts 0, 1 and 2.
  if (index < 0 || static_cast<std::size_t>(index) >= points.size()) {
    misuse("getpolylinepoint",
           "index " + std::to_string(index) + " of " + std::to_string(points.size()) + " points");
  }
  x = points[static_cast<std::size_t>(index)].x;
  y = points[static_cast<std::size_t>(index)].y;
}

void DrawingHost::getfixedtext(Position position, std::string& text, double& x, double& y,
                               double& angle, std::int16_t& origin) {
  const FixedText& fixed = shapeAt<FixedText>(position, "getfixedtext");
  text = fixed.text;
  x = fixed.at.x;
  y = fixed.at.y;
  angle = fixed.angle;
  // The origin is narrowed to 16 bits for the caller, as are the colour components below.
  origin = static_cast<std::int16_t>(fixed.origin);
}

void DrawingHost::getpencolor(Position position, std::int16_t& red, std::int16_t& green,
                              std::int16_t& blue) {
  const Color& color = entityAt(position, "getpencolor").pen.color;
  red = static_cast<std::int16_t>(color.red);
  green = static_cast<std::int16_t>(color.green);
  blue = static_cast<std::int16_t>(color.blue);
}

std::int32_t DrawingHost::getintersectionpointcount(Position first, Position second) {
  std::vector<Point> splineA, splineB;
  // The scratch vectors handed to curveOf live only for this call. An entity without a curve gives
  // no intersections rather than a refusal.
  const std::optional<Curve> a = curveOf(entityAt(first, "getintersectionpointcount"), splineA);
  const std::optional<Curve> b = curveOf(entityAt(second, "getintersectionpointcount"), splineB);
  // The points are kept for getintersectionpoints, so the count call must come first, and each
  // count call replaces the previous points.
  intersections_ = a && b ? intersections(*a, *b) : std::vector<Point>{};
  return static_cast<std::int32_t>(intersections_.size());
}

void DrawingHost::getintersectionpoints(std::int32_t count, std::span<double> points) {
  const std::size_t wanted = count < 0 ? 0 : static_cast<std::size_t>(count);
  // The number of points written is the smallest of the asked count, the points kept and half the
  // span: count 5 with 3 points kept and a span of 4 writes 2 points. A negative count writes
  // none, and the rest of the span is left as it was.
  const std::size_t n = std::min({wanted, intersections_.size(), points.size() / 2});
  for (std::size_t i = 0; i < n; ++i) {
    points[2 * i] = intersections_[i].x;
    points[2 * i + 1] = intersections_[i].y;
  }
}

}  // namespace cad
