// The geometry of a leader: which end of the virtual line roots it, and the chain
// of arrows from the farthest bar crossing back to that root.
#pragma once

#include <vector>

#include "common/geometry/figures.h"

namespace brenlow {

struct CrossingPoint {
  double x = 0;
  double y = 0;
  double dist = 0;  // distance to the arrow root
};

// The end of the virtual line nearer to the pick; a pick exactly midway takes the first.
cad::Point ChooseArrowRoot(cad::Point first, cad::Point second, cad::Point pick);

// Orders crossings by distance to the root, farthest first.
void OrderFarthestFirst(std::vector<CrossingPoint>& crossings);

struct ArrowSpan {
  cad::Point from;  // the head, at a bar crossing
  cad::Point to;    // the next nearer crossing, or the root for the last arrow
};

// One arrow per crossing (ordered farthest first): each runs to the next crossing,
// the last one to the root.
std::vector<ArrowSpan> ArrowChain(const std::vector<CrossingPoint>& farthestFirst, cad::Point root);

}  // namespace brenlow
