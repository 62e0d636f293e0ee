// A road alignment as exchange files carry it: its elements (line, circular curve,
// clothoid spiral) in walking order, coordinates and lengths in metres, x the easting
// and y the northing, stations in metres. Plain data; the geometry that turns the
// drawing's elements into it and back is here too, so every program does it alike.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/drawing/units.h"
#include "common/geometry/figures.h"

namespace cad {

enum class Rotation { Clockwise, Counterclockwise };

inline constexpr double kInfiniteRadius = std::numeric_limits<double>::infinity();

struct AlignmentLine {
  Point start, end;
  double staStart = 0;
};

struct AlignmentCurve {
  Point start, centre, end;
  double radius = 0;
  Rotation rot = Rotation::Counterclockwise;
  double staStart = 0;
};

// A clothoid from a tangent into a radius (radiusStart infinite) or out of a radius
// onto a tangent (radiusEnd infinite). `pi` is where the tangents at its ends meet.
struct AlignmentSpiral {
  Point start, pi, end;
  double length = 0;
  double radiusStart = kInfiniteRadius;
  double radiusEnd = kInfiniteRadius;
  Rotation rot = Rotation::Counterclockwise;
  double staStart = 0;
};

using AlignmentElement = std::variant<AlignmentLine, AlignmentCurve, AlignmentSpiral>;

struct Alignment {
  std::string name;
  std::string description;  // LandXML's desc; empty: none
  std::string state;        // LandXML's state ("proposed", "existing", ...); empty: none
  double staStart = 0;
  std::vector<AlignmentElement> elements;
};

// Central angle of a curve in degrees, (0, 360], walked in its rotation.
double curveSweep(const AlignmentCurve& curve);

// Length of an element along the alignment.
double ElementLength(const AlignmentElement& element);

// The sum of the element lengths.
double alignmentLength(const Alignment& alignment);

// Where a clothoid lies: its origin (infinite radius), the tangent direction there
// (degrees from +x), its parameter and length, and whether it bends
// counterclockwise followed from the origin. Units are those of the caller.
struct ClothoidPlacement {
  Point origin;
  double direction = 0;
  double parameterA = 0;  // positive
  double length = 0;
  bool turnsLeft = true;
};

// The clothoid of a spiral, from its origin end, its other end and its radius there
// (the chord less the clothoid's own chord angle gives the direction at the origin).
// nullopt unless exactly one radius is infinite and the length and radius are positive.
std::optional<ClothoidPlacement> placeClothoid(const AlignmentSpiral& spiral);

// Builds an alignment from elements given in drawing units, walked in order, each
// with the chainage (metres) of its start.
class AlignmentBuilder {
 public:
  // `unitsPerMetre`: drawing units in one metre.
  explicit AlignmentBuilder(std::string name, double unitsPerMetre = kUnitsPerMetre);

  void addLine(Point from, Point to, double station);
  // An arc of `radius` about `centre`, walked from `from` to `to`, counterclockwise
  // or not.
  void addArc(Point centre, double radius, Point from, Point to, bool counterclockwise,
              double station);
  // A clothoid group: its origin (first vertex), the tangent direction there in
  // degrees, parameter A (its size) and length L, the side it bends to followed from
  // the origin, and whether the walk leaves the origin or arrives at it.
  void addClothoid(Point origin, double direction, double parameterA, double length,
                   bool turnsLeft, bool walkedFromOrigin, double station);

  // The alignment; its start station is that of the first element (0 when empty).
  Alignment build() const;

 private:
  Point metres(Point p) const { return {p.x / unitsPerMetre_, p.y / unitsPerMetre_}; }
  Alignment alignment_;
  double unitsPerMetre_;
};

}  // namespace cad
