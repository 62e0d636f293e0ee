/*
 * Runs a table of single changes to one drawable input set through InputRefusal and checks which
 * message, if any, comes back. The cases fix the order of the checks: a zero is reported before a
 * negative, even when both are present. R1 is only read in egg mode, and a width is only read
 * while its line is drawn. The inner-width limit only applies while tangent arcs are drawn.
 */
#include "clothoid/input_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "clothoid/messages.h"

namespace quellin {
namespace {

// This set passes every check: A and R are 100, R1 is 200 (above R, as egg mode needs), and both
// width lines are drawn from 5 to 10. Each case alters its own copy of it.
ClothoidInputs Drawable() {
  ClothoidInputs in;
  in.parameter = 100;
  in.endRadius = 100;
  in.startRadius = 200;
  in.outer = {true, 5, 10};
  in.inner = {true, 5, 10};
  return in;
}

TEST(InputRefusal, RefusesWhatCannotBeDrawnInItsOrder) {
  struct Case {
    const char* what;
    std::function<void(ClothoidInputs&)> change;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"drawable", [](ClothoidInputs&) {}, std::nullopt},
      {"A 0", [](ClothoidInputs& in) { in.parameter = 0; }, kZeroParameter},
      {"R 0", [](ClothoidInputs& in) { in.endRadius = 0; }, kZeroParameter},
      {"R1 0 outside egg mode is not read", [](ClothoidInputs& in) { in.startRadius = 0; },
       std::nullopt},
      {"egg R1 0",
       [](ClothoidInputs& in) {
         in.eggMode = true;
         in.startRadius = 0;
       },
       kZeroParameter},
      {"A 0 comes before a negative R",
       [](ClothoidInputs& in) {
         in.parameter = 0;
         in.endRadius = -1;
       },
       kZeroParameter},
      {"negative A", [](ClothoidInputs& in) { in.parameter = -100; }, kNegativeParameter},
      {"negative R", [](ClothoidInputs& in) { in.endRadius = -100; }, kNegativeParameter},
      {"egg negative R1",
       [](ClothoidInputs& in) {
         in.eggMode = true;
         in.startRadius = -200;
       },
       kNegativeParameter},
      {"egg KE above KA",
       [](ClothoidInputs& in) {
         in.eggMode = true;
         in.startRadius = 50;
       },
       kEggRadiiReversed},
      {"egg", [](ClothoidInputs& in) { in.eggMode = true; }, std::nullopt},
      {"step 0", [](ClothoidInputs& in) { in.step = 0; }, kStepNotPositive},
      {"negative step", [](ClothoidInputs& in) { in.step = -1; }, kStepNotPositive},
      {"negative base", [](ClothoidInputs& in) { in.base = -0.5; }, kBaseNegative},
      {"negative outer width", [](ClothoidInputs& in) { in.outer.atEnd = -1; }, kWidthNegative},
      {"negative inner width", [](ClothoidInputs& in) { in.inner.atStart = -1; },
       kWidthNegative},
      {"negative width of a line not drawn",
       [](ClothoidInputs& in) {
         in.inner = {false, -1, -1};
       },
       std::nullopt},
      {"egg R1 = R with a width line",
       [](ClothoidInputs& in) {
         // Equal radii give an egg piece of zero length, so a width line has nothing to run along;
         // the outer line alone is enough for the refusal.
         in.eggMode = true;
         in.startRadius = 100;
         in.inner.drawn = false;
       },
       kEggWidthWithoutLength},
      {"egg R1 = R without width lines",
       [](ClothoidInputs& in) {
         in.eggMode = true;
         in.startRadius = 100;
         in.outer.drawn = in.inner.drawn = false;
       },
       std::nullopt},
      {"inner width reaching R", [](ClothoidInputs& in) { in.inner.atEnd = 100; },
       kInnerWidthTooLarge},
      {"inner width reaching R without tangent arcs",
       [](ClothoidInputs& in) {
         // With tangent arcs off, an inner width equal to R is accepted.
         in.inner.atEnd = 100;
         in.tangentArcs = false;
       },
       std::nullopt},
      {"egg inner width reaching R1",
       [](ClothoidInputs& in) {
         in.eggMode = true;
         in.inner.atStart = 200;
       },
       kInnerWidthTooLarge},
  };
  // Every case starts from a fresh copy, so no change leaks into the next case.
  for (const Case& c : cases) {
    ClothoidInputs in = Drawable();
    c.change(in);
    EXPECT_EQ(c.expected, InputRefusal(in)) << c.what;
  }
}

}  // namespace
}  // namespace quellin
