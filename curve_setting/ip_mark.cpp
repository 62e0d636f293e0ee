#include "curve_setting/ip_mark.h"

#include <string>

#include "common/geometry/polar.h"
#include "common/host/interaction.h"
#include "curve_setting/element_text_size.h"

namespace torvane {

double IpLabelDirection(const TangentGeometry& g) {
  // The label direction is half the interior angle off dir1, to opposite sides for the two turns:
  // with dir1 = 0 and h = 60, a left turn gives -60° and a right turn 60°.
  return g.turn == Turn::Left ? g.dir1 - g.halfInteriorAngle : g.dir1 + g.halfInteriorAngle;
}

void DrawIpMark(cad::Document& doc, const TangentGeometry& g, std::int32_t n) {
  const double s = cad::LayerPaperScale(doc);
  SetElementTextSize(doc, s);
  const cad::Point ip = g.ip();

  doc.setmodalpenwidth(2);
  doc.setmodalpencolor(0, 255, 0);
  doc.addcircle(ip.x, ip.y, 1 * s);

  doc.setmodalpenwidth(2);
  doc.setmodalpencolor(0, 255, 255);
  const double back = g.dir1 + 180;
  doc.addline(ip.x, ip.y, cad::PolarX(ip.x, back, 10 * s), cad::PolarY(ip.y, back, 10 * s));
  doc.addline(ip.x, ip.y, cad::PolarX(ip.x, g.dir2, 10 * s), cad::PolarY(ip.y, g.dir2, 10 * s));

  doc.setmodalpenwidth(2);
  doc.setmodalpencolor(255, 255, 0);
  const double theta = IpLabelDirection(g);
  doc.addscalabletext("IP." + std::to_string(n), cad::PolarX(ip.x, theta, 2 * s),
                      cad::PolarY(ip.y, theta, 2 * s), theta + 90, 7);
}

}  // namespace torvane
