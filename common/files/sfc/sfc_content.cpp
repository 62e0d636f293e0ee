#include "common/files/sfc/sfc_content.h"

#include <map>

namespace cad::sfc {

std::vector<std::string> Content::summary() const {
  // Features the drawing does not model: those in the containers' slots and on the
  // sheet; composite curves (hatch boundaries) as a whole.
  std::map<std::string, std::size_t> carried;
  const auto count = [&](std::uint32_t instance) {
    if (kinds[instance] == kUnknownKind) return;
    ++carried[featureName(static_cast<FeatureKind>(kinds[instance]))];
  };
  for (const Container& c : containers) {
    for (const Slot& slot : c.slots) {
      if (slot.kind == Slot::kFeature) count(slot.value);
    }
  }
  for (const Slot& slot : sheetSlots) {
    if (slot.kind == Slot::kFeature) count(slot.value);
  }
  std::size_t composites = 0;
  for (const Assembly& a : assemblies) composites += a.kind == FeatureKind::kCompositeCurveOrg ? 1 : 0;
  std::vector<std::string> out;
  for (const auto& [name, n] : carried) out.push_back(name + ": " + std::to_string(n));
  if (composites != 0) out.push_back("composite curves: " + std::to_string(composites));
  out.push_back("the drawing sheet, its sub-drawings' placements and the tables of colours, line types, "
                "widths and text fonts");
  return out;
}

}  // namespace cad::sfc
