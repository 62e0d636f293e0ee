// The data check: collect the bar groups of a selected range or of the whole
// drawing, show their records one by one, and discard a record on request.
#pragma once

namespace pellick {

struct PellickRun;

// Control names of the check window's display fields.
inline constexpr const char* kCheckSymbol = "Label1";
inline constexpr const char* kCheckSymbol2 = "Label2";
inline constexpr const char* kCheckMark = "Label3";
inline constexpr const char* kCheckCount = "Label4";
inline constexpr const char* kCheckDiameter = "Label6";
inline constexpr const char* kCheckLength = "Label8";
inline constexpr const char* kCheckAverage = "Label9";
inline constexpr const char* kCheckWelds = "Label10";
inline constexpr const char* kCheckMarker = "Text1";
// Control names of the check-mode dialog.
inline constexpr const char* kModeOptions = "Option1";  // (0) range, (1) all entities
inline constexpr const char* kScanStatus = "Label1";

// Adds the controls of the check-mode dialog "チェック方法" and of the check window
// "データチェック" and wires their handlers.
void BuildCheckDialogs(PellickRun& run);

// The "データチェック" button: hides the main window and asks how to check.
void StartCheck(PellickRun& run);

// "チェック開始": collects the bar groups and shows the first; with none found, says
// so and returns to the main window.
void ScanBars(PellickRun& run);

// Highlights the current bar and shows its record in the check window.
void ShowBar(PellickRun& run);

// "次へ": the next bar, or back to the main window after the last.
void NextBar(PellickRun& run);

// "加工図属性を破棄": dissolves the current bar group (its members stay), then as NextBar.
void DiscardBar(PellickRun& run);

}  // namespace pellick
