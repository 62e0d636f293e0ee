#include "clothoid/ok_command.h"

#include "clothoid/clothoid_drawing.h"
#include "clothoid/clothoid_piece.h"
#include "clothoid/input_checks.h"
#include "clothoid/messages.h"
#include "clothoid/read_inputs.h"
#include "common/host/interaction.h"
#include "common/host/message_box.h"

namespace quellin {

namespace {

// Why a sampled piece cannot be drawn: its own refusal, or a width line or tangent
// arc beyond the drawing's bounds; empty when it can.
std::string DrawableRefusal(const ClothoidInputs& in, const PieceSampled& sampled) {
  if (!sampled.piece) return sampled.refusal;
  return FitsDrawing(in, *sampled.piece) ? std::string() : kNotComputable;
}

// The inputs when they can be drawn; otherwise their message has been shown.
std::optional<ClothoidInputs> CheckedInputs(QuellinRun& run) {
  InputsRead read = ReadInputs(run.forms.form1);
  std::string refusal = read.refusal;
  if (refusal.empty()) refusal = InputRefusal(*read.inputs).value_or("");
  // Sampling at (0, 0) tells whether the points can be had at all; the picked origin
  // only moves them.
  if (refusal.empty()) refusal = DrawableRefusal(*read.inputs, SampleClothoid(*read.inputs, {0, 0}));
  if (refusal.empty()) return read.inputs;
  cad::msgBox(run.user, refusal, cad::kOkOnly);
  return std::nullopt;
}

cad::Point PickOrigin(QuellinRun& run, cad::Document& doc) {
  const int answer =
      cad::msgBox(run.user, kOriginPrompt, cad::kOkCancel + cad::kSystemModal, kOriginTitle);
  if (answer != cad::kAnswerOk) return {0, 0};
  return cad::pickPoint(doc);
}

}  // namespace

void RunOkCommand(QuellinRun& run) {
  cad::Document& doc = run.app.GetDoc();
  run.forms.form1.hide();
  if (std::optional<ClothoidInputs> in = CheckedInputs(run)) {
    const cad::Point origin = PickOrigin(run, doc);
    const PieceSampled sampled = SampleClothoid(*in, origin);
    const std::string refusal = DrawableRefusal(*in, sampled);
    if (refusal.empty()) {
      DrawClothoid(doc, *in, *sampled.piece);
    } else {
      cad::msgBox(run.user, refusal, cad::kOkOnly);
    }
  }
  run.forms.form1.show();
}

}  // namespace quellin
