// `keisan`: the point on an alignment element at a distance from where the walk enters
// it, and the left-hand normal of the walking direction there.
#pragma once

#include "stations/alignment.h"

namespace sokuten {

struct StationPoint {
  double x = 0;
  double y = 0;
  double normal = 0;  // degrees, to the left of the walking direction; not wrapped
};

// The point at distance s (0 <= s <= length) along `element` as it is walked (from its
// second end point when reversed; an arc clockwise then, a clothoid towards its
// origin). Lines, arcs and clothoids set `point`; any other kind leaves it as it was.
void keisan(const AlignmentElement& element, double s, StationPoint& point);

// The walking direction at a point whose left-hand normal is `normal`, in [0, 360).
double WalkingDirection(double normal);

}  // namespace sokuten
