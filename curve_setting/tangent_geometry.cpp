#include "curve_setting/tangent_geometry.h"

#include <utility>

#include "common/geometry/polar.h"
#include "common/numbers/rounding.h"

namespace torvane {

namespace {

// Both coordinates agree to 4 decimals. Comparing x alone would take two lines that
// merely end on the same vertical for a corner.
bool Meet(cad::Point a, cad::Point b) {
  return cad::RoundTo(a.x, 4) == cad::RoundTo(b.x, 4) && cad::RoundTo(a.y, 4) == cad::RoundTo(b.y, 4);
}

void Reverse(cad::Line& line) { std::swap(line.p1, line.p2); }

}  // namespace

std::optional<Orientation> FindSharedEnd(cad::Line line1, cad::Line line2) {
  // The first matching pair wins, so for lines that meet at more than one pair of ends the order
  // of these tests decides.
  if (Meet(line1.p2, line2.p1)) return Orientation::AsDrawn;
  if (Meet(line1.p2, line2.p2)) return Orientation::SwapLine2;
  if (Meet(line1.p1, line2.p1)) return Orientation::SwapLine1;
  if (Meet(line1.p1, line2.p2)) return Orientation::SwapBoth;
  return std::nullopt;
}

void Orient(Orientation orientation, cad::Line& line1, cad::Line& line2) {
  if (orientation == Orientation::SwapLine1 || orientation == Orientation::SwapBoth) {
    Reverse(line1);
  }
  if (orientation == Orientation::SwapLine2 || orientation == Orientation::SwapBoth) {
    Reverse(line2);
  }
}

TurnAndAngle TurnAndIa(double d1, double d2) {
  // Example: d1 = 350 and d2 = 20 take the second branch; 20 is not above 350 but is at most 170,
  // so the turn is left with IA = 360 - 350 + 20 = 30°.
  if (d1 < 180) {
    if (d2 < d1) return {Turn::Right, d1 - d2};
    if (d2 >= d1 + 180) return {Turn::Right, d1 + 360 - d2};
    return {Turn::Left, d2 - d1};
  }
  if (d2 > d1) return {Turn::Left, d2 - d1};
  if (d2 <= d1 - 180) return {Turn::Left, 360 - d1 + d2};
  return {Turn::Right, d1 - d2};
}

bool DoublesBack(const cad::Line& line1, double dir2, double ia) {
  const double back = cad::DirectionAngle(line1.p2.x, line1.p2.y, line1.p1.x, line1.p1.y);
  // The direction test is exact equality, so a reversed direction that differs by rounding is
  // caught only when IA reaches 180.
  return dir2 == back || ia >= 180;
}

double CentreDirection(const TangentGeometry& g) {
  return g.turn == Turn::Left ? g.dir1 + g.ia + g.halfInteriorAngle
                              : g.dir1 - g.ia - g.halfInteriorAngle;
}

void ComputeAngles(TangentGeometry& g) {
  g.dir1 = cad::DirectionAngle(g.line1Start.x, g.line1Start.y, g.line1End.x, g.line1End.y);
  g.dir2 = cad::DirectionAngle(g.line2Start.x, g.line2Start.y, g.line2End.x, g.line2End.y);
  const TurnAndAngle t = TurnAndIa(g.dir1, g.dir2);
  g.turn = t.turn;
  g.ia = t.ia;
  g.halfInteriorAngle = (180 - g.ia) / 2;
}

}  // namespace torvane
