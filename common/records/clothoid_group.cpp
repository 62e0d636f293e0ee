/*
 * Writes a clothoid as a polyline packed into a group with A, R and L attributes, and reads such a
 * group back. The reader first compares the attribute count the host reports with the expected
 * count. It then reads every attribute by name and checks that the head member is a polyline. Only
 * when the values are usable and the chord fits does it report kRead along with the origin, end
 * and middle vertices.
 */
#include "common/records/clothoid_group.h"

#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/drawing/units.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "common/numbers/leading_number.h"

namespace cad {

namespace {

// An attribute's number in metres, as a dialog reads a typed number; nothing when it
// is too large for a double or for drawing units.
std::optional<double> attributeMetres(const std::string& text) {
  // An out_of_range from leadingNumber, or a number whose product with kUnitsPerMetre is not
  // finite, gives nothing.
  try {
    const double metres = leadingNumber(text);
    if (std::isfinite(metres * kUnitsPerMetre)) return metres;
  } catch (const std::out_of_range&) {
  }
  return std::nullopt;
}

// The stored A, R and L, each once found (the last of a name counts).
struct StoredValues {
  std::optional<double> a, r, l;
  bool unreadable = false;
};

StoredValues readAttributes(Document& doc, Position group, int count) {
  StoredValues values;
  for (int index = 0; index < count; ++index) {
    std::string name, text;
    doc.getgroupattribute(group, static_cast<std::int16_t>(index), name, text);
    // Names other than A, R and L are skipped. A repeated name overwrites the earlier value, but
    // one unreadable occurrence keeps the set unreadable even if a later one reads.
    std::optional<double>* slot = name == kClothoidAttrA   ? &values.a
                                  : name == kClothoidAttrR ? &values.r
                                  : name == kClothoidAttrL ? &values.l
                                                           : nullptr;
    if (slot == nullptr) continue;
    *slot = attributeMetres(text);
    if (!*slot) values.unreadable = true;
  }
  return values;
}

Point vertex(Document& doc, Position polyline, std::int32_t index) {
  Point p;
  doc.getpolylinepoint(polyline, index, p.x, p.y);
  return p;
}

}  // namespace

int clothoidAttributeCount(const std::string& hostVersion) {
  return addsHostAttribute(hostVersion) ? 4 : 3;
}

void writeClothoidGroup(Document& doc, std::span<const Point> points,
                        const ClothoidValues& values) {
  std::vector<double> xy;
  xy.reserve(2 * points.size());
  for (const Point& p : points) {
    xy.push_back(p.x);
    xy.push_back(p.y);
  }
  const Position polyline =
      doc.addpolyline2(xy, static_cast<std::int32_t>(points.size()), kClothoidPolylineKind);
  doc.selectat(polyline, true);
  Position group = doc.packs();
  // Values are written in kClothoidGroupAttributes order, and each call's returned position is
  // used for the next.
  const std::array<double, 3> stored{values.parameterA, values.radius, values.length};
  for (std::size_t i = 0; i < stored.size(); ++i) {
    group = doc.addgroupattribute(group, kClothoidGroupAttributes[i], stored[i]);
  }
  doc.selectall(false);
}

ClothoidGroupReading readClothoidGroup(Document& doc, Position group, int attributeCount) {
  ClothoidGroupReading reading;
  std::int32_t count = 0;
  doc.getgroupattributecount(group, count);
  // A different count means another kind of group, and the reading stays kNotClothoid.
  if (count != attributeCount) return reading;
  const StoredValues values = readAttributes(doc, group, count);
  const Position head = doc.getgroupheadposition(group);
  if (head == 0 || doc.getkind(head) != kKindPolyline) return reading;
  std::int32_t vertices = 0;
  doc.getpolylinecount(head, vertices);
  // From here on the group has the clothoid form, so every later failure reports kUnusableValues
  // instead of kNotClothoid.
  reading.outcome = ClothoidGroupRead::kUnusableValues;
  if (values.unreadable || !values.a || !values.r || !values.l || *values.a == 0 ||
      !(*values.l > 0) || vertices < 2) {
    return reading;
  }
  const Point origin = vertex(doc, head, 0);
  const Point end = vertex(doc, head, vertices - 1);
  // The middle vertex is at index count / 2: both 4 and 5 vertices give index 2.
  const Point middle = vertex(doc, head, vertices / 2);
  if (!clothoidChordFits(*values.a, *values.l, origin, end)) return reading;
  reading.outcome = ClothoidGroupRead::kRead;
  reading.values = {*values.a, *values.r, *values.l};
  reading.origin = origin;
  reading.end = end;
  reading.middle = middle;
  return reading;
}

}  // namespace cad
