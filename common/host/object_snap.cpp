/*
 * Finds one object snap near a cursor point among chosen entities. gather flattens groups and
 * keeps only lines, circles, arcs and polylines. The per-figure functions offer every candidate
 * point to a Collector, which keeps only the best by tier, then distance, then kind rank. Curves
 * that pass within the aperture are then intersected pairwise to give intersection candidates. The
 * KindNames table ties each kind to its script word, label and message text.
 */
#include "common/host/object_snap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "common/geometry/intersections.h"
#include "common/geometry/rotation.h"
#include "common/host/entity_geometry.h"
#include "common/numbers/number_format.h"

namespace cad {

namespace {

struct KindNames {
  SnapKind kind;
  const char* word;
  const char* label;
  const char* what;  // in a script's message
};

// Rows must stay in SnapKind's order, because namesOf indexes the table by the enum value. The row
// order also sets the order of snapWordList and of the kinds named in snapMissed.
constexpr KindNames kKindNames[] = {
    {SnapKind::kEnd, "end", "端点", "end point"},
    {SnapKind::kMid, "mid", "中点", "midpoint"},
    {SnapKind::kIntersection, "int", "交点", "intersection"},
    {SnapKind::kCentre, "cen", "中心", "centre of an arc or circle"},
    {SnapKind::kNearest, "near", "近接点", "line, arc, circle or polyline"},
    {SnapKind::kPerpendicular, "per", "垂線", "perpendicular foot"},
};

const KindNames& namesOf(SnapKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

// On a tie of distance the kinds rank in this order.
int rankOf(SnapKind kind) {
  switch (kind) {
    case SnapKind::kEnd: return 0;
    case SnapKind::kIntersection: return 1;
    case SnapKind::kMid: return 2;
    case SnapKind::kCentre: return 3;
    case SnapKind::kPerpendicular: return 4;
    case SnapKind::kNearest: return 5;
  }
  // Reached only for a value outside the enum, which then loses every tie.
  return 6;
}

// How a candidate was found: a point near the cursor, a centre by its curve, a
// nearest point. A lower tier always wins.
enum class Tier { kPointNear, kCentreByCurve, kOnCurve };

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

Point lerp(Point a, Point b, double t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }

// The segment's point nearest to `p`.
Point closestOnSegment(Point a, Point b, Point p) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  if (len2 == 0) return a;
  return lerp(a, b, std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0));
}

// The foot of the perpendicular from `p` on the segment's line, when it lies on the segment.
std::optional<Point> footOnSegment(Point a, Point b, Point p) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  if (len2 == 0) return std::nullopt;
  const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
  if (t < 0 || t > 1) return std::nullopt;
  return lerp(a, b, t);
}

class Collector {
 public:
  explicit Collector(const SnapRequest& request)
      : request_(request), tie_(1e-9 * std::max(1.0, request.aperture)) {}

  void offer(Point point, SnapKind kind, Tier tier, double reach) {
    // Because the comparison is negated, a NaN reach is also turned away.
    if (!request_.kinds.has(kind) || !(reach <= request_.aperture)) return;
    if (best_) {
      // A different tier decides at once: a lower tier replaces the best whatever its distance,
      // and a higher tier is dropped.
      if (tier != best_->tier) {
        if (tier > best_->tier) return;
      } else if (reach > best_->reach + tie_) {
        return;
      } else if (reach >= best_->reach - tie_ && rankOf(kind) >= rankOf(best_->kind)) {
        return;
      }
    }
    best_ = Candidate{point, kind, tier, reach};
  }
  // A point near the cursor.
  void offerPoint(Point point, SnapKind kind) {
    offer(point, kind, Tier::kPointNear, distance(point, request_.at));
  }

  const SnapRequest& request() const { return request_; }
  std::optional<SnapPoint> best() const {
    if (!best_) return std::nullopt;
    return SnapPoint{best_->point, best_->kind};
  }

 private:
  struct Candidate {
    Point point;
    SnapKind kind;
    Tier tier;
    double reach;
  };
  const SnapRequest& request_;
  double tie_;
  std::optional<Candidate> best_;
};

// Each of these offers the snaps of one figure and returns how near it passes the cursor.
double segmentSnaps(Point a, Point b, Collector& c) {
  const Point at = c.request().at;
  const Point nearest = closestOnSegment(a, b, at);
  c.offer(nearest, SnapKind::kNearest, Tier::kOnCurve, distance(nearest, at));
  if (c.request().from) {
    // The foot counts as a point near the cursor and is measured from at, not from the point it
    // drops from.
    if (const auto foot = footOnSegment(a, b, *c.request().from)) {
      c.offerPoint(*foot, SnapKind::kPerpendicular);
    }
  }
  return distance(nearest, at);
}

// An arc, or a circle when `full`.
double arcSnaps(const Arc& arc, bool full, Collector& c) {
  const Point at = c.request().at;
  const Point centre = arc.centre;
  const double r = arc.radius;
  const auto holds = [&](double degrees) { return full || arcSweepHolds(arc, degrees); };
  if (!full) {
    c.offerPoint(pointOnCircle(centre, r, arc.startAngle), SnapKind::kEnd);
    c.offerPoint(pointOnCircle(centre, r, arc.endAngle), SnapKind::kEnd);
    // The sweep runs from start to end. From 350 to 10 the difference is -340, corrected to 20, so
    // the middle lies at 360; equal angles give a full 360 and a middle opposite the start.
    double sweep = arc.endAngle - arc.startAngle;
    if (sweep <= 0) sweep += 360;
    c.offerPoint(pointOnCircle(centre, r, arc.startAngle + sweep / 2), SnapKind::kMid);
  }
  // The nearest point of the curve: on the ray towards the cursor, or an end.
  const double towards = directionDegrees(centre, at);
  Point nearest = pointOnCircle(centre, r, towards);
  if (!holds(towards)) {
    const Point s = pointOnCircle(centre, r, arc.startAngle);
    const Point e = pointOnCircle(centre, r, arc.endAngle);
    nearest = distance(s, at) <= distance(e, at) ? s : e;
  }
  const double toCurve = distance(nearest, at);
  // The centre is offered twice: as a point near the cursor by its own distance, and in the middle
  // tier by the curve's distance. Either kind of closeness makes it a candidate.
  c.offerPoint(centre, SnapKind::kCentre);
  c.offer(centre, SnapKind::kCentre, Tier::kCentreByCurve, toCurve);
  c.offer(nearest, SnapKind::kNearest, Tier::kOnCurve, toCurve);
  // The direction from the centre is undefined when from is the centre itself, so no feet are
  // offered then.
  if (c.request().from && distance(*c.request().from, centre) > 0) {
    const double away = directionDegrees(centre, *c.request().from);
    // The feet are where the line through the centre and from meets the circle; fmod reduces each
    // angle modulo 360 before the sweep test.
    for (double degrees : {away, away + 180}) {
      if (holds(std::fmod(degrees, 360.0))) {
        c.offerPoint(pointOnCircle(centre, r, degrees), SnapKind::kPerpendicular);
      }
    }
  }
  return toCurve;
}

// The point half way along a path of segments.
Point middleOfPath(std::span<const Point> path) {
  double length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) length += distance(path[i - 1], path[i]);
  double left = length / 2;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const double step = distance(path[i - 1], path[i]);
    // The path (0,0), (4,0), (4,2) has length 6. Half of it is 3, which the first step of 4
    // covers, giving t = 0.75 and the point (3, 0). Zero-length steps are skipped.
    if (step >= left && step > 0) return lerp(path[i - 1], path[i], left / step);
    left -= step;
  }
  return path.back();
}

double polylineSnaps(const Polyline& polyline, Collector& c) {
  std::vector<Point> spline;
  const std::span<const Point> path = polylinePathView(polyline, spline);
  // An empty path returns infinity, so it never joins the curves tested for intersections.
  if (path.empty()) return std::numeric_limits<double>::infinity();
  const bool smooth = polyline.kind == 2;
  if (smooth) {
    c.offerPoint(path.front(), SnapKind::kEnd);
    c.offerPoint(path.back(), SnapKind::kEnd);
    c.offerPoint(middleOfPath(path), SnapKind::kMid);
  } else {
    for (Point p : path) c.offerPoint(p, SnapKind::kEnd);
  }
  double toPath = distance(path[0], c.request().at);
  // A one-point path has no segments, so its single point stands in as the nearest point of the
  // curve.
  if (path.size() == 1) c.offer(path[0], SnapKind::kNearest, Tier::kOnCurve, toPath);
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (!smooth) c.offerPoint(lerp(path[i - 1], path[i], 0.5), SnapKind::kMid);
    toPath = std::min(toPath, segmentSnaps(path[i - 1], path[i], c));
  }
  return toPath;
}

// The lines, arcs, circles and polylines of an entity (a group: of its members).
void gather(const Drawing& drawing, Handle handle, const SnapFilter& takes,
            std::vector<const Entity*>& out) {
  const Entity& entity = drawing.at(handle);
  // A filtered-out group excludes all its members; the members of a group that passes are then
  // filtered one by one.
  if (takes && !takes(entity)) return;
  if (const auto* group = std::get_if<Group>(&entity.shape)) {
    for (Handle member : group->members) gather(drawing, member, takes, out);
    return;
  }
  const Shape& shape = entity.shape;
  if (std::holds_alternative<Line>(shape) || std::holds_alternative<Circle>(shape) ||
      std::holds_alternative<Arc>(shape) || std::holds_alternative<Polyline>(shape)) {
    out.push_back(&entity);
  }
}

}  // namespace

const char* snapWord(SnapKind kind) { return namesOf(kind).word; }

const char* snapLabel(SnapKind kind) { return namesOf(kind).label; }

std::optional<SnapKind> snapKindNamed(std::string_view word) {
  for (const KindNames& names : kKindNames) {
    if (word == names.word) return names.kind;
  }
  return std::nullopt;
}

std::string snapWordList() {
  std::string list;
  for (const KindNames& names : kKindNames) list += (list.empty() ? "" : "|") + std::string(names.word);
  return list;
}

std::optional<SnapPoint> snapAmong(const Drawing& drawing, const std::vector<Handle>& near,
                                   const SnapRequest& request, const SnapFilter& takes) {
  std::vector<const Entity*> entities;
  for (Handle handle : near) gather(drawing, handle, takes, entities);
  Collector c(request);
  // Only curves that pass within the aperture can cross within it.
  std::vector<const Entity*> passing;
  for (const Entity* entity : entities) {
    const Shape& shape = entity->shape;
    double toCurve = std::numeric_limits<double>::infinity();
    if (const auto* line = std::get_if<Line>(&shape)) {
      c.offerPoint(line->p1, SnapKind::kEnd);
      c.offerPoint(line->p2, SnapKind::kEnd);
      c.offerPoint(lerp(line->p1, line->p2, 0.5), SnapKind::kMid);
      toCurve = segmentSnaps(line->p1, line->p2, c);
    } else if (const auto* circle = std::get_if<Circle>(&shape)) {
      toCurve = arcSnaps({circle->centre, circle->radius, 0, 360}, true, c);
    } else if (const auto* arc = std::get_if<Arc>(&shape)) {
      toCurve = arcSnaps(*arc, false, c);
    } else if (const auto* polyline = std::get_if<Polyline>(&shape)) {
      toCurve = polylineSnaps(*polyline, c);
    }
    // Only these curves join the intersection pass. gather kept only lines, circles, arcs and
    // polylines, which curveOf always maps, so dereferencing its result below holds.
    if (toCurve <= request.aperture) passing.push_back(entity);
  }
  if (request.kinds.has(SnapKind::kIntersection)) {
    // Each smoothed polyline's path in a room of its own, which its curve views.
    std::vector<std::vector<Point>> splines(passing.size());
    std::vector<Curve> curves;
    for (std::size_t k = 0; k < passing.size(); ++k) curves.push_back(*curveOf(*passing[k], splines[k]));
    for (std::size_t i = 0; i < curves.size(); ++i) {
      for (std::size_t j = i + 1; j < curves.size(); ++j) {
        // Each pair of curves is intersected once, with i before j.
        for (Point p : intersections(curves[i], curves[j])) c.offerPoint(p, SnapKind::kIntersection);
      }
    }
  }
  return c.best();
}

std::string snapMissed(const SnapRequest& request) {
  const std::string where = " within " + formatGeneral(request.aperture) + " of (" +
                            formatGeneral(request.at.x) + ", " + formatGeneral(request.at.y) + ")";
  std::string what;
  for (const KindNames& names : kKindNames) {
    if (!request.kinds.has(names.kind)) continue;
    // With no earlier point, perpendicular is left out of the message, or it explains itself when
    // it is the only kind asked for.
    if (names.kind == SnapKind::kPerpendicular && !request.from) {
      if (request.kinds == SnapKinds{SnapKind::kPerpendicular}) {
        return "a perpendicular snap drops from the point picked before it, and no point has been "
               "picked yet";
      }
      continue;
    }
    what += (what.empty() ? "" : " or ") + std::string(names.what);
  }
  // For kinds end and mid, with aperture 3 at (1, 2), this gives "no end point or midpoint within
  // 3 of (1, 2)".
  return "no " + what + where;
}

}  // namespace cad
