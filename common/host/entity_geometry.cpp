/*
 * Reduces an entity to plain segments, arcs, isolated points and text boxes, then measures that
 * flat outline. addOutline does the reduction and recurses through groups. distanceTo and boundsOf
 * each build a fresh Outline per call and fold over its four lists. curveOf maps only the four
 * curve kinds to an intersection Curve, and rotateEntity edits the entity's stored coordinates in
 * place, again recursing into group members.
 */
#include "common/host/entity_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "common/drawing/text_box.h"
#include "common/geometry/rotation.h"

namespace cad {

namespace {

// The simple figures an entity is drawn with.
struct Outline {
  std::vector<Line> segments;
  std::vector<Arc> arcs;  // circles as arcs from 0 to 360
  std::vector<Point> points;
  std::vector<std::array<Point, 4>> boxes;  // text boxes, counterclockwise
};

// Appends rather than clears, so all of a group's members accumulate in the one Outline passed
// down the recursion.
void addOutline(const Drawing& drawing, Handle handle, Outline& out) {
  const Entity& entity = drawing.at(handle);
  const Shape& shape = entity.shape;
  if (const auto* line = std::get_if<Line>(&shape)) {
    out.segments.push_back(*line);
  } else if (const auto* circle = std::get_if<Circle>(&shape)) {
    out.arcs.push_back({circle->centre, circle->radius, 0, 360});
  } else if (const auto* arc = std::get_if<Arc>(&shape)) {
    out.arcs.push_back(*arc);
  } else if (const auto* poly = std::get_if<Polyline>(&shape)) {
    // A smoothed polyline's path lives in this local vector; the span and the segments copied from
    // it are used before the vector goes out of scope.
    std::vector<Point> spline;
    const std::span<const Point> path = polylinePathView(*poly, spline);
    for (std::size_t i = 1; i < path.size(); ++i) out.segments.push_back({path[i - 1], path[i]});
    // A one-point path has no segment, so it is kept as a point; an empty path adds nothing.
    if (path.size() == 1) out.points.push_back(path[0]);
  } else if (const auto* fixed = std::get_if<FixedText>(&shape)) {
    // Fixed text is sized with the drawing's scale; scalable text uses its own metrics alone.
    out.boxes.push_back(textBox(fixed->text, fixed->at, fixed->angle, fixed->origin,
                                fixedTextMetrics(*fixed, drawingScale(drawing))));
  } else if (const auto* scalable = std::get_if<ScalableText>(&shape)) {
    out.boxes.push_back(textBox(scalable->text, scalable->at, scalable->angle, scalable->origin,
                                scalableTextMetrics(*scalable)));
  } else if (const auto* dim = std::get_if<LinearDimension>(&shape)) {
    // Two extension lines and the dimension line between their feet.
    const Point q1 = projectOnto(dim->p1, dim->through, dim->angle);
    const Point q2 = projectOnto(dim->p2, dim->through, dim->angle);
    out.segments.insert(out.segments.end(), {{dim->p1, q1}, {dim->p2, q2}, {q1, q2}});
  } else if (const auto* arcDim = std::get_if<ArcDimension>(&shape)) {
    // The dimension arc runs from the direction of a to the direction of b, and a segment joins
    // each end to its measured point.
    const double from = directionDegrees(arcDim->centre, arcDim->a);
    const double to = directionDegrees(arcDim->centre, arcDim->b);
    out.arcs.push_back({arcDim->centre, arcDim->radius, from, to});
    out.segments.push_back({arcDim->a, pointOnCircle(arcDim->centre, arcDim->radius, from)});
    out.segments.push_back({arcDim->b, pointOnCircle(arcDim->centre, arcDim->radius, to)});
  } else if (const auto* arrow = std::get_if<Arrow>(&shape)) {
    out.segments.push_back({arrow->from, arrow->to});
  } else if (const auto* mark = std::get_if<MarkSymbol>(&shape)) {
    out.points.push_back(mark->at);
  } else {
    // Any Shape alternative not handled above is taken as a Group; if it is not one, std::get
    // throws std::bad_variant_access.
    for (Handle member : std::get<Group>(shape).members) addOutline(drawing, member, out);
  }
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

double distanceToSegment(const Line& s, Point p) {
  const double dx = s.p2.x - s.p1.x;
  const double dy = s.p2.y - s.p1.y;
  const double len2 = dx * dx + dy * dy;
  // A degenerate segment is a point; this check also keeps the division below from using a zero
  // length.
  if (len2 == 0) return distance(s.p1, p);
  // t is the projection parameter clamped to the segment. For (0,0)-(10,0) and p (15,3), t = 1.5
  // clamps to 1, giving hypot(5, 3) ≈ 5.83.
  const double t = std::clamp(((p.x - s.p1.x) * dx + (p.y - s.p1.y) * dy) / len2, 0.0, 1.0);
  return distance({s.p1.x + t * dx, s.p1.y + t * dy}, p);
}

double distanceToArc(const Arc& arc, Point p) {
  // Inside the sweep, the nearest point lies on the ray from the centre through p; outside it, one
  // of the two ends is nearest.
  if (arcSweepHolds(arc, directionDegrees(arc.centre, p))) {
    return std::abs(distance(arc.centre, p) - arc.radius);
  }
  return std::min(distance(pointOnCircle(arc.centre, arc.radius, arc.startAngle), p),
                  distance(pointOnCircle(arc.centre, arc.radius, arc.endAngle), p));
}

double distanceToBox(const std::array<Point, 4>& box, Point p) {
  bool inside = true;
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < 4; ++k) {
    const Point a = box[k];
    const Point b = box[(k + 1) % 4];
    // With the corners counterclockwise, a negative cross product puts p to the right of edge k,
    // so outside. A point left of or on all four edges is inside and scores 0.
    if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) inside = false;
    nearest = std::min(nearest, distanceToSegment({a, b}, p));
  }
  return inside ? 0 : nearest;
}

// An empty optional takes the first point as a zero-size box, so bounds stay empty only when the
// outline has nothing.
void include(std::optional<Bounds>& bounds, Point p) {
  if (!bounds) {
    bounds = Bounds{p, p};
    return;
  }
  bounds->min = {std::min(bounds->min.x, p.x), std::min(bounds->min.y, p.y)};
  bounds->max = {std::max(bounds->max.x, p.x), std::max(bounds->max.y, p.y)};
}

}  // namespace

double distanceTo(const Drawing& drawing, Handle handle, Point p) {
  Outline outline;
  addOutline(drawing, handle, outline);
  // An empty group leaves all four lists empty, so infinity is returned.
  double nearest = std::numeric_limits<double>::infinity();
  for (const Line& s : outline.segments) nearest = std::min(nearest, distanceToSegment(s, p));
  for (const Arc& a : outline.arcs) nearest = std::min(nearest, distanceToArc(a, p));
  for (const Point& q : outline.points) nearest = std::min(nearest, distance(q, p));
  for (const auto& box : outline.boxes) nearest = std::min(nearest, distanceToBox(box, p));
  return nearest;
}

std::optional<Bounds> boundsOf(const Drawing& drawing, Handle handle) {
  Outline outline;
  addOutline(drawing, handle, outline);
  std::optional<Bounds> bounds;
  for (const Line& s : outline.segments) {
    include(bounds, s.p1);
    include(bounds, s.p2);
  }
  for (const Arc& a : outline.arcs) {
    include(bounds, pointOnCircle(a.centre, a.radius, a.startAngle));
    include(bounds, pointOnCircle(a.centre, a.radius, a.endAngle));
    // A circle's extremes in x and y lie at 0, 90, 180 and 270 degrees, so the ends plus the
    // quarter points inside the sweep bound the arc. An arc from 80 to 100 of radius 1 about the
    // origin also takes (0, 1) at 90.
    for (double quarter : {0.0, 90.0, 180.0, 270.0}) {
      if (arcSweepHolds(a, quarter)) include(bounds, pointOnCircle(a.centre, a.radius, quarter));
    }
  }
  for (const Point& q : outline.points) include(bounds, q);
  for (const auto& box : outline.boxes) {
    for (const Point& corner : box) include(bounds, corner);
  }
  return bounds;
}

std::optional<Curve> curveOf(const Entity& entity, std::vector<Point>& spline) {
  if (const auto* line = std::get_if<Line>(&entity.shape)) return Curve{*line};
  if (const auto* circle = std::get_if<Circle>(&entity.shape)) return Curve{*circle};
  if (const auto* arc = std::get_if<Arc>(&entity.shape)) return Curve{*arc};
  if (const auto* poly = std::get_if<Polyline>(&entity.shape)) {
    // The Curve views the polyline's points or the caller's spline vector, so it is valid only
    // while both live.
    return Curve{PolylinePath{polylinePathView(*poly, spline)}};
  }
  return std::nullopt;
}

void rotateEntity(Drawing& drawing, Handle handle, Point centre, double degrees) {
  const auto turn = [&](Point& p) { p = rotateAbout(p, centre, degrees); };
  // After each turn, the angle is wrapped by wrapDegrees.
  const auto turnAngle = [&](double& angle) { angle = wrapDegrees(angle + degrees); };
  Shape& shape = drawing.at(handle).shape;
  if (auto* line = std::get_if<Line>(&shape)) {
    turn(line->p1);
    turn(line->p2);
  } else if (auto* circle = std::get_if<Circle>(&shape)) {
    // A circle has no direction, so only its centre moves.
    turn(circle->centre);
  } else if (auto* arc = std::get_if<Arc>(&shape)) {
    turn(arc->centre);
    turnAngle(arc->startAngle);
    turnAngle(arc->endAngle);
  } else if (auto* poly = std::get_if<Polyline>(&shape)) {
    for (Point& p : poly->points) turn(p);
  } else if (auto* fixed = std::get_if<FixedText>(&shape)) {
    turn(fixed->at);
    turnAngle(fixed->angle);
  } else if (auto* scalable = std::get_if<ScalableText>(&shape)) {
    turn(scalable->at);
    turnAngle(scalable->angle);
  } else if (auto* dim = std::get_if<LinearDimension>(&shape)) {
    turn(dim->p1);
    turn(dim->p2);
    turn(dim->through);
    turnAngle(dim->angle);
  } else if (auto* arcDim = std::get_if<ArcDimension>(&shape)) {
    // Its arc's angles are derived from a and b, so turning the three points turns the whole
    // dimension.
    turn(arcDim->centre);
    turn(arcDim->a);
    turn(arcDim->b);
  } else if (auto* arrow = std::get_if<Arrow>(&shape)) {
    turn(arrow->from);
    turn(arrow->to);
  } else if (auto* mark = std::get_if<MarkSymbol>(&shape)) {
    turn(mark->at);
  } else {
    // The loop walks a copy of the member list, not a reference into the drawing that the
    // recursive calls change.
    const std::vector<Handle> members = std::get<Group>(shape).members;
    for (Handle member : members) rotateEntity(drawing, member, centre, degrees);
  }
}

}  // namespace cad
