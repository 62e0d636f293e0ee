/*
 * Reads the clothoid dialog into one ClothoidInputs. Check boxes and lists are read directly,
 * while number boxes go through a shared BoxReader that records only the first box lacking a
 * number. Boxes that the chosen options leave unused are skipped, so they cannot cause a refusal.
 * Once every control is read, a recorded refusal is returned in place of the inputs.
 */
#include "clothoid/read_inputs.h"

#include "clothoid/dialog_controls.h"
#include "clothoid/messages.h"
#include "common/numbers/box_number.h"

namespace quellin {

namespace {

// The trailing space keeps this caption apart from the label caption joined after it.
constexpr const char* kRadiusCaption = "接円の半径(m) ";

// A check box counts as ticked only at value 1; any other value reads as not ticked.
bool Ticked(const cad::Form& dialog, const char* check) { return dialog(check).value() == 1; }

// Reads boxes one after another and keeps the first one that is not a number.
class BoxReader {
 public:
  explicit BoxReader(const cad::Form& dialog) : dialog_(dialog) {}

  // The box's number; 0 and a remembered refusal when it holds none. `shownAs`
  // names the box in the message as the dialog shows it.
  double read(const char* box, const std::string& shownAs) {
    if (std::optional<double> value = cad::boxNumber(dialog_(box).text())) return *value;
    // Only the first failing box is named; later failures still read as 0 but leave the message
    // alone, e.g. empty A and empty R name only A.
    if (refusal_.empty()) refusal_ = std::string(kNotANumberHead) + shownAs + kNotANumberTail;
    return 0;
  }
  std::string caption(const char* label) const { return dialog_(label).caption; }
  const std::string& refusal() const { return refusal_; }

 private:
  const cad::Form& dialog_;
  std::string refusal_;
};

WidthLineInput ReadWidthLine(const cad::Form& dialog, BoxReader& boxes,
                             const WidthLineControls& controls, const std::string& side) {
  WidthLineInput line;
  line.drawn = Ticked(dialog, controls.check);
  // An unticked line keeps its default widths, so its boxes are never checked for numbers.
  if (!line.drawn) return line;
  line.atStart = boxes.read(controls.startBox, side + boxes.caption(controls.startLabel));
  line.atEnd = boxes.read(controls.endBox, side + boxes.caption(controls.endLabel));
  return line;
}

}  // namespace

std::int16_t MarkCode(std::string_view text) {
  if (text == "●") return 2;
  if (text == "＋") return 8;
  if (text == "×") return 9;
  return 0;
}

InputsRead ReadInputs(const cad::Form& dialog) {
  BoxReader boxes(dialog);
  ClothoidInputs in;
  in.eggMode = Ticked(dialog, kEggModeCheck);
  in.parameter = boxes.read(kParameterBox, dialog(kParameterLabel).caption);
  if (in.eggMode) {
    in.startRadius =
        boxes.read(kStartRadiusBox, kRadiusCaption + boxes.caption(kStartRadiusLabel));
  }
  in.endRadius = boxes.read(kEndRadiusBox, kRadiusCaption + boxes.caption(kEndRadiusLabel));
  // Any list text other than the left-bend caption, an empty one included, reads as a right bend.
  in.bend = dialog(kBendList).text() == kLeftBend ? Bend::Left : Bend::Right;
  in.outer = ReadWidthLine(dialog, boxes, kOuterWidthLine, "外側の");
  in.inner = ReadWidthLine(dialog, boxes, kInnerWidthLine, "内側の");
  in.joiningLines = Ticked(dialog, kJoiningLinesCheck);
  in.tangentArcs = Ticked(dialog, kTangentArcsCheck);
  in.arcCentreLines = Ticked(dialog, kArcCentreLinesCheck);
  in.step = boxes.read(kStepBox, dialog(kStepLabel).caption);
  in.base = boxes.read(kBaseBox, dialog(kBaseLabel).caption);
  in.method = dialog(kMethodList).text() == kChainedLinesMethod ? LineMethod::ChainedLines
                                                                 : LineMethod::Spline;
  in.marks = Ticked(dialog, kMarksCheck);
  in.markCode = MarkCode(dialog(kMarkList).text());
  in.grouped = Ticked(dialog, kGroupCheck);
  if (!boxes.refusal().empty()) return {std::nullopt, boxes.refusal()};
  return {in, {}};
}

}  // namespace quellin
