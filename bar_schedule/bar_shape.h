// The bent shape of one bar as a bending machine takes it: straight legs and the
// signed bends between them, worked out from the centre-line members of a bar group.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "common/geometry/figures.h"

namespace morvik {

// A centre-line member of a bar: a straight line or an arc (a bend).
using BarShapeMember = std::variant<cad::Line, cad::Arc>;

// One leg and the bend that follows it, as a bending machine reads them.
struct BarLeg {
  // Straight length plus, at each end with a bend of angle θ and radius r, r × tan(θ/2)
  // when θ ≤ 90°, else r: to the point where the tangents meet, or for bends beyond a
  // right angle to the tangent square to the leg.
  double length = 0;
  // Degrees after this leg, positive when the bar turns counterclockwise as seen in
  // the drawing walking from the first leg; 0 after the last leg.
  double bend = 0;
};

struct BarShape {
  std::vector<BarLeg> legs;  // empty when `fault` says why the shape has none
  std::string fault;         // Japanese, for the message naming the bar
};

// End points closer than this (drawing units) join; bends whose tangents differ from
// their legs' directions by more than kBarTangentTolerance degrees do not fit.
inline constexpr double kBarJoinTolerance = 1.0;
inline constexpr double kBarTangentTolerance = 0.5;

// Chains the members by their end points, starting from the free end of the earliest
// member in the list that has one, and reads legs and bends off the chain. Two lines
// meeting at an angle are a bend of radius 0; lines in one direction are one leg.
// Faults: no member, a branch, members that do not join, a closed shape, a bend at an
// end or beside another bend, a bend that does not run on from its legs.
BarShape BarShapeFromMembers(const std::vector<BarShapeMember>& members);

}  // namespace morvik
