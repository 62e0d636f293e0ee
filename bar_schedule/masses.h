// The masses of one schedule row and the running totals of a drawing: mass of one
// bar, row mass with its 1 kg minimum, subtotal per mark, totals per diameter and in
// all, and the pressure-welded joint counts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "bar_schedule/schedule_record.h"

namespace morvik {

inline constexpr const char* kDittoMark = "〃";

// Carried from one row to the next within a bar mark.
struct RowState {
  std::string previousDiameter;  // cleared when a mark ends
  double unitMass = 0;
  std::string unitMassText;
  int totalIndex = 0;  // 0 until a diameter is found in the table; never listed
};

// The accumulators of one drawing. Totals are kept in 64 bits: a run of 32767 rows
// can pass what 32-bit totals hold.
struct MassTotals {
  double groupMass = 0;  // the current mark; reset after its subtotal row
  double grandMass = 0;
  std::array<std::int64_t, 13> diameterMass{};    // by total index
  std::array<std::int64_t, 13> diameterJoints{};  // by total index
  std::int64_t grandJoints = 0;
};

struct RowMasses {
  std::string diameterText;  // the diameter, or "〃" when it repeats the row before
  std::string unitMassText;  // the table's text, or "〃"
  double massOfOneBar = 0;   // kg, 2 decimals
  double rowMass = 0;        // kg, whole, at least 1
  std::int32_t joints = 0;   // count × welds, 0 when the bar has no joints
};

// The masses of `record`'s row; updates the row state and adds to the totals. The
// joint product is taken in 32 bits, so 32767 bars of 32767 joints do not overflow.
RowMasses ComputeRow(const ScheduleRecord& record, RowState& state, MassTotals& totals);

}  // namespace morvik
