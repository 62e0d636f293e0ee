/*
 * Writes the profile CSV: the byte-order mark, the header, then one CRLF row per record in stored
 * order.
 */
#include "profile/profile_csv.h"

#include "common/drawing/units.h"
#include "common/numbers/number_format.h"
#include "common/text/utf8.h"
#include "profile/dunmark_texts.h"

namespace dunmark {

std::string ProfileCsv(const std::vector<ContourCrossing>& records, std::size_t cl) {
  std::string csv = std::string(cad::kUtf8ByteOrderMark) + kCsvHeader + "\r\n";
  // records must hold index cl; a record at dist 1500 with the CL at 500 gives 1000 units before
  // the division by kUnitsPerMetre.
  const double clDist = records[cl].dist;
  for (const ContourCrossing& record : records) {
    csv +=
        cad::formatPattern((record.dist - clDist) / cad::kUnitsPerMetre, kElevationPattern) + ",";
    // A skipped contour leaves its elevation field empty between the two commas.
    if (record.elevation != kSkippedElevation) {
      csv += cad::formatPattern(record.elevation, kElevationPattern);
    }
    csv += "," + cad::formatPattern(record.x / cad::kUnitsPerMetre, kElevationPattern) + "," +
           cad::formatPattern(record.y / cad::kUnitsPerMetre, kElevationPattern) + "\r\n";
  }
  return csv;
}

}  // namespace dunmark
