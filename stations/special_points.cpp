/*
 * Finds the alignment's special points and draws them. SpecialPoints walks the elements in order,
 * carrying a LabelPass for the IP number and one reused ElementLabels. Each element's Label
 * function sets labels, points and left-pointing normals. Collect then emits each non-empty label
 * at its chainage. SpecialPointPass draws every point in the chosen style and lists the drawn
 * text.
 */
#include "stations/special_points.h"

#include <cmath>
#include <cstdint>

#include "common/geometry/angles.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "stations/mark_pens.h"
#include "stations/mark_text.h"
#include "stations/station_label.h"

namespace sokuten {

namespace {

// The labels, points and normals of the element being labelled.
struct ElementLabels {
  // Collect clears every label it emits, so each element starts with all three labels empty.
  std::string entry, middle, exit;
  StationPoint entryPoint, middlePoint, exitPoint;
};

// The running state of the pass: the IP number and whether a curve run is open.
class LabelPass {
 public:
  explicit LabelPass(std::int64_t firstIpNumber) : ipNumber_(firstIpNumber) {}

  std::string n() const { return std::to_string(ipNumber_); }
  std::string next() const { return std::to_string(ipNumber_ + 1); }
  void advance() { ++ipNumber_; }

  // Done first for an arc or a clothoid: the first curve run keeps the first IP
  // number, every later one takes the next.
  void enterCurveRun() {
    // Consecutive arcs and clothoids share one run. Example: with a first IP number of 1, line,
    // clothoid, arc, clothoid, line, arc gives 1 to the first run and 2 to the second.
    if (inCurveRun_) return;
    inCurveRun_ = true;
    if (firstRun_) {
      firstRun_ = false;
    } else {
      ++ipNumber_;
    }
  }
  void leaveCurveRun() { inCurveRun_ = false; }

 private:
  std::int64_t ipNumber_;
  bool firstRun_ = true;
  bool inCurveRun_ = false;
};

void LabelLine(const AlignmentElement& e, LabelPass& pass, ElementLabels& l) {
  pass.leaveCurveRun();
  l.middle.clear();
  l.exit.clear();
  // The normal points to the left of the walking direction: a reversed line is walked at direction
  // + 180, so its left is + 270.
  const double normal = e.reversed ? e.direction + 270 : e.direction + 90;
  l.entryPoint = {EntryPoint(e).x, EntryPoint(e).y, normal};
  l.exitPoint = {ExitPoint(e).x, ExitPoint(e).y, normal};
}

void LabelClothoid(const AlignmentElement& e, LabelPass& pass, ElementLabels& l) {
  pass.enterCurveRun();
  const double tau = cad::ClothoidTau(std::fabs(e.parameterA), e.length);
  // Tau is the tangent's turn over the clothoid's length, so the far end's tangent lies tau to the
  // left or right of the origin's direction.
  const double farTangent = e.turnsLeft ? e.direction + tau : e.direction - tau;
  const bool keepBegin = l.entry == "BP.";
  // Walked from the origin, the labels are KA then KE with suffix -1. Walked reversed, they swap
  // and take -2, and the normals use −90, which is still left of the walking direction.
  if (!e.reversed) {
    if (!keepBegin) l.entry = "KA" + pass.n() + "-1";
    l.exit = "KE" + pass.n() + "-1";
    l.entryPoint = {e.x1, e.y1, e.direction + 90};
    l.exitPoint = {e.x2, e.y2, farTangent + 90};
  } else {
    if (!keepBegin) l.entry = "KE" + pass.n() + "-2";
    l.exit = "KA" + pass.n() + "-2";
    l.entryPoint = {e.x2, e.y2, farTangent - 90};
    l.exitPoint = {e.x1, e.y1, e.direction - 90};
  }
}

void LabelArc(const Alignment& alignment, int i, LabelPass& pass, ElementLabels& l) {
  const AlignmentElement& e = alignment[i];
  pass.enterCurveRun();
  // After a line, the arc opens with BC. After an arc, only SP and EC are set here. After a
  // clothoid, neither SP nor EC is set.
  switch (alignment[i - 1].kind) {
    case ElementKind::kLine:
      l.entry = "BC." + pass.n();
      l.middle = "SP." + pass.n();
      l.exit = "EC." + pass.n();
      break;
    case ElementKind::kArc:
    case ElementKind::kNone:
      l.middle = "SP." + pass.n();
      l.exit = "EC." + pass.n();
      break;
    case ElementKind::kClothoid:
      l.middle.clear();
      l.exit.clear();
      break;
  }
  if (i < alignment.count() && alignment[i + 1].kind == ElementKind::kArc) {
    // An arc entered from a clothoid has no exit label of its own: the next arc's
    // begin label stands alone there.
    l.exit = l.exit.empty() ? "BC." + pass.next() : l.exit + "/BC." + pass.next();
    pass.advance();
  }
  // Degrees swept by half the arc: L/2 over 2πR, times 360. Example: L = 31.4159 and R = 10 give
  // 90.
  const double halfTurn = (e.length / 2) / (e.radius * 2 * cad::kPi) * 360;
  double mid = 0;
  // Forward, the arc runs counterclockwise, so left points to the centre (angle + 180). Reversed,
  // it runs clockwise, so left points outward.
  if (!e.reversed) {
    mid = e.startAngle + halfTurn;
    l.entryPoint = {e.x1, e.y1, e.startAngle + 180};
    l.exitPoint = {e.x2, e.y2, e.endAngle + 180};
    l.middlePoint.normal = mid - 180;
  } else {
    mid = e.endAngle - halfTurn;
    l.entryPoint = {e.x2, e.y2, e.endAngle};
    l.exitPoint = {e.x1, e.y1, e.startAngle};
    l.middlePoint.normal = mid;
  }
  l.middlePoint.x = cad::PolarX(e.centreX, mid, e.radius);
  l.middlePoint.y = cad::PolarY(e.centreY, mid, e.radius);
}

void Collect(std::vector<SpecialPoint>& out, std::string& label, LabelPlace place, double chainage,
             const StationPoint& point) {
  if (label.empty()) return;
  out.push_back({label, place, chainage, point});
  label.clear();
}

void DrawStationStyle(cad::Document& doc, const SpecialPoint& s, const MarkSizes& sizes,
                      bool upright) {
  MarkPen(doc);
  doc.addcircle(s.point.x, s.point.y, sizes.circleRadius);
  TextPen(doc);
  AddMarkText(doc, upright, s.label, cad::PolarX(s.point.x, s.point.normal, sizes.textOffset),
              cad::PolarY(s.point.y, s.point.normal, sizes.textOffset),
              {s.point.normal, kOriginMiddleLeft});
}

void DrawFlagStyle(cad::Document& doc, const std::string& text, const SpecialPoint& s,
                   const MarkSizes& sizes, bool upright) {
  const double endX = cad::PolarX(s.point.x, s.point.normal, sizes.leader);
  const double endY = cad::PolarY(s.point.y, s.point.normal, sizes.leader);
  MarkPen(doc);
  doc.addline(s.point.x, s.point.y, endX, endY);
  TextPen(doc);
  // Entry texts are anchored at their top-right corner and exit texts at their bottom-right.
  AddMarkText(doc, upright, text, endX, endY,
              {s.point.normal, s.place == LabelPlace::kEntry ? kOriginTopRight : kOriginBottomRight});
}

}  // namespace

std::vector<SpecialPoint> SpecialPoints(const Alignment& alignment, const RunSettings& settings) {
  std::vector<SpecialPoint> out;
  const std::vector<double> starts = ElementStartChainages(alignment, settings.startChainage());
  LabelPass pass(settings.firstIpNumber);
  ElementLabels l;
  const int n = alignment.count();
  for (int i = 1; i <= n; ++i) {
    const AlignmentElement& e = alignment[i];
    // BP. is used only when a plus distance is set; otherwise the entry label comes from the
    // element or stays empty.
    l.entry = i == 1 && settings.plus != 0 ? "BP." : "";
    switch (e.kind) {
      case ElementKind::kLine:
        LabelLine(e, pass, l);
        break;
      case ElementKind::kClothoid:
        LabelClothoid(e, pass, l);
        break;
      case ElementKind::kArc:
        LabelArc(alignment, i, pass, l);
        break;
      case ElementKind::kNone:
        break;
    }
    // The last element's exit label is always EP.
    if (i == n) l.exit = "EP.";
    const double start = starts[static_cast<std::size_t>(i)];
    const double end = starts[static_cast<std::size_t>(i) + 1];
    Collect(out, l.entry, LabelPlace::kEntry, start, l.entryPoint);
    Collect(out, l.middle, LabelPlace::kMiddle, start + e.length / 2, l.middlePoint);
    Collect(out, l.exit, LabelPlace::kExit, end, l.exitPoint);
  }
  return out;
}

void SpecialPointPass(cad::Document& doc, const RunSettings& settings, const Alignment& alignment,
                      const MarkSizes& sizes, CoordinateList* list) {
  for (const SpecialPoint& s : SpecialPoints(alignment, settings)) {
    std::string drawn = s.label;
    if (settings.style == SpecialPointStyle::kStation) {
      DrawStationStyle(doc, s, sizes, settings.uprightLabels);
    } else {
      // The flag style has no middle point, so SP is neither drawn nor listed.
      if (s.place == LabelPlace::kMiddle) continue;
      // The flag text, not the bare label, is what goes into the coordinate list.
      drawn = FlagText(settings.prefix, s.chainage, settings.interval, s.label);
      DrawFlagStyle(doc, drawn, s, sizes, settings.uprightLabels);
    }
    if (list != nullptr) list->add(std::move(drawn), s.chainage, s.point);
  }
}

}  // namespace sokuten
