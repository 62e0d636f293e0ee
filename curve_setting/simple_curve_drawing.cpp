/*
 * Draws the circular curve and then, as the choices say, the element texts around a picked point,
 * the tangents cut at BC and EC, and the IP mark. The cuts store the ids that setline returns in
 * run.tangents, so the record follows the rewritten lines.
 */
#include "curve_setting/simple_curve_drawing.h"

#include "common/host/interaction.h"
#include "curve_setting/element_text_size.h"
#include "curve_setting/ip_mark.h"
#include "curve_setting/table_position.h"
#include "curve_setting/tangent_cut.h"

namespace torvane {

namespace {

// The six element texts in a circle of radius 11 paper millimetres, at the point the
// user picks (the curve centre when they decline).
void DrawElementTexts(TorvaneRun& run, double r, const SimpleCurve& curve) {
  cad::Document& doc = run.host.doc;
  const double s = cad::LayerPaperScale(doc);
  SetElementTextSize(doc, s);
  const cad::Point at = PickTablePosition(doc, run.user, curve.centre);
  doc.setmodalpenwidth(2);
  doc.setmodalpencolor(0, 255, 0);
  doc.addcircle(at.x, at.y, 11 * s);
  const auto texts = SimpleCurveTexts(run.tangents.ipNumber, run.tangents.ia, r, curve);
  // k runs as int because SimpleCurveTextPosition takes it so; k = 0 is the "IP." line at the top
  // of the block.
  for (int k = 0; k < static_cast<int>(texts.size()); ++k) {
    const cad::Point p = SimpleCurveTextPosition(at, s, k);
    doc.addscalabletext(texts[static_cast<std::size_t>(k)], p.x, p.y, 0, 1);
  }
}

}  // namespace

void DrawSimpleCurve(TorvaneRun& run, double r, const SimpleCurve& curve,
                     const SimpleCurveChoices& choices) {
  cad::Document& doc = run.host.doc;
  // The arc itself is drawn whatever the choices are.
  doc.addarc(curve.centre.x, curve.centre.y, r, curve.startAngle, curve.endAngle);
  if (choices.elements) DrawElementTexts(run, r, curve);
  if (choices.cutTangents) {
    CutLine1(doc, run.tangents, curve.bc);
    CutLine2(doc, run.tangents, curve.ec);
  }
  if (choices.ipMark) DrawIpMark(doc, run.tangents, run.tangents.ipNumber);
}

}  // namespace torvane
