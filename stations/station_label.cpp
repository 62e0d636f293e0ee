#include "stations/station_label.h"

#include <cmath>

#include "common/drawing/units.h"
#include "common/numbers/integer_conversion.h"
#include "common/numbers/number_format.h"

namespace sokuten {

namespace {

// Station numbers and remainders are whole numbers of modest size, so they are written
// with integer arithmetic, as the general format and the pattern "##.000" of the
// remainder in metres write them, without the exact decimal expansion those take for
// any double.
constexpr double kLargestWhole = 1e15;
// Whole drawing units (millimetres) in one metre: three decimals of a metre.
constexpr auto kWholeUnitsPerMetre = static_cast<long long>(cad::kUnitsPerMetre);

std::string Number(double number) {
  if (std::fabs(number) >= kLargestWhole) return cad::formatGeneral(number);
  return std::to_string(static_cast<long long>(number));
}

// "+", the whole metres (none when 0), ".", the millimetres in three digits.
std::string Plus(const StationSplit& split) {
  if (split.remainder >= kLargestWhole)
    return "+" + cad::formatPattern(split.remainder / cad::kUnitsPerMetre, "##.000");
  const auto units = static_cast<long long>(split.remainder);
  const long long metres = units / kWholeUnitsPerMetre;
  const std::string millimetres = std::to_string(units % kWholeUnitsPerMetre);
  return "+" + (metres == 0 ? std::string() : std::to_string(metres)) + "." +
         std::string(3 - millimetres.size(), '0') + millimetres;
}

}  // namespace

StationSplit SplitChainage(double chainage, double interval) {
  const double c = cad::roundHalfEven(chainage);
  const double j = cad::roundHalfEven(interval);
  double r = std::fmod(c, j);
  if (r < 0) r += j;
  return {(c - r) / j, r};
}

bool OnSpacing(double chainage, double spacing) {
  return std::fmod(cad::roundHalfEven(chainage), cad::roundHalfEven(spacing)) == 0;
}

std::string StationLabel(const std::string& prefix, double chainage, double interval) {
  const StationSplit split = SplitChainage(chainage, interval);
  const std::string station = prefix + Number(split.number);
  return split.remainder == 0 ? station : station + Plus(split);
}

std::string FlagText(const std::string& prefix, double chainage, double interval,
                     const std::string& label) {
  const StationSplit split = SplitChainage(chainage, interval);
  return prefix + Number(split.number) + Plus(split) + " " + label;
}

}  // namespace sokuten
