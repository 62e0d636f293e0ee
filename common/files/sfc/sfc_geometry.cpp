/*
 * Moves a placed sub-figure's shapes into the container's coordinates, and converts clothoid
 * features to and from the drawing's clothoid groups. An Affine holds M and t; `then` composes
 * nested placements, and `placement` builds one from position, angle and axis ratios. mapShape
 * passes each shape variant through the map and turns circles and arcs into arcPoints polylines
 * when the map is not similar. clothoidShape samples a feature into metre-based attributes and
 * polyline points. clothoidOfGroup reads those attributes back, checks them against the polyline's
 * ends, and solves for the feature's turn, tangent and origin.
 */
#include "common/files/sfc/sfc_geometry.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "common/drawing/units.h"
#include "common/geometry/angles.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/rotation.h"
#include "common/numbers/leading_number.h"

namespace cad::sfc {

namespace {

// With 5 degrees per segment, a full circle gets ceil(360 / 5) = 72 segments, which is 73 points.
constexpr double kDegreesPerSegment = 5;  // of circles and arcs drawn as polylines

// Applies only the linear part (no tx, ty), so it maps direction vectors rather than positions.
Point vec(const Affine& m, double x, double y) { return {m.a * x + m.b * y, m.c * x + m.d * y}; }

double length(Point v) { return std::hypot(v.x, v.y); }

// A text's size along its direction and square to it.
TextSize mappedSize(const TextSize& size, double angle, const Affine& m) {
  // Width scales by how much the map stretches a unit vector along the text's direction, and
  // height by the perpendicular unit vector. For example, placement(0, 0, 0, 2, 1) on a text at
  // angle 0 doubles the width and leaves the height unchanged.
  const CosSin cs = cosSinDegrees(angle);
  TextSize out = size;
  out.width = size.width * length(vec(m, cs.cos, cs.sin));
  out.height = size.height * length(vec(m, -cs.sin, cs.cos));
  return out;
}

template <class Text>
Text mappedText(Text text, const Affine& m) {
  // The size must be mapped first, while text.angle is still the unmapped direction that
  // mappedSize measures along.
  text.size = mappedSize(text.size, text.angle, m);
  text.at = m.apply(text.at);
  text.angle = wrapDegrees(m.direction(text.angle));
  return text;
}

std::optional<double> numberOf(const AttributeValue& value) {
  // Non-finite doubles count as no number, and both integer widths widen to double. A string
  // yields its leading number, and an out_of_range from leadingNumber is treated as no number.
  if (const auto* d = std::get_if<double>(&value)) return std::isfinite(*d) ? std::optional(*d) : std::nullopt;
  if (const auto* i = std::get_if<std::int16_t>(&value)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
  if (const auto* t = std::get_if<std::string>(&value)) {
    try {
      return leadingNumber(*t);
    } catch (const std::out_of_range&) {
    }
  }
  return std::nullopt;
}

// The attributes by the given names, exactly those and each once.
template <std::size_t N>
std::optional<std::array<double, N>> attributesNamed(const Group& group, const std::array<const char*, N>& names) {
  // With exactly N attributes, rejecting any unknown or repeated name means all N names are found
  // by the end of the loop.
  if (group.attributes.size() != N) return std::nullopt;
  std::array<double, N> values{};
  std::array<bool, N> found{};
  for (const Attribute& attribute : group.attributes) {
    std::size_t k = 0;
    while (k < N && attribute.name != names[k]) ++k;
    // An unknown name leaves k at N, and a repeated name finds found[k] already set. Either one
    // rejects the whole group.
    if (k == N || found[k]) return std::nullopt;
    const auto number = numberOf(attribute.value);
    if (!number) return std::nullopt;
    values[k] = *number;
    found[k] = true;
  }
  return values;
}

// The clothoid's point at arc length s in its own frame, bending left.
Point local(double a, double s) { return {ClothoidX(a, s), ClothoidY(a, s)}; }

}  // namespace

double featureDegrees(double degrees) {
  const double wrapped = wrapDegrees(degrees);
  // wrapDegrees can leave a result just under 360 that would print as 360, so anything within 1e-9
  // of 360 is taken as 0.
  return wrapped > 360 - 1e-9 ? 0 : wrapped;
}

// Matrix part is M·M_inner. The translation is this map applied to inner's translation (M·t_inner
// + t), so a point goes through inner first.
Affine Affine::then(const Affine& inner) const {
  Affine out;
  out.a = a * inner.a + b * inner.c;
  out.b = a * inner.b + b * inner.d;
  out.c = c * inner.a + d * inner.c;
  out.d = c * inner.b + d * inner.d;
  const Point t = apply({inner.tx, inner.ty});
  out.tx = t.x;
  out.ty = t.y;
  return out;
}

bool Affine::similar() const {
  const double s1 = std::hypot(a, c), s2 = std::hypot(b, d);
  const double det = a * d - b * c;
  // Requires columns of equal length and zero dot product, both to a relative 1e-12, and a
  // positive determinant to exclude mirrors. placement(0, 0, 30, 2, 2) passes with columns of
  // length 2 and det 4. A ratioY of −1 makes det negative and fails.
  return det > 0 && std::fabs(s1 - s2) <= 1e-12 * std::max(s1, s2) && std::fabs(a * b + c * d) <= 1e-12 * s1 * s2;
}

// Length of the first column. It equals the uniform scale only when similar() holds.
double Affine::scale() const { return std::hypot(a, c); }

double Affine::direction(double degrees) const {
  const CosSin cs = cosSinDegrees(degrees);
  const Point v = vec(*this, cs.cos, cs.sin);
  // The mapped unit vector's angle from atan2 lies in (−180, 180], so callers wrap it where a
  // feature angle is needed.
  return std::atan2(v.y, v.x) * kRadToDeg;
}

// The columns are the turned x axis times ratioX and the turned y axis times ratioY, which gives M
// = Rot(angle)·diag(ratioX, ratioY).
Affine placement(double x, double y, double angle, double ratioX, double ratioY) {
  const CosSin cs = cosSinDegrees(angle);
  Affine m;
  m.a = cs.cos * ratioX;
  m.b = -cs.sin * ratioY;
  m.c = cs.sin * ratioX;
  m.d = cs.cos * ratioY;
  m.tx = x;
  m.ty = y;
  return m;
}

PlacementValues placementOf(const Affine& m) {
  // Angle and ratio come from the first column only, so the result describes the map only when it
  // is similar.
  return {m.tx, m.ty, wrapDegrees(std::atan2(m.c, m.a) * kRadToDeg), m.scale()};
}

std::vector<Point> arcPoints(Point centre, double radius, double start, double sweep) {
  // At least 2 segments, so even a tiny or non-positive sweep yields three points. A 90-degree
  // sweep gives ceil(18) = 18 segments and 19 points. The last point lies at start + sweep.
  const int segments = std::max(2, static_cast<int>(std::ceil(sweep / kDegreesPerSegment)));
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(segments) + 1);
  for (int k = 0; k <= segments; ++k) {
    points.push_back(pointOnCircle(centre, radius, start + sweep * k / segments));
  }
  return points;
}

Shape mapShape(const Shape& shape, const Affine& m) {
  return std::visit(
      Overloaded{
          [&](const Line& s) -> Shape { return Line{m.apply(s.p1), m.apply(s.p2)}; },
          [&](const Circle& s) -> Shape {
            // The circle is sampled in its own coordinates and each point is then mapped, so a
            // skewed or unequally scaled map gets a polyline following the distorted outline.
            if (m.similar()) return Circle{m.apply(s.centre), s.radius * m.scale()};
            std::vector<Point> points = arcPoints(s.centre, s.radius, 0, 360);
            for (Point& p : points) p = m.apply(p);
            return Polyline{std::move(points), 0};
          },
          [&](const Arc& s) -> Shape {
            // No mirror under a similar map, so the counterclockwise order from start to end angle
            // is kept by mapping both directions.
            if (m.similar()) {
              return Arc{m.apply(s.centre), s.radius * m.scale(), m.direction(s.startAngle),
                         m.direction(s.endAngle)};
            }
            std::vector<Point> points =
                arcPoints(s.centre, s.radius, s.startAngle, sweepDegrees(s.startAngle, s.endAngle));
            for (Point& p : points) p = m.apply(p);
            return Polyline{std::move(points), 0};
          },
          [&](const Polyline& s) -> Shape {
            Polyline out = s;
            for (Point& p : out.points) p = m.apply(p);
            return out;
          },
          [&](const FixedText& s) -> Shape { return mappedText(s, m); },
          [&](const ScalableText& s) -> Shape { return mappedText(s, m); },
          [&](const LinearDimension& s) -> Shape {
            return LinearDimension{m.apply(s.p1), m.apply(s.p2), m.apply(s.through),
                                   wrapDegrees(m.direction(s.angle)), s.text};
          },
          [&](const ArcDimension& s) -> Shape {
            // The radius scales by sqrt(|det|), the geometric mean of the two axis scales, whether
            // or not the map is similar.
            return ArcDimension{m.apply(s.centre), m.apply(s.a), m.apply(s.b),
                                s.radius * std::sqrt(std::fabs(m.a * m.d - m.b * m.c)), s.text};
          },
          [&](const Arrow& s) -> Shape { return Arrow{m.apply(s.from), m.apply(s.to), s.kind}; },
          [&](const MarkSymbol& s) -> Shape { return MarkSymbol{m.apply(s.at), s.code}; },
          [&](const Group& s) -> Shape { return s; },
      },
      shape);
}

// Keeps controls 0, 3, 6, … For 5 controls that gives 0 and 3, and since (5 − 1) % 3 ≠ 0 the last
// one is added too. For 7 controls, index 6 is already the last. Empty input gives no points.
std::vector<Point> bezierEnds(const std::vector<Point>& controls) {
  std::vector<Point> points;
  for (std::size_t k = 0; k < controls.size(); k += 3) points.push_back(controls[k]);
  if (!controls.empty() && (controls.size() - 1) % 3 != 0) points.push_back(controls.back());
  return points;
}

ClothoidShape clothoidShape(const ClothoidFeature& f) {
  // Sorting start and end lets a feature whose end is below its start produce the same curve. The
  // lengths are converted to metres.
  const double from = std::min(f.start, f.end) / kUnitsPerMetre;
  const double to = std::max(f.start, f.end) / kUnitsPerMetre;
  const double a = f.parameter / kUnitsPerMetre;
  const double signedA = signedClothoidParameter(a, f.turnsLeft);
  // Every metre, as the curve tools sample, and never more points than a polyline of
  // the host holds.
  constexpr double kMostSteps = 32766;
  // The step is one metre unless the piece is longer than 32766 metres. For from 0 and to 100.5,
  // the lengths are 0, 1, …, 100, 100.5, which is 102 points.
  const double step = (to - from) > kMostSteps ? (to - from) / kMostSteps : 1;
  std::vector<double> lengths{from};
  for (double s = from + step; s < to; s += step) lengths.push_back(s);
  lengths.push_back(to);
  ClothoidShape shape;
  shape.points = clothoidPoints(signedA, lengths, f.base, f.angle, kUnitsPerMetre);
  // From the origin, R = A²/L at the end. Otherwise it is an egg piece with R1 = A²/from, R2 =
  // A²/to and L = to − from. For A = 100, from 50 and to 200, that gives R1 200, R2 50 and L 150.
  if (from == 0) {
    shape.attributes = {{kClothoidAttrA, signedA}, {kClothoidAttrR, a * a / to}, {kClothoidAttrL, to}};
  } else {
    shape.attributes = {{kClothoidAttrA, signedA},
                        {kClothoidAttrR1, a * a / from},
                        {kClothoidAttrR2, a * a / to},
                        {kClothoidAttrL, to - from}};
  }
  return shape;
}

std::optional<ClothoidFeature> clothoidOfGroup(const Group& group, const Polyline& line) {
  // The group must have exactly one member, and the drawn polyline needs two ends to measure a
  // chord.
  if (group.members.size() != 1 || line.points.size() < 2) return std::nullopt;
  double signedA = 0, from = 0, to = 0;
  if (const auto values = attributesNamed(group, kClothoidGroupAttributes)) {
    signedA = (*values)[0];
    to = (*values)[2];
    // Written as !(to > 0) so that NaN is rejected as well as zero and negatives.
    if (!(to > 0)) return std::nullopt;
  } else if (const auto egg = attributesNamed(group, kEggPieceAttributes)) {
    signedA = (*egg)[0];
    const double r1 = (*egg)[1], r2 = (*egg)[2];
    // The radius falls with length, so R2 < R1 makes from < to. For A = 100, R1 = 200 and R2 = 50,
    // the lengths are 50 and 200, and the L attribute must be 150 within the tolerance converted
    // to metres.
    if (!(r1 > 0) || !(r2 > 0) || !(r2 < r1)) return std::nullopt;
    from = signedA * signedA / r1;
    to = signedA * signedA / r2;
    if (std::fabs((to - from) - (*egg)[3]) > kClothoidChordTolerance / kUnitsPerMetre) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // Finiteness is checked after scaling to drawing units, so a value that overflows only when
  // scaled is also rejected.
  if (signedA == 0 || !std::isfinite(signedA * kUnitsPerMetre) || !std::isfinite(to * kUnitsPerMetre)) {
    return std::nullopt;
  }
  ClothoidFeature f;
  f.parameter = std::fabs(signedA) * kUnitsPerMetre;
  f.start = from * kUnitsPerMetre;
  f.end = to * kUnitsPerMetre;
  const Point first = line.points.front(), last = line.points.back();
  // The chord of the piece must be the drawn one.
  const Point p0 = local(f.parameter, f.start), p1 = local(f.parameter, f.end);
  if (!(std::fabs(std::hypot(p1.x - p0.x, p1.y - p0.y) - std::hypot(last.x - first.x, last.y - first.y)) <=
        kClothoidChordTolerance)) {
    return std::nullopt;
  }
  // The turn and tangent direction come from the drawn polyline's first, middle and last points,
  // together with the signed A and the lengths.
  const ClothoidOrientation o = orientClothoid(signedA * kUnitsPerMetre, f.start, f.end, first,
                                               line.points[line.points.size() / 2], last);
  f.turnsLeft = o.turnsLeft;
  f.angle = featureDegrees(o.direction);
  // The origin: the first point less the start point in the placed frame.
  const Point start{p0.x, o.turnsLeft ? p0.y : -p0.y};
  const Point placed = rotateAbout(start, {0, 0}, f.angle);
  f.base = {first.x - placed.x, first.y - placed.y};
  return f;
}

}  // namespace cad::sfc
