#include "curve_setting/clothoid_drawing.h"

#include <string>
#include <vector>

#include "common/drawing/units.h"
#include "common/geometry/polar.h"
#include "common/host/interaction.h"
#include "common/records/clothoid_group.h"
#include "curve_setting/clothoid_run.h"
#include "curve_setting/element_table_drawing.h"
#include "curve_setting/ip_mark.h"
#include "curve_setting/tangent_cut.h"

namespace torvane {

namespace {

constexpr std::int16_t kSplineKind = 2;

// A spline polyline through `points`, selected alone and packed into a group;
// returns the group.
cad::Position PackSpline(cad::Document& doc, const std::vector<cad::Point>& points) {
  std::vector<double> xy;
  xy.reserve(2 * points.size());
  for (const cad::Point& p : points) {
    xy.push_back(p.x);
    xy.push_back(p.y);
  }
  const cad::Position polyline =
      doc.addpolyline2(xy, static_cast<std::int32_t>(points.size()), kSplineKind);
  doc.selectat(polyline, true);
  return doc.packs();
}

// A width line's group names the centre line's A and R: "A(CL)", "R(CL)".
std::string OfCentreLine(const char* name) { return std::string(name) + "(CL)"; }

// A width line as a group carrying the centre line's A and R and its widths at KA
// and KE.
void DrawWidthLine(cad::Document& doc, const ClothoidRun& run, double r, const WidthChoice& width,
                   WidthSide which) {
  if (!width.on) return;
  const double wKa = width.ka * cad::kUnitsPerMetre;
  const double wKe = width.ke * cad::kUnitsPerMetre;
  cad::Position group =
      PackSpline(doc, WidthLine(run, wKa, wKe, WidthOffsetAngle(run.side, which)));
  group = doc.addgroupattribute(group, OfCentreLine(cad::kClothoidAttrA), run.signedA);
  group = doc.addgroupattribute(group, OfCentreLine(cad::kClothoidAttrR), r / cad::kUnitsPerMetre);
  group = doc.addgroupattribute(group, "KAでの幅員", wKa / cad::kUnitsPerMetre);
  doc.addgroupattribute(group, "KEでの幅員", wKe / cad::kUnitsPerMetre);
  doc.selectall(false);
}

// One clothoid: the centre line as a clothoid group, then its width lines.
ClothoidRun DrawRun(cad::Document& doc, cad::Point ka, double phi, Side side,
                    const ClothoidElements& e, const ClothoidChoices& choices) {
  const ClothoidRun run = ComputeClothoidRun(ka, phi, side, e.a, e.r);
  cad::writeClothoidGroup(doc, run.points, {run.signedA, e.r / cad::kUnitsPerMetre, run.length});
  DrawWidthLine(doc, run, e.r, choices.outer, WidthSide::Outer);
  DrawWidthLine(doc, run, e.r, choices.inner, WidthSide::Inner);
  return run;
}

}  // namespace

void DrawClothoidCurve(TorvaneRun& run, const ClothoidElements& e, const ClothoidChoices& choices) {
  cad::Document& doc = run.host.doc;
  TangentGeometry& g = run.tangents;
  const Side side1 = g.turn == Turn::Left ? Side::Left : Side::Right;
  const ClothoidCurvePlace place = PlaceClothoidCurve(g, e);

  const ClothoidRun run1 = DrawRun(doc, place.ka1, g.dir1, side1, e, choices);
  if (choices.cutTangents) CutLine1(doc, g, place.ka1);

  const ClothoidRun run2 = DrawRun(doc, place.ka2, g.dir2 + 180, Opposite(side1), e, choices);
  if (choices.cutTangents) CutLine2(doc, g, place.ka2);

  const bool left = g.turn == Turn::Left;
  const double start = left ? run1.centreToKe : run2.centreToKe;
  const double end = left ? run2.centreToKe : run1.centreToKe;
  const double sweep = ArcSweep(start, end);
  const double lc = SweepLength(e.r, sweep);
  const cad::Point centre = place.centre;
  // When the clothoids take the whole turn the arc has no length; an arc from a
  // direction to itself would be the full circle, so none is drawn.
  if (sweep > 0) {
    doc.addarc(centre.x, centre.y, e.r, start, end);
    if (choices.outer.on) {
      doc.addarc(centre.x, centre.y, e.r + choices.outer.ke * cad::kUnitsPerMetre, start, end);
    }
    if (choices.inner.on) {
      doc.addarc(centre.x, centre.y, e.r - choices.inner.ke * cad::kUnitsPerMetre, start, end);
    }
  }
  if (choices.elements) {
    const TableValues values{g.ipNumber, g.ia, e.a, e.r, e.l, e.d, lc, run2.chord};
    DrawElementTable(run, values, centre);
  }
  if (choices.ipMark) DrawIpMark(doc, g, g.ipNumber);
}

}  // namespace torvane
