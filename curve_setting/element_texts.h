// How Torvane writes curve elements as text: the intersection angle in degrees,
// minutes and seconds, and lengths in metres on a field of 8 characters.
#pragma once

#include <string>

namespace torvane {

// IA as "degrees-minutes-seconds", minutes and seconds with two digits: the angle is
// rounded to whole seconds first, so 4.99999999° reads "5-00-00", never "4-59-60".
std::string DmsText(double degrees);

// v with the pattern "###0.000", padded on the left with spaces to 8 characters; a
// longer text is kept whole. 41.4213 gives "  41.421", 1234.5 gives "1234.500".
std::string PaddedMetres(double v);

// v with the pattern "##0.000", as the element table shows it.
std::string TableMetres(double v);

}  // namespace torvane
