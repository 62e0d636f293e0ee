/*
 * Runs the steps after sorting and ends the program on every path by throwing cad::EndProgram. It
 * first refuses empty records, unschedulable bars and unusable scales. When options were given, it
 * then builds the bar list files. Finally it asks for the placement corner, lays out and draws the
 * schedule, and hands the files over.
 */
#include "bar_schedule/drawing_steps.h"

#include "bar_schedule/bar_list_files.h"
#include "bar_schedule/bar_list_xlsx.h"
#include "bar_schedule/column_layout.h"
#include "bar_schedule/draw_schedule.h"
#include "bar_schedule/messages.h"
#include "bar_schedule/schedule_check.h"
#include "common/host/host_errors.h"
#include "common/host/interaction.h"
#include "common/host/message_box.h"

namespace morvik {

namespace {

// Shows the message with OK only, then ends with code 0, so a refusal ends the same way as a
// finished drawing.
[[noreturn]] void EndWithMessage(MorvikRun& run, const std::string& message) {
  cad::msgBox(run.user, message, cad::kOkOnly);
  throw cad::EndProgram{0};
}

}  // namespace

cad::Point PickPlacementPoint(MorvikRun& run) {
  const int answer = cad::msgBox(run.user, kPlacementPrompt, cad::kOkCancel + cad::kSystemModal,
                                 kPlacementTitle);
  // Cancel ends the program before anything is drawn and before any bar list files are handed
  // over.
  if (answer == cad::kAnswerCancel) throw cad::EndProgram{0};
  return cad::pickPoint(run.host.doc);
}

void RunDrawingSteps(MorvikRun& run) {
  if (run.records.empty()) EndWithMessage(run, kNoRecords);
  const std::vector<std::string> unschedulable = UnschedulableBars(run.records);
  if (!unschedulable.empty()) EndWithMessage(run, UnschedulableBarsMessage(unschedulable));

  cad::Document& doc = run.host.doc;
  std::int32_t a = 0;
  std::int32_t b = 0;
  // GetScale fills both parts of the drawing scale; ScheduleScale turns them into the single scale
  // the column layout takes, or nothing when they are unusable.
  doc.GetScale(a, b);
  const std::optional<std::int32_t> scale = ScheduleScale(a, b);
  if (!scale) EndWithMessage(run, BadScaleMessage(a, b));

  // The bar list files are made before the placement so that bars left out of the
  // BVBS file are named first; they are handed over only once the table is drawn.
  BarListFiles files;
  if (run.extras != nullptr) {
    try {
      files = BuildBarListFiles(run, *run.extras);
    } catch (const XlsxError& e) {
      // An XLSX failure ends with code 1 and nothing drawn, unlike the refusals above, which end
      // with 0.
      cad::msgBox(run.user, std::string(kXlsxFailed) + "\n" + e.what(), cad::kOkOnly);
      throw cad::EndProgram{1};
    }
    if (!files.leftOut.empty()) {
      cad::msgBox(run.user, LeftOutBarsMessage(files.leftOut), cad::kOkOnly + cad::kSystemModal);
    }
    if (!files.tightBends.empty()) {
      cad::msgBox(run.user, TightBendsMessage(files.tightBends), cad::kOkOnly + cad::kSystemModal);
    }
  }

  const cad::Point corner = PickPlacementPoint(run);
  // The corner's x positions the columns and its y is passed to the drawing, so one picked point
  // places the whole table.
  const ColumnLayout layout = BuildColumnLayout(*scale, corner.x);
  DrawSchedule(doc, layout, corner.y, run.records, run.useSiWording, run.orderText);
  // The files are handed over only after the table is drawn; they are moved here and not touched
  // again.
  if (run.extras != nullptr) HandOverBarListFiles(std::move(files), *run.extras);
  throw cad::EndProgram{0};
}

}  // namespace morvik
