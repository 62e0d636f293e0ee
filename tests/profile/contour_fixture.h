// A small contour map for Dunmark's tests: a measuring line along the x axis and
// contours of every kind crossing it.
#pragma once

#include <vector>

#include "common/drawing/drawing.h"

namespace dunmark::testing {

inline const cad::Pen kCyan{{0, 255, 255}, 1, 0};
inline const cad::Pen kBrown{{160, 80, 0}, 1, 0};

// #1 the measuring line (0, 0)-(100, 0), cyan. Contours: #2, #3, #4 lines across it
// at x = 30, 10, 20; #5 a circle about (60, 0) crossing at 55 and 65; #6 an arc
// crossing once at 84; #7 a polyline crossing at 40; #8 a spline through (90, 0);
// #9 a text and #10 a line beyond the line's end, crossing nothing.
inline cad::Drawing ContourMap() {
  cad::Drawing d;
  d.add({1, 0, kCyan, cad::Line{{0, 0}, {100, 0}}});
  d.add({2, 0, kBrown, cad::Line{{30, -10}, {30, 10}}});
  d.add({3, 0, kBrown, cad::Line{{10, -10}, {10, 10}}});
  d.add({4, 0, kBrown, cad::Line{{20, -10}, {20, 10}}});
  d.add({5, 0, kBrown, cad::Circle{{60, 0}, 5}});
  d.add({6, 0, kBrown, cad::Arc{{80, -3}, 5, 0, 90}});
  d.add({7, 0, kBrown, cad::Polyline{{{38, -10}, {42, 10}, {50, 12}}, 0}});
  d.add({8, 0, kBrown, cad::Polyline{{{86, -10}, {90, 0}, {92, 10}}, 2}});
  d.add({9, 0, kBrown, cad::FixedText{"120", {45, -5}, 0, 0, {}}});
  d.add({10, 0, kBrown, cad::Line{{200, -10}, {200, 10}}});
  return d;
}

}  // namespace dunmark::testing
