// A Pellick run against an in-memory drawing and a scripted user, for testing its
// procedures one at a time without the main window's event loop. The run reaches the
// host and the user through recorders, so that a test can read back the calls it made.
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
#include "tests/support/recording_host.h"

namespace pellick::testing {

class HostedRun {
 public:
  HostedRun(cad::Drawing& drawing, const std::string& script)
      : input_(script),
        user_(input_, "test.session", false, console_, &transcript_),
        host_(drawing, user_),
        recordingHost_(host_, calls_),
        recordingUser_(user_, calls_),
        run_(cad::HostConnection{recordingHost_, recordingHost_}, recordingUser_) {
    user_.setProgramTitle("加工図作成");
    BuildMainMenu(run_);
    BuildBarDataDialog(run_);
    BuildCheckDialogs(run_);
    for (cad::Form* form : run_.forms()) form->setListener(&recordingUser_);
  }

  PellickRun& run() { return run_; }
  cad::DrawingHost& host() { return host_; }
  std::string transcript() const { return transcript_.text(); }
  // The host calls, message boxes and dialog changes of the run so far, in order;
  // calls a test makes on host() itself are not among them.
  const std::vector<std::string>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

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
  std::vector<std::string> calls_;
  cad::testing::RecordingHost recordingHost_;
  cad::testing::RecordingUser recordingUser_;
  PellickRun run_;
};

}  // namespace pellick::testing
