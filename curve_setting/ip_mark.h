// The IP mark: a small circle on the intersection point, short stubs along both
// tangents and the label "IP." with the IP number on the outside of the corner.
#pragma once

#include <cstdint>

#include "common/host/document.h"
#include "curve_setting/tangent_geometry.h"

namespace torvane {

// Direction from the IP to the label: the outside of the corner.
double IpLabelDirection(const TangentGeometry& g);

// Draws the mark for IP number `n` on the paper scale of the current layer.
void DrawIpMark(cad::Document& doc, const TangentGeometry& g, std::int32_t n);

}  // namespace torvane
