#include "stations/clothoid_element.h"

#include <cmath>

#include "common/drawing/units.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"

namespace sokuten {

ClothoidOrientation OrientClothoid(double parameterA, double length, cad::Point first,
                                   cad::Point middle, cad::Point last) {
  const double a = std::fabs(parameterA);
  const double x = cad::ClothoidX(a, length);
  const double y = cad::ClothoidY(a, length);
  const double sigma = cad::DirectionAngle(0, 0, x, y);
  const double chord = cad::DirectionAngle(first.x, first.y, last.x, last.y);
  const double toMiddle = cad::DirectionAngle(first.x, first.y, middle.x, middle.y);
  double d = toMiddle - chord;
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  ClothoidOrientation out;
  out.turnsLeft = d == 0 ? cad::clothoidTurnsLeft(parameterA) : d < 0;
  out.direction = out.turnsLeft ? chord - sigma : chord + sigma;
  return out;
}

cad::ClothoidGroupRead ReadClothoidElement(cad::Document& doc, cad::Position group,
                                           int attributeCount, AlignmentElement& element) {
  const cad::ClothoidGroupReading reading = cad::readClothoidGroup(doc, group, attributeCount);
  if (reading.outcome != cad::ClothoidGroupRead::kRead) return reading.outcome;
  element.kind = ElementKind::kClothoid;
  element.parameterA = reading.values.parameterA * cad::kUnitsPerMetre;
  element.radius = reading.values.radius * cad::kUnitsPerMetre;
  element.length = reading.values.length * cad::kUnitsPerMetre;
  element.x1 = reading.origin.x;
  element.y1 = reading.origin.y;
  element.x2 = reading.end.x;
  element.y2 = reading.end.y;
  const ClothoidOrientation orientation = OrientClothoid(
      element.parameterA, element.length, reading.origin, reading.middle, reading.end);
  element.turnsLeft = orientation.turnsLeft;
  element.direction = orientation.direction;
  return reading.outcome;
}

}  // namespace sokuten
