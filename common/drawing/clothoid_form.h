// The clothoid group as a drawing holds it, below the host and the files alike: the
// names of its attributes, the kind of its polyline, the sign rule of A and the fit of
// A and L to the drawn polyline. The road programs write and read it through
// common/records/clothoid_group.h; the file formats that keep a clothoid as a clothoid
// (SFC) recognise and make it from these.
// - a group whose first member is a polyline (a spline, kind 2) through the clothoid's
//   points from its origin, where the radius is infinite; coordinates in drawing units;
// - the attributes "A", "R" and "L" in that order, in metres: the parameter A, the
//   radius at the far end and the length from the origin;
// - A negative for a clothoid that bends clockwise followed from its origin.
// The egg-shaped piece of the clothoid drawing tool (the clothoid between two radii) is
// grouped the same way with "A", "R1", "R2" and "L": the radius at the start of the
// piece, at its end, and the piece's length; its polyline runs from the start of the
// piece.
#pragma once

#include <array>
#include <cstdint>

#include "common/geometry/figures.h"

namespace cad {

inline constexpr const char* kClothoidAttrA = "A";
inline constexpr const char* kClothoidAttrR = "R";
inline constexpr const char* kClothoidAttrL = "L";
inline constexpr const char* kClothoidAttrR1 = "R1";
inline constexpr const char* kClothoidAttrR2 = "R2";

// The attributes in the order they are written.
inline constexpr std::array<const char*, 3> kClothoidGroupAttributes = {
    kClothoidAttrA, kClothoidAttrR, kClothoidAttrL};
inline constexpr std::array<const char*, 4> kEggPieceAttributes = {
    kClothoidAttrA, kClothoidAttrR1, kClothoidAttrR2, kClothoidAttrL};

// The kind of the polyline: a spline through the points.
inline constexpr std::int16_t kClothoidPolylineKind = 2;

// Polyline ends farther apart than the clothoid of A and L (drawing units) do not
// belong to it.
inline constexpr double kClothoidChordTolerance = 1;

// A as stored for a clothoid of parameter `a` (its size): negative when it bends
// clockwise, followed from its origin.
double signedClothoidParameter(double a, bool turnsLeft);

// Whether the clothoid of stored parameter A bends counterclockwise from its origin.
bool clothoidTurnsLeft(double signedA);

// What the attributes hold, in metres.
struct ClothoidValues {
  double parameterA = 0;  // signed (signedClothoidParameter)
  double radius = 0;      // at the far end
  double length = 0;      // from the origin
  friend bool operator==(const ClothoidValues&, const ClothoidValues&) = default;
};

// Whether A and L (metres; A signed) give the chord of a polyline from `origin` to
// `end` (drawing units) within kClothoidChordTolerance: values that do not fit it
// would put whatever is measured along them off the drawn curve.
bool clothoidChordFits(double signedA, double length, Point origin, Point end);

// Where a clothoid lies in the plane, found from three of its drawn points.
struct ClothoidOrientation {
  bool turnsLeft = true;
  double direction = 0;  // of the tangent at the origin, degrees
};

// The orientation of the clothoid of parameter A (signed, the sign breaking a tie)
// drawn from arc length `from` to `to` (A, lengths and points in one unit) through
// `first`, `middle` and `last`: it bends to the side of the chord the middle point lies
// on, and its tangent at the origin is the chord's direction less the chord's angle
// in the clothoid's own frame.
ClothoidOrientation orientClothoid(double parameterA, double from, double to, Point first,
                                   Point middle, Point last);

}  // namespace cad
