#include "common/geometry/spline.h"

#include <array>
#include <cmath>

namespace cad {

namespace {

// Samples per span between two given points: fine enough for pictures and for
// intersections that land within a fraction of a text height of the true curve.
constexpr int kSegmentsPerSpan = 16;

Point lerp(Point a, Point b, double t0, double t1, double t) {
  const double span = t1 - t0;
  const double wa = (t1 - t) / span;
  const double wb = (t - t0) / span;
  return {wa * a.x + wb * b.x, wa * a.y + wb * b.y};
}

// Centripetal knot spacing: the square root of the chord length keeps the curve
// free of loops and cusps when the points are unevenly spaced.
double knotStep(Point a, Point b) { return std::sqrt(std::hypot(b.x - a.x, b.y - a.y)); }

// One Catmull-Rom span from p1 to p2 (Barry-Goldman evaluation), samples 1..n-1.
void appendSpan(Point p0, Point p1, Point p2, Point p3, std::vector<Point>& out) {
  const double t0 = 0;
  const double t1 = t0 + knotStep(p0, p1);
  const double t2 = t1 + knotStep(p1, p2);
  const double t3 = t2 + knotStep(p2, p3);
  for (int k = 1; k < kSegmentsPerSpan; ++k) {
    const double t = t1 + (t2 - t1) * k / kSegmentsPerSpan;
    const Point a1 = lerp(p0, p1, t0, t1, t);
    const Point a2 = lerp(p1, p2, t1, t2, t);
    const Point a3 = lerp(p2, p3, t2, t3, t);
    const Point b1 = lerp(a1, a2, t0, t2, t);
    const Point b2 = lerp(a2, a3, t1, t3, t);
    out.push_back(lerp(b1, b2, t1, t2, t));
  }
}

Point reflect(Point mirror, Point p) { return {2 * mirror.x - p.x, 2 * mirror.y - p.y}; }

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The point before `a` that the curve through a, b and c would reach one chord a-b
// back: the parabola through the three, by chord length, carried on. A curve that
// bends keeps its bend up to the end (a clothoid meets its tangent arc without a kink),
// where mirroring b about a would end every curve along its last chord. Where the
// parabola throws the point far (chords of very different lengths, a sharp turn), the
// mirror of b is taken.
Point beforeEnd(Point a, Point b, Point c) {
  const Point mirrored = reflect(a, b);
  const double d1 = distance(a, b);
  const double d2 = distance(b, c);
  if (d1 == 0 || d2 == 0) return mirrored;
  const double wa = 2 * (2 * d1 + d2) / (d1 + d2);
  const double wb = -(2 * d1 + d2) / d2;
  const double wc = 2 * d1 * d1 / ((d1 + d2) * d2);
  const Point carried{wa * a.x + wb * b.x + wc * c.x, wa * a.y + wb * b.y + wc * c.y};
  const double reach = distance(a, carried);
  return reach > 0.5 * d1 && reach < 1.5 * d1 ? carried : mirrored;
}

// The given points without repeats: the curve passes a repeated point once.
std::vector<Point> distinctPoints(const std::vector<Point>& points) {
  std::vector<Point> pts;
  for (const Point& p : points) {
    if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
  }
  return pts;
}

// The four neighbours of span i (at least three points): beyond each end, the point
// the curve through the three end points would reach (beforeEnd).
std::array<Point, 4> spanPoints(const std::vector<Point>& pts, std::size_t i) {
  const std::size_t last = pts.size() - 1;
  const Point p0 = i == 0 ? beforeEnd(pts[0], pts[1], pts[2]) : pts[i - 1];
  const Point p3 =
      i + 1 == last ? beforeEnd(pts[last], pts[last - 1], pts[last - 2]) : pts[i + 2];
  return {p0, pts[i], pts[i + 1], p3};
}

}  // namespace

std::vector<Point> splineThrough(const std::vector<Point>& points) {
  // Repeated points would give zero knot spans; the curve passes them once.
  const std::vector<Point> pts = distinctPoints(points);
  if (pts.size() < 3) return pts;  // one point, or a straight segment

  std::vector<Point> out;
  out.reserve((pts.size() - 1) * kSegmentsPerSpan + 1);
  const std::size_t last = pts.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    const auto [p0, p1, p2, p3] = spanPoints(pts, i);
    out.push_back(pts[i]);  // the given points exactly, not as evaluated
    appendSpan(p0, p1, p2, p3, out);
  }
  out.push_back(pts[last]);
  return out;
}

std::vector<Point> splineBezierPoints(const std::vector<Point>& points) {
  const std::vector<Point> pts = distinctPoints(points);
  if (pts.size() < 3) return pts;
  std::vector<Point> out{pts[0]};
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const auto [p0, p1, p2, p3] = spanPoints(pts, i);
    // The span is a cubic in its knot parameter; its Hermite tangents at both ends
    // give the two inner Bezier points.
    const double t1 = knotStep(p0, p1);
    const double t2 = t1 + knotStep(p1, p2);
    const double t3 = t2 + knotStep(p2, p3);
    auto tangent = [](Point a, Point b, Point c, double ta, double tb, double tc) {
      return Point{(b.x - a.x) / (tb - ta) - (c.x - a.x) / (tc - ta) + (c.x - b.x) / (tc - tb),
                   (b.y - a.y) / (tb - ta) - (c.y - a.y) / (tc - ta) + (c.y - b.y) / (tc - tb)};
    };
    const Point m1 = tangent(p0, p1, p2, 0, t1, t2);
    const Point m2 = tangent(p1, p2, p3, t1, t2, t3);
    const double third = (t2 - t1) / 3;
    out.push_back({p1.x + m1.x * third, p1.y + m1.y * third});
    out.push_back({p2.x - m2.x * third, p2.y - m2.y * third});
    out.push_back(p2);
  }
  return out;
}

}  // namespace cad
