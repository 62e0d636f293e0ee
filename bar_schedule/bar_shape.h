// The bent shape of one bar as drawn: straight pieces of its centre line and the
// signed bends between them, worked out from the centre-line members of a bar group.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "common/geometry/figures.h"

namespace morvik {

// A centre-line member of a bar: a straight line or an arc (a bend).
using BarShapeMember = std::variant<cad::Line, cad::Arc>;

// One bend as drawn.
struct BarBend {
  // Degrees, positive when the bar turns counterclockwise as seen in the drawing
  // walking from its first piece, negative where it turns clockwise.
  double angle = 0;
  // The radius of the drawn centre line; 0 for two lines meeting at a corner.
  double radius = 0;
};

struct BarShape {
  // The straight pieces of the centre line between the bends, first to last: a line's
  // length (lines running on in one direction summed), to the corner where two lines
  // meet, and to the tangent point of a drawn bend. Empty when `fault` says why the
  // shape has none.
  std::vector<double> straights;
  std::vector<BarBend> bends;  // between the straights: one fewer
  std::string fault;           // Japanese, for the message naming the bar
};

// End points closer than this (drawing units) join; bends whose tangents differ from
// their legs' directions by more than kBarTangentTolerance degrees do not fit.
inline constexpr double kBarJoinTolerance = 1.0;
inline constexpr double kBarTangentTolerance = 0.5;

// Chains the members by their end points, starting from the free end of the earliest
// member in the list that has one, and reads straights and bends off the chain. Two
// lines meeting at an angle are a bend of radius 0; lines in one direction are one
// straight.
// Faults: no member, a branch, members that do not join, a closed shape, a bend at an
// end or beside another bend, a bend that does not run on from its legs.
BarShape BarShapeFromMembers(const std::vector<BarShapeMember>& members);

}  // namespace morvik
