// The fixed code tables of SFC: predefined colours, line types and widths, paper sizes,
// arrow and marker symbols; and how the drawing's pens map to them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "common/drawing/entity.h"

namespace cad::sfc {

struct PreDefinedColour {
  const char* name;
  Color rgb;
};
// Codes 1 to 16, in code order.
extern const std::array<PreDefinedColour, 16> kPreDefinedColours;
// Codes 1 to 15, in code order (16 is reserved).
extern const std::array<const char*, 15> kPreDefinedLineTypes;
// Codes 1 to 9, in code order (mm); user widths take codes 11 to 16.
extern const std::array<double, 9> kStandardWidths;

inline constexpr int kFirstUserColour = 17, kLastColour = 256;
inline constexpr int kFirstUserLineType = 17, kLastLineType = 32;
inline constexpr int kFirstUserWidth = 11, kLastWidth = 16;
inline constexpr int kMaxLayers = 256;
inline constexpr int kMaxTextFonts = 1024;

std::optional<int> preDefinedColourCode(std::string_view name);
std::optional<int> preDefinedLineTypeCode(std::string_view name);
// The code of a standard width within kLengthTolerance.
std::optional<int> standardWidthCode(double width);

// Paper sizes of drawing_sheet_feature: type 0 to 4 are A0 to A4, 9 a free size.
inline constexpr int kFreeSheet = 9;
struct PaperSize {
  double longSide = 0, shortSide = 0;
};
std::optional<PaperSize> paperSizeOf(int type);

// Arrow and terminator symbols (1 to 11), and point markers (1 to 7).
inline constexpr int kArrowSlash = 10, kArrowFilled = 6;
inline constexpr int kMarkerCircle = 2, kMarkerDot = 3, kMarkerPlus = 4, kMarkerCross = 7;

// The pens of the drawing in SFC terms. A pen's colour is a predefined colour where
// its RGB is exactly one of them; its width code stands for kPenWidthStep mm per unit,
// written as the nearest standard width; its style s is line type s + 1 (0 solid is
// continuous), a style without such a predefined type dashed.
inline constexpr double kPenWidthStep = 0.25;
std::optional<int> preDefinedColourOf(Color rgb);
int standardWidthOfPen(int penWidth);
std::int16_t penWidthOf(double widthMillimetres);
// The predefined line type of a pen style, or nothing when it has none.
std::optional<int> lineTypeOfPen(int penStyle);
std::int16_t penStyleOf(int lineTypeCode);
inline constexpr int kDashedLineType = 2;

// The suite's mark codes (a filled dot 2, a plus 8, a cross 9, a ring otherwise) and
// SFC's markers.
int markerOfMark(int markCode);
int markOfMarker(int markerCode);

// The suite's arrows are drawn with a filled head; such an arrow reads back as kind 3,
// the kind the leader-line tool draws.
inline constexpr int kArrowKindOfLabel = 3;

}  // namespace cad::sfc
