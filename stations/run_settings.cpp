/*
 * Derives the station step: the smallest spacing among the mark rows that are on.
 */
#include "stations/run_settings.h"

namespace sokuten {

double RunSettings::stationStep() const {
  double step = 0;
  for (const MarkRow* row : {&text, &circle, &tickBar}) {
    if (row->spacing != 0 && (step == 0 || row->spacing < step)) step = row->spacing;
  }
  return step;
}

}  // namespace sokuten
