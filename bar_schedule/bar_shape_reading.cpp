/*
 * Reads a bar group from the host document into a BarShape. Lines and arcs are collected in walk
 * order and handed to BarShapeFromMembers. A circle that is not the label circle, or any polyline,
 * instead gives a shape that holds only a fault text.
 */
#include "bar_schedule/bar_shape_reading.h"

#include <cmath>

#include "common/drawing/entity.h"
#include "common/host/interaction.h"

namespace morvik {

namespace {

// A circle counts as the label only when its pen is exactly (255, 255, 0) and its radius has the
// same integer part as 4 × scale. At scale 2.5, a radius of 10.7 matches (10 and 10), but a radius
// of 9.9 does not.
bool IsLabelCircle(cad::Document& doc, cad::Position circle, double scale) {
  std::int16_t red = 0;
  std::int16_t green = 0;
  std::int16_t blue = 0;
  doc.getpencolor(circle, red, green, blue);
  double cx = 0;
  double cy = 0;
  double r = 0;
  doc.getcircle(circle, cx, cy, r);
  return red == 255 && green == 255 && blue == 0 && std::trunc(r) == std::trunc(4 * scale);
}

}  // namespace

BarShape ReadBarShape(cad::Document& doc, cad::Position group, double scale) {
  std::vector<BarShapeMember> members;
  bool ring = false;
  bool polyline = false;
  // Members go into `members` in the order walkGroup visits them, and BarShapeFromMembers receives
  // them in that order.
  cad::walkGroup(doc, group, [&](cad::Position member) {
    switch (doc.getkind(member)) {
      case cad::kKindLine: {
        cad::Line line;
        doc.getline(member, line.p1.x, line.p1.y, line.p2.x, line.p2.y);
        members.emplace_back(line);
        break;
      }
      case cad::kKindArc: {
        cad::Arc arc;
        doc.getarc(member, arc.centre.x, arc.centre.y, arc.radius, arc.startAngle, arc.endAngle);
        members.emplace_back(arc);
        break;
      }
      case cad::kKindCircle:
        if (!IsLabelCircle(doc, member, scale)) ring = true;
        break;
      case cad::kKindPolyline:
        polyline = true;
        break;
      default:
        break;
    }
  });
  // The circle test comes before the polyline test, so a group that holds both gets the circle
  // fault.
  if (ring) return {{}, {}, "円があり、直線と曲げで表せません"};
  // The bar-bending tool measures no polyline, so none is part of a bar it made.
  if (polyline) return {{}, {}, "折れ線（ポリライン）があり、直線と曲げで表せません"};
  return BarShapeFromMembers(members);
}

}  // namespace morvik
