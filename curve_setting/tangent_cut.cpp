/*
 * Checks a tangent length against both lines measured from the IP, and shortens the tangent lines
 * by rewriting them in the document with setline.
 */
#include "curve_setting/tangent_cut.h"

#include "common/geometry/polar.h"
#include "curve_setting/messages.h"

namespace torvane {

std::optional<std::string> TangentTooLong(const TangentGeometry& g, double length,
                                          const std::string& lengthName,
                                          const std::string& whatToChange) {
  const cad::Point ip = g.ip();
  const bool line1 = length > cad::PointDistance(g.line1Start.x, g.line1Start.y, ip.x, ip.y);
  const bool line2 = length > cad::PointDistance(ip.x, ip.y, g.line2End.x, g.line2End.y);
  if (!line1 && !line2) return std::nullopt;
  // When both lines fail, both are named joined by "と"; otherwise only the failing line is named.
  const std::string lines = line1 && line2 ? std::string(kLine1) + "と" + kLine2
                                           : std::string(line1 ? kLine1 : kLine2);
  return "接線長" + lengthName + "が" + lines + kTangentTooLongTail + whatToChange +
         kTangentTooLongAdvice;
}

void CutLine1(cad::Document& doc, TangentGeometry& g, cad::Point at) {
  // The id that setline returns replaces the stored one, so later calls act on the rewritten line.
  g.line1Id = doc.setline(g.line1Id, g.line1Start.x, g.line1Start.y, at.x, at.y);
}

void CutLine2(cad::Document& doc, TangentGeometry& g, cad::Point at) {
  g.line2Id = doc.setline(g.line2Id, at.x, at.y, g.line2End.x, g.line2End.y);
}

}  // namespace torvane
