// The fixed unit masses of deformed bars, their column texts and the order of the
// per-diameter totals (1 the thickest bar, 12 the thinnest).
#pragma once

#include <array>
#include <string_view>

namespace morvik {

struct UnitMass {
  std::string_view designation;  // compared exactly with a record's diameter
  double kgPerMetre = 0;
  std::string_view text;  // six characters, decimal points aligned in the column
  int totalIndex = 0;
};

inline constexpr std::array<UnitMass, 12> UnitMassTable = {{
    {"D10", 0.56, " 0.560", 12},
    {"D13", 0.995, " 0.995", 11},
    {"D16", 1.56, " 1.56 ", 10},
    {"D19", 2.25, " 2.25 ", 9},
    {"D22", 3.04, " 3.04 ", 8},
    {"D25", 3.98, " 3.98 ", 7},
    {"D29", 5.04, " 5.04 ", 6},
    {"D32", 6.23, " 6.23 ", 5},
    {"D35", 7.51, " 7.51 ", 4},
    {"D38", 8.95, " 8.95 ", 3},
    {"D41", 10.5, "10.5  ", 2},
    {"D51", 15.9, "15.9  ", 1},
}};

// The entry of a designation, or nullptr when the table has none.
const UnitMass* FindUnitMass(std::string_view designation);

// The designation listed at a total index 1..12 ("D51" at 1, "D10" at 12).
std::string_view DesignationAtTotalIndex(int totalIndex);

}  // namespace morvik
