// The elevation walk apart from its dialog: the crossing shown, the last entered
// elevation, the step between the last two entered, the CL, and what the elevation box
// is pre-filled with on arriving at a crossing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "profile/contour_crossing.h"

namespace dunmark {

struct ElevationWalk {
  std::vector<ContourCrossing> records;  // farthest first
  std::size_t current = 0;
  std::string lastElevation;  // the last entered elevation as typed; "" reads as 0
  std::int32_t step = 0;      // last two entered elevations apart, a whole number
  std::size_t cl = 0;         // the CL record: the farthest until the user marks one

  bool atLast() const { return current + 1 == records.size(); }
};

// Takes the elevation box for the current record. `entered` is the box's number, or
// nullopt for an empty box, which marks the record skipped. A number becomes the
// record's elevation, the last elevation (as `boxText`), and, from the second record on,
// sets the step to its difference from the last elevation before it, rounded.
// Returns what a pre-fill builds on: the elevation entered, or for an empty box the
// last elevation.
double TakeElevation(ElevationWalk& walk, const std::string& boxText,
                     std::optional<double> entered);

// The text of the elevation box on arriving at record `next`: its elevation as
// "###0.000" when it has one (empty when it is skipped); otherwise, with a step, `base`
// plus the step; otherwise nullopt, leaving the box as it is.
std::optional<std::string> PrefillText(const ElevationWalk& walk, std::size_t next, double base);

}  // namespace dunmark
