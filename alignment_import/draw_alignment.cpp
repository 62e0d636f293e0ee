#include "alignment_import/draw_alignment.h"

#include <cmath>

#include "common/drawing/number_bounds.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"

namespace alignment_import {

namespace {

cad::Point Units(cad::Point metres) { return {metres.x * kUnitsPerMetre, metres.y * kUnitsPerMetre}; }

double Direction(cad::Point from, cad::Point to) {
  return cad::DirectionAngle(from.x, from.y, to.x, to.y);
}

void DrawCurve(cad::Document& doc, const cad::AlignmentCurve& curve) {
  const cad::Point centre = Units(curve.centre);
  const double from = Direction(curve.centre, curve.start);
  const double to = Direction(curve.centre, curve.end);
  const double r = curve.radius * kUnitsPerMetre;
  // Arcs run counterclockwise: a clockwise curve is drawn from its end.
  if (curve.rot == cad::Rotation::Counterclockwise) {
    doc.addarc(centre.x, centre.y, r, from, to);
  } else {
    doc.addarc(centre.x, centre.y, r, to, from);
  }
}

void DrawClothoid(cad::Document& doc, const cad::AlignmentSpiral& spiral) {
  const cad::ClothoidPlacement clothoid = *cad::PlaceClothoid(spiral);
  std::vector<double> xy;
  for (const cad::Point& p : ClothoidPoints(clothoid)) {
    xy.push_back(p.x);
    xy.push_back(p.y);
  }
  const cad::Position polyline =
      doc.addpolyline2(xy, static_cast<std::int32_t>(xy.size() / 2), 2);
  doc.selectat(polyline, true);
  cad::Position group = doc.packs();
  const double radius = clothoid.parameterA * clothoid.parameterA / clothoid.length;
  group = doc.addgroupattribute(group, "A", clothoid.turnsLeft ? clothoid.parameterA : -clothoid.parameterA);
  group = doc.addgroupattribute(group, "R", radius);
  doc.addgroupattribute(group, "L", clothoid.length);
  doc.selectall(false);
}

}  // namespace

std::vector<cad::Point> ClothoidPoints(const cad::ClothoidPlacement& clothoid) {
  const double a = clothoid.turnsLeft ? clothoid.parameterA : -clothoid.parameterA;
  const cad::Point origin = Units(clothoid.origin);
  std::vector<cad::Point> points{origin};
  for (double s = 1;; ++s) {
    const double length = s < clothoid.length ? s : clothoid.length;
    const double x = kUnitsPerMetre * cad::ClothoidX(a, length);
    const double y = kUnitsPerMetre * cad::ClothoidY(a, length);
    const double chord = cad::PointDistance(0, 0, x, y);
    const double angle = clothoid.direction + cad::DirectionAngle(0, 0, x, y);
    points.push_back({cad::PolarX(origin.x, angle, chord), cad::PolarY(origin.y, angle, chord)});
    if (length == clothoid.length) break;
  }
  return points;
}

std::optional<std::string> DrawingFault(const cad::AlignmentElement& element) {
  const auto within = [](cad::Point metres) { return cad::withinDrawingBounds(Units(metres)); };
  const std::string beyond = "座標が作図できる範囲（東距・北距 ±1,000,000 km）を超えています";
  if (const auto* line = std::get_if<cad::AlignmentLine>(&element)) {
    if (!within(line->start) || !within(line->end)) return beyond;
  } else if (const auto* curve = std::get_if<cad::AlignmentCurve>(&element)) {
    if (!within(curve->start) || !within(curve->centre) || !within(curve->end) ||
        !cad::withinDrawingBounds(curve->radius * kUnitsPerMetre)) {
      return beyond;
    }
  } else {
    const auto& spiral = std::get<cad::AlignmentSpiral>(element);
    if (!within(spiral.start) || !within(spiral.end)) return beyond;
    const cad::ClothoidPlacement clothoid = *cad::PlaceClothoid(spiral);
    if (clothoid.length > static_cast<double>(kMaxClothoidPoints - 1)) {
      return "緩和曲線が長すぎて作図できません（1 m 毎の点で 32766 m まで）";
    }
    for (const cad::Point& p : ClothoidPoints(clothoid)) {
      if (!cad::withinDrawingBounds(p)) return beyond;
    }
  }
  return std::nullopt;
}

void DrawAlignment(cad::Document& doc, const cad::Alignment& alignment) {
  doc.selectall(false);
  for (const cad::AlignmentElement& element : alignment.elements) {
    if (const auto* line = std::get_if<cad::AlignmentLine>(&element)) {
      const cad::Point a = Units(line->start);
      const cad::Point b = Units(line->end);
      doc.addline(a.x, a.y, b.x, b.y);
    } else if (const auto* curve = std::get_if<cad::AlignmentCurve>(&element)) {
      DrawCurve(doc, *curve);
    } else {
      DrawClothoid(doc, std::get<cad::AlignmentSpiral>(element));
    }
  }
}

}  // namespace alignment_import
