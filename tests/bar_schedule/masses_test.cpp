// Row masses, the ditto rows, the 1 kg minimum, the unit-mass table and the joints.
#include "bar_schedule/masses.h"

#include <gtest/gtest.h>

#include "bar_schedule/decimal_rounding.h"
#include "bar_schedule/unit_mass.h"

namespace morvik {
namespace {

// Only diameter, length, count and welds vary; every record built here has symbol "S" and number
// 1, and welds default to 0, so a row has no joints unless a test passes them.
ScheduleRecord Bar(const char* diameter, std::int16_t length, std::int16_t count,
                   std::int16_t welds = 0) {
  ScheduleRecord r;
  r.symbol = "S";
  r.number1 = 1;
  r.diameter = diameter;
  r.length = length;
  r.count = count;
  r.welds = welds;
  return r;
}

TEST(ComputeRow, WorkedExamplesAndTheOneKilogramMinimum) {
  struct Case {
    const char* diameter;
    std::int16_t length;
    std::int16_t count;
    const char* oneBar;
    const char* row;
  };
  // The one-bar mass is compared at two decimals and the row mass at none. For D41, 10.5 kg/m ×
  // 1.0 m = 10.50 per bar, and two bars give 21.
  const Case cases[] = {
      {"D13", 2500, 12, "2.49", "30"},  // 2.4875 -> 2.49; 29.88 -> 30
      {"D10", 100, 1, "0.06", "1"},     // 0.056 -> 0.06; 0.06 -> 0, shown 1
      {"D16", 3000, 0, "4.68", "1"},    // a count of 0 still weighs 1 kg
      {"D41", 1000, 2, "10.50", "21"},
      {"D51", 2000, 3, "31.80", "95"},  // 95.4
  };
  for (const Case& c : cases) {
    // A fresh state and fresh totals for each case keep a diameter from an earlier case from
    // turning this row into a ditto row.
    RowState state;
    MassTotals totals;
    const RowMasses row = ComputeRow(Bar(c.diameter, c.length, c.count), state, totals);
    EXPECT_EQ(c.oneBar, FormatDecimals(row.massOfOneBar, 2)) << c.diameter << " " << c.length;
    EXPECT_EQ(c.row, FormatDecimals(row.rowMass, 0)) << c.diameter << " " << c.length;
    EXPECT_EQ(c.diameter, row.diameterText);
  }
}

TEST(ComputeRow, ARepeatedDiameterShowsDittoAndKeepsTheUnitMass) {
  RowState state;
  MassTotals totals;
  const RowMasses first = ComputeRow(Bar("D41", 1000, 1), state, totals);
  const RowMasses second = ComputeRow(Bar("D41", 2000, 1), state, totals);
  EXPECT_EQ("10.5  ", first.unitMassText);
  EXPECT_EQ("〃", second.diameterText);
  EXPECT_EQ("〃", second.unitMassText);
  // The ditto row keeps D41's unit mass: 10.5 × 2.0 m = 21.
  EXPECT_DOUBLE_EQ(21, second.massOfOneBar);
  const RowMasses third = ComputeRow(Bar("D51", 1000, 1), state, totals);
  EXPECT_EQ("D51", third.diameterText);
  EXPECT_EQ("15.9  ", third.unitMassText);
  EXPECT_DOUBLE_EQ(15.9, third.massOfOneBar);
  // Totals add rounded row masses, not exact ones: D41 gives 11 (10.5 rounded up) + 21 and D51
  // gives 16, so the grand total is 48, where the exact 47.4 would give 47.
  EXPECT_EQ(11 + 21, totals.diameterMass[2]);  // D41
  EXPECT_EQ(16, totals.diameterMass[1]);       // D51
  EXPECT_DOUBLE_EQ(48, totals.grandMass);
  EXPECT_DOUBLE_EQ(48, totals.groupMass);
}

// Joints are count × welds. The last row's 32767 × 32767 = 1073676289 does not fit in 16 bits, and
// the grand count adds D22's 24 to make 1073676313.
TEST(ComputeRow, JointsAreCountTimesWeldsWithoutSixteenBitOverflow) {
  RowState state;
  MassTotals totals;
  EXPECT_EQ(0, ComputeRow(Bar("D22", 1000, 12), state, totals).joints);
  EXPECT_EQ(24, ComputeRow(Bar("D22", 1000, 12, 2), state, totals).joints);
  EXPECT_EQ(1073676289, ComputeRow(Bar("D10", 1000, 32767, 32767), state, totals).joints);
  // The per-diameter totals are indexed by the table's total index: D22 is 8 and D10 is 12.
  EXPECT_EQ(24, totals.diameterJoints[8]);
  EXPECT_EQ(1073676289, totals.diameterJoints[12]);
  EXPECT_EQ(1073676313, totals.grandJoints);
}

// Every designation with its unit mass, its six-character text (blanks kept so the
// points line up) and its total index, thickest first; lookups are exact.
TEST(UnitMassTable, EveryDiameterWithItsTextAndTotalIndex) {
  struct Case {
    const char* designation;
    double kgPerMetre;
    const char* text;
    int totalIndex;
  };
  const Case cases[] = {
      {"D10", 0.56, " 0.560", 12}, {"D13", 0.995, " 0.995", 11}, {"D16", 1.56, " 1.56 ", 10},
      {"D19", 2.25, " 2.25 ", 9},  {"D22", 3.04, " 3.04 ", 8},   {"D25", 3.98, " 3.98 ", 7},
      {"D29", 5.04, " 5.04 ", 6},  {"D32", 6.23, " 6.23 ", 5},   {"D35", 7.51, " 7.51 ", 4},
      {"D38", 8.95, " 8.95 ", 3},  {"D41", 10.5, "10.5  ", 2},   {"D51", 15.9, "15.9  ", 1},
  };
  for (const Case& c : cases) {
    const UnitMass* entry = FindUnitMass(c.designation);
    ASSERT_NE(nullptr, entry) << c.designation;
    // The unit masses are compared as exact doubles, so the table has to hold exactly these
    // literals.
    EXPECT_EQ(c.kgPerMetre, entry->kgPerMetre) << c.designation;
    EXPECT_EQ(c.text, entry->text) << c.designation;
    EXPECT_EQ(c.totalIndex, entry->totalIndex) << c.designation;
    // DesignationAtTotalIndex inverts the index, so every entry's index maps back to its own
    // designation.
    EXPECT_EQ(c.designation, DesignationAtTotalIndex(c.totalIndex)) << c.designation;
  }
  // The lookup does not fold case or trim, and an unlisted size such as D6 gives null.
  EXPECT_EQ(nullptr, FindUnitMass("D6"));
  EXPECT_EQ(nullptr, FindUnitMass("d10"));
  EXPECT_EQ(nullptr, FindUnitMass("D10 "));
}

}  // namespace
}  // namespace morvik
