/*
 * Converts alignment elements from metres into drawing units and adds them to a document. Lines
 * become lines, curves become counterclockwise arcs, and spirals become sampled clothoid groups,
 * followed by a name record at the first element's start. DrawingFault runs the same conversions
 * and the same sampling ahead of drawing, so a caller that checks every element first keeps
 * DrawAlignment from placing points out of bounds. Both it and DrawAlignment dereference
 * placeClothoid's result, so every spiral must be placeable.
 */
#include "alignment_import/draw_alignment.h"

#include <cmath>

#include "common/drawing/number_bounds.h"
#include "common/drawing/units.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "common/records/alignment_name.h"
#include "common/records/clothoid_group.h"

namespace alignment_import {

namespace {

cad::Point Units(cad::Point metres) {
  return {metres.x * cad::kUnitsPerMetre, metres.y * cad::kUnitsPerMetre};
}

double Direction(cad::Point from, cad::Point to) {
  return cad::DirectionAngle(from.x, from.y, to.x, to.y);
}

void DrawCurve(cad::Document& doc, const cad::AlignmentCurve& curve) {
  const cad::Point centre = Units(curve.centre);
  // Arc angles are taken as directions from the centre to each endpoint in metres. Scaling both
  // points alike into units would not change them.
  const double from = Direction(curve.centre, curve.start);
  const double to = Direction(curve.centre, curve.end);
  const double r = curve.radius * cad::kUnitsPerMetre;
  // Arcs run counterclockwise: a clockwise curve is drawn from its end.
  if (curve.rot == cad::Rotation::Counterclockwise) {
    doc.addarc(centre.x, centre.y, r, from, to);
  } else {
    doc.addarc(centre.x, centre.y, r, to, from);
  }
}

void DrawClothoid(cad::Document& doc, const cad::AlignmentSpiral& spiral) {
  const cad::ClothoidPlacement clothoid = *cad::placeClothoid(spiral);
  // Radius at the spiral's end from A² = R·L. For A = 100 and L = 50 this gives 200.
  const double radius = clothoid.parameterA * clothoid.parameterA / clothoid.length;
  cad::writeClothoidGroup(doc, ClothoidPoints(clothoid),
                          {cad::signedClothoidParameter(clothoid.parameterA, clothoid.turnsLeft),
                           radius, clothoid.length});
}

}  // namespace

std::vector<double> ClothoidSampleLengths(double length) {
  // Starts at 0, adds each whole metre below the length, then the length itself. For 2.5 this
  // gives 0, 1, 2, 2.5. For 3 it gives 0, 1, 2, 3 with no duplicate, because the loop stops as
  // soon as the pushed value equals the length. A length of 0 gives 0, 0.
  std::vector<double> lengths{0};
  for (double s = 1;; ++s) {
    lengths.push_back(s < length ? s : length);
    if (lengths.back() == length) break;
  }
  return lengths;
}

std::vector<cad::Point> ClothoidPoints(const cad::ClothoidPlacement& clothoid) {
  // The sign of the parameter carries the turning direction into clothoidPoints.
  const double a = cad::signedClothoidParameter(clothoid.parameterA, clothoid.turnsLeft);
  return cad::clothoidPoints(a, ClothoidSampleLengths(clothoid.length), Units(clothoid.origin),
                             clothoid.direction, cad::kUnitsPerMetre);
}

std::optional<std::string> DrawingFault(const cad::AlignmentElement& element) {
  const auto within = [](cad::Point metres) { return cad::withinDrawingBounds(Units(metres)); };
  const std::string beyond = "座標が作図できる範囲（東距・北距 ±1,000,000 km）を超えています";
  if (const auto* line = std::get_if<cad::AlignmentLine>(&element)) {
    if (!within(line->start) || !within(line->end)) return beyond;
  } else if (const auto* curve = std::get_if<cad::AlignmentCurve>(&element)) {
    // The radius is bounds-checked on its own in drawing units, besides the start, centre and end
    // points.
    if (!within(curve->start) || !within(curve->centre) || !within(curve->end) ||
        !cad::withinDrawingBounds(curve->radius * cad::kUnitsPerMetre)) {
      return beyond;
    }
  } else {
    const auto& spiral = std::get<cad::AlignmentSpiral>(element);
    if (!within(spiral.start) || !within(spiral.end)) return beyond;
    const cad::ClothoidPlacement clothoid = *cad::placeClothoid(spiral);
    // This runs before any sampling, so an over-long spiral is never sampled. A length of 32766
    // gives samples 0 to 32766, which is exactly kMaxClothoidPoints points; anything longer needs
    // more.
    if (clothoid.length > static_cast<double>(kMaxClothoidPoints - 1)) {
      return "緩和曲線が長すぎて作図できません（1 m 毎の点で 32766 m まで）";
    }
    // Each sampled point is checked, because the curve between two in-bounds ends is not itself
    // checked by the endpoint tests.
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
  // An alignment with no elements draws nothing and gets no name record, since it has no start
  // point.
  if (alignment.elements.empty()) return;
  const cad::Point start =
      std::visit([](const auto& element) { return element.start; }, alignment.elements.front());
  cad::writeAlignmentName(doc, Units(start),
                          {alignment.name, alignment.description, alignment.state});
}

}  // namespace alignment_import
