#include "clothoid/clothoid_piece.h"

#include <cmath>

#include "clothoid/messages.h"
#include "common/drawing/number_bounds.h"
#include "common/drawing/units.h"
#include "common/geometry/clothoid_series.h"

namespace quellin {

namespace {

// The series of the clothoid's coordinates holds while its tangent has turned at most
// a right angle (error below 1e-4 A there); beyond, its terms run away and the curve
// drawn would be wrong.
constexpr double kLargestTangentAngle = 90;

}  // namespace

std::optional<std::vector<double>> SampleLengths(double s0, double lend, double base, double step,
                                                 std::size_t maxCount) {
  std::vector<double> lengths{s0};
  // The count bounds the loop even where adding the step no longer moves s.
  for (double s = s0 + (base != 0 ? base : step); s < lend; s += step) {
    if (lengths.size() + 1 >= maxCount) return std::nullopt;
    lengths.push_back(s);
  }
  lengths.push_back(lend);
  return lengths;
}

PieceSampled SampleClothoid(const ClothoidInputs& in, cad::Point origin) {
  ClothoidPiece piece;
  piece.parameter = in.signedParameter();
  const double a = piece.parameter;
  piece.endLength = cad::ClothoidLength(a, in.endRadius);
  piece.startLength = in.eggMode ? cad::ClothoidLength(a, in.startRadius) : 0;
  if (!std::isfinite(piece.endLength) || !std::isfinite(piece.startLength)) {
    return {std::nullopt, kNotComputable};
  }
  if (!(cad::ClothoidTau(a, piece.endLength) <= kLargestTangentAngle)) {
    return {std::nullopt, kTurnsTooFar};
  }
  std::optional<std::vector<double>> lengths =
      SampleLengths(piece.startLength, piece.endLength, in.base, in.step);
  if (!lengths) return {std::nullopt, kTooManyPoints};
  piece.lengths = std::move(*lengths);

  for (std::size_t k = 0; k < piece.lengths.size(); ++k) {
    const double s = piece.lengths[k];
    if (k == 0 && !in.eggMode) {
      piece.points.push_back(origin);
      piece.directions.push_back(0);
      continue;
    }
    const cad::Point p{origin.x + cad::kUnitsPerMetre * cad::ClothoidX(a, s),
                       origin.y + cad::kUnitsPerMetre * cad::ClothoidY(a, s)};
    const double tau = cad::ClothoidTau(a, s);
    if (!cad::withinDrawingBounds(p) || !std::isfinite(tau)) return {std::nullopt, kNotComputable};
    piece.points.push_back(p);
    piece.directions.push_back(in.bend == Bend::Left ? tau : 360 - tau);
  }
  return {std::move(piece), {}};
}

}  // namespace quellin
