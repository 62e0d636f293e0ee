// A drawn bar as one BVBS record: outside legs, the mandrel of the bends as drawn, the
// cut length by the deduction rule, the bars one record cannot describe, and the JIS
// minimum inner radius.
#include "bar_schedule/bvbs_bar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morvik {
namespace {

constexpr double kPi = 3.14159265358979;

// The rule written out on its own: legs less, per bend, twice the reach of the outer
// face (ro tan(θ/2), or ro beyond 90°) plus the centre line's arc θ rc.
double Recomputed(const std::vector<BarLeg>& legs, double s, double d) {
  double l = 0;
  for (const BarLeg& leg : legs) {
    l += leg.length;
    if (leg.bend == 0) continue;
    const double theta = std::fabs(leg.bend) * kPi / 180;
    const double ro = s / 2 + d;
    const double reach = theta <= kPi / 2 ? ro * std::tan(theta / 2) : ro;
    l -= 2 * reach - theta * (s / 2 + d / 2);
  }
  return l;
}

struct Case {
  const char* name;
  BarShape shape;
  int diameter;
  int cornerMandrel;
  std::vector<BarLeg> legs;  // as written
  int mandrel;
  double centreLine;  // the drawn bar's length along its centre line
};

// Drawn radii are centre-line radii: the U bar of D13 drawn with R 140 bends on a
// mandrel of 2 × 140 − 13 = 267; its outer face has the radius 146.5.
const Case kCases[] = {
    {"straight", {{4000}, {}, ""}, 16, 64, {{4000, 0}}, 64, 4000},
    {"U bar, D13 R 140",
     {{860, 1720, 860}, {{90, 140}, {90, 140}}, ""},
     13,
     52,
     {{1007, 90}, {2013, 90}, {1007, 0}},
     267,
     3440 + kPi * 140},
    {"L bar drawn with a corner, D10",
     {{1200, 600}, {{90, 0}}, ""},
     10,
     40,
     {{1205, 90}, {605, 0}},
     40,
     1800},
    {"bent-up bar, D19 R 200, 45° each way",
     {{1000, 800, 1000}, {{45, 200}, {-45, 200}}, ""},
     19,
     95,
     {{1087, 45}, {974, -45}, {1087, 0}},
     381,
     2800 + kPi * 200 / 2},
    {"180° hook, D13 R 26",
     {{1000, 300}, {{-180, 26}}, ""},
     13,
     52,
     {{1033, -180}, {333, 0}},
     39,
     1300 + kPi * 26},
    {"135° hook at a corner, D13", {{1000, 200}, {{135, 0}}, ""}, 13, 52, {{1007, 135}, {207, 0}}, 52, 1200},
};

TEST(BvbsBar, OutsideLegsTheDrawnMandrelAndTheCutLengthByTheRule) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const BvbsBar bar = BvbsBarOf(c.shape, c.diameter, c.cornerMandrel);
    ASSERT_EQ("", bar.fault);
    ASSERT_EQ(c.legs.size(), bar.legs.size());
    for (std::size_t i = 0; i < c.legs.size(); ++i) {
      EXPECT_EQ(c.legs[i].length, bar.legs[i].length) << "leg " << i;
      EXPECT_EQ(c.legs[i].bend, bar.legs[i].bend) << "leg " << i;
    }
    EXPECT_EQ(c.mandrel, bar.mandrel);
    // A machine recomputing the length from the record gets the record's length ...
    EXPECT_NEAR(Recomputed(bar.legs, bar.mandrel, c.diameter), bar.cutLength, 0.5);
    EXPECT_NEAR(CutLength(bar.legs, bar.mandrel, c.diameter), bar.cutLength, 0.5);
    // ... and a bar drawn with its bends is that length along its centre line, to the
    // whole millimetres of its legs.
    const bool cornered = c.shape.bends.size() == 1 && c.shape.bends[0].radius == 0;
    if (!cornered) {
      EXPECT_LE(std::fabs(bar.cutLength - c.centreLine), 0.5 * static_cast<double>(c.legs.size()) + 0.5);
    }
  }
}

// A corner bends on the corner mandrel, so the bar is shorter than its sharp drawing:
// the L bar of D10 on 40 mm loses 2 × 30 − π/2 × 25 = 20.7 mm to 1810 of legs.
TEST(BvbsBar, ACornerBendsOnTheCornerMandrel) {
  EXPECT_NEAR(2 * 30 - kPi / 2 * 25, BendDeduction(90, 40, 10), 1e-9);
  EXPECT_NEAR(2 * 39 - kPi / 2 * 32.5, BendDeduction(-90, 52, 13), 1e-9);
  EXPECT_NEAR(2 * 32.5 - kPi * 26, BendDeduction(180, 39, 13), 1e-9);
  EXPECT_EQ(1789, BvbsBarOf({{1200, 600}, {{90, 0}}, ""}, 10, 40).cutLength);
  EXPECT_EQ(1796, BvbsBarOf({{1200, 600}, {{90, 0}}, ""}, 10, 10).cutLength);
}

TEST(BvbsBar, BarsOneRecordCannotDescribeAreRefusedWithTheReason) {
  const struct {
    const char* name;
    BarShape shape;
    int diameter;
    const char* fault;
  } kRefused[] = {
      {"two radii", {{500, 500, 500}, {{90, 140}, {90, 100}}, ""}, 13,
       "曲げ半径の異なる曲げがあり、曲げ内法直径 s が一つに決まりません"},
      {"a bend no wider than the bar", {{500, 500}, {{90, 6.5}}, ""}, 13,
       "曲げ半径が鉄筋の半径以下に描かれていて、曲げ内法直径 s が決まりません"},
      {"longer than the record holds", {{70000, 40000}, {{90, 0}}, ""}, 13,
       "切断長 109987 mm を BVBS に書けません"},
  };
  for (const auto& c : kRefused) {
    const BvbsBar bar = BvbsBarOf(c.shape, c.diameter, 52);
    EXPECT_EQ(c.fault, bar.fault) << c.name;
  }
  // Radii that give mandrels within a millimetre are one bend size.
  EXPECT_EQ(267, BvbsBarOf({{500, 500, 500}, {{90, 140}, {90, 140.4}}, ""}, 13, 52).mandrel);
}

TEST(BvbsBar, TheJisMinimumInnerRadiusByGradeAndDiameter) {
  const struct {
    const char* grade;
    int diameter;
    std::optional<double> factor;
  } kTable[] = {
      {"SD345", 10, 1.5}, {"SD345", 16, 1.5}, {"SD345", 19, 2},    {"SD345", 41, 2},
      {"SD345", 51, 2.5}, {"SD295A", 16, 1.5}, {"SD295B", 19, 2},  {"SD390", 13, 2.5},
      {"SD390", 51, 2.5}, {"SD490", 25, 2.5}, {"SD490", 29, 3},    {"B500B", 13, std::nullopt},
  };
  for (const auto& row : kTable) {
    EXPECT_EQ(row.factor, MinimumInnerRadius(row.grade, row.diameter)) << row.grade << " D" << row.diameter;
  }
}

TEST(BvbsBar, ABendTighterThanTheGradeAllowsIsNamed) {
  // D13 drawn with a centre-line radius of 20: inner radius 13.5 < 1.5 × 13.
  const BvbsBar tight = BvbsBarOf({{500, 500}, {{90, 20}}, ""}, 13, 52);
  EXPECT_EQ("S9：曲げ内法半径 13.5 mm（D13 の SD345 の最小 1.5d = 19.5 mm）",
            TightBendWarning("S9", tight, "SD345", 13).value_or("none"));
  // 19.5 itself is allowed; so is anything for a grade the table lacks, and a straight bar.
  EXPECT_FALSE(TightBendWarning("S9", BvbsBarOf({{500, 500}, {{90, 26}}, ""}, 13, 52), "SD345", 13));
  EXPECT_FALSE(TightBendWarning("S9", tight, "B500B", 13));
  EXPECT_FALSE(TightBendWarning("S9", BvbsBarOf({{500}, {}, ""}, 13, 10), "SD345", 13));
  // A corner on a mandrel too small for the grade is named too: D16 of SD390 on 4 × 16.
  EXPECT_TRUE(TightBendWarning("S8", BvbsBarOf({{500, 500}, {{90, 0}}, ""}, 16, 64), "SD390", 16));
}

}  // namespace
}  // namespace morvik
