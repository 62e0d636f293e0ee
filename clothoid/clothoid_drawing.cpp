/*
 * Turns one sampled clothoid piece into entities in the document, and checks in advance whether it
 * will fit. DrawClothoid draws the centre line, the width lines and the tangent arcs. Each line's
 * entities are selected as they are added, grouped with their attributes when grouping is on, and
 * then deselected, so no group picks up another line's entities. FitsDrawing builds the same width
 * points and arcs from the same inputs as DrawClothoid and tests each against the drawing's
 * bounds.
 */
#include "clothoid/clothoid_drawing.h"

#include "clothoid/group_attributes.h"
#include "clothoid/tangent_arcs.h"
#include "clothoid/width_line.h"
#include "common/drawing/number_bounds.h"
#include "common/drawing/units.h"

namespace quellin {

namespace {

constexpr std::int16_t kSplineKind = 2;

void Mark(cad::Document& doc, const ClothoidInputs& in, cad::Point p) {
  if (in.marks) doc.addmark2(p.x, p.y, in.markCode);
}

// One straight piece of a chained line, selected for its group.
void SelectedSegment(cad::Document& doc, cad::Point from, cad::Point to) {
  doc.selectat(doc.addline(from.x, from.y, to.x, to.y), true);
}

// One spline through all the points, selected for its group.
void SelectedSpline(cad::Document& doc, const std::vector<cad::Point>& points) {
  // The points are flattened into x,y pairs, while the count is of points. Three points give six
  // doubles and a count of 3. kMaxSamples keeps the count within `std::int32_t`.
  std::vector<double> xy;
  xy.reserve(2 * points.size());
  for (const cad::Point& p : points) {
    xy.push_back(p.x);
    xy.push_back(p.y);
  }
  const auto count = static_cast<std::int32_t>(points.size());
  doc.selectat(doc.addpolyline2(xy, count, kSplineKind), true);
}

// Groups the selected entities and writes the attributes in order; each write
// returns the group's position for the next.
void GroupSelected(cad::Document& doc, const std::vector<GroupAttribute>& attributes) {
  // Groups whatever is currently selected. Each attribute is written at the position the previous
  // write returned.
  cad::Position group = doc.packs();
  for (const GroupAttribute& a : attributes) group = doc.addgroupattribute(group, a.name, a.value);
}

void DrawCentreLine(cad::Document& doc, const ClothoidInputs& in, const ClothoidPiece& piece) {
  const std::vector<cad::Point>& p = piece.points;
  for (const cad::Point& point : p) Mark(doc, in, point);
  if (in.method == LineMethod::ChainedLines) {
    // n points give n−1 selected segments. The spline branch gives one selected entity.
    for (std::size_t k = 1; k < p.size(); ++k) SelectedSegment(doc, p[k - 1], p[k]);
  } else {
    SelectedSpline(doc, p);
  }
  if (in.grouped) GroupSelected(doc, CentreLineAttributes(in, piece.length()));
  // Clears the selection so that the next line's group cannot take in these entities.
  doc.selectall(false);
}

void DrawWidthLine(cad::Document& doc, const ClothoidInputs& in, const ClothoidPiece& piece,
                   const WidthLineInput& line, double side) {
  // Widths are typed in metres and scaled to drawing units here. FitsDrawing applies the same
  // scaling.
  const double atStart = line.atStart * cad::kUnitsPerMetre;
  const double atEnd = line.atEnd * cad::kUnitsPerMetre;
  const std::vector<cad::Point> q = WidthLinePoints(piece, atStart, atEnd, side);
  const std::vector<cad::Point>& p = piece.points;
  const bool chained = in.method == LineMethod::ChainedLines;
  // `p[k]` is indexed by `q`'s index, so each width point pairs with the centre point of the same
  // index. `q` must be no longer than `p`.
  for (std::size_t k = 0; k < q.size(); ++k) {
    Mark(doc, in, q[k]);
    // The joining lines stay out of the selection and so out of the group.
    if (in.joiningLines) doc.addline(p[k].x, p[k].y, q[k].x, q[k].y);
    // Segments are drawn from the second point on, each joining the point before to this one.
    if (chained && k >= 1) SelectedSegment(doc, q[k - 1], q[k]);
  }
  if (!chained) SelectedSpline(doc, q);
  if (in.grouped) GroupSelected(doc, WidthLineAttributes(in, atStart, atEnd));
  doc.selectall(false);
}

void DrawArc(cad::Document& doc, const TangentArc& arc, double radius) {
  doc.addarc(arc.centre.x, arc.centre.y, radius, arc.startAngle, arc.endAngle);
}

// The tangent arc at one end of the piece, the line from its centre to the curve, and
// the arcs of the width lines, whose widths at that end are given.
void DrawTangentArc(cad::Document& doc, const ClothoidInputs& in, const TangentArc& arc,
                    cad::Point touching, double outerWidth, double innerWidth) {
  // The radii are in drawing units. With a 100 m radius and a 5 m outer width, the arcs have radii
  // 100000 and 105000 units at 1000 units per metre, and the inner arc is the radius minus the
  // width.
  DrawArc(doc, arc, arc.radius);
  if (in.arcCentreLines) doc.addline(arc.centre.x, arc.centre.y, touching.x, touching.y);
  if (in.outer.drawn) DrawArc(doc, arc, arc.radius + outerWidth * cad::kUnitsPerMetre);
  if (in.inner.drawn) DrawArc(doc, arc, arc.radius - innerWidth * cad::kUnitsPerMetre);
}

// The arc's centre, its radius and both end angles must all be within bounds.
bool ArcWithin(const TangentArc& arc, double radius) {
  return cad::withinDrawingBounds(arc.centre) && cad::withinDrawingBounds(radius) &&
         cad::withinDrawingBounds(arc.startAngle) && cad::withinDrawingBounds(arc.endAngle);
}

bool WidthLineWithin(const ClothoidPiece& piece, const WidthLineInput& line, double side) {
  // A line that is not drawn always passes.
  if (!line.drawn) return true;
  for (const cad::Point& q : WidthLinePoints(piece, line.atStart * cad::kUnitsPerMetre,
                                             line.atEnd * cad::kUnitsPerMetre, side)) {
    if (!cad::withinDrawingBounds(q)) return false;
  }
  return true;
}

// Tests the same three arcs that DrawTangentArc would draw, under the same conditions.
bool TangentArcWithin(const ClothoidInputs& in, const TangentArc& arc, double outerWidth,
                      double innerWidth) {
  return ArcWithin(arc, arc.radius) &&
         (!in.outer.drawn || ArcWithin(arc, arc.radius + outerWidth * cad::kUnitsPerMetre)) &&
         (!in.inner.drawn || ArcWithin(arc, arc.radius - innerWidth * cad::kUnitsPerMetre));
}

}  // namespace

bool FitsDrawing(const ClothoidInputs& in, const ClothoidPiece& piece) {
  // The centre-line points are not checked here. SampleClothoid already bounds-checked them when
  // sampling.
  if (!WidthLineWithin(piece, in.outer, OuterSide(in.bend)) ||
      !WidthLineWithin(piece, in.inner, InnerSide(in.bend))) {
    return false;
  }
  if (!in.tangentArcs) return true;
  // The end arc uses the widths at the end and the start arc uses those at the start, the same
  // pairing DrawClothoid uses.
  const TangentArc end = EndTangentArc(piece.points.back(), piece.directions.back(),
                                       in.endRadius * cad::kUnitsPerMetre, in.bend);
  if (!TangentArcWithin(in, end, in.outer.atEnd, in.inner.atEnd)) return false;
  if (!in.eggMode) return true;
  const TangentArc start = StartTangentArc(piece.points.front(), piece.directions.front(),
                                           in.startRadius * cad::kUnitsPerMetre, in.bend);
  return TangentArcWithin(in, start, in.outer.atStart, in.inner.atStart);
}

void DrawClothoid(cad::Document& doc, const ClothoidInputs& in, const ClothoidPiece& piece) {
  DrawCentreLine(doc, in, piece);
  if (in.outer.drawn) DrawWidthLine(doc, in, piece, in.outer, OuterSide(in.bend));
  if (in.inner.drawn) DrawWidthLine(doc, in, piece, in.inner, InnerSide(in.bend));
  // The tangent arcs are drawn after all the lines and outside any group. The end arc is always
  // drawn and the start arc only in egg mode.
  if (!in.tangentArcs) return;
  const cad::Point last = piece.points.back();
  DrawTangentArc(
      doc, in,
      EndTangentArc(last, piece.directions.back(), in.endRadius * cad::kUnitsPerMetre, in.bend),
      last, in.outer.atEnd, in.inner.atEnd);
  if (!in.eggMode) return;
  const cad::Point first = piece.points.front();
  DrawTangentArc(doc, in,
                 StartTangentArc(first, piece.directions.front(),
                                 in.startRadius * cad::kUnitsPerMetre, in.bend),
                 first, in.outer.atStart, in.inner.atStart);
}

}  // namespace quellin
