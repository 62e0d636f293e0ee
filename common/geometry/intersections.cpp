#include "common/geometry/intersections.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "common/geometry/rotation.h"

namespace cad {

namespace {

// A circle or an arc: counterclockwise from `start` through `sweep` degrees (0 < sweep <= 360).
struct Round {
  Point centre;
  double radius = 0;
  double start = 0;
  double sweep = 360;
};

using Piece = std::variant<Line, Round>;

Round roundOf(const Arc& arc) {
  const double start = wrapDegrees(arc.startAngle);
  const double sweep = wrapDegrees(arc.endAngle - start);
  return {arc.centre, arc.radius, start, sweep == 0 ? 360 : sweep};
}

// Curves broken into pieces, handed to `visit` one by one in order, without keeping
// them (a contour of thousands of vertices takes no memory of its own); zero-length
// segments and zero circles are not curves.
template <class Visit>
void forEachPiece(const Curve& curve, Visit visit) {
  const auto segment = [&](Point a, Point b) {
    if (!(a == b)) visit(Piece{Line{a, b}});
  };
  if (const auto* line = std::get_if<Line>(&curve)) {
    segment(line->p1, line->p2);
  } else if (const auto* circle = std::get_if<Circle>(&curve)) {
    if (circle->radius > 0) visit(Piece{Round{circle->centre, circle->radius, 0, 360}});
  } else if (const auto* arc = std::get_if<Arc>(&curve)) {
    if (arc->radius > 0) visit(Piece{roundOf(*arc)});
  } else {
    const auto& pts = std::get<PolylinePath>(curve).points;
    for (std::size_t i = 1; i < pts.size(); ++i) segment(pts[i - 1], pts[i]);
  }
}

// The size of the figures, so that tolerances scale with the drawing's units.
double extentOf(const Curve& curve) {
  double extent = 1;
  const auto grow = [&](Point p, double r) {
    extent = std::max({extent, std::abs(p.x) + r, std::abs(p.y) + r});
  };
  forEachPiece(curve, [&](const Piece& piece) {
    if (const auto* seg = std::get_if<Line>(&piece)) {
      grow(seg->p1, 0);
      grow(seg->p2, 0);
    } else {
      const Round& r = std::get<Round>(piece);
      grow(r.centre, r.radius);
    }
  });
  return extent;
}

double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point along(Point a, Point d, double t) { return {a.x + t * d.x, a.y + t * d.y}; }

// The direction of `p` seen from the round's centre, in [0, 360).
double directionFrom(const Round& r, Point p) { return wrapDegrees(directionDegrees(r.centre, p)); }

// How far along the round's sweep a direction lies, 0..sweep; a direction outside
// the sweep (a point found within the tolerance of either end) counts as the start.
double sweepOffset(const Round& r, double degrees) {
  const double offset = wrapDegrees(degrees - r.start);
  return offset > r.sweep ? 0 : offset;
}

bool holds(const Round& r, Point p, double tol) {
  if (r.sweep >= 360) return true;
  const double tolDegrees = tol / r.radius * 180 / std::numbers::pi;
  const double offset = wrapDegrees(directionFrom(r, p) - r.start);
  return offset <= r.sweep + tolDegrees || offset >= 360 - tolDegrees;
}

// Whether parameter t (0 at p1, 1 at p2) lies on the segment, allowing `tol` beyond its ends.
bool onSegment(const Line& s, double t, double tol) {
  const double slack = tol / std::hypot(s.p2.x - s.p1.x, s.p2.y - s.p1.y);
  return t >= -slack && t <= 1 + slack;
}

// The point at parameter t, held to the segment's ends.
Point pointOn(const Line& s, double t) {
  if (t <= 0) return s.p1;
  if (t >= 1) return s.p2;
  return along(s.p1, minus(s.p2, s.p1), t);
}

void meetSegments(const Line& a, const Line& b, double tol, std::vector<Point>& out) {
  const Point d1 = minus(a.p2, a.p1);
  const Point d2 = minus(b.p2, b.p1);
  const double den = cross(d1, d2);
  if (std::abs(den) <= 1e-12 * std::hypot(d1.x, d1.y) * std::hypot(d2.x, d2.y)) return;
  const Point w = minus(b.p1, a.p1);
  const double t = cross(w, d2) / den;
  const double u = cross(w, d1) / den;
  if (onSegment(a, t, tol) && onSegment(b, u, tol)) {
    // An end of the second segment is taken as it is, so touching ends meet exactly.
    if (u <= 0 || u >= 1) {
      out.push_back(pointOn(b, u));
    } else {
      out.push_back(pointOn(a, t));
    }
  }
}

void meetSegmentRound(const Line& s, const Round& r, double tol, std::vector<Point>& out) {
  const Point d = minus(s.p2, s.p1);
  const double len2 = dot(d, d);
  const double t0 = dot(minus(r.centre, s.p1), d) / len2;
  const Point foot = along(s.p1, d, t0);
  const double h = std::hypot(r.centre.x - foot.x, r.centre.y - foot.y);
  if (h > r.radius + tol) return;
  const double halfChord = std::sqrt(std::max(0.0, r.radius * r.radius - h * h));
  std::vector<double> ts{t0};
  if (halfChord > tol) {
    const double dt = halfChord / std::sqrt(len2);
    ts = {t0 - dt, t0 + dt};
  }
  for (double t : ts) {
    if (!onSegment(s, t, tol)) continue;
    const Point p = pointOn(s, t);
    if (holds(r, p, tol)) out.push_back(p);
  }
}

void meetRounds(const Round& a, const Round& b, double tol, std::vector<Point>& out) {
  const Point between = minus(b.centre, a.centre);
  const double d = std::hypot(between.x, between.y);
  if (d <= tol) return;  // concentric: the same circle or none shared
  if (d > a.radius + b.radius + tol || d < std::abs(a.radius - b.radius) - tol) return;
  const double toChord = (d * d + a.radius * a.radius - b.radius * b.radius) / (2 * d);
  const double half = std::sqrt(std::max(0.0, a.radius * a.radius - toChord * toChord));
  const Point ex{between.x / d, between.y / d};
  const Point base = along(a.centre, ex, toChord);
  std::vector<Point> candidates{base};
  if (half > tol) {
    candidates = {along(base, Point{-ex.y, ex.x}, -half), along(base, Point{-ex.y, ex.x}, half)};
  }
  for (const Point& p : candidates) {
    if (holds(a, p, tol) && holds(b, p, tol)) out.push_back(p);
  }
}

void meet(const Piece& a, const Piece& b, double tol, std::vector<Point>& out) {
  const auto* segA = std::get_if<Line>(&a);
  const auto* segB = std::get_if<Line>(&b);
  if (segA && segB) {
    meetSegments(*segA, *segB, tol, out);
  } else if (segA) {
    meetSegmentRound(*segA, std::get<Round>(b), tol, out);
  } else if (segB) {
    meetSegmentRound(*segB, std::get<Round>(a), tol, out);
  } else {
    meetRounds(std::get<Round>(a), std::get<Round>(b), tol, out);
  }
}

struct Box {
  Point min, max;
};

// The box around a curve (a circle's whole box for an arc); none for an empty path.
std::optional<Box> boxOf(const Curve& curve) {
  if (const auto* line = std::get_if<Line>(&curve)) {
    return Box{{std::min(line->p1.x, line->p2.x), std::min(line->p1.y, line->p2.y)},
               {std::max(line->p1.x, line->p2.x), std::max(line->p1.y, line->p2.y)}};
  }
  const auto roundBox = [](Point c, double r) {
    return Box{{c.x - std::abs(r), c.y - std::abs(r)}, {c.x + std::abs(r), c.y + std::abs(r)}};
  };
  if (const auto* circle = std::get_if<Circle>(&curve)) return roundBox(circle->centre, circle->radius);
  if (const auto* arc = std::get_if<Arc>(&curve)) return roundBox(arc->centre, arc->radius);
  const auto& pts = std::get<PolylinePath>(curve).points;
  if (pts.empty()) return std::nullopt;
  Box box{pts.front(), pts.front()};
  for (const Point& p : pts) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  return box;
}

// Whether two curves lie so far apart that they cannot meet. The slack is a thousand
// times the tolerance the pieces are met with (points are taken up to that
// tolerance beyond a piece), so no meeting point is ever lost to this test.
bool farApart(const Curve& first, const Curve& second) {
  const std::optional<Box> a = boxOf(first);
  const std::optional<Box> b = boxOf(second);
  if (!a || !b) return true;
  const double extent = std::max({1.0, std::abs(a->min.x), std::abs(a->min.y), std::abs(a->max.x),
                                  std::abs(a->max.y), std::abs(b->min.x), std::abs(b->min.y),
                                  std::abs(b->max.x), std::abs(b->max.y)});
  const double slack = 1e-6 * extent;
  return a->max.x + slack < b->min.x || b->max.x + slack < a->min.x ||
         a->max.y + slack < b->min.y || b->max.y + slack < a->min.y;
}

// Fraction 0..1 of the way along a piece to a point on it.
double paramOn(const Piece& piece, Point p) {
  if (const auto* seg = std::get_if<Line>(&piece)) {
    const Point d = minus(seg->p2, seg->p1);
    return std::clamp(dot(minus(p, seg->p1), d) / dot(d, d), 0.0, 1.0);
  }
  const Round& r = std::get<Round>(piece);
  return sweepOffset(r, directionFrom(r, p)) / 360;
}

}  // namespace

bool arcSweepHolds(const Arc& arc, double degrees) {
  const Round r = roundOf(arc);
  const double offset = wrapDegrees(degrees - r.start);
  return r.sweep >= 360 || offset <= r.sweep + 1e-9 || offset >= 360 - 1e-9;
}

std::vector<Point> intersections(const Curve& first, const Curve& second) {
  // A long path far from the other curve is passed over without a piece-by-piece test.
  if (farApart(first, second)) return {};
  const double tol = 1e-9 * std::max(extentOf(first), extentOf(second));

  struct Hit {
    Point point;
    double param;
  };
  std::vector<Hit> hits;
  std::vector<Point> found;
  // The curve of fewer pieces is kept piece by piece, the other streamed past it: a
  // line against a contour of thousands of vertices keeps one piece.
  const auto count = [](const Curve& c) {
    const auto* path = std::get_if<PolylinePath>(&c);
    return path == nullptr ? std::size_t{1} : path->points.size();
  };
  const bool keepFirst = count(first) <= count(second);
  std::vector<Piece> kept;
  forEachPiece(keepFirst ? first : second, [&](const Piece& piece) { kept.push_back(piece); });
  const auto meetPieces = [&](const Piece& a, const Piece& b, std::size_t i) {
    found.clear();
    meet(a, b, tol, found);
    for (const Point& p : found) hits.push_back({p, static_cast<double>(i) + paramOn(a, p)});
  };
  std::size_t streamed = 0;  // the place of the streamed piece among its curve's pieces
  forEachPiece(keepFirst ? second : first, [&](const Piece& piece) {
    for (std::size_t k = 0; k < kept.size(); ++k) {
      if (keepFirst) {
        meetPieces(kept[k], piece, k);
      } else {
        meetPieces(piece, kept[k], streamed);
      }
    }
    ++streamed;
  });
  std::stable_sort(hits.begin(), hits.end(),
                   [](const Hit& x, const Hit& y) { return x.param < y.param; });

  std::vector<Point> points;
  for (const Hit& hit : hits) {
    const bool seen = std::any_of(points.begin(), points.end(), [&](const Point& q) {
      return std::hypot(q.x - hit.point.x, q.y - hit.point.y) <= 1e3 * tol;
    });
    if (!seen) points.push_back(hit.point);
  }
  return points;
}

}  // namespace cad
