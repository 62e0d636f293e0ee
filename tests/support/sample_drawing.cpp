/*
 * Builds one Drawing in a fixed order: host version, scale, two layers and modal state first, then
 * entities by explicit handle. Handles returned by add and addToGroup are kept so that later
 * entries can be put inside earlier groups.
 */
#include "tests/support/sample_drawing.h"

#include <limits>

namespace cad::test {

Drawing sampleDrawing() {
  Drawing d;
  d.hostVersion = "901";
  d.scaleA = 100;
  d.scaleB = 3;
  d.layers[4500] = Layer{"D-STR-DIM", {1, 2, 3, -4}, 0, 1};
  d.layers[6510] = Layer{"D-MTR-TXT", {0, 0, 0, 32767}, 50, 1};
  d.modal.pen = Pen{{10, 20, 30}, 2, 1};
  d.modal.layer = 6510;
  d.modal.fixedText = TextSize{3, 3.5, 2, 0};
  d.modal.scalableText = TextSize{300, 350, 0, 1};
  d.modal.dimensionParameters = {1.5, 0, 2.25, 3, 0.1};
  d.modal.dimensionText = DimensionTextAttribute{true, false, 7, 3.5};

  const Pen white;
  const Pen yellow{{255, 255, 0}, 2, 0};
  // 0.1 + 0.2 is 0.30000000000000004 as a double, so this line holds full-precision, tiny and huge
  // coordinates in one entity.
  d.add({1, 0, white, Line{{0.1 + 0.2, -1.0 / 3}, {1e-300, 123456789.125}}});
  d.add({2, 4500, yellow, Circle{{5, 5}, 2.5}});
  // The start angle 350 is above the end angle 10.
  d.add({3, 0, white, Arc{{0, 0}, 10, 350, 10}});
  d.add({4, 0, white, Polyline{{{0, 0}, {10, 5}, {20, 0}, {30, 5}}, 2}});
  // The text mixes non-ASCII characters with angle brackets, an ampersand and double quotes.
  d.add({5, 6510, yellow, FixedText{"鉄筋 <D13> & \"A\"", {40, 10}, 90, 8, {2.5, 2.5, 0, 0}}});
  d.add({6, 0, white, ScalableText{"ABC", {50, 0}, -30, 4, {250, 300, 0, 0}}});
  d.add({7, 4500, yellow, LinearDimension{{0, -20}, {30, -20}, {15, -28}, 0, "30"}});
  d.add({8, 4500, yellow, ArcDimension{{0, 0}, {10, 0}, {0, 10}, 18, "15.7"}});
  d.add({9, 0, Pen{{0, 255, 0}, 1, 0}, Arrow{{60, 20}, {80, 30}, 3}});
  d.add({10, 0, white, MarkSymbol{{70, -10}, 9}});

  // The attributes cover a string, the int16 minimum, the int32 maximum, a double with no short
  // decimal form, and a bool.
  const Handle outer = d.add({20, 0, white,
                              Group{{},
                                    {{"種別記号", std::string("S")},
                                     {"本数", std::int16_t{-32768}},
                                     {"長さ", std::int32_t{2147483647}},
                                     {"比", 1.0 / 3},
                                     {"平均長", true}}}});
  d.addToGroup(outer, {21, 0, white, Line{{-5, -5}, {-10, -10}}});
  // addToGroup returns the new group's handle, so mark 23 below sits two groups deep.
  const Handle inner = d.addToGroup(
      outer, {22, 0, white,
              Group{{}, {{"max", std::numeric_limits<double>::max()}, {"off", false}}}});
  d.addToGroup(inner, {23, 0, white, MarkSymbol{{-20, -20}, 2}});
  return d;
}

}  // namespace cad::test
