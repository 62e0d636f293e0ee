/*
 * Stable sort on dist with >, so records at equal distance stay in collection order.
 */
#include "profile/contour_crossing.h"

#include <algorithm>

namespace dunmark {

void OrderFarthestFirst(std::vector<ContourCrossing>& crossings) {
  std::stable_sort(crossings.begin(), crossings.end(),
                   [](const ContourCrossing& a, const ContourCrossing& b) { return a.dist > b.dist; });
}

}  // namespace dunmark
