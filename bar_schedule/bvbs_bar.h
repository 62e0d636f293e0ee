// A drawn bar as one BVBS record describes it, so that a bending machine that
// recomputes the cut length from the legs and the mandrel gets the bar's own length:
//
// - the legs are outside dimensions: a leg runs along the outer face of the bar to
//   where the outer faces of its neighbouring legs meet (a bend up to 90°), or to the
//   tangent of the outer face square to the leg (a hook beyond 90°);
// - `s` is the mandrel diameter, twice the inner radius of the bends as drawn (the
//   drawn centre-line radius less half the bar); bends drawn as corners take the
//   mandrel given for them;
// - `l` is the cut length along the centre line: the sum of the legs less one
//   deduction per bend (BendDeduction).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bar_schedule/bar_shape.h"
#include "bar_schedule/bvbs_record.h"

namespace morvik {

// How far the outside dimension of a leg reaches beyond the straight part of the bar
// at a bend of `angle` degrees (its sign aside) whose outer face has radius
// `outerRadius`: outerRadius × tan(θ/2) up to 90°, outerRadius beyond (to the tangent
// square to the leg).
double OutsideReach(double angle, double outerRadius);

// The deduction of one bend: what the outside dimensions of its two legs hold beyond
// the centre line's length there. With ro = s/2 + d (the outer face) and rc = s/2 + d/2
// (the centre line): 2 × OutsideReach(θ, ro) − θ(rad) × rc. A 90° bend of D13 on a
// mandrel of 52 mm deducts 2 × 39 − π/2 × 32.5 = 26.9 mm.
double BendDeduction(double angle, double mandrel, double diameter);

// The cut length of a bar from the legs of its record, by the rule above.
double CutLength(const std::vector<BarLeg>& legs, double mandrel, double diameter);

struct BvbsBar {
  std::vector<BarLeg> legs;  // whole millimetres, bends to a tenth of a degree
  int mandrel = 0;           // s, mm
  int cutLength = 0;         // l, mm, from the written legs, bends and mandrel
  std::string fault;         // why the bar cannot be written as one record
};

// The record of a drawn bar of `diameter` mm (a shape without fault). `cornerMandrel`:
// the mandrel of bends drawn as corners, and of a bar without drawn bends. Faults:
// drawn bends of different radii (one record has one mandrel), a bend drawn tighter
// than half the bar (no mandrel fits), a cut length beyond the record's 5 digits.
BvbsBar BvbsBarOf(const BarShape& shape, int diameter, int cornerMandrel);

// The smallest inner bend radius, in bar diameters, that JIS G 3112 (its bend test)
// gives a grade: SD295A/B 1.5 up to D16, 2 above; SD345 1.5 up to D16, 2 from D19 to
// D41, 2.5 for D51; SD390 2.5; SD490 2.5 up to D25, 3 above. nullopt for another
// grade.
std::optional<double> MinimumInnerRadius(std::string_view grade, int diameter);

// The warning line of a bar whose bends are tighter than MinimumInnerRadius, naming
// it ("S1：曲げ内法半径 15 mm（D13 の SD345 の最小 1.5d = 19.5 mm）"); nullopt when they are
// not, when the bar has no bend, or for a grade not in the table.
std::optional<std::string> TightBendWarning(const std::string& mark, const BvbsBar& bar,
                                            std::string_view grade, int diameter);

}  // namespace morvik
