// One clothoid of the curve as it is drawn: sampled every metre from its start KA to
// its end KE, with the tangent direction at every sample, and its width lines.
#pragma once

#include <vector>

#include "common/geometry/figures.h"

namespace torvane {

// To which side the run bends, seen along its start direction.
enum class Side { Left, Right };

Side Opposite(Side side);

struct ClothoidRun {
  Side side = Side::Left;
  double signedA = 0;  // metres; negative for a run bending to the right
  double length = 0;   // L, metres
  std::vector<double> lengths;        // s_i in metres, 0 at KA, L at KE
  std::vector<cad::Point> points;     // P_i, drawing units
  std::vector<double> directions;     // tangent directions t_i, degrees
  double chord = 0;                   // SO: KA to KE, drawing units
  double centreToKe = 0;              // direction from the circle centre to KE, degrees
};

// The lengths a run of length L (metres) is sampled at: 0, 1, 2, ... while below L,
// then L itself. L = 3.5 gives 0, 1, 2, 3, 3.5; L = 3 gives 0, 1, 2, 3.
std::vector<double> SampleLengths(double lengthMetres);

// The run from `ka` in direction `phi` (degrees) for parameter A and radius R in
// drawing units, bending to `side`.
ClothoidRun ComputeClothoidRun(cad::Point ka, double phi, Side side, double a, double r);

// Which way a width line lies from the centre line, added to the tangent direction.
enum class WidthSide { Outer, Inner };
double WidthOffsetAngle(Side side, WidthSide which);

// The width line at `offsetAngle` from the run: offsets growing linearly along the run
// from wKa at KA to wKe at KE (drawing units).
std::vector<cad::Point> WidthLine(const ClothoidRun& run, double wKa, double wKe,
                                  double offsetAngle);

}  // namespace torvane
