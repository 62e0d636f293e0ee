// Picking the two tangent lines: confirmation, the checks on each line, and the
// tangent record they give.
#pragma once

#include "common/host/connection.h"
#include "common/host/user_side.h"
#include "curve_setting/tangent_geometry.h"

namespace torvane {

// Clears the selection, lets the user pick line 1 and then line 2 until they make a
// corner, and returns the oriented tangents with their angles (the IP number not yet
// set). Ends the program when the user answers Yes to "中止しますか".
TangentGeometry PickTangents(cad::HostConnection& host, cad::UserSide& user);

}  // namespace torvane
