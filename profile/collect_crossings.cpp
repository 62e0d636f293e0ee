/*
 * Gathers every point where the measuring line meets a selected element other than itself, with
 * its distance from the line's first end. Afterwards the document has no point marks and nothing
 * selected, and the records are sorted farthest first.
 */
#include "profile/collect_crossings.h"

#include "common/geometry/polar.h"

namespace dunmark {

std::vector<ContourCrossing> CollectCrossings(cad::Document& doc, const VirtualLine& line,
                                              const cad::SelectionOutcome& selection) {
  std::vector<ContourCrossing> crossings;
  std::vector<double> points;
  // Each member is unselected once handled, so the next one is asked for first.
  cad::walkSelectionTakingNextFirst(doc, selection.head, selection.tail, [&](cad::Position s) {
    if (s != line.id) {
      const std::int32_t k = doc.getintersectionpointcount(line.id, s);
      if (k > 0) {
        // Sized 2k+2 doubles, with x, y pairs read at 2j-2 and 2j-1 for j from 1 to k; for k = 2
        // that is 6 doubles with pairs at 0,1 and 2,3.
        points.assign(2 * static_cast<std::size_t>(k) + 2, 0.0);
        doc.getintersectionpoints(k, points);
        for (std::size_t j = 1; j <= static_cast<std::size_t>(k); ++j) {
          const double x = points[2 * j - 2];
          const double y = points[2 * j - 1];
          crossings.push_back(
              {x, y, cad::PointDistance(x, y, line.first.x, line.first.y), s, 0.0});
        }
      }
    }
    // Also runs for the line itself, so it ends unselected like every other member.
    doc.selectat(s, false);
  });
  doc.removeallpointmark();
  OrderFarthestFirst(crossings);
  doc.selectall(false);
  return crossings;
}

}  // namespace dunmark
