/*
 * Turns a leader's geometry into arrows. ChooseArrowRoot takes the end of the virtual line nearer
 * the pick, and the crossings carry their distance to that root. They are sorted farthest first,
 * and ArrowChain links them into spans that end at the root.
 */
#include "leader_lines/crossing_chain.h"

#include <algorithm>

#include "common/geometry/polar.h"

namespace brenlow {

cad::Point ChooseArrowRoot(cad::Point first, cad::Point second, cad::Point pick) {
  const double d1 = cad::PointDistance(first.x, first.y, pick.x, pick.y);
  const double d2 = cad::PointDistance(second.x, second.y, pick.x, pick.y);
  // A tie (d1 == d2) goes to first because the test is <=.
  return d1 <= d2 ? first : second;
}

void OrderFarthestFirst(std::vector<CrossingPoint>& crossings) {
  std::stable_sort(crossings.begin(), crossings.end(),
                   [](const CrossingPoint& a, const CrossingPoint& b) { return a.dist > b.dist; });
}

std::vector<ArrowSpan> ArrowChain(const std::vector<CrossingPoint>& farthestFirst, cad::Point root) {
  std::vector<ArrowSpan> chain;
  chain.reserve(farthestFirst.size());
  for (std::size_t i = 0; i < farthestFirst.size(); ++i) {
    const cad::Point from{farthestFirst[i].x, farthestFirst[i].y};
    // For distances 5, 3 and 1 the spans are 5→3, 3→1 and 1→root; an empty list gives no spans.
    const cad::Point to = i + 1 < farthestFirst.size()
                              ? cad::Point{farthestFirst[i + 1].x, farthestFirst[i + 1].y}
                              : root;
    chain.push_back({from, to});
  }
  return chain;
}

}  // namespace brenlow
