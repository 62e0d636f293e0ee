/*
 * Adapts the shared clothoid-group reader to the alignment: a successful read fills the element's
 * kind, end points, A, R and L scaled to drawing units, and the turn and origin tangent from the
 * orientation helper.
 */
#include "stations/clothoid_element.h"

#include "common/drawing/clothoid_form.h"
#include "common/drawing/units.h"

namespace sokuten {

ClothoidOrientation OrientClothoid(double parameterA, double length, cad::Point first,
                                   cad::Point middle, cad::Point last) {
  // Only the turn and the direction are kept from the shared result.
  const cad::ClothoidOrientation o = cad::orientClothoid(parameterA, 0, length, first, middle, last);
  return {o.turnsLeft, o.direction};
}

cad::ClothoidGroupRead ReadClothoidElement(cad::Document& doc, cad::Position group,
                                           int attributeCount, AlignmentElement& element) {
  const cad::ClothoidGroupReading reading = cad::readClothoidGroup(doc, group, attributeCount);
  // On any other outcome the element is returned untouched, and ReadElement turns the outcome into
  // a refusal.
  if (reading.outcome != cad::ClothoidGroupRead::kRead) return reading.outcome;
  element.kind = ElementKind::kClothoid;
  // A and L are scaled before OrientClothoid is called, so they share units with the polyline
  // vertices it compares them against.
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
