#include "stations/element_reading.h"

#include <cmath>

#include "common/geometry/angles.h"
#include "common/geometry/polar.h"
#include "common/geometry/rotation.h"
#include "stations/clothoid_element.h"

namespace sokuten {

namespace {

void ReadLine(cad::Document& doc, AlignmentElement& e) {
  e.kind = ElementKind::kLine;
  doc.getline(e.position, e.x1, e.y1, e.x2, e.y2);
  e.length = cad::PointDistance(e.x1, e.y1, e.x2, e.y2);
  e.direction = cad::DirectionAngle(e.x1, e.y1, e.x2, e.y2);
}

void ReadArc(cad::Document& doc, AlignmentElement& e) {
  e.kind = ElementKind::kArc;
  doc.getarc(e.position, e.centreX, e.centreY, e.radius, e.startAngle, e.endAngle);
  e.x1 = cad::PolarX(e.centreX, e.startAngle, e.radius);
  e.y1 = cad::PolarY(e.centreY, e.startAngle, e.radius);
  e.x2 = cad::PolarX(e.centreX, e.endAngle, e.radius);
  e.y2 = cad::PolarY(e.centreY, e.endAngle, e.radius);
  // Counterclockwise from start to end, passing 0° when the start is the greater angle.
  // The angles come back as the arc was made, which may lie outside [0, 360) (an arc
  // from -63° to 324°, or from 0° to 421°): the sweep is taken modulo a full turn, so
  // that such an arc has its true length of 27° or 61°, not 387° or 421°.
  const double sweep = cad::wrapDegrees(e.endAngle - e.startAngle);
  e.length = e.radius * 2 * cad::kPi * (sweep / 360);
}

}  // namespace

ElementRead ReadElement(cad::Document& doc, cad::Position position, int clothoidAttributeCount) {
  ElementRead read;
  AlignmentElement& e = read.element;
  e.position = position;
  switch (doc.getkind(position)) {
    case cad::kKindLine:
      ReadLine(doc, e);
      break;
    case cad::kKindArc:
      ReadArc(doc, e);
      break;
    case cad::kKindGroup:
      switch (ReadClothoidElement(doc, position, clothoidAttributeCount, e)) {
        case cad::ClothoidGroupRead::kRead:
          break;
        case cad::ClothoidGroupRead::kNotClothoid:
          read.refusal = PickRefusal::kNotAnElement;
          break;
        case cad::ClothoidGroupRead::kUnusableValues:
          read.refusal = PickRefusal::kBadClothoid;
          break;
      }
      break;
    default:
      read.refusal = PickRefusal::kNotAnElement;
      break;
  }
  if (read.refusal == PickRefusal::kNone && !(e.length > 0))
    read.refusal = PickRefusal::kZeroLength;
  if (read.refusal != PickRefusal::kNone) e = AlignmentElement{};
  return read;
}

}  // namespace sokuten
