/*
 * Walks the stations of an alignment and draws their marks. StationWalk steps a chainage from
 * FirstStation, finds the element holding it from the elements' start chainages, places the point
 * with keisan and lets MarkStation draw each row whose spacing the chainage falls on.
 */
#include "stations/station_walk.h"

#include <cmath>

#include "common/geometry/polar.h"
#include "stations/mark_pens.h"
#include "stations/mark_text.h"
#include "stations/station_label.h"
#include "stations/station_point.h"

namespace sokuten {

namespace {

bool RowMarks(const MarkRow& row, double chainage) {
  return row.mode != RowMode::kNone && OnSpacing(chainage, row.spacing);
}

// Draws the marks of the station at chainage c; returns whether any was drawn.
bool MarkStation(cad::Document& doc, const RunSettings& settings, const MarkSizes& sizes, double c,
                 const StationPoint& p) {
  // Each row is tested on its own, so one station can get all three marks.
  bool marked = false;
  if (RowMarks(settings.circle, c)) {
    MarkPen(doc);
    doc.addcircle(p.x, p.y, sizes.circleRadius);
    marked = true;
  }
  if (RowMarks(settings.text, c)) {
    TextPen(doc);
    // The text starts textOffset out along the normal, turned to the normal and anchored
    // middle-left, so it runs away from the alignment.
    AddMarkText(doc, settings.uprightLabels, StationLabel(settings.prefix, c, settings.interval),
                cad::PolarX(p.x, p.normal, sizes.textOffset),
                cad::PolarY(p.y, p.normal, sizes.textOffset), {p.normal, kOriginMiddleLeft});
    marked = true;
  }
  if (RowMarks(settings.tickBar, c)) {
    MarkPen(doc);
    // A bar 2 × tickHalf long across the alignment, centred on the point.
    doc.addline(cad::PolarX(p.x, p.normal, sizes.tickHalf),
                cad::PolarY(p.y, p.normal, sizes.tickHalf),
                cad::PolarX(p.x, p.normal + 180, sizes.tickHalf),
                cad::PolarY(p.y, p.normal + 180, sizes.tickHalf));
    marked = true;
  }
  return marked;
}

}  // namespace

double FirstStation(double startChainage, double plus, double step) {
  if (plus == 0) return startChainage;
  // Start 12500 with step 20000: floor(32500 / 20000) = 1, so the first station is 20000.
  return std::floor((startChainage + step) / step) * step;
}

void StationWalk(cad::Document& doc, const RunSettings& settings, const Alignment& alignment,
                 const MarkSizes& sizes, CoordinateList* list) {
  const double step = settings.stationStep();
  const std::vector<double> starts = ElementStartChainages(alignment, settings.startChainage());
  double c = FirstStation(settings.startChainage(), settings.plus, step);
  StationPoint point;
  for (int i = 1; i <= alignment.count();) {
    const double e = starts[static_cast<std::size_t>(i)];
    // The index advances only here, so several stations can fall in one element; the walk ends
    // once c passes the last element's end.
    if (c >= e + alignment[i].length) {
      ++i;
      continue;
    }
    keisan(alignment[i], c - e, point);
    if (MarkStation(doc, settings, sizes, c, point) && list != nullptr) {
      list->add(StationLabel(settings.prefix, c, settings.interval), c, point);
    }
    c += step;
  }
}

}  // namespace sokuten
