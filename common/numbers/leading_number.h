// Reading the number at the start of a text, in the manner of classic BASIC's Val: the
// way the programs read what users type into their dialogs.
#pragma once

#include <string_view>

namespace cad {

// The number at the start of `text`:
// - blanks, tabs and line feeds are skipped anywhere in it (" 1 2" gives 12);
// - an optional sign, digits, at most one decimal point, and an optional exponent:
//   'E' or 'D' in either case, an optional sign and digits ("1D2" gives 100);
// - reading stops at the first character that cannot continue the number
//   ("12abc" gives 12, "1.2.3" gives 1.2, "-3.5e2x" gives -350);
// - a text without a leading number gives 0 ("", "abc", "-", "." all give 0); an
//   exponent marker without digits is ignored ("1e" gives 1).
// A number too small for a double reads as 0. A number too large for a double throws
// std::out_of_range (where Val raised its overflow error).
// The "&H"/"&O" prefixes of Val are not supported (they read as 0).
double leadingNumber(std::string_view text);

}  // namespace cad
