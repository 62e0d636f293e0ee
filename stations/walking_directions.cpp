/*
 * Decides whether picked elements join and in which direction each is walked, by comparing end
 * points within a one-unit tolerance.
 */
#include "stations/walking_directions.h"

#include "common/geometry/polar.h"

namespace sokuten {

namespace {

cad::Point First(const AlignmentElement& e) { return {e.x1, e.y1}; }
cad::Point Second(const AlignmentElement& e) { return {e.x2, e.y2}; }

double Distance(cad::Point a, cad::Point b) { return cad::PointDistance(a.x, a.y, b.x, b.y); }

bool Joined(cad::Point a, cad::Point b) { return Distance(a, b) < kJoinTolerance; }

}  // namespace

bool Touches(const AlignmentElement& previous, const AlignmentElement& next) {
  // All four pairings of end points are tried, so either end of either element may meet.
  for (cad::Point a : {First(previous), Second(previous)}) {
    for (cad::Point b : {First(next), Second(next)}) {
      if (Distance(a, b) <= kContinuityTolerance) return true;
    }
  }
  return false;
}

void SetWalkingDirections(Alignment& alignment) {
  const int n = alignment.count();
  if (n < 2) return;
  if (n == 2) {
    AlignmentElement& one = alignment[1];
    AlignmentElement& two = alignment[2];
    struct Joint {
      cad::Point a, b;
      bool oneReversed, twoReversed;
    };
    // The joint is the exit of element one and the entry of element two: one is reversed when it
    // joins at its first point, two when it joins at its second.
    const Joint joints[] = {
        {First(one), First(two), true, false},
        {First(one), Second(two), true, true},
        {Second(one), First(two), false, false},
        {Second(one), Second(two), false, true},
    };
    for (const Joint& joint : joints) {
      if (!Joined(joint.a, joint.b)) continue;
      one.reversed = joint.oneReversed;
      two.reversed = joint.twoReversed;
    }
    return;
  }
  alignment[n].reversed = Joined(Second(alignment[n]), ExitPoint(alignment[n - 1]));
}

}  // namespace sokuten
