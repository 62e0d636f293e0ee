// The clothoid piece to draw, sampled: lengths along the clothoid, points and tangent
// directions in the drawing's own axes, from the origin picked.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "clothoid/clothoid_inputs.h"
#include "common/geometry/figures.h"

namespace quellin {

// At most this many computed points: a point count is a 16-bit number.
inline constexpr std::size_t kMaxSamples = 32767;

struct ClothoidPiece {
  double parameter = 0;    // A with the sign of the bend, metres
  double startLength = 0;  // s0: 0, or in egg mode where the radius is R1, metres
  double endLength = 0;    // Lend: where the radius is R, metres
  std::vector<double> lengths;     // s_k, metres from the clothoid's origin
  std::vector<cad::Point> points;  // P_k, drawing units
  std::vector<double> directions;  // t_k, degrees

  // L: the length of the piece drawn, metres.
  double length() const { return endLength - startLength; }
};

// s_0 = s0; then s0 + base (s0 + step when base is 0), each further one step more,
// as long as they are below lend; lend is the last. Nothing when that takes more
// than `maxCount` lengths.
std::optional<std::vector<double>> SampleLengths(double s0, double lend, double base, double step,
                                                 std::size_t maxCount = kMaxSamples);

struct PieceSampled {
  std::optional<ClothoidPiece> piece;
  std::string refusal;  // too many points, or values whose coordinates cannot be computed
};

// Samples the piece of inputs that passed InputRefusal, with the clothoid's origin at
// `origin` (drawing units, 1000 per metre). Outside egg mode P_0 is the origin with
// direction 0; every other point lies 1000 × (ClothoidX, ClothoidY) from the origin with
// direction ClothoidTau ("左曲り") or 360 − ClothoidTau ("右曲り").
PieceSampled SampleClothoid(const ClothoidInputs& in, cad::Point origin);

}  // namespace quellin
