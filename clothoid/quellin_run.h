// The state of one run of Quellin: the host's application object, the user and the
// two dialogs.
#pragma once

#include "common/forms/form.h"
#include "common/host/document.h"
#include "common/host/user_side.h"

namespace quellin {

struct QuellinForms {
  cad::Form form1{"Form1", "クロソイド"};
  cad::Form form2{"Form2", "クロソイドについて"};
};

struct QuellinRun {
  QuellinRun(cad::Application& application, cad::UserSide& side) : app(application), user(side) {}

  // The document is fetched afresh from the application at every OK.
  cad::Application& app;
  cad::UserSide& user;
  QuellinForms forms;
};

}  // namespace quellin
