// Asking where a table of curve elements goes.
#pragma once

#include "common/geometry/figures.h"
#include "common/host/document.h"
#include "common/host/user_side.h"

namespace torvane {

// Asks "表記入位置を指示してください" (OK/Cancel, title "配置点"); on OK the point the
// user picks, on Cancel `fallback` (the curve centre).
cad::Point PickTablePosition(cad::Document& doc, cad::UserSide& user, cad::Point fallback);

}  // namespace torvane
