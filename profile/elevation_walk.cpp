#include "profile/elevation_walk.h"

#include "common/numbers/integer_conversion.h"
#include "common/numbers/leading_number.h"
#include "common/numbers/number_format.h"
#include "profile/dunmark_texts.h"

namespace dunmark {

double TakeElevation(ElevationWalk& walk, const std::string& boxText,
                     std::optional<double> entered) {
  ContourCrossing& record = walk.records[walk.current];
  const double previous = cad::leadingNumber(walk.lastElevation);
  if (!entered) {
    record.elevation = kSkippedElevation;
    return previous;
  }
  record.elevation = *entered;
  // Both lie within the elevation range, so their difference fits 32 bits.
  if (walk.current > 0) walk.step = cad::toInt32(*entered - previous).value();
  walk.lastElevation = boxText;
  return *entered;
}

std::optional<std::string> PrefillText(const ElevationWalk& walk, std::size_t next, double base) {
  const double elevation = walk.records[next].elevation;
  if (elevation != 0) {
    // Only the skip marker shows as an empty box: a contour below sea level keeps
    // its elevation when the user walks past it again.
    if (elevation == kSkippedElevation) return std::string();
    return cad::formatPattern(elevation, kElevationPattern);
  }
  if (walk.step != 0) return cad::formatPattern(base + walk.step, kElevationPattern);
  return std::nullopt;
}

}  // namespace dunmark
