#include "bar_bending/dimension_shape.h"

#include <utility>

#include "bar_bending/pellick_run.h"
#include "bar_bending/text_characters.h"
#include "common/geometry/polar.h"
#include "common/host/interaction.h"
#include "common/host/message_box.h"
#include "common/numbers/leading_number.h"
#include "common/numbers/rounding.h"

namespace pellick {

namespace {

constexpr std::int32_t kDimensionLayer = 4500;
constexpr const char* kDimensionLayerPattern = "*D-STR-DIM*";
const cad::Pen kYellowPen{{255, 255, 0}, 2, 0};

// True when layer 4500 exists under a dimension layer's name.
bool HasDimensionLayer(cad::Document& doc) {
  std::string name;
  std::int16_t v1 = 0, v2 = 0, v3 = 0, v4 = 0;
  std::int32_t a = 0, b = 0;
  return doc.getlayerdata(kDimensionLayer, name, v1, v2, v3, v4, a, b) &&
         cad::matchesLayerPattern(name, kDimensionLayerPattern);
}

cad::Point Polar(cad::Point centre, double angle, double length) {
  return {cad::PolarX(centre.x, angle, length), cad::PolarY(centre.y, angle, length)};
}

// Offers the dimension on one side, then the other, until the user accepts one.
void DimensionLine(PellickRun& run, cad::Position line, double offset) {
  cad::Document& doc = run.host.doc;
  cad::Point p1, p2;
  doc.getline(line, p1.x, p1.y, p2.x, p2.y);
  LineDimensionProposals proposals(p1, p2, offset);
  for (;;) {
    const LineDimension dim = proposals.current();
    const cad::Position shown = doc.adddimensionsingle(dim.from.x, dim.from.y, dim.to.x, dim.to.y,
                                                       dim.through.x, dim.through.y, dim.angle);
    if (cad::askYesNo(run.user, kAskDimension, kDrawingTitle)) {
      doc.selectat(shown, true);
      return;
    }
    doc.removeat(shown);
    proposals.refuse();
  }
}

// The whole circumference, from 90° round to just short of it; left out of the group.
void DimensionCircle(cad::Document& doc, cad::Position circle) {
  cad::Point c;
  double r = 0;
  doc.getcircle(circle, c.x, c.y, r);
  const cad::Point first = Polar(c, 90, r);
  const cad::Point second = Polar(c, 89.99999999, r);
  doc.adddimensionarc(c.x, c.y, first.x, first.y, second.x, second.y, r);
}

void DrawRadiusMark(cad::Document& doc, cad::Point centre, const RadiusMark& mark) {
  const cad::Position g = doc.addgroup();
  doc.addgroupline(g, centre.x, centre.y, mark.start.x, mark.start.y);
  doc.addgroupline(g, centre.x, centre.y, mark.end.x, mark.end.y);
  doc.addgroupfixedtext(g, mark.caption, mark.text.x, mark.text.y, 0, mark.origin);
  doc.selectat(g, true);
  double p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0;
  doc.getmodaldimparameter(p1, p2, p3, p4, p5);
  doc.setmodaldimparameter(p1, 0, p3, p4, p5);
}

void DimensionArc(cad::Document& doc, cad::Position arc, std::optional<std::int16_t> standard,
                  double s, double offset) {
  cad::Point c;
  double r = 0, start = 0, end = 0;
  doc.getarc(arc, c.x, c.y, r, start, end);
  const cad::Point from = Polar(c, start, r);
  const cad::Point to = Polar(c, end, r);
  doc.adddimensionarc(c.x, c.y, from.x, from.y, to.x, to.y, r);
  if (const auto mark = RadiusMarkFor(c, r, start, end, standard, s)) DrawRadiusMark(doc, c, *mark);

  // The dimension layer when the drawing has it, else the layer that is current.
  std::int32_t layer = kDimensionLayer;
  if (!HasDimensionLayer(doc)) doc.getsysmodallayer(layer);
  doc.Database().addArcDimension(c.x, c.y, r, r + offset, start, end, layer, kYellowPen);
}

bool OnHorizontalAxis(double angle) { return angle == 0 || angle == 180 || angle == 360; }
bool OnVerticalAxis(double angle) { return angle == 90 || angle == 270; }

}  // namespace

std::optional<std::int16_t> StandardBendRadius(const std::string& diameter) {
  const double n = cad::leadingNumber(LastCharacters(diameter, 2));
  if (!(n < 35)) return std::nullopt;
  static const std::pair<double, std::int16_t> kRadii[] = {
      {13, 140}, {16, 170}, {19, 200}, {22, 240}, {25, 270}, {29, 310}, {32, 340}};
  for (const auto& [size, radius] : kRadii) {
    if (n == size) return radius;
  }
  return std::nullopt;
}

LineDimensionProposals::LineDimensionProposals(cad::Point p1, cad::Point p2, double offset)
    : p1_(p1),
      p2_(p2),
      offset_(offset),
      direction_(cad::DirectionAngle(p1.x, p1.y, p2.x, p2.y)),
      theta_(direction_ + 90) {}

LineDimension LineDimensionProposals::current() const {
  return {p1_, p2_, Polar(p1_, theta_, offset_), direction_};
}

void LineDimensionProposals::refuse() {
  theta_ += 90;
  std::swap(p1_, p2_);
  theta_ += 90;
}

std::optional<RadiusMark> RadiusMarkFor(cad::Point centre, double r, double startAngle,
                                        double endAngle, std::optional<std::int16_t> standard,
                                        double s) {
  if (!standard || cad::RoundToWhole(r) != *standard) return std::nullopt;
  RadiusMark mark;
  mark.start = Polar(centre, startAngle, r);
  mark.end = Polar(centre, endAngle, r);
  const double rs = cad::RoundToWhole(startAngle);
  const double re = cad::RoundToWhole(endAngle);
  if (OnHorizontalAxis(rs) && OnVerticalAxis(re)) {
    mark.h = centre.x < mark.start.x ? 1 : 2;
    mark.v = centre.y < mark.end.y ? 1 : 2;
  } else if (OnVerticalAxis(rs) && OnHorizontalAxis(re)) {
    mark.h = centre.x < mark.end.x ? 1 : 2;
    mark.v = centre.y < mark.start.y ? 1 : 2;
  } else {
    return std::nullopt;
  }
  mark.text = {mark.h == 1 ? centre.x - 0.5 * s : centre.x + 0.5 * s,
               mark.v == 1 ? centre.y - s : centre.y + s};
  // The corner of the text box that touches the point: the text lies on the far
  // side of the centre from the arc.
  const char* corners = mark.h == 1 ? "82" : "60";
  mark.origin = static_cast<std::int16_t>(corners[mark.v == 1 ? 0 : 1] - '0');
  mark.caption = "R=" + std::to_string(*standard);
  return mark;
}

void DimensionShape(PellickRun& run) {
  cad::Document& doc = run.host.doc;
  const double s = cad::drawingScale(doc);
  const double offset = 8 * s;

  bool flag = false;
  std::int16_t code = 0;
  double height = 0;
  doc.getmodaldimtextattributeex(flag, flag, code, height);
  doc.setmodaldimtextattributeex(true, false, 0, height);
  doc.setmodalpencolor(255, 255, 0);
  doc.setmodalpenstyle(0);
  doc.setmodalpenwidth(2);
  // Layer 4500 is made current only when the drawing has it; otherwise the current
  // layer stays as it is.
  std::int32_t saved = 0;
  doc.getsysmodallayer(saved);
  if (HasDimensionLayer(doc)) doc.setmodallayer(kDimensionLayer);

  const std::optional<std::int16_t> standard = StandardBendRadius(run.record.diameter);
  // Only the members selected now are walked: what this walk selects itself (the
  // dimensions and marks) joins the selection after the tail. The head is asked for
  // first, then the tail.
  const cad::Position head = doc.getselectheadposition();
  const cad::Position tail = doc.getselecttailposition();
  cad::walkSelectionTakingNextFirst(doc, head, tail,
                     [&](cad::Position position) {
                       switch (doc.getkind(position)) {
                         case cad::kKindLine: DimensionLine(run, position, offset); return;
                         case cad::kKindCircle: DimensionCircle(doc, position); return;
                         case cad::kKindArc:
                           DimensionArc(doc, position, standard, s, offset);
                           return;
                         // Arrows, dimensions, texts, polylines, marks and further kinds
                         // (kind 32768 reads as -32768 in 16 bits).
                         case 8: case 16: case 32: case 64: case 256: case 512: case 2048:
                         case 8192: case -32768:
                           doc.selectat(position, false);
                           return;
                         default: return;
                       }
                     });
  doc.setmodallayer(saved);
}

}  // namespace pellick
