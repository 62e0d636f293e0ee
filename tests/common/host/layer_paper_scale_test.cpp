// LayerPaperScale: the current layer's own scale pair, else the drawing's.
#include <gtest/gtest.h>

#include "common/host/interaction.h"
#include "host_fixture.h"

namespace cad::host_test {
namespace {

class LayerPaperScaleTest : public HostTest {};

TEST_F(LayerPaperScaleTest, TakesTheCurrentLayersPairElseTheDrawings) {
  drawing.scaleA = 1000;
  drawing.scaleB = 1;
  drawing.layers[3] = Layer{"scaled", {}, 500, 2};
  drawing.layers[4] = Layer{"no scale of its own", {}, 0, 1};
  struct Case {
    int layer;
    double expected;
  };
  // Layer 3 gives 500 / 2 = 250. Layer 4 has a first value of 0 and layer 9 was never added, so
  // both fall back to the drawing's 1000 / 1.
  for (const Case& c : {Case{3, 250}, Case{4, 1000}, Case{9, 1000}}) {
    SCOPED_TRACE(c.layer);
    host.setmodallayer(c.layer);
    EXPECT_EQ(c.expected, LayerPaperScale(host));
  }
}

}  // namespace
}  // namespace cad::host_test
