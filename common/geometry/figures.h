// The plane figures the geometry works on: points, segments, circles and arcs. The
// drawing's entities of these kinds are these same structs.
#pragma once

namespace cad {

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Line {
  Point p1, p2;
  friend bool operator==(const Line&, const Line&) = default;
};

struct Circle {
  Point centre;
  double radius = 0;
  friend bool operator==(const Circle&, const Circle&) = default;
};

// Runs counterclockwise from startAngle to endAngle (degrees); start >= end passes 0°.
struct Arc {
  Point centre;
  double radius = 0;
  double startAngle = 0;
  double endAngle = 0;
  friend bool operator==(const Arc&, const Arc&) = default;
};

}  // namespace cad
