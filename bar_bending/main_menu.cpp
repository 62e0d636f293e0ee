/*
 * Builds the main window. Three buttons start creation, correction and the data check. The exit
 * button and the window's close both end the program by throwing EndProgram. A mouse press with
 * Shift held opens the About box, which is built here as well.
 */
#include "bar_bending/main_menu.h"

#include "bar_bending/correction_pick.h"
#include "bar_bending/data_check.h"
#include "bar_bending/measure_selection.h"
#include "bar_bending/pellick_run.h"
#include "common/host/host_errors.h"

namespace pellick {

namespace {

using cad::ControlKind;

// The Shift bit within the shift argument that onMouseDown receives.
constexpr int kShiftHeld = 1;

// "終了" and the window's close button: the program ends, keeping the drawing.
[[noreturn]] void EndPellick() { throw cad::EndProgram{0}; }

void BuildAboutBox(cad::Form& about) {
  about.add(ControlKind::Label, "Label1", "Pellick 加工図作成  Version 1.0");
  about.add(ControlKind::Label, "Label2", std::string("作成日 ") + __DATE__);
  about.add(ControlKind::Label, "Label3", "鉄筋加工図の作成と鉄筋データの管理を行います。");
  // The OK button only hides the box, so it can be opened again.
  about.add(ControlKind::CommandButton, "Command1", "OK").onClick = [&about] { about.hide(); };
}

}  // namespace

void BuildMainMenu(PellickRun& run) {
  cad::Form& main = run.mainWindow;
  // A column of the three commands, "終了" beside the middle one.
  main.add(ControlKind::CommandButton, "Command1", kCreateButton).onClick = [&run] {
    StartCreation(run);
  };
  main.add(ControlKind::CommandButton, "Command2", kCorrectButton).onClick = [&run] {
    StartCorrection(run);
  };
  main.add(ControlKind::CommandButton, "Command3", kCheckButton).onClick = [&run] {
    StartCheck(run);
  };
  main.add(ControlKind::CommandButton, "Command4", kExitButton).onClick = [] { EndPellick(); };
  // Any mouse button opens the box; only the Shift bit matters.
  main.onMouseDown = [&run](int /*button*/, int shift) {
    if ((shift & kShiftHeld) != 0) run.aboutBox.show();
  };
  main.onClose = [] { EndPellick(); };
  BuildAboutBox(run.aboutBox);
}

}  // namespace pellick
