// One point where the measuring line crosses a contour, with the elevation the user
// gives it, and the order the crossings are walked and drawn in.
#pragma once

#include <vector>

#include "common/host/document.h"

namespace dunmark {

// The elevation of a contour whose box was left empty: skipped in the profile.
inline constexpr double kSkippedElevation = -1000;

struct ContourCrossing {
  double x = 0;
  double y = 0;
  double dist = 0;             // from the measuring line's first end point
  cad::Position contour = 0;   // the contour crossed
  double elevation = 0;        // metres; 0 not yet visited, kSkippedElevation skipped
};

// Orders the crossings by distance, farthest first; equal distances keep their order.
void OrderFarthestFirst(std::vector<ContourCrossing>& crossings);

}  // namespace dunmark
