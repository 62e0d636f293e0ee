// The named attributes of the groups Quellin makes, in the order they are written.
// Outside egg mode the centre line carries the clothoid group's "A", "R" and "L"
// (common/records/clothoid_group.h): drawn as a spline, it is the clothoid group that
// the station tool reads back.
#pragma once

#include <string>
#include <vector>

#include "clothoid/clothoid_inputs.h"

namespace quellin {

struct GroupAttribute {
  std::string name;
  double value = 0;  // metres
  friend bool operator==(const GroupAttribute&, const GroupAttribute&) = default;
};

// "A" (signed A); in egg mode "R1" (R1) and "R2" (R), otherwise "R" (R); then "L" (`length`).
std::vector<GroupAttribute> CentreLineAttributes(const ClothoidInputs& in, double length);

// "A(CL)" (signed A); in egg mode "R1(CL)", "R2(CL)", "KAEでの幅員", "KEEでの幅員",
// otherwise "R(CL)", "KAでの幅員", "KEでの幅員"; the widths are the offsets at the start
// and at the end in drawing units, written in metres.
std::vector<GroupAttribute> WidthLineAttributes(const ClothoidInputs& in, double atStart,
                                                double atEnd);

}  // namespace quellin
