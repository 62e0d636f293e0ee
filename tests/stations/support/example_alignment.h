// The example alignment of examples/stations/alignment.json: line – clothoid – arc –
// clothoid – line – arc – line, a clothoid curve turning 70° left (A 40 m, R 80 m)
// and a simple curve turning 50° right (R 100 m), drawn at 1:500 in millimetres
// (flag leaders of 50 m stay clear of the curves' centres).
// The second clothoid is stored from its own origin, as the curve setting-out tool
// draws it; the middle line is drawn from its far end.
#pragma once

#include "common/geometry/rotation.h"
#include "tests/stations/support/clothoid_drawing.h"

namespace sokuten::testing {

// The handles of the seven elements in walking order.
struct ExampleAlignment {
  cad::Drawing drawing;
  cad::Handle line1 = 0, clothoid1 = 0, arc1 = 0, clothoid2 = 0, line2 = 0, arc2 = 0, line3 = 0;
};

inline constexpr double kExampleA = 40;      // metres
inline constexpr double kExampleR1 = 80;     // metres
inline constexpr double kExampleTurn1 = 70;  // degrees, left
inline constexpr double kExampleR2 = 100;    // metres
inline constexpr double kExampleTurn2 = 50;  // degrees, right

inline ExampleAlignment MakeExampleAlignment() {
  ExampleAlignment ex;
  cad::Drawing& d = ex.drawing;
  d.scaleA = 500;
  d.scaleB = 1;
  d.layers[0] = cad::Layer{"0", {}, 0, 1};

  const double l = cad::ClothoidLength(kExampleA, kExampleR1);  // 20 m
  const double tau = cad::ClothoidTau(kExampleA, l);
  const std::vector<double> samples = MetreSamples(l);

  // Line 1, 50 m east. The lengths keep the special points off the full stations, so
  // that no label covers another in the examples. Then the first clothoid from its
  // origin, bending left.
  const cad::Point ka1{50000, 0};
  ex.line1 = AddLine(d, {0, 0}, ka1);
  const std::vector<cad::Point> first = ClothoidRunPoints(ka1, 0, kExampleA, samples);
  ex.clothoid1 = AddClothoidGroup(d, first, kExampleA, kExampleR1, l);

  // The arc from the first clothoid's end, counterclockwise over 70° less both τ.
  const cad::Point ke1 = first.back();
  const double r1 = kExampleR1 * 1000;
  const cad::Point centre1{cad::PolarX(ke1.x, tau + 90, r1), cad::PolarY(ke1.y, tau + 90, r1)};
  const double start1 = tau - 90;
  const double end1 = start1 + kExampleTurn1 - 2 * tau;
  ex.arc1 = AddArc(d, centre1, r1, cad::wrapDegrees(start1), cad::wrapDegrees(end1));

  // The second clothoid: its origin KA2 lies on the exit tangent (70°), and it runs
  // from there back towards the arc, bending right.
  const cad::Point ec1{cad::PolarX(centre1.x, end1, r1), cad::PolarY(centre1.y, end1, r1)};
  const double back = kExampleTurn1 + 180;
  const std::vector<cad::Point> local = ClothoidRunPoints({0, 0}, back, -kExampleA, {l});
  const cad::Point ka2{ec1.x - local.back().x, ec1.y - local.back().y};
  ex.clothoid2 = AddClothoidGroup(d, ClothoidRunPoints(ka2, back, -kExampleA, samples), -kExampleA,
                                  kExampleR1, l);

  // Line 2, 39 m along 70°, drawn from its far end back to KA2.
  const cad::Point bc2{cad::PolarX(ka2.x, kExampleTurn1, 39000),
                       cad::PolarY(ka2.y, kExampleTurn1, 39000)};
  ex.line2 = AddLine(d, bc2, ka2);

  // The simple curve turning right: walked clockwise from 160° to 110° about its centre.
  const double r2 = kExampleR2 * 1000;
  const cad::Point centre2{cad::PolarX(bc2.x, kExampleTurn1 - 90, r2),
                           cad::PolarY(bc2.y, kExampleTurn1 - 90, r2)};
  const double from2 = kExampleTurn1 + 90;
  const double to2 = from2 - kExampleTurn2;
  ex.arc2 = AddArc(d, centre2, r2, cad::wrapDegrees(to2), cad::wrapDegrees(from2));

  // Line 3, 40 m along the last tangent.
  const cad::Point ec2{cad::PolarX(centre2.x, to2, r2), cad::PolarY(centre2.y, to2, r2)};
  const double exit = kExampleTurn1 - kExampleTurn2;
  ex.line3 = AddLine(d, ec2, {cad::PolarX(ec2.x, exit, 40000), cad::PolarY(ec2.y, exit, 40000)});
  return ex;
}

}  // namespace sokuten::testing
