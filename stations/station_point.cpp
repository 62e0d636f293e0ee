/*
 * Places a point on a line, arc or clothoid at a distance along it as walked, with the left-hand
 * normal there; keisan picks the handler by kind. A reversed element is walked from its other end,
 * so each handler measures from that end and turns the normal to stay on the walker's left.
 */
#include "stations/station_point.h"

#include <cmath>

#include "common/geometry/angles.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "common/geometry/rotation.h"

namespace sokuten {

namespace {

void OnLine(const AlignmentElement& e, double s, StationPoint& p) {
  const double baseX = e.reversed ? e.x2 : e.x1;
  const double baseY = e.reversed ? e.y2 : e.y1;
  const double d = e.reversed ? e.direction + 180 : e.direction;
  p.x = cad::PolarX(baseX, d, s);
  p.y = cad::PolarY(baseY, d, s);
  p.normal = d + 90;
}

void OnArc(const AlignmentElement& e, double s, StationPoint& p) {
  // Arc length to degrees: radius 100 and s = 50π turn 90°. Walking forward goes counterclockwise
  // with the centre on the left (a - 180); reversed goes clockwise with the centre on the right
  // (a).
  const double turned = s / (e.radius * 2 * cad::kPi) * 360;
  double a = 0;
  if (e.reversed) {
    a = e.endAngle - turned;
    p.normal = a;
  } else {
    a = e.startAngle + turned;
    p.normal = a - 180;
  }
  p.x = cad::PolarX(e.centreX, a, e.radius);
  p.y = cad::PolarY(e.centreY, a, e.radius);
}

void OnClothoid(const AlignmentElement& e, double s, StationPoint& p) {
  // The series works from the origin (x1, y1) on tangent `direction`; the local point is set off
  // by its chord length at chord angle sigma to the turning side, and tau gives the tangent there.
  const double fromOrigin = e.reversed ? e.length - s : s;
  const double a = std::fabs(e.parameterA);
  const double x = cad::ClothoidX(a, fromOrigin);
  const double y = cad::ClothoidY(a, fromOrigin);
  const double sigma = cad::DirectionAngle(0, 0, x, y);
  const double chord = cad::PointDistance(0, 0, x, y);
  const double tau = cad::ClothoidTau(a, fromOrigin);
  const double g = e.turnsLeft ? e.direction + sigma : e.direction - sigma;
  p.x = cad::PolarX(e.x1, g, chord);
  p.y = cad::PolarY(e.y1, g, chord);
  const double tangent = e.turnsLeft ? e.direction + tau : e.direction - tau;
  p.normal = e.reversed ? tangent - 90 : tangent + 90;
}

}  // namespace

void keisan(const AlignmentElement& element, double s, StationPoint& point) {
  switch (element.kind) {
    case ElementKind::kLine:
      OnLine(element, s, point);
      return;
    case ElementKind::kArc:
      OnArc(element, s, point);
      return;
    case ElementKind::kClothoid:
      OnClothoid(element, s, point);
      return;
    case ElementKind::kNone:
      return;
  }
}

double WalkingDirection(double normal) { return cad::wrapDegrees(normal - 90); }

}  // namespace sokuten
