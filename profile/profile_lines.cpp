/*
 * Turns the crossing records into drawing data: ExtremesOf scans the elevations for the datum
 * dialog's range, and ProfilePoints places each crossing that is not skipped, relative to the CL
 * record and an insertion point, raised by its height above the datum.
 */
#include "profile/profile_lines.h"

#include "common/drawing/units.h"

namespace dunmark {

ElevationExtremes ExtremesOf(const std::vector<ContourCrossing>& records) {
  ElevationExtremes extremes;
  for (const ContourCrossing& record : records) {
    if (record.elevation > extremes.highest) extremes.highest = record.elevation;
    // Elevations at or below 0 never lower the minimum, and the maximum starts at 0, so an empty
    // list gives the defaults 0 and 10000.
    if (record.elevation > 0 && record.elevation < extremes.lowest) {
      extremes.lowest = record.elevation;
    }
  }
  return extremes;
}

std::vector<cad::Point> ProfilePoints(const std::vector<ContourCrossing>& records, std::size_t cl,
                                      cad::Point insertion, double datum) {
  std::vector<cad::Point> points;
  // cl must index an existing record; its distance is used even when that record is skipped, so
  // the CL always falls at insertion.x.
  const double clDist = records[cl].dist;
  for (const ContourCrossing& record : records) {
    if (record.elevation == kSkippedElevation) continue;
    points.push_back(
        {record.dist - clDist + insertion.x,
         insertion.y + record.elevation * cad::kUnitsPerMetre - datum * cad::kUnitsPerMetre});
  }
  return points;
}

}  // namespace dunmark
