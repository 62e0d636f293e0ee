// A Pellick run against an in-memory drawing and a scripted user, for testing its
// procedures one at a time without the main window's event loop.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "bar_bending/bar_data_dialog.h"
#include "bar_bending/data_check.h"
#include "bar_bending/main_menu.h"
#include "bar_bending/pellick_run.h"
#include "common/drawing/drawing.h"
#include "common/host/drawing_host.h"
#include "common/user/scripted_user.h"
#include "common/user/transcript.h"

namespace pellick::testing {

class HostedRun {
 public:
  HostedRun(cad::Drawing& drawing, const std::string& script)
      : input_(script),
        user_(input_, "test.session", false, console_, &transcript_),
        host_(drawing, user_),
        run_(cad::HostConnection{host_, host_}, user_) {
    user_.setProgramTitle("加工図作成");
    BuildMainMenu(run_);
    BuildBarDataDialog(run_);
    BuildCheckDialogs(run_);
    for (cad::Form* form : run_.forms()) form->setListener(&user_);
  }

  PellickRun& run() { return run_; }
  cad::DrawingHost& host() { return host_; }
  std::string transcript() const { return transcript_.text(); }

  // Lets the user select as the script says; the selection stays active.
  void Select() {
    host_.selectstart();
    while (host_.getselectstatus() == -1) {
    }
  }

  // Handles of the selected entities, in selection order.
  std::vector<cad::Handle> Selected() {
    std::vector<cad::Handle> handles;
    const cad::Position tail = host_.getselecttailposition();
    for (cad::Position p = host_.getselectheadposition(); p != 0;
         p = p == tail ? 0 : host_.getselectnextposition(p)) {
      handles.push_back(host_.handleAt(p));
    }
    return handles;
  }

 private:
  std::istringstream input_;
  std::ostringstream console_;
  cad::Transcript transcript_;
  cad::ScriptedUser user_;
  cad::DrawingHost host_;
  PellickRun run_;
};

}  // namespace pellick::testing
