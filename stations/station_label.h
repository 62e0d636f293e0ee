// Station texts: a chainage as the station number and the plus distance beyond it
// ("NO.3+12.345"), and the test whether a chainage falls on a spacing.
#pragma once

#include <string>

namespace sokuten {

// A chainage split at the interval, both rounded to whole drawing units (halves to
// even): number = the whole intervals, remainder = the rest, 0 <= remainder < interval.
// Both come from the same rounded values, so they always agree (39999.6 with 20000
// is station 2 and 0, not station 1 and 0).
struct StationSplit {
  double number = 0;
  double remainder = 0;  // drawing units
};
StationSplit SplitChainage(double chainage, double interval);

// Whether the chainage, rounded to whole drawing units, is a whole multiple of the
// rounded spacing. The spacing must round to at least 1.
bool OnSpacing(double chainage, double spacing);

// The station text: prefix and number ("NO.5") on a full station, else prefix,
// number, "+" and the remainder in metres with three decimals and no leading zero
// ("NO.3+12.345", "NO.3+.500").
std::string StationLabel(const std::string& prefix, double chainage, double interval);

// The flag text of a special point: prefix, number, "+", the remainder as above even
// when it is 0, a space and the label ("NO.0+12.500 BP.", "NO.5+.000 EC.2").
std::string FlagText(const std::string& prefix, double chainage, double interval,
                     const std::string& label);

}  // namespace sokuten
