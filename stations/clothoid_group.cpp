/*
 * Recognises a clothoid group and fills an alignment element from it. The group must report
 * exactly the expected attribute count, and its head must be a polyline. A, R and L are read from
 * the attributes in drawing units. They are then checked for presence, sign and length, and A and
 * L must reproduce the polyline's chord. Only then are the end points and the orientation, worked
 * out from the first, middle and last vertices, written into the element.
 */
#include "stations/clothoid_group.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "common/numbers/leading_number.h"
#include "stations/walking_directions.h"

namespace sokuten {

namespace {

constexpr double kMetre = 1000;  // drawing units per metre

// The attribute's value in drawing units; nothing when it is too large to read.
std::optional<double> Millimetres(const std::string& text) {
  try {
    // The out_of_range catch and the isfinite test both yield nullopt, which marks the attribute
    // unreadable.
    const double value = cad::LeadingNumber(text) * kMetre;
    if (std::isfinite(value)) return value;
  } catch (const std::out_of_range&) {
  }
  return std::nullopt;
}

// The stored A, R and L, each once found.
struct StoredValues {
  std::optional<double> a, r, l;
  bool unreadable = false;
};

StoredValues ReadAttributes(cad::Document& doc, cad::Position group, int count) {
  StoredValues values;
  for (int index = 0; index < count; ++index) {
    std::string name, text;
    doc.getgroupattribute(group, static_cast<std::int16_t>(index), name, text);
    // Names other than A, R and L are skipped. A repeated name overwrites the earlier value.
    std::optional<double>* slot = name == "A"   ? &values.a
                                  : name == "R" ? &values.r
                                  : name == "L" ? &values.l
                                                : nullptr;
    if (slot == nullptr) continue;
    *slot = Millimetres(text);
    // The flag stays set once any of the three fails, even if a later duplicate reads.
    if (!*slot) values.unreadable = true;
  }
  return values;
}

cad::Point Vertex(cad::Document& doc, cad::Position polyline, std::int32_t index) {
  cad::Point p;
  doc.getpolylinepoint(polyline, index, p.x, p.y);
  return p;
}

}  // namespace

int ClothoidAttributeCount(const std::string& hostVersion) {
  // The version test adds one attribute on hosts that report an extra one.
  return cad::AddsHostAttribute(hostVersion) ? 4 : 3;
}

ClothoidOrientation OrientClothoid(double parameterA, double length, cad::Point first,
                                   cad::Point middle, cad::Point last) {
  const double a = std::fabs(parameterA);
  const double x = cad::ClothoidX(a, length);
  const double y = cad::ClothoidY(a, length);
  // sigma is the chord's angle in the clothoid's own frame, with the origin at (0, 0) and the
  // tangent along +x.
  const double sigma = cad::DirectionAngle(0, 0, x, y);
  const double chord = cad::DirectionAngle(first.x, first.y, last.x, last.y);
  const double toMiddle = cad::DirectionAngle(first.x, first.y, middle.x, middle.y);
  // d is brought into (-180, 180] so that the sign alone says on which side of the chord the
  // middle vertex lies.
  double d = toMiddle - chord;
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  ClothoidOrientation out;
  out.turnsLeft = d == 0 ? parameterA > 0 : d < 0;
  // Example: sigma 5° and a drawn chord at 50° give an origin tangent of 45° when turning left, or
  // 55° when turning right.
  out.direction = out.turnsLeft ? chord - sigma : chord + sigma;
  return out;
}

ClothoidGroupRead ReadClothoidGroup(cad::Document& doc, cad::Position group, int attributeCount,
                                    AlignmentElement& element) {
  std::int32_t count = 0;
  doc.getgroupattributecount(group, count);
  if (count != attributeCount) return ClothoidGroupRead::kNotClothoid;
  const StoredValues values = ReadAttributes(doc, group, count);
  const cad::Position head = doc.getgroupheadposition(group);
  // These checks run after the attributes are read; a failure here still reports kNotClothoid, not
  // kUnusableValues.
  if (head == 0 || doc.getkind(head) != cad::kKindPolyline) return ClothoidGroupRead::kNotClothoid;
  std::int32_t vertices = 0;
  doc.getpolylinecount(head, vertices);
  if (values.unreadable || !values.a || !values.r || !values.l || *values.a == 0 ||
      !(*values.l > 0) || vertices < 2) {
    return ClothoidGroupRead::kUnusableValues;
  }
  const cad::Point first = Vertex(doc, head, 0);
  const cad::Point last = Vertex(doc, head, vertices - 1);
  // With two vertices, index 1 is the last vertex, so d is 0 and the sign of A decides the turn.
  const cad::Point middle = Vertex(doc, head, vertices / 2);
  // A and L must give the chord of the polyline: values that do not fit it would put
  // the stations off the drawn curve, or (past the reach of the series) far beyond it.
  const double a = std::fabs(*values.a);
  const double chord = std::hypot(cad::ClothoidX(a, *values.l), cad::ClothoidY(a, *values.l));
  // A NaN chord fails the <= test and is refused too.
  if (!(std::fabs(chord - cad::PointDistance(first.x, first.y, last.x, last.y)) <=
        kContinuityTolerance)) {
    return ClothoidGroupRead::kUnusableValues;
  }
  element.kind = ElementKind::kClothoid;
  // A keeps its sign; only OrientClothoid and the chord test use its magnitude.
  element.parameterA = *values.a;
  element.radius = *values.r;
  element.length = *values.l;
  element.x1 = first.x;
  element.y1 = first.y;
  element.x2 = last.x;
  element.y2 = last.y;
  const ClothoidOrientation orientation =
      OrientClothoid(element.parameterA, element.length, first, middle, last);
  element.turnsLeft = orientation.turnsLeft;
  element.direction = orientation.direction;
  return ClothoidGroupRead::kRead;
}

}  // namespace sokuten
