#include "clothoid/group_attributes.h"

namespace quellin {

namespace {
constexpr double kUnitsPerMetre = 1000;
}  // namespace

std::vector<GroupAttribute> CentreLineAttributes(const ClothoidInputs& in, double length) {
  const double a = in.signedParameter();
  if (in.eggMode) return {{"A", a}, {"R1", in.startRadius}, {"R2", in.endRadius}, {"L", length}};
  return {{"A", a}, {"R", in.endRadius}, {"L", length}};
}

std::vector<GroupAttribute> WidthLineAttributes(const ClothoidInputs& in, double atStart,
                                                double atEnd) {
  const double a = in.signedParameter();
  const double start = atStart / kUnitsPerMetre;
  const double end = atEnd / kUnitsPerMetre;
  if (in.eggMode) {
    return {{"A(CL)", a},
            {"R1(CL)", in.startRadius},
            {"R2(CL)", in.endRadius},
            {"KAEでの幅員", start},
            {"KEEでの幅員", end}};
  }
  return {{"A(CL)", a}, {"R(CL)", in.endRadius}, {"KAでの幅員", start}, {"KEでの幅員", end}};
}

}  // namespace quellin
