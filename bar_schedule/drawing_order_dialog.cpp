#include "bar_schedule/drawing_order_dialog.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "bar_schedule/draw_schedule.h"
#include "bar_schedule/drawing_steps.h"
#include "bar_schedule/messages.h"
#include "bar_schedule/sort_commands.h"
#include "bar_schedule/stored_order.h"
#include "common/host/host_errors.h"
#include "common/host/message_box.h"

namespace morvik {

namespace {

// At most this many marks are listed by name; the rest are given as a count.
constexpr std::size_t kMaxListedMarks = 20;

cad::Control& MarkButton(MorvikRun& run, int b) { return run.forms.form3("Command1", b); }
cad::Control& OrderButton(MorvikRun& run, int b) { return run.forms.form3("Command2", b); }

int DetectedCount(const MorvikRun& run) { return static_cast<int>(run.detectedSymbols.size()); }
int OrderCount(const MorvikRun& run) { return static_cast<int>(run.drawingOrder.size()); }

// "指定順" can be used exactly when every detected mark is in the order.
void UpdateSpecifiedOrderButton(MorvikRun& run) {
  // The empty() test is needed because all_of on an empty list would be true and enable the button
  // with no marks.
  const bool allChosen =
      !run.detectedSymbols.empty() &&
      std::all_of(run.detectedSymbols.begin(), run.detectedSymbols.end(),
                  [](const DetectedSymbol& entry) { return entry.chosen; });
  run.forms.form3("Command3").enabled = allChosen;
}

// The detected marks from the window's top on; a chosen mark's button is disabled.
void ShowDetectedWindow(MorvikRun& run) {
  const int m = DetectedCount(run);
  for (int b = 0; b < kWindowButtons; ++b) {
    const int i = run.windows.detectedTop + b;
    cad::Control& button = MarkButton(run, b);
    // Positions are 1-based, so button b shows entry i − 1. Buttons past the end are hidden, and
    // their captions and enabled states are left as they were.
    button.visible = i <= m;
    if (i > m) continue;
    const DetectedSymbol& entry = run.detectedSymbols[static_cast<std::size_t>(i - 1)];
    button.caption = entry.text;
    button.enabled = !entry.chosen;
  }
}

// The order entries from the window's top on, buttons past the end hidden; the scroll
// bar is there only for more than ten entries and keeps the window inside the list.
void ShowOrderWindow(MorvikRun& run) {
  const int count = OrderCount(run);
  cad::Control& scroll = run.forms.form3("VScroll2");
  if (count > kWindowButtons) {
    // The top is clamped so that the last window ends at the last entry. With 10 buttons and 15
    // entries, the top is at most 6, showing entries 6..15.
    run.windows.orderTop = std::min(run.windows.orderTop, count - (kWindowButtons - 1));
    scroll.min = 1;
    scroll.max = count - (kWindowButtons - 1);
    scroll.setValueQuietly(run.windows.orderTop);
    scroll.visible = true;
  } else {
    // When all entries fit, the window always starts at the first entry.
    run.windows.orderTop = 1;
    scroll.visible = false;
  }
  for (int b = 0; b < kWindowButtons; ++b) {
    const int k = run.windows.orderTop + b;
    cad::Control& button = OrderButton(run, b);
    button.visible = k <= count;
    if (k <= count) button.caption = run.drawingOrder[static_cast<std::size_t>(k - 1)].text;
  }
}

void ChooseMark(MorvikRun& run, int b) {
  // `s` is the mark's 1-based position. It is stored as symbolIndex so that RemoveOrderEntry can
  // find the mark again.
  const int s = run.windows.detectedTop + b;
  DetectedSymbol& entry = run.detectedSymbols[static_cast<std::size_t>(s - 1)];
  run.drawingOrder.push_back({entry.text, static_cast<std::int16_t>(s)});
  entry.chosen = true;
  MarkButton(run, b).enabled = false;
  ShowOrderWindow(run);
  UpdateSpecifiedOrderButton(run);
}

void RemoveOrderEntry(MorvikRun& run, int b) {
  const int k = run.windows.orderTop + b;
  const int symbol = run.drawingOrder[static_cast<std::size_t>(k - 1)].symbolIndex;
  run.detectedSymbols[static_cast<std::size_t>(symbol - 1)].chosen = false;
  const int top = run.windows.detectedTop;
  // Only a button currently in view is re-enabled here. Otherwise ShowDetectedWindow enables it
  // from the cleared chosen flag when the mark scrolls into view.
  if (symbol >= top && symbol < top + kWindowButtons) MarkButton(run, symbol - top).enabled = true;
  // The entry is erased only after its symbolIndex has been read.
  run.drawingOrder.erase(run.drawingOrder.begin() + (k - 1));
  ShowOrderWindow(run);
  UpdateSpecifiedOrderButton(run);
}

std::string ListedMarks(const std::vector<std::string>& marks) {
  std::string list;
  for (std::size_t i = 0; i < marks.size() && i < kMaxListedMarks; ++i) {
    // An empty mark is shown as a placeholder text so that it still appears in the list.
    list += (i == 0 ? "" : "、") + (marks[i].empty() ? std::string("（空）") : marks[i]);
  }
  if (marks.size() > kMaxListedMarks) {
    list += " ほか " + std::to_string(marks.size() - kMaxListedMarks) + " 件";
  }
  return list;
}

// Makes the stored marks the order, afresh; returns the marks left out.
std::vector<std::string> TakeOverOrder(MorvikRun& run, const std::vector<std::string>& marks) {
  // All chosen flags and the old order are cleared first, so the stored marks replace the order
  // rather than add to it.
  for (DetectedSymbol& entry : run.detectedSymbols) entry.chosen = false;
  run.drawingOrder.clear();
  std::unordered_map<std::string, std::size_t> detected;
  for (std::size_t j = 0; j < run.detectedSymbols.size(); ++j) {
    // emplace keeps the first index when two detected marks share a text.
    detected.emplace(run.detectedSymbols[j].text, j);
  }
  std::vector<std::string> skipped;
  for (const std::string& mark : marks) {
    const auto found = detected.find(mark);
    // A stored mark that was not detected, or that appears again after being taken, is skipped.
    // Each detected mark therefore enters the order at most once.
    if (found == detected.end() || run.detectedSymbols[found->second].chosen) {
      skipped.push_back(mark);
      continue;
    }
    run.detectedSymbols[found->second].chosen = true;
    // The index is stored 1-based, like the entries ChooseMark adds.
    run.drawingOrder.push_back({mark, static_cast<std::int16_t>(found->second + 1)});
  }
  return skipped;
}

// The form is hidden before sorting and drawing begin.
void DrawInOrder(MorvikRun& run, void (*sort)(MorvikRun&)) {
  run.forms.form3.hide();
  sort(run);
  RunDrawingSteps(run);
}

// One of the dialog's two windows onto a list: a frame with a row of buttons and a
// scroll bar, hidden until a list is loaded. A click passes on the button's index, a
// scroll the bar's new value.
void AddListWindow(cad::Form& form, const char* frame, const char* caption, const char* buttons,
                   const char* scrollBar, std::function<void(int button)> onClick,
                   std::function<void(int top)> onScroll) {
  form.add(cad::ControlKind::Frame, frame, caption);
  for (int b = 0; b < kWindowButtons; ++b) {
    cad::Control& button = form.add(cad::ControlKind::CommandButton, buttons, "", b);
    button.container = frame;
    button.visible = false;
    // Each button's handler holds its own copy of `b`, so a click passes that button's index.
    button.onClick = [onClick, b] { onClick(b); };
  }
  cad::Control& scroll = form.add(cad::ControlKind::VScrollBar, scrollBar);
  scroll.container = frame;
  scroll.visible = false;
  // The handler reads the bar's value at the moment of the change and passes it on as the new
  // window top.
  scroll.onChange = [onScroll, &scroll] { onScroll(scroll.value()); };
}

}  // namespace

void BuildDrawingOrderDialog(MorvikRun& run) {
  cad::Form& form = run.forms.form3;
  form.topmost = true;
  form.centred = true;
  // In the detected window, a click chooses the mark and a scroll moves detectedTop.
  AddListWindow(form, "Frame1", "検出記号", "Command1", "VScroll1",
                [&run](int b) { ChooseMark(run, b); },
                [&run](int top) {
                  run.windows.detectedTop = top;
                  ShowDetectedWindow(run);
                });
  // In the order window, a click removes the entry and a scroll moves orderTop.
  AddListWindow(form, "Frame2", "作図順", "Command2", "VScroll2",
                [&run](int b) { RemoveOrderEntry(run, b); },
                [&run](int top) {
                  run.windows.orderTop = top;
                  ShowOrderWindow(run);
                });

  form.add(cad::ControlKind::CommandButton, "Command5", "作図順読込").onClick = [&run] {
    LoadOrderFromTable(run);
  };
  form.add(cad::ControlKind::CommandButton, "Command4", "アルファベット順").onClick = [&run] {
    DrawInOrder(run, SortAlphabetical);
  };
  cad::Control& specified = form.add(cad::ControlKind::CommandButton, "Command3", "指定順");
  // The button stays disabled until UpdateSpecifiedOrderButton finds every detected mark chosen.
  specified.enabled = false;
  specified.onClick = [&run] { DrawInOrder(run, SortBySpecifiedOrder); };

  // Closing the dialog leaves nothing to wait for: the run ends without drawing.
  form.onClose = [] { throw cad::EndProgram{0}; };
}

void LoadDrawingOrderDialog(MorvikRun& run) {
  // Both window tops are reset to their defaults before the first window is filled.
  run.windows = DrawingOrderWindows{};
  const int m = DetectedCount(run);
  // Only the detected window's buttons are filled, for the first kWindowButtons marks; the order
  // window's buttons stay hidden.
  for (int i = 1; i <= m && i <= kWindowButtons; ++i) {
    cad::Control& button = MarkButton(run, i - 1);
    button.caption = run.detectedSymbols[static_cast<std::size_t>(i - 1)].text;
    button.visible = true;
  }
  // The scroll bar appears only when there are more marks than buttons. Its maximum lets the last
  // window end at the last mark.
  if (m > kWindowButtons) {
    cad::Control& scroll = run.forms.form3("VScroll1");
    scroll.min = 1;
    scroll.max = m - (kWindowButtons - 1);
    scroll.setValueQuietly(1);
    scroll.visible = true;
  }
}

void LoadOrderFromTable(MorvikRun& run) {
  cad::Form& form = run.forms.form3;
  // Both windows go back to their tops together with their buttons, so that no button
  // stands for another entry than the one it shows.
  run.windows = DrawingOrderWindows{};
  run.forms.form3("VScroll1").setValueQuietly(1);
  ShowDetectedWindow(run);
  ShowOrderWindow(run);
  // After the prompt, the form is hidden so that the title can be picked in the drawing.
  cad::msgBox(run.user, kLoadOrderPrompt, cad::kOkOnly);
  form.hide();

  cad::Document& doc = run.host.doc;
  const cad::Position picked = doc.gettouchprimitive();
  std::string text;
  // The pick must be a group that has the order attribute. A zero return from getgroupattribute2
  // is treated as no attribute.
  if (doc.getkind(picked) != cad::kKindGroup ||
      doc.getgroupattribute2(picked, kOrderAttribute, text) == 0) {
    cad::msgBox(run.user, kNotATitle, cad::kOkOnly);
    form.show();
    return;
  }

  const StoredOrder stored = ParseStoredOrder(text);
  if (!CountFitsMarks(stored)) {
    std::string message = kOrderCountMismatch;
    // Without a stored count, the message is shown without the two numbers.
    if (stored.count) {
      message += "\n（" + std::to_string(*stored.count) + " 個とありますが、記号は " +
                 std::to_string(stored.marks.size()) + " 個です）";
    }
    cad::msgBox(run.user, message, cad::kOkOnly);
    form.show();
    return;
  }

  // Every failure above returns before this point, so the current order is replaced only by a
  // stored order that has passed its checks.
  const std::vector<std::string> skipped = TakeOverOrder(run, stored.marks);
  ShowDetectedWindow(run);
  ShowOrderWindow(run);
  UpdateSpecifiedOrderButton(run);
  // Skipped marks are reported after the windows are redrawn, listed by ListedMarks.
  if (!skipped.empty()) {
    cad::msgBox(run.user, std::string(kOrderMarksSkipped) + "\n" + ListedMarks(skipped), cad::kOkOnly);
  }
  form.show();
}

}  // namespace morvik
