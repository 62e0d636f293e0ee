// The clothoid group: how a clothoid passes from one road program to another through
// the drawing. The curve setting-out and clothoid drawing tools and the alignment
// import write it, the station tool reads it:
// - a group whose first member is a spline polyline (kind 2) through the clothoid's
//   points from its origin, where the radius is infinite; coordinates in drawing units;
// - the attributes "A", "R" and "L" in that order, in metres: the parameter A, the
//   radius at the far end and the length from the origin;
// - A negative for a clothoid that bends clockwise followed from its origin.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "common/geometry/figures.h"
#include "common/host/document.h"

namespace cad {

inline constexpr const char* kClothoidAttrA = "A";
inline constexpr const char* kClothoidAttrR = "R";
inline constexpr const char* kClothoidAttrL = "L";

// The attributes in the order they are written.
inline constexpr std::array<const char*, 3> kClothoidGroupAttributes = {
    kClothoidAttrA, kClothoidAttrR, kClothoidAttrL};

// The kind of the polyline: a spline through the points.
inline constexpr std::int16_t kClothoidPolylineKind = 2;

// Polyline ends farther apart than the clothoid of A and L (drawing units) do not
// belong to it.
inline constexpr double kClothoidChordTolerance = 1;

// The attribute count a host reports for a clothoid group: 3, or 4 on the host
// versions that report one attribute more than a group stores.
int clothoidAttributeCount(const std::string& hostVersion);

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

// Draws the spline polyline through `points` (drawing units, the first the origin)
// with the modal pen and layer, selects it, packs it into a new group and writes the
// attributes; the selection is cleared at the end. Nothing else may be selected before.
void writeClothoidGroup(Document& doc, std::span<const Point> points, const ClothoidValues& values);

enum class ClothoidGroupRead {
  kRead,            // the reading holds the values and the vertices
  kNotClothoid,     // another attribute count, or no polyline as the first member
  kUnusableValues,  // the form, but A, R or L missing or unreadable (a value whose
                    // drawing units are not finite among them), A = 0 or L <= 0, a
                    // polyline of fewer than two vertices, or A and L whose chord is
                    // not the distance between its ends (kClothoidChordTolerance)
};

struct ClothoidGroupReading {
  ClothoidGroupRead outcome = ClothoidGroupRead::kNotClothoid;
  // When read: the attributes (each found by its name, wherever it stands; metres),
  // and the polyline's first vertex (the origin), its last and the one at index
  // count / 2, from which a reader can tell which way the drawn polyline bends.
  ClothoidValues values;
  Point origin, end, middle;
};

// Reads the group at `group` as a clothoid group of `attributeCount` attributes
// (clothoidAttributeCount). Host calls: the attribute count, then (on the right
// count) the attributes, the head member, its kind and vertex count, then (on
// usable values) the first, last and middle vertex.
ClothoidGroupReading readClothoidGroup(Document& doc, Position group, int attributeCount);

}  // namespace cad
