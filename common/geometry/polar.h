// Polar offsets, point distance and direction angle. Angles are degrees
// counterclockwise from +x; pi is the truncated literal kPi, so results on the axes are
// not exact (PolarX(0, 90, 1) is about 1.6e-15, not 0). Coordinates are compared exactly.
#pragma once

namespace cad {

// x0 + length * cos(angle * pi / 180), the product angle * pi formed first.
double PolarX(double x0, double angle, double length);

// y0 + length * sin(angle * pi / 180), the product angle * pi formed first.
double PolarY(double y0, double angle, double length);

// sqrt(|x2 - x1|^2 + |y2 - y1|^2).
double PointDistance(double x1, double y1, double x2, double y2);

// Direction of the vector from (x1, y1) to (x2, y2) in degrees, by quadrant: the axis
// directions are exactly 0, 90, 180 and 270, and coinciding points give 0. The result
// lies in [0, 360): a direction a hair below +x, whose 360 - a would round to 360.0,
// gives 0.
double DirectionAngle(double x1, double y1, double x2, double y2);

}  // namespace cad
