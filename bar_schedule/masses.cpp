/*
 * Computes one schedule row's masses and adds them to the drawing's totals, carrying the diameter
 * and unit mass in RowState so that a repeated diameter prints as the ditto mark.
 */
#include "bar_schedule/masses.h"

#include "bar_schedule/decimal_rounding.h"
#include "bar_schedule/unit_mass.h"

namespace morvik {

RowMasses ComputeRow(const ScheduleRecord& record, RowState& state, MassTotals& totals) {
  RowMasses row;
  if (record.diameter == state.previousDiameter) {
    row.diameterText = kDittoMark;
    row.unitMassText = kDittoMark;
  } else {
    row.diameterText = record.diameter;
    state.previousDiameter = record.diameter;
    // A diameter missing from the table keeps the previous unit mass, text and total index,
    // although its own diameter text is still shown.
    if (const UnitMass* entry = FindUnitMass(record.diameter)) {
      state.unitMass = entry->kgPerMetre;
      state.unitMassText = entry->text;
      state.totalIndex = entry->totalIndex;
    }
    row.unitMassText = state.unitMassText;
  }

  // Length times unit mass over 1000, e.g. 3000 at 0.617 gives 1.851, rounded to 1.85; 12 bars
  // then give 22.2, rounded to 22.
  row.massOfOneBar = RoundHalfUp(record.length * state.unitMass / 1000, 2);
  row.rowMass = RoundHalfUp(record.count * row.massOfOneBar, 0);
  if (row.rowMass == 0) row.rowMass = 1;

  const auto index = static_cast<std::size_t>(state.totalIndex);
  totals.groupMass += row.rowMass;
  totals.grandMass += row.rowMass;
  totals.diameterMass[index] += static_cast<std::int64_t>(row.rowMass);

  if (record.welds != 0) {
    row.joints = std::int32_t{record.count} * std::int32_t{record.welds};
    totals.diameterJoints[index] += row.joints;
    totals.grandJoints += row.joints;
  }
  return row;
}

}  // namespace morvik
