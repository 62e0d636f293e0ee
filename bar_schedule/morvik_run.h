// The state of one run of Morvik, shared by its windows and steps: the host, the
// user, the records read, the detected marks, the order given and the four forms.
#pragma once

#include <string>
#include <vector>

#include "bar_schedule/record_ordering.h"
#include "bar_schedule/schedule_record.h"
#include "common/app/session.h"
#include "common/forms/form.h"
#include "common/host/connection.h"
#include "common/host/user_side.h"

namespace morvik {

// The windows of the program: main window, About box, drawing-order dialog and the
// progress window shown while sorting.
struct MorvikForms {
  cad::Form form1{"Form1", "鉄筋表"};
  cad::Form form2{"Form2", "鉄筋表について"};
  cad::Form form3{"Form3", "作図順指定"};
  cad::Form form4{"Form4", "鉄筋表"};
};

// Which entries the drawing-order dialog's two button windows show, from 1.
struct DrawingOrderWindows {
  int detectedTop = 1;  // the detectedSymbols entry on Command1(0)
  int orderTop = 1;     // the drawingOrder entry on Command2(0)
};

struct MorvikRun {
  MorvikRun(cad::HostConnection connection, cad::UserSide& side) : host(connection), user(side) {}

  cad::HostConnection host;
  cad::UserSide& user;
  bool useSiWording = true;
  std::vector<ScheduleRecord> records;
  DetectedSymbols detectedSymbols;
  std::vector<DrawingOrderEntry> drawingOrder;
  std::string orderText;
  DrawingOrderWindows windows;
  MorvikForms forms;
  cad::ProgramExtras* extras = nullptr;  // the program's options; nullptr: none given
};

}  // namespace morvik
