// The drawing of 1,000,000 entities (lines, circles, arcs and texts spread over
// 100 m x 100 m) that the pick and view benchmarks work on.
#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "common/drawing/drawing.h"

inline constexpr double kSide = 100000;  // drawing units (mm)

// One million entities; the pick points lie on entities, so every touch finds one.
struct BigDrawing {
  cad::Drawing drawing;
  std::vector<cad::Point> onEntities;

  BigDrawing() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> anywhere(0, kSide);
    std::uniform_real_distribution<double> nearby(-300, 300);
    for (int i = 0; i < 1000000; ++i) {
      const cad::Point a{anywhere(random), anywhere(random)};
      cad::Shape shape;
      switch (i % 4) {
        case 0: shape = cad::Line{a, {a.x + nearby(random), a.y + nearby(random)}}; break;
        case 1: shape = cad::Circle{a, 10 + std::abs(nearby(random))}; break;
        case 2: shape = cad::Arc{a, 10 + std::abs(nearby(random)), 30, 200}; break;
        default: shape = cad::FixedText{"D13", a, 0, 0, {2.5, 2.5, 0, 0}}; break;
      }
      drawing.add({0, 0, {}, shape});
      if (i % 4 == 0 && onEntities.size() < 4096) onEntities.push_back(a);
    }
  }
};

inline BigDrawing& Big() {
  static BigDrawing big;
  return big;
}
