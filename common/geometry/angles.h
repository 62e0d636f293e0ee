// Angle conventions of the suite: the truncated literal of pi, the two
// stored conversion factors derived from it, and the split of decimal degrees into
// minutes and seconds.
#pragma once

namespace cad {

// The value of pi the programs use: the literal 3.14159265358979, not the full-precision
// constant. Every angle conversion in the suite is built on it.
constexpr double kPi = 3.14159265358979;

// Degrees to radians, stored as written (3.14159265358979 / 180).
constexpr double kDegToRad = 0.017453292519943278;

// Radians to degrees, stored as written (180 / 3.14159265358979).
constexpr double kRadToDeg = 57.29577951308238;

// The integer part of v, toward zero: Truncate(-2.7) is -2.
double Truncate(double v);

// Whole minutes of decimal degrees d: |Truncate(60 * (d - Truncate(d)))|.
// DegMinutes(-12.5) is 30.
double DegMinutes(double d);

// Seconds of decimal degrees d with their fraction: m = 60 * (d - Truncate(d));
// the result is |60 * (m - Truncate(m))|. DegSeconds(10.2525) is 9 up to
// floating-point noise.
double DegSeconds(double d);

}  // namespace cad
