// The simple circular curve between two tangents: its arc, centre, the points where
// it meets the tangents (BC, EC), its elements TL, CL, SL and the six element texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/geometry/figures.h"
#include "curve_setting/tangent_geometry.h"

namespace torvane {

// Lengths in drawing units, angles in degrees.
struct SimpleCurve {
  cad::Point centre;
  double startAngle = 0;  // the arc runs counterclockwise from start to end
  double endAngle = 0;
  double tl = 0;  // tangent length, IP to BC and to EC
  double cl = 0;  // curve length
  double sl = 0;  // external secant, IP to the arc's middle
  cad::Point bc, ec;
};

// The curve of radius `r` (drawing units) tangent to both lines.
SimpleCurve ComputeSimpleCurve(const TangentGeometry& g, double r);

// "IP.n", "IA=d-mm-ss", "R =", "TL=", "CL=", "SL=" with their values in metres.
std::array<std::string, 6> SimpleCurveTexts(std::int32_t n, double ia, double r,
                                            const SimpleCurve& curve);

// Where text k (0 to 5) of the element block stands: centred above the point, the
// block around `at`, lines 2.8 paper millimetres apart on paper scale s.
cad::Point SimpleCurveTextPosition(cad::Point at, double s, int k);

}  // namespace torvane
