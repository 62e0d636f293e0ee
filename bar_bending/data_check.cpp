/*
 * Runs the data check. The mode dialog chooses between a picked range and the whole drawing, and
 * ScanBars collects the qualifying group positions into run.barList. The check window then shows
 * one bar at a time, indexed by run.currentBar. A hidden marker text box records that the list is
 * already showing: activation resets the index only while the marker is unset, and FinishCheck
 * clears it so the next scan starts again from the first bar. Next and Discard both deselect the
 * current bar, advance, and end the check after the last one.
 */
#include "bar_bending/data_check.h"

#include <string>

#include "bar_bending/pellick_run.h"
#include "common/host/interaction.h"
#include "common/host/message_box.h"
#include "common/numbers/leading_number.h"
#include "common/records/bar_record_names.h"

namespace pellick {

namespace {

using cad::ControlKind;

// Labels serve as read-only display fields, so their caption defaults to empty and is filled by
// ShowBar.
void AddField(cad::Form& form, const char* name, const char* caption = "") {
  form.add(ControlKind::Label, name, caption);
}

// Back to the main window; the next check starts a new list.
void FinishCheck(PellickRun& run) {
  run.mainWindow.show();
  run.checkWindow(kCheckMarker).setTextQuietly("");
  run.checkWindow.hide();
}

// Indexes barList without a check, so it relies on currentBar being below barList.size(). ScanBars
// never opens the window with an empty list, and ShowNextOrFinish finishes as soon as the index
// reaches the size.
cad::Position CurrentBar(const PellickRun& run) { return run.barList[run.currentBar]; }

// With three bars, advancing from index 2 gives 3, which is not below 3, so the check ends instead
// of showing a bar.
void ShowNextOrFinish(PellickRun& run) {
  ++run.currentBar;
  if (run.currentBar >= run.barList.size()) {
    FinishCheck(run);
  } else {
    ShowBar(run);
  }
}

}  // namespace

void BuildCheckDialogs(PellickRun& run) {
  cad::Form& mode = run.checkMode;
  // Option index 0, the range check, starts chosen; ScanBars reads that index to decide the mode.
  mode.add(ControlKind::OptionButton, kModeOptions, kRangeOption, 0).setValueQuietly(1);
  mode.add(ControlKind::OptionButton, kModeOptions, kAllOption, 1);
  mode.add(ControlKind::CommandButton, "Command1", kStartCheckButton).onClick = [&run] {
    ScanBars(run);
  };
  AddField(mode, kScanStatus);
  mode.onClose = [&run] {
    run.mainWindow.show();
    run.checkMode.hide();
  };

  // Laid out like the drawn label: symbol, second symbol above the mark, then
  // count - diameter X length (平均長) with the welds above (平均長).
  cad::Form& check = run.checkWindow;
  AddField(check, kCheckSymbol);
  AddField(check, kCheckSymbol2);
  AddField(check, kCheckMark);
  AddField(check, kCheckCount);
  AddField(check, "Label5", "-");
  AddField(check, kCheckDiameter);
  AddField(check, "Label7", "X");
  AddField(check, kCheckLength);
  AddField(check, kCheckAverage, kAverageMark);
  AddField(check, kCheckWelds);
  check.add(ControlKind::CommandButton, "Command1", kNextButton).onClick = [&run] {
    NextBar(run);
  };
  check.add(ControlKind::CommandButton, "Command2", kDiscardButton).onClick = [&run] {
    DiscardBar(run);
  };
  check.add(ControlKind::TextBox, kCheckMarker).visible = false;
  // Activation can happen again while the window is open, and the marker ensures only the first
  // activation after a scan resets to bar 0.
  check.onActivate = [&run] {
    cad::Control& marker = run.checkWindow(kCheckMarker);
    if (marker.text() == kListShown) return;
    run.currentBar = 0;
    marker.setTextQuietly(kListShown);
    ShowBar(run);
  };
  check.onClose = [&run] {
    // Closing the window mid-list removes the highlight from the bar being shown before leaving.
    run.host.doc.selectat(CurrentBar(run), false);
    FinishCheck(run);
  };
}

void StartCheck(PellickRun& run) {
  run.mainWindow.hide();
  run.checkMode.show();
}

void ScanBars(PellickRun& run) {
  cad::Document& doc = run.host.doc;
  cad::Control& status = run.checkMode(kScanStatus);
  run.barList.clear();
  // Range mode tells the user first, then runs an interactive selection; a cancelled pick leaves
  // the list empty.
  if (run.checkMode(kModeOptions, 0).value() != 0) {
    cad::msgBox(run.user, kAskCheckRange, cad::kOkOnly);
    const cad::SelectionOutcome selection = cad::runSelection(run.host, "");
    status.caption = kScanning;
    if (!selection.cancelled()) {
      cad::walkSelection(doc, selection.head, selection.tail, [&](cad::Position position) {
        if (IsBarGroupForCheck(run.host, position, CheckMode::Range)) {
          run.barList.push_back(position);
        }
      });
    }
  } else {
    status.caption = kScanning;
    const std::int32_t n = doc.getcount();
    cad::Position position = doc.GetHeadPosition();
    // The walk stops at the entity count or at a zero position, whichever comes first.
    for (std::int32_t i = 0; i < n && position != 0; ++i) {
      if (IsBarGroupForCheck(run.host, position, CheckMode::AllEntities)) {
        run.barList.push_back(position);
      }
      position = doc.getnextposition(position);
    }
  }
  status.caption = "";
  // Clears the selection made while picking, so only ShowBar's highlight appears during the check.
  doc.selectall(false);

  run.checkMode.hide();
  if (run.barList.empty()) {
    cad::msgBox(run.user, kNoBarFound, cad::kOkOnly);
    run.mainWindow.show();
    return;
  }
  run.checkWindow.show();
}

void ShowBar(PellickRun& run) {
  cad::Document& doc = run.host.doc;
  cad::Form& check = run.checkWindow;
  const cad::Position bar = CurrentBar(run);
  // The highlight stays until NextBar, DiscardBar or closing the window deselects it.
  doc.selectat(bar, true);

  std::string value;
  doc.getgroupattribute2(bar, cad::kAttrSymbol, value);
  check(kCheckSymbol).caption = value;
  std::string mark;
  doc.getgroupattribute2(bar, cad::kAttrNumber1, mark);
  doc.getgroupattribute2(bar, cad::kAttrNumber2, value);
  // For example, numbers "5" and "2" show as "5-2", while a second number whose leading number is
  // 0 leaves just "5".
  if (cad::leadingNumber(value) != 0) mark += "-" + value;
  check(kCheckMark).caption = mark;
  doc.getgroupattribute2(bar, cad::kAttrCount, value);
  check(kCheckCount).caption = value;
  doc.getgroupattribute2(bar, cad::kAttrDiameter, value);
  check(kCheckDiameter).caption = value;
  doc.getgroupattribute2(bar, cad::kAttrLength, value);
  check(kCheckLength).caption = value;
  doc.getgroupattribute2(bar, cad::kAttrAverage, value);
  check(kCheckAverage).visible = ReadAverageFlag(value, AverageReading::Check);
  // The second symbol appears only when the lookup returns nonzero; otherwise the label is blanked
  // so it does not show the previous bar's value.
  const bool hasSymbol2 = doc.getgroupattribute2(bar, cad::kAttrSymbol2, value) != 0;
  check(kCheckSymbol2).caption = hasSymbol2 ? value : "";
  doc.getgroupattribute2(bar, cad::kAttrWelds, value);
  // A weld count of 2 shows as "(2)", and a count of 0 leaves the label empty.
  check(kCheckWelds).caption = cad::leadingNumber(value) != 0 ? "(" + value + ")" : "";
}

void NextBar(PellickRun& run) {
  run.host.doc.selectat(CurrentBar(run), false);
  ShowNextOrFinish(run);
}

void DiscardBar(PellickRun& run) {
  cad::Document& doc = run.host.doc;
  doc.selectat(CurrentBar(run), false);
  // The group is deselected while its position still names a group, and only then dissolved.
  doc.unpackat(CurrentBar(run));
  ShowNextOrFinish(run);
}

}  // namespace pellick
