#include "curve_setting/simple_curve.h"

#include "common/drawing/units.h"
#include "common/geometry/circular_curve.h"
#include "common/geometry/polar.h"
#include "curve_setting/element_texts.h"

namespace torvane {

SimpleCurve ComputeSimpleCurve(const TangentGeometry& g, double r) {
  SimpleCurve c;
  double centreDirection = 0;
  // The arc's ends are the normals from the centre to the tangents; a right turn swaps start and
  // end so that the arc still runs counterclockwise.
  if (g.turn == Turn::Left) {
    c.startAngle = g.dir1 - 90;
    c.endAngle = g.dir2 - 90;
    centreDirection = g.dir1 + g.ia + g.halfInteriorAngle;
  } else {
    c.startAngle = g.dir2 + 90;
    c.endAngle = g.dir1 + 90;
    // On a right turn dir2 = dir1 - IA, up to a full turn, so this equals CentreDirection's dir1 -
    // IA - h.
    centreDirection = g.dir2 - g.halfInteriorAngle;
  }
  const cad::Point ip = g.ip();
  c.sl = cad::CurveSL(g.ia, r);
  c.centre = {cad::PolarX(ip.x, centreDirection, c.sl + r),
              cad::PolarY(ip.y, centreDirection, c.sl + r)};
  c.tl = cad::CurveTL(g.ia, r);
  c.cl = cad::ArcLength(g.ia, r);
  const double back = g.dir1 - 180;
  c.bc = {cad::PolarX(ip.x, back, c.tl), cad::PolarY(ip.y, back, c.tl)};
  c.ec = {cad::PolarX(ip.x, g.dir2, c.tl), cad::PolarY(ip.y, g.dir2, c.tl)};
  return c;
}

std::array<std::string, 6> SimpleCurveTexts(std::int32_t n, double ia, double r,
                                            const SimpleCurve& curve) {
  return {"IP." + std::to_string(n),
          "IA=" + DmsText(ia),
          "R =" + PaddedMetres(r / cad::kUnitsPerMetre),
          "TL=" + PaddedMetres(curve.tl / cad::kUnitsPerMetre),
          "CL=" + PaddedMetres(curve.cl / cad::kUnitsPerMetre),
          "SL=" + PaddedMetres(curve.sl / cad::kUnitsPerMetre)};
}

cad::Point SimpleCurveTextPosition(cad::Point at, double s, int k) {
  // Text 0 stands 0.4 s + 5.6 s above the point and each next one 2.8 s lower, so text 5 ends at
  // 0.4 s + 5.6 s - 14 s = -8.0 s, below the point.
  return {at.x, at.y + 0.4 * s + 2 * 2.8 * s - k * 2.8 * s};
}

}  // namespace torvane
