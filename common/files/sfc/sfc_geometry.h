// The geometry between SFC features and the drawing's shapes: where a sub-figure's
// members go when it is placed, and the clothoid of a clothoid feature as the drawing
// keeps it (a clothoid group) and back.
#pragma once

#include <optional>
#include <vector>

#include "common/drawing/clothoid_form.h"
#include "common/drawing/entity.h"

namespace cad::sfc {

// An angle as an SFC feature holds it: in [0, 360), where an angle a hair below 360,
// which would print as 360, is 0.
double featureDegrees(double degrees);

// A plane map p -> M p + t, as sub-figure placements compose.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1;  // M = [a b; c d]
  double tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // `inner` placed within this one: p -> this(inner(p)).
  Affine then(const Affine& inner) const;
  // Whether it keeps shapes (a turn and one scale, no mirror): circles stay circles.
  bool similar() const;
  // Its scale, for a similar map.
  double scale() const;
  // The direction (degrees) a direction of `degrees` takes.
  double direction(double degrees) const;
  bool identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

// A sub-figure placed at (x, y), turned by `angle` (degrees), scaled by ratio_x and
// ratio_y along its placed (turned) axes, as the reference library maps it:
// P = (x, y) + Rot(angle) (ratio_x px, ratio_y py).
Affine placement(double x, double y, double angle, double ratioX, double ratioY);

// A placement of a similar map, when it has one.
struct PlacementValues {
  double x = 0, y = 0, angle = 0, ratio = 1;
};
PlacementValues placementOf(const Affine& map);

// The shape mapped into the container's coordinates. A circle or arc under a map that
// is not similar becomes a polyline along it; sizes of texts scale with their axes.
Shape mapShape(const Shape& shape, const Affine& map);

// The points on a circle from `start` counterclockwise through `sweep` degrees (a
// closed ring for 360), close enough for drawing.
std::vector<Point> arcPoints(Point centre, double radius, double start, double sweep);

// The points a curve through control points of cubic Bezier pieces passes (the first
// of every piece and the last point).
std::vector<Point> bezierEnds(const std::vector<Point>& controls);

// A clothoid feature's values, lengths and A in drawing units (mm).
struct ClothoidFeature {
  Point base;            // the origin, where the radius is infinite
  double parameter = 0;  // A > 0
  bool turnsLeft = true;
  double angle = 0;      // tangent at the origin, degrees
  double start = 0, end = 0;
};

// The clothoid as the drawing keeps it: the group's attributes (metres) and its
// polyline's points, every metre from the start (a clothoid group from the origin, or
// an egg-shaped piece when it starts where the radius is finite: "A", "R1", "R2", "L").
struct ClothoidShape {
  std::vector<Attribute> attributes;
  std::vector<Point> points;
};
ClothoidShape clothoidShape(const ClothoidFeature& clothoid);

// The clothoid feature of a group of the drawing when the group is a clothoid group
// or an egg-shaped piece as the curve tools draw it: its only member a polyline whose
// ends fit the attributes.
std::optional<ClothoidFeature> clothoidOfGroup(const Group& group, const Polyline& line);

}  // namespace cad::sfc
