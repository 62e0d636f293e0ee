// The state of one run of Torvane, shared by its dialogs and drawing steps: the host,
// the user, the tangent record and the three dialogs.
#pragma once

#include "common/forms/form.h"
#include "common/host/connection.h"
#include "common/host/user_side.h"
#include "curve_setting/tangent_geometry.h"

namespace torvane {

// The curve type dialog, the circular-arc dialog and the clothoid dialog.
struct TorvaneForms {
  cad::Form form1{"Form1", "Torvane"};
  cad::Form form2{"Form2", "円弧要素指定"};
  cad::Form form3{"Form3", "クロソイド要素指定"};
};

struct TorvaneRun {
  TorvaneRun(cad::HostConnection connection, cad::UserSide& side)
      : host(connection), user(side) {}

  cad::HostConnection host;
  cad::UserSide& user;
  TangentGeometry tangents;
  TorvaneForms forms;
};

}  // namespace torvane
