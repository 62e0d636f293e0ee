/*
 * Checks LayerPaperScale against a table: the current layer's pair is divided when that layer
 * exists with a nonzero first value and divisor, and the drawing's own pair is divided otherwise.
 */
#include "common/host/interaction.h"

#include <gtest/gtest.h>

#include "host_fixture.h"

namespace cad::host_test {
namespace {

using InteractionTest = HostTest;

TEST_F(InteractionTest, LayerPaperScaleTakesTheCurrentLayersPairElseTheDrawings) {
  struct Case {
    const char* what;
    bool layerExists;
    std::int32_t layerA, layerB;
    double expected;
  };
  const Case cases[] = {
      {"the layer's own pair", true, 500, 2, 250},
      {"a layer without a scale (a = 0)", true, 0, 1, 1000},
      {"a layer with a divisor of 0", true, 7, 0, 1000},
      {"no such layer", false, 0, 0, 1000},
  };
  for (const Case& c : cases) {
    // Each case starts from a cleared layer table and the same drawing pair, 3000 / 3 = 1000, so
    // no layer carries over from one case to the next.
    drawing.layers.clear();
    drawing.scaleA = 3000;
    drawing.scaleB = 3;
    drawing.modal.layer = 12;
    if (c.layerExists) drawing.layers[12] = Layer{"平面図", {}, c.layerA, c.layerB};
    EXPECT_EQ(c.expected, LayerPaperScale(host)) << c.what;
  }
}

}  // namespace
}  // namespace cad::host_test
