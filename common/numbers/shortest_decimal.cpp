#include "common/numbers/shortest_decimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace cad {

char* writeShortest(char* first, double v) {
  char* const last = first + kShortestDecimalRoom;
  // v is r hundredths exactly when r / 100, rounded as a double is, gives v back: the
  // text of r / 100 then reads back as v, and below 10^12 no text of fewer digits lies
  // within half a unit of v's last place (that half is under 10^-4, the texts 10^-2 apart).
  if (!(std::fabs(v) < 1e12) || v == 0) return std::to_chars(first, last, v).ptr;
  const double r = std::nearbyint(v * 100);
  if (r / 100 != v) return std::to_chars(first, last, v).ptr;
  const auto hundredths = static_cast<std::uint64_t>(std::fabs(r));
  const std::uint64_t whole = hundredths / 100;
  const auto fraction = static_cast<unsigned>(hundredths % 100);
  // A whole number of four or more trailing zeros may be shorter in the exponent form
  // (100000 is "1e+05"): left to the general search.
  if (fraction == 0 && whole % 10000 == 0) return std::to_chars(first, last, v).ptr;
  char* out = first;
  if (v < 0) *out++ = '-';
  out = std::to_chars(out, last, whole).ptr;
  if (fraction != 0) {
    *out++ = '.';
    *out++ = static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) *out++ = static_cast<char>('0' + fraction % 10);
  }
  return out;
}

}  // namespace cad
