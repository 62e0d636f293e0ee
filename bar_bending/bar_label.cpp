/*
 * Draws and rewrites the yellow bar label. LayOutLabel turns a record, the circle centre and the
 * drawing scale into text positions. PlaceLabel draws the circle and texts for a new bar and lets
 * the user turn them. RewriteLabel finds the circle and old yellow texts inside an existing group,
 * deletes the texts and adds new ones turned by the angle of the first old text. Both set the
 * yellow pen and switch layers first, then restore the saved layer.
 */
#include "bar_bending/bar_label.h"

#include <cmath>
#include <vector>

#include "bar_bending/pellick_run.h"
#include "bar_bending/text_characters.h"
#include "common/host/interaction.h"
#include "common/host/message_box.h"

namespace pellick {

namespace {

constexpr std::int32_t kLabelLayer = 6510;
constexpr const char* kLabelLayerPattern = "*D-MTR-TXT*";

// Offsets of symbol (a, b) and mark (c, and the mark's y) from the centre, in paper
// mm, by the number of characters of the mark.
struct MarkOffsets {
  double a, b, c, markY;
};
MarkOffsets OffsetsFor(std::size_t markCharacters) {
  // A mark of more than four characters gets zero offsets, so its symbol and mark sit at the
  // centre.
  switch (markCharacters) {
    case 1: return {-2.8, -1.74, 2.1, -2.6};
    case 2: return {-3.3, -1.74, 2.9, -2.6};
    case 3:
    case 4: return {-2.8, -0.54, 3.2, -2.6};
    default: return {0, 0, 0, 0};
  }
}

bool IsYellow(cad::Document& doc, cad::Position position) {
  std::int16_t red = 0, green = 0, blue = 0;
  doc.getpencolor(position, red, green, blue);
  // Only pure yellow, 255, 255, 0 as SetLabelPen sets it, marks an entity as part of a label.
  return red == 255 && green == 255 && blue == 0;
}

void SetLabelPen(cad::Document& doc) {
  doc.setmodalpencolor(255, 255, 0);
  doc.setmodalpenstyle(0);
  doc.setmodalpenwidth(2);
}

// Makes the label layer current when the drawing has it; returns the layer to restore.
std::int32_t SwitchToLabelLayer(cad::Document& doc) {
  std::int32_t saved = 0;
  doc.getsysmodallayer(saved);
  doc.setmodallayer(cad::chooseStandardLayer(doc, kLabelLayer, kLabelLayerPattern, saved));
  return saved;
}

cad::Position AddText(cad::Document& doc, const LabelText& t) {
  doc.setmodalfixedtextsize(t.size, t.size, 0, 0);
  const cad::Position position = doc.addfixedtext(t.text, t.at.x, t.at.y, 0, t.origin);
  // Each new text is selected, so the label joins the selection that BuildBarGroup later gathers
  // into the bar group.
  doc.selectat(position, true);
  return position;
}

cad::Position AddGroupText(cad::Document& doc, cad::Position group, const LabelText& t) {
  doc.setmodalfixedtextsize(t.size, t.size, 0, 0);
  const cad::Position position =
      doc.addgroupfixedtext(group, t.text, t.at.x, t.at.y, 0, t.origin);
  doc.selectat(position, true);
  return position;
}

void Rotate(cad::Document& doc, std::vector<cad::Position>& texts, cad::Point centre,
            double angle) {
  // rotateat returns the entity's new position, which replaces the stored one so that a later
  // rotation acts on the current entity.
  for (cad::Position& text : texts) text = doc.rotateat(text, centre.x, centre.y, angle);
}

}  // namespace

std::string MarkText(const BarRecord& record) {
  std::string mark = std::to_string(record.number1);
  if (record.number2 != 0) mark += "-" + std::to_string(record.number2);
  return mark;
}

std::string DescriptionText(const BarRecord& record) {
  return std::to_string(record.count) + " - " + record.diameter + " X " +
         std::to_string(record.length);
}

LabelLayout LayOutLabel(const BarRecord& record, cad::Point centre, double s) {
  const double cx = centre.x, cy = centre.y;
  const std::string mark = MarkText(record);
  const MarkOffsets o = OffsetsFor(CharacterCount(mark));
  const std::string description = DescriptionText(record);

  LabelLayout layout;
  // At s = 100 with the centre at (0, 0), a two-character mark puts the symbol at (-330, -174) and
  // the mark at (290, -260).
  layout.symbol = {record.symbol, 3.5, {cx + o.a * s, cy + o.b * s}, 0};
  if (!record.symbol2.empty()) {
    layout.symbol2 = LabelText{record.symbol2, 2.5, {cx + 2.1 * s, cy + 0.64 * s}, 2};
  }
  layout.mark = {mark, 2.5, {cx + o.c * s, cy + o.markY * s}, 2};
  layout.description = {description, 3.5, {cx + 6.3 * s, cy - 3.5 * s}, 0};
  if (record.average) {
    const double characters = static_cast<double>(CharacterCount(description));
    // The suffix starts after the description, with each character counted as half the 3.5 text
    // size. For "1 - D13 X 100", which has 13 characters, at s = 1 it lies 6.3 + 22.75 = 29.05
    // right of the centre.
    layout.average =
        LabelText{kAverageSuffix, 3.5, {cx + 6.3 * s + characters * 3.5 * 0.5 * s, cy - 3.5 * s}, 0};
  }
  return layout;
}

cad::Point PickPlacement(PellickRun& run) {
  cad::msgBox(run.user, kAskPlacement, cad::kOkOnly + cad::kSystemModal, kPlacementTitle);
  return cad::pickPoint(run.host.doc);
}

void PlaceLabel(PellickRun& run) {
  cad::Document& doc = run.host.doc;
  SetLabelPen(doc);
  const double s = cad::drawingScale(doc);
  const std::int32_t saved = SwitchToLabelLayer(doc);
  const cad::Point corner = PickPlacement(run);
  // The picked point is the circle's lower-left bound, so the centre lies one radius right and up;
  // at s = 100 that is 400 units each way.
  const cad::Point centre{corner.x + LabelRadius(s), corner.y + LabelRadius(s)};

  doc.selectat(doc.addcircle(centre.x, centre.y, LabelRadius(s)), true);
  const LabelLayout layout = LayOutLabel(run.record, centre, s);
  std::vector<cad::Position> texts;
  texts.push_back(AddText(doc, layout.symbol));
  if (layout.symbol2) texts.push_back(AddText(doc, *layout.symbol2));
  texts.push_back(AddText(doc, layout.mark));
  texts.push_back(AddText(doc, layout.description));
  if (layout.average) texts.push_back(AddText(doc, *layout.average));

  // Each refusal turns the texts between reading horizontally and reading upwards;
  // the circle needs no turning.
  bool upright = false;
  while (!cad::askYesNo(run.user, kAskLabelPosition, kDrawingTitle)) {
    upright = !upright;
    // A turn of 90 followed by one of 270 adds up to 360, so every second refusal brings the texts
    // back to horizontal.
    Rotate(doc, texts, centre, upright ? 90 : 270);
  }
  doc.setmodallayer(saved);
}

void RewriteLabel(PellickRun& run, cad::Position group) {
  cad::Document& doc = run.host.doc;
  SetLabelPen(doc);
  const double s = cad::drawingScale(doc);
  const std::int32_t saved = SwitchToLabelLayer(doc);
  // Deselects everything first, so that only the texts added below end up selected.
  doc.selectall(false);

  cad::Point centre;
  std::vector<cad::Position> oldTexts;
  cad::walkGroup(doc, group, [&](cad::Position member) {
    const std::int16_t kind = doc.getkind(member);
    // The label circle is the yellow circle whose radius has the same whole part as
    // LabelRadius(s). If none matches, centre keeps its default value.
    if (kind == cad::kKindCircle && IsYellow(doc, member)) {
      cad::Point c;
      double r = 0;
      doc.getcircle(member, c.x, c.y, r);
      if (std::floor(r) == std::floor(LabelRadius(s))) centre = c;
    } else if (kind == cad::kKindFixedText && IsYellow(doc, member)) {
      oldTexts.push_back(member);
    }
  });

  double turn = 0;
  if (!oldTexts.empty()) {
    std::string text;
    double x = 0, y = 0;
    std::int16_t origin = 0;
    // Only the first old text's angle is read, and every new text is turned by it. A group without
    // yellow texts gets unturned texts.
    doc.getfixedtext(oldTexts.front(), text, x, y, turn, origin);
    for (cad::Position old : oldTexts) doc.removeat(old);
  }

  const LabelLayout layout = LayOutLabel(run.record, centre, s);
  std::vector<cad::Position> texts;
  texts.push_back(AddGroupText(doc, group, layout.mark));
  texts.push_back(AddGroupText(doc, group, layout.symbol));
  if (layout.symbol2) texts.push_back(AddGroupText(doc, group, *layout.symbol2));
  texts.push_back(AddGroupText(doc, group, layout.description));
  if (layout.average) texts.push_back(AddGroupText(doc, group, *layout.average));
  // The new texts are laid out horizontally, so one rotation by the old angle about the centre
  // matches the old orientation.
  if (turn != 0) Rotate(doc, texts, centre, turn);

  doc.redraw();
  doc.setmodallayer(saved);
}

}  // namespace pellick
