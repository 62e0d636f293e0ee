// The 34 features of an SFC file (the feature comments of SXF Ver.3.1, level 2): their
// names, what kind of feature each is, the comment markers it is written in, and its
// parameters in order with the type each is written as.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cad::sfc {

enum class FeatureKind : std::uint8_t {
  // tables: codes that other features refer to
  kLayer,
  kPreDefinedColour,
  kUserDefinedColour,
  kPreDefinedFont,  // a predefined line type
  kUserDefinedFont,  // a user line type
  kWidth,
  kTextFont,
  // assemblies: each closes the run of entity features before it
  kDrawingSheet,
  kSfigOrg,
  kCompositeCurveOrg,
  // entities
  kPointMarker,
  kLine,
  kPolyline,
  kCircle,
  kArc,
  kEllipse,
  kEllipseArc,
  kTextString,
  kSpline,
  kClothoid,
  kSfigLocate,
  kExternallyDefinedSymbol,
  kLinearDim,
  kCurveDim,
  kAngularDim,
  kRadiusDim,
  kDiameterDim,
  kLabel,
  kBalloon,
  kExternallyDefinedHatch,
  kFillAreaStyleColour,
  kFillAreaStyleHatching,
  kFillAreaStyleTiles,
  kDrawingAttribute,
};
inline constexpr int kFeatureKinds = 34;

enum class Category : std::uint8_t { kTable, kAssembly, kEntity };

// The comment pair a feature is written in: "/*SXF" ... "SXF*/" for most, the newer
// features in pairs older readers skip as plain comments.
enum class Marker : std::uint8_t { kSxf, kSxf3, kSxf31 };

// How a parameter is written: I '%d', F '%f' (six decimals), A fifteen significant
// digits (angles, scales and ratios), S a CP932 string between \' and \', lists of reals
// or integers '(v1,v2,...)', and a hatch line's seven numbers '(c,t,w,x,y,s,a)'.
enum class ParamType : std::uint8_t { kInt, kReal, kAngle, kString, kRealList, kIntList, kHatchLine };

struct ParamSpec {
  const char* name;
  ParamType type;
};

// A parameter's value: integers, reals (F and A alike), strings (UTF-8), lists (a hatch
// line is a list of its seven numbers).
using Value = std::variant<std::int64_t, double, std::string, std::vector<double>,
                           std::vector<std::int64_t>>;

// One feature with its values in order.
struct Feature {
  FeatureKind kind = FeatureKind::kLine;
  std::vector<Value> values;

  std::int64_t integer(std::size_t i) const { return std::get<std::int64_t>(values[i]); }
  double real(std::size_t i) const { return std::get<double>(values[i]); }
  const std::string& string(std::size_t i) const { return std::get<std::string>(values[i]); }
  const std::vector<double>& reals(std::size_t i) const { return std::get<std::vector<double>>(values[i]); }
  const std::vector<std::int64_t>& integers(std::size_t i) const {
    return std::get<std::vector<std::int64_t>>(values[i]);
  }
};

const char* featureName(FeatureKind kind);
std::optional<FeatureKind> featureKindOf(std::string_view name);
Category categoryOf(FeatureKind kind);
Marker markerOf(FeatureKind kind);

// The parameters in order. fill_area_style_hatching_feature has as many hatch lines as
// its second parameter says; they stand between its second and third parameter as
// listed here (kHatchLinesAt).
std::span<const ParamSpec> paramsOf(FeatureKind kind);
inline constexpr std::size_t kHatchLinesAt = 2;
inline constexpr ParamSpec kHatchLineSpec{"pattern", ParamType::kHatchLine};

// Where the blocks of several features start: the layer, colour, line type and width
// of most entities; the text of dimensions and labels.
inline constexpr std::size_t kAttrLayer = 0, kAttrColour = 1, kAttrType = 2, kAttrWidth = 3;

// The number of parameters of a dimension's or label's text block, and of an arrow
// and a projection line.
inline constexpr std::size_t kTextBlockSize = 12, kArrowBlockSize = 5, kProjectionBlockSize = 7;

// Whether the feature has layer, colour, line type and width as its first four values.
bool hasLineAttributes(FeatureKind kind);

// Where a dimension's or label's text block starts; nothing for other features.
std::optional<std::size_t> textBlockOf(FeatureKind kind);

}  // namespace cad::sfc
