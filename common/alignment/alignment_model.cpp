/*
 * Measures alignment elements and converts between clothoid placements and spiral records. Each
 * element's length is taken per variant, and placeClothoid recovers a spiral's origin, start
 * tangent and parameter from its end points. AlignmentBuilder turns drawing-unit input into
 * metres, deriving each spiral's far end and tangent intersection, and keeps elements in the order
 * added.
 */
#include "common/alignment/alignment_model.h"

#include <cmath>

#include "common/geometry/angles.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "common/geometry/rotation.h"

namespace cad {

namespace {

double Distance(Point a, Point b) { return PointDistance(a.x, a.y, b.x, b.y); }
double Direction(Point a, Point b) { return DirectionAngle(a.x, a.y, b.x, b.y); }

Point Polar(Point p, double angle, double length) {
  return {PolarX(p.x, angle, length), PolarY(p.y, angle, length)};
}

}  // namespace

double curveSweep(const AlignmentCurve& curve) {
  const double from = Direction(curve.centre, curve.start);
  const double to = Direction(curve.centre, curve.end);
  // Clockwise curves swap the two angles so sweepDegrees measures in the walking sense; from 90 to
  // 0 clockwise is the sweep from 0 to 90.
  return curve.rot == Rotation::Counterclockwise ? sweepDegrees(from, to) : sweepDegrees(to, from);
}

double ElementLength(const AlignmentElement& element) {
  if (const auto* line = std::get_if<AlignmentLine>(&element)) return Distance(line->start, line->end);
  if (const auto* curve = std::get_if<AlignmentCurve>(&element)) {
    // Arc length is radius times the sweep in radians: radius 100 and a sweep of 90 degrees give
    // about 157.08.
    return curve->radius * curveSweep(*curve) * kDegToRad;
  }
  return std::get<AlignmentSpiral>(element).length;
}

double alignmentLength(const Alignment& alignment) {
  double length = 0;
  for (const AlignmentElement& e : alignment.elements) length += ElementLength(e);
  return length;
}

std::optional<ClothoidPlacement> placeClothoid(const AlignmentSpiral& spiral) {
  const bool fromStart = std::isinf(spiral.radiusStart);
  // Both radii infinite or both finite leaves no single origin end, so there is no placement.
  if (fromStart == std::isinf(spiral.radiusEnd)) return std::nullopt;
  const double radius = fromStart ? spiral.radiusEnd : spiral.radiusStart;
  // Written as !(x > 0) so that NaN is refused as well as zero and negative values.
  if (!(radius > 0) || !(spiral.length > 0)) return std::nullopt;
  ClothoidPlacement placement;
  placement.origin = fromStart ? spiral.start : spiral.end;
  const Point other = fromStart ? spiral.end : spiral.start;
  // From R·L = A²; e.g. R 200 and L 50 give A = 100.
  placement.parameterA = std::sqrt(radius * spiral.length);
  placement.length = spiral.length;
  // Walked backwards from its origin, a spiral bends the other way.
  placement.turnsLeft = (spiral.rot == Rotation::Counterclockwise) == fromStart;
  const double X = ClothoidX(placement.parameterA, spiral.length);
  const double Y = ClothoidY(placement.parameterA, spiral.length);
  const double chordAngle = DirectionAngle(0, 0, X, Y);
  const double chord = Direction(placement.origin, other);
  // The chord from the origin to the other end lies chordAngle off the origin tangent toward the
  // bend, so the tangent is recovered by turning back.
  placement.direction = placement.turnsLeft ? chord - chordAngle : chord + chordAngle;
  return placement;
}

AlignmentBuilder::AlignmentBuilder(std::string name, double unitsPerMetre)
    : unitsPerMetre_(unitsPerMetre) {
  alignment_.name = std::move(name);
}

void AlignmentBuilder::addLine(Point from, Point to, double station) {
  alignment_.elements.push_back(AlignmentLine{metres(from), metres(to), station});
}

void AlignmentBuilder::addArc(Point centre, double radius, Point from, Point to,
                              bool counterclockwise, double station) {
  alignment_.elements.push_back(AlignmentCurve{
      metres(from), metres(centre), metres(to), radius / unitsPerMetre_,
      counterclockwise ? Rotation::Counterclockwise : Rotation::Clockwise, station});
}

void AlignmentBuilder::addClothoid(Point origin, double direction, double parameterA,
                                   double length, bool turnsLeft, bool walkedFromOrigin,
                                   double station) {
  // The sign of parameterA is dropped here; the bend side comes only from turnsLeft.
  const double a = std::fabs(parameterA) / unitsPerMetre_;
  const double l = length / unitsPerMetre_;
  const Point o = metres(origin);
  // The far end in the clothoid's own frame (x along the origin's tangent, bending to
  // +y), turned into place; the tangents at the ends meet on the origin's tangent.
  const double X = ClothoidX(a, l);
  const double Y = ClothoidY(a, l);
  const double side = turnsLeft ? 1 : -1;
  const Point far = Polar(o, direction + side * DirectionAngle(0, 0, X, Y), std::hypot(X, Y));
  const double tau = ClothoidTau(a, l) * kDegToRad;
  // The far end's tangent meets the origin tangent X − Y / tan τ along it, τ being the tangent
  // angle at the far end.
  const Point pi = Polar(o, direction, X - Y / std::tan(tau));
  const double radius = a * a / l;
  // Walked toward the origin, the bend reverses, as in placeClothoid.
  const bool leftFromStart = walkedFromOrigin ? turnsLeft : !turnsLeft;
  const Rotation rot = leftFromStart ? Rotation::Counterclockwise : Rotation::Clockwise;
  if (walkedFromOrigin) {
    alignment_.elements.push_back(AlignmentSpiral{o, pi, far, l, kInfiniteRadius, radius, rot, station});
  } else {
    alignment_.elements.push_back(AlignmentSpiral{far, pi, o, l, radius, kInfiniteRadius, rot, station});
  }
}

Alignment AlignmentBuilder::build() const {
  Alignment alignment = alignment_;
  if (!alignment.elements.empty()) {
    // Every element type has staStart, so the generic lambda reads it from whichever element is
    // first.
    alignment.staStart = std::visit([](const auto& e) { return e.staStart; }, alignment.elements.front());
  }
  return alignment;
}

}  // namespace cad
