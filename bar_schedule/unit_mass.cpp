#include "bar_schedule/unit_mass.h"

namespace morvik {

// Both lookups scan the twelve table entries in order; a found designation points into the
// constexpr table, and an unmatched index gives an empty view.
const UnitMass* FindUnitMass(std::string_view designation) {
  for (const UnitMass& entry : UnitMassTable) {
    if (entry.designation == designation) return &entry;
  }
  return nullptr;
}

std::string_view DesignationAtTotalIndex(int totalIndex) {
  for (const UnitMass& entry : UnitMassTable) {
    if (entry.totalIndex == totalIndex) return entry.designation;
  }
  return {};
}

}  // namespace morvik
