/*
 * Looks up SFC codes in fixed tables by name, RGB or width, where each code is the table position
 * plus one and a miss gives nothing. It also converts the drawing's pen widths, pen styles and
 * mark codes to and from SFC widths, line types and markers.
 */
#include "common/files/sfc/sfc_codes.h"

#include <cmath>

#include "common/files/sfc/sfc_conventions.h"

namespace cad::sfc {

// Yellow as the reference library has it (255,252,0); other descriptions give
// 255,255,0. The code stays 5 either way.
const std::array<PreDefinedColour, 16> kPreDefinedColours{{
    {"black", {0, 0, 0}},
    {"red", {255, 0, 0}},
    {"green", {0, 255, 0}},
    {"blue", {0, 0, 255}},
    {"yellow", {255, 252, 0}},
    {"magenta", {255, 0, 255}},
    {"cyan", {0, 255, 255}},
    {"white", {255, 255, 255}},
    {"deeppink", {192, 0, 128}},
    {"brown", {192, 128, 64}},
    {"orange", {255, 128, 0}},
    {"lightgreen", {128, 192, 128}},
    {"lightblue", {0, 128, 255}},
    {"lavender", {128, 64, 255}},
    {"lightgray", {192, 192, 192}},
    {"darkgray", {128, 128, 128}},
}};

// Code = index + 1, so "continuous" is 1 and style 0 maps to it through lineTypeOfPen.
const std::array<const char*, 15> kPreDefinedLineTypes{{
    "continuous",
    "dashed",
    "dashed spaced",
    "long dashed dotted",
    "long dashed double-dotted",
    "long dashed triplicate-dotted",
    "dotted",
    "chain",
    "chain double dash",
    "dashed dotted",
    "double-dashed dotted",
    "dashed double-dotted",
    "double-dashed double-dotted",
    "dashed triplicate-dotted",
    "double-dashed triplicate-dotted",
}};

const std::array<double, 9> kStandardWidths{{0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0}};

// Exact, case-sensitive comparison of the whole name; the first match gives index + 1.
std::optional<int> preDefinedColourCode(std::string_view name) {
  for (std::size_t i = 0; i < kPreDefinedColours.size(); ++i) {
    if (name == kPreDefinedColours[i].name) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

std::optional<int> preDefinedLineTypeCode(std::string_view name) {
  for (std::size_t i = 0; i < kPreDefinedLineTypes.size(); ++i) {
    if (name == kPreDefinedLineTypes[i]) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

// The first standard width within kLengthTolerance wins, so 0.3500004 gives code 4 and 0.36 gives
// nothing.
std::optional<int> standardWidthCode(double width) {
  for (std::size_t i = 0; i < kStandardWidths.size(); ++i) {
    if (std::fabs(width - kStandardWidths[i]) < kLengthTolerance) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

// Long side then short side, in mm; any other type, kFreeSheet included, gives nothing.
std::optional<PaperSize> paperSizeOf(int type) {
  switch (type) {
    case 0: return PaperSize{1189, 841};
    case 1: return PaperSize{841, 594};
    case 2: return PaperSize{594, 420};
    case 3: return PaperSize{420, 297};
    case 4: return PaperSize{297, 210};
    default: return std::nullopt;
  }
}

// Only an exact RGB match counts, so 255,255,0 gives nothing because yellow here is 255,252,0.
std::optional<int> preDefinedColourOf(Color rgb) {
  for (std::size_t i = 0; i < kPreDefinedColours.size(); ++i) {
    if (kPreDefinedColours[i].rgb == rgb) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

// Pen widths below 1 count as 1. The nearest standard width wins, and a tie keeps the lower code
// because the comparison is strict. Pen 1 is 0.25 mm, code 3; pen 3 is 0.75 mm, nearest 0.7, code
// 6.
int standardWidthOfPen(int penWidth) {
  const double mm = kPenWidthStep * (penWidth < 1 ? 1 : penWidth);
  int best = 1;
  for (std::size_t i = 0; i < kStandardWidths.size(); ++i) {
    if (std::fabs(kStandardWidths[i] - mm) < std::fabs(kStandardWidths[best - 1] - mm)) {
      best = static_cast<int>(i) + 1;
    }
  }
  return best;
}

// Rounds to whole kPenWidthStep units: 0.35 mm is 1.4, so 1; 0.1 mm is 0.4, so 0, raised to 1. NaN
// also fails the test and gives 1, and the result is capped at 32767 to fit int16.
std::int16_t penWidthOf(double widthMillimetres) {
  const double units = std::round(widthMillimetres / kPenWidthStep);
  if (!(units >= 1)) return 1;
  return units > 32767 ? std::int16_t{32767} : static_cast<std::int16_t>(units);
}

// Styles 0 to 14 give codes 1 to 15; negative or larger styles give nothing, which callers write
// as dashed.
std::optional<int> lineTypeOfPen(int penStyle) {
  if (penStyle >= 0 && penStyle < static_cast<int>(kPreDefinedLineTypes.size())) return penStyle + 1;
  return std::nullopt;
}

// Line type codes are those of the file's tables, a few dozen at most.
std::int16_t penStyleOf(int lineTypeCode) { return static_cast<std::int16_t>(lineTypeCode - 1); }

// Any other mark becomes a circle marker, and markOfMarker turns the circle back into mark 0, so
// only marks 0, 2, 8 and 9 survive a round trip unchanged.
int markerOfMark(int markCode) {
  switch (markCode) {
    case 2: return kMarkerDot;
    case 8: return kMarkerPlus;
    case 9: return kMarkerCross;
    default: return kMarkerCircle;
  }
}

int markOfMarker(int markerCode) {
  switch (markerCode) {
    case kMarkerDot: return 2;
    case kMarkerPlus: return 8;
    case kMarkerCross: return 9;
    default: return 0;
  }
}

}  // namespace cad::sfc
