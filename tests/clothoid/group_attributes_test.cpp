/*
 * Checks the ordered name and value lists that CentreLineAttributes and WidthLineAttributes build
 * from the inputs. The parameter keeps its size but turns negative for a right bend. Egg mode
 * replaces the single R with R1 and R2. The width line's widths arrive in drawing units and come
 * back divided by 1000 (2500 → 2.5), under names that change in egg mode.
 */
#include "clothoid/group_attributes.h"

#include <gtest/gtest.h>

namespace quellin {
namespace {

// A and R are fixed at 100, and R1 is 200 only in egg mode, so the plain lists carry no R1 at all.
ClothoidInputs Inputs(bool egg, Bend bend) {
  ClothoidInputs in;
  in.eggMode = egg;
  in.parameter = 100;
  in.startRadius = egg ? 200 : 0;
  in.endRadius = 100;
  in.bend = bend;
  return in;
}

using Attributes = std::vector<GroupAttribute>;

// The egg case A 100, R1 200, R 100: L 50, "A" -100 for "右曲り".
TEST(GroupAttributes, CentreLineInTheirOrder) {
  EXPECT_EQ((Attributes{{"A", 100}, {"R1", 200}, {"R2", 100}, {"L", 50}}),
            CentreLineAttributes(Inputs(true, Bend::Left), 50));
  EXPECT_EQ((Attributes{{"A", -100}, {"R1", 200}, {"R2", 100}, {"L", 50}}),
            CentreLineAttributes(Inputs(true, Bend::Right), 50));
  EXPECT_EQ((Attributes{{"A", -100}, {"R", 100}, {"L", 100}}),
            CentreLineAttributes(Inputs(false, Bend::Right), 100));
  EXPECT_EQ((Attributes{{"A", 100}, {"R", 100}, {"L", 100}}),
            CentreLineAttributes(Inputs(false, Bend::Left), 100));
}

TEST(GroupAttributes, WidthLineInTheirOrder) {
  EXPECT_EQ((Attributes{{"A(CL)", -100}, {"R(CL)", 100}, {"KAでの幅員", 5}, {"KEでの幅員", 10}}),
            WidthLineAttributes(Inputs(false, Bend::Right), 5000, 10000));
  EXPECT_EQ((Attributes{{"A(CL)", 100},
                        {"R1(CL)", 200},
                        {"R2(CL)", 100},
                        {"KAEでの幅員", 2.5},
                        {"KEEでの幅員", 3.75}}),
            WidthLineAttributes(Inputs(true, Bend::Left), 2500, 3750));
}

}  // namespace
}  // namespace quellin
