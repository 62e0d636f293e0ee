#include "stations/station_label.h"

#include <cmath>

#include "common/numbers/integer_conversion.h"
#include "common/numbers/number_format.h"

namespace sokuten {

namespace {

constexpr const char* kRemainderPattern = "##.000";

std::string Plus(const StationSplit& split) {
  return "+" + cad::FormatPattern(split.remainder / 1000, kRemainderPattern);
}

}  // namespace

StationSplit SplitChainage(double chainage, double interval) {
  const double c = cad::RoundHalfEven(chainage);
  const double j = cad::RoundHalfEven(interval);
  double r = std::fmod(c, j);
  if (r < 0) r += j;
  return {(c - r) / j, r};
}

bool OnSpacing(double chainage, double spacing) {
  return std::fmod(cad::RoundHalfEven(chainage), cad::RoundHalfEven(spacing)) == 0;
}

std::string StationLabel(const std::string& prefix, double chainage, double interval) {
  const StationSplit split = SplitChainage(chainage, interval);
  const std::string station = prefix + cad::FormatGeneral(split.number);
  return split.remainder == 0 ? station : station + Plus(split);
}

std::string FlagText(const std::string& prefix, double chainage, double interval,
                     const std::string& label) {
  const StationSplit split = SplitChainage(chainage, interval);
  return prefix + cad::FormatGeneral(split.number) + Plus(split) + " " + label;
}

}  // namespace sokuten
