/*
 * Samples one clothoid for drawing. ComputeClothoidRun picks the sample lengths, takes the points
 * from the series in metres scaled to drawing units, and records the tangent direction at each
 * sample. WidthLine then offsets every sample sideways along those directions. The chord and the
 * direction from the circle centre to KE feed the arc and the element table.
 */
#include "curve_setting/clothoid_run.h"

#include "common/drawing/units.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "common/records/clothoid_group.h"

namespace torvane {

Side Opposite(Side side) { return side == Side::Left ? Side::Right : Side::Left; }

std::vector<double> SampleLengths(double lengthMetres) {
  std::vector<double> lengths{0};
  // Only whole metres strictly below L go in, so L is appended once even when it is whole; an L of
  // 0 gives 0 twice.
  for (double s = 1; s < lengthMetres; s += 1) lengths.push_back(s);
  lengths.push_back(lengthMetres);
  return lengths;
}

ClothoidRun ComputeClothoidRun(cad::Point ka, double phi, Side side, double a, double r) {
  ClothoidRun run;
  run.side = side;
  const double am = a / cad::kUnitsPerMetre;
  run.length = cad::ClothoidLength(am, r / cad::kUnitsPerMetre);
  run.signedA = cad::signedClothoidParameter(am, side == Side::Left);
  run.lengths = SampleLengths(run.length);
  run.points = cad::clothoidPoints(run.signedA, run.lengths, ka, phi, cad::kUnitsPerMetre);
  // The first direction is phi itself, taking τ at s = 0 as 0, which is why the loop starts at
  // index 1.
  run.directions.push_back(phi);
  for (std::size_t i = 1; i < run.lengths.size(); ++i) {
    const double tau = cad::ClothoidTau(run.signedA, run.lengths[i]);
    run.directions.push_back(side == Side::Left ? phi + tau : phi - tau);
  }
  const double x = cad::kUnitsPerMetre * cad::ClothoidX(run.signedA, run.length);
  const double y = cad::kUnitsPerMetre * cad::ClothoidY(run.signedA, run.length);
  run.chord = cad::PointDistance(0, 0, x, y);
  // The circle centre lies 90° to the bend side of the final tangent, so the direction from it to
  // KE is that tangent minus 90 for a left bend and plus 90 for a right bend.
  run.centreToKe = side == Side::Left ? run.directions.back() - 90 : run.directions.back() + 90;
  return run;
}

double WidthOffsetAngle(Side side, WidthSide which) {
  // For a left bend the outer line lies to the right (−90) and the inner to the left (90); for a
  // right bend outer is 90 and inner 270.
  if (which == WidthSide::Outer) return side == Side::Left ? -90 : 90;
  return side == Side::Left ? 90 : 270;
}

std::vector<cad::Point> WidthLine(const ClothoidRun& run, double wKa, double wKe,
                                  double offsetAngle) {
  // The rate is in drawing units per metre because the sample lengths are metres; with wKa 2, wKe
  // 4 and L 10, the offset at s = 5 is 3.
  const double rate = (wKe - wKa) / run.length;
  std::vector<cad::Point> line;
  line.reserve(run.points.size());
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    const double offset = wKa + rate * run.lengths[i];
    const double direction = run.directions[i] + offsetAngle;
    line.push_back({cad::PolarX(run.points[i].x, direction, offset),
                    cad::PolarY(run.points[i].y, direction, offset)});
  }
  return line;
}

}  // namespace torvane
