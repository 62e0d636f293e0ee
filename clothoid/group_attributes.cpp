#include "clothoid/group_attributes.h"

#include "common/drawing/units.h"
#include "common/records/clothoid_group.h"

namespace quellin {

namespace {

// The radii of egg mode: R1 at the start of the piece, R2 (R) at its end.
constexpr const char* kR1 = cad::kClothoidAttrR1;
constexpr const char* kR2 = cad::kClothoidAttrR2;

// A width line's group names the centre line's values: "A(CL)", "R1(CL)" ...
std::string OfCentreLine(const char* name) { return std::string(name) + "(CL)"; }

}  // namespace

std::vector<GroupAttribute> CentreLineAttributes(const ClothoidInputs& in, double length) {
  const double a = in.signedParameter();
  if (in.eggMode) {
    return {{cad::kClothoidAttrA, a},
            {kR1, in.startRadius},
            {kR2, in.endRadius},
            {cad::kClothoidAttrL, length}};
  }
  return {{cad::kClothoidAttrA, a},
          {cad::kClothoidAttrR, in.endRadius},
          {cad::kClothoidAttrL, length}};
}

std::vector<GroupAttribute> WidthLineAttributes(const ClothoidInputs& in, double atStart,
                                                double atEnd) {
  const double a = in.signedParameter();
  const double start = atStart / cad::kUnitsPerMetre;
  const double end = atEnd / cad::kUnitsPerMetre;
  if (in.eggMode) {
    return {{OfCentreLine(cad::kClothoidAttrA), a},
            {OfCentreLine(kR1), in.startRadius},
            {OfCentreLine(kR2), in.endRadius},
            {"KAEでの幅員", start},
            {"KEEでの幅員", end}};
  }
  return {{OfCentreLine(cad::kClothoidAttrA), a},
          {OfCentreLine(cad::kClothoidAttrR), in.endRadius},
          {"KAでの幅員", start},
          {"KEでの幅員", end}};
}

}  // namespace quellin
