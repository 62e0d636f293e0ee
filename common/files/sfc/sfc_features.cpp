/*
 * Holds one table with a row for each feature kind: its written name, its category, its comment
 * marker and its parameter specs in order. Lookups answer from that table. The parameter lists are
 * built from shared macro blocks for line attributes, projection lines, arrows and text, so
 * features that share a block list those parameters in the same order. Lookups by kind index the
 * table by the enumerator's value, and lookup by name scans it. hasLineAttributes and textBlockOf
 * add where the shared blocks sit among a feature's values.
 */
#include "common/files/sfc/sfc_features.h"

#include <array>

namespace cad::sfc {

namespace {

using T = ParamType;

// One-letter aliases keep the tables below readable. F prints six decimals and A fifteen
// significant digits, so scales and ratios such as scale, ratio_x and scale_x use A although they
// are not angles.
constexpr T I = T::kInt, F = T::kReal, A = T::kAngle, S = T::kString, LF = T::kRealList,
            LI = T::kIntList;

// Blocks several features share.
#define SFC_ATTR {"layer", I}, {"color", I}, {"type", I}, {"line_width", I}
// The macro pastes k into each name, so SFC_PROJ(1) gives projection_flg1, projection1_x0 ...
// projection1_y2. That is seven parameters, matching kProjectionBlockSize.
#define SFC_PROJ(k)                                                                              \
  {"projection_flg" #k, I}, {"projection" #k "_x0", F}, {"projection" #k "_y0", F},              \
      {"projection" #k "_x1", F}, {"projection" #k "_y1", F}, {"projection" #k "_x2", F},        \
      {"projection" #k "_y2", F}
// Each arrow has five parameters, matching kArrowBlockSize. SFC_ARR() with an empty argument gives
// arrow_code1, arrow_x and so on, which the radius dimension uses for its single arrow.
#define SFC_ARR(k)                                                                                 \
  {"arrow" #k "_code1", I}, {"arrow" #k "_code2", I}, {"arrow" #k "_x", F}, {"arrow" #k "_y", F}, \
      {"arrow" #k "_r", A}
// The block has twelve parameters, matching kTextBlockSize. textBlockOf counts it back from the
// end, so it must stay the last block of every dimension, label and balloon list.
#define SFC_TEXT                                                                                \
  {"text_flg", I}, {"font", I}, {"str", S}, {"text_x", F}, {"text_y", F}, {"height", F},        \
      {"width", F}, {"spc", F}, {"angle", A}, {"slant", A}, {"b_pnt", I}, {"direct", I}

constexpr ParamSpec kLayer[] = {{"name", S}, {"lflag", I}};
constexpr ParamSpec kPreColour[] = {{"name", S}};
constexpr ParamSpec kUserColour[] = {{"red", I}, {"green", I}, {"blue", I}};
constexpr ParamSpec kPreFont[] = {{"name", S}};
constexpr ParamSpec kUserFont[] = {{"name", S}, {"segment", I}, {"pitch", LF}};
constexpr ParamSpec kWidth[] = {{"width", F}};
constexpr ParamSpec kTextFont[] = {{"name", S}};
constexpr ParamSpec kSheet[] = {{"name", S}, {"type", I}, {"orient", I}, {"x", I}, {"y", I}};
constexpr ParamSpec kSfigOrg[] = {{"name", S}, {"flag", I}};
// This list has colour, type and width but no layer, so its values do not follow the SFC_ATTR
// layout and hasLineAttributes leaves it out.
constexpr ParamSpec kCompositeCurveOrg[] = {{"color", I}, {"type", I}, {"line_width", I}, {"flag", I}};
// A point marker has a layer and colour but no line type or width, so it is not among the kinds
// with line attributes.
constexpr ParamSpec kPointMarker[] = {{"layer", I},        {"color", I},        {"start_x", F},
                                      {"start_y", F},      {"marker_code", I},  {"rotate_angle", A},
                                      {"scale", A}};
constexpr ParamSpec kLine[] = {SFC_ATTR, {"start_x", F}, {"start_y", F}, {"end_x", F}, {"end_y", F}};
constexpr ParamSpec kPolyline[] = {SFC_ATTR, {"number", I}, {"x", LF}, {"y", LF}};
constexpr ParamSpec kCircle[] = {SFC_ATTR, {"center_x", F}, {"center_y", F}, {"radius", F}};
constexpr ParamSpec kArc[] = {SFC_ATTR,          {"center_x", F},    {"center_y", F},
                              {"radius", F},     {"direction", I},   {"start_angle", A},
                              {"end_angle", A}};
constexpr ParamSpec kEllipse[] = {SFC_ATTR,        {"center_x", F}, {"center_y", F},
                                  {"radius_x", F}, {"radius_y", F}, {"rotation_angle", A}};
constexpr ParamSpec kEllipseArc[] = {SFC_ATTR,          {"center_x", F},       {"center_y", F},
                                     {"radius_x", F},   {"radius_y", F},       {"direction", I},
                                     {"rotation_angle", A}, {"start_angle", A}, {"end_angle", A}};
// Has layer, colour and font but no line type or width, and its text fields lack the text_flg that
// opens SFC_TEXT. The indices of the dimension text block therefore do not carry over to this
// list.
constexpr ParamSpec kTextString[] = {{"layer", I}, {"color", I},  {"font", I},   {"str", S},
                                     {"text_x", F}, {"text_y", F}, {"height", F}, {"width", F},
                                     {"spc", F},    {"angle", A},  {"slant", A},  {"b_pnt", I},
                                     {"direct", I}};
constexpr ParamSpec kSpline[] = {SFC_ATTR, {"open_close", I}, {"number", I}, {"x", LF}, {"y", LF}};
constexpr ParamSpec kClothoid[] = {SFC_ATTR,           {"base_x", F},       {"base_y", F},
                                   {"parameter", F},   {"direction", I},    {"angle", A},
                                   {"start_length", F}, {"end_length", F}};
constexpr ParamSpec kSfigLocate[] = {{"layer", I}, {"name", S},    {"x", F},      {"y", F},
                                     {"angle", A}, {"ratio_x", A}, {"ratio_y", A}};
constexpr ParamSpec kExternalSymbol[] = {{"layer", I},   {"color_flag", I}, {"color", I},
                                         {"name", S},    {"start_x", F},    {"start_y", F},
                                         {"rotate_angle", A}, {"scale", A}};
// Holds 4 attributes, 4 sun values, 7+7 projection, 5+5 arrow and 12 text parameters, 44 in all,
// so its text block starts at index 32.
constexpr ParamSpec kLinearDim[] = {SFC_ATTR,  {"sun_x1", F}, {"sun_y1", F}, {"sun_x2", F},
                                    {"sun_y2", F}, SFC_PROJ(1), SFC_PROJ(2), SFC_ARR(1),
                                    SFC_ARR(2), SFC_TEXT};
constexpr ParamSpec kCurveDim[] = {SFC_ATTR,          {"sun_x", F},        {"sun_y", F},
                                   {"sun_radius", F}, {"sun_angle0", A},   {"sun_angle1", A},
                                   SFC_PROJ(1),       SFC_PROJ(2),         SFC_ARR(1),
                                   SFC_ARR(2),        SFC_TEXT};
// Has a single arrow block: 4+4+5+12 = 25 values, with the text block at 13.
constexpr ParamSpec kRadiusDim[] = {SFC_ATTR,    {"sun_x1", F}, {"sun_y1", F}, {"sun_x2", F},
                                    {"sun_y2", F}, SFC_ARR(), SFC_TEXT};
constexpr ParamSpec kDiameterDim[] = {SFC_ATTR,    {"sun_x1", F}, {"sun_y1", F}, {"sun_x2", F},
                                      {"sun_y2", F}, SFC_ARR(1), SFC_ARR(2), SFC_TEXT};
constexpr ParamSpec kLabel[] = {SFC_ATTR,       {"vertex_number", I}, {"x", LF}, {"y", LF},
                                {"arr_code", I}, {"arr_r", A},         SFC_TEXT};
constexpr ParamSpec kBalloon[] = {SFC_ATTR,          {"vertex_number", I}, {"x", LF},
                                  {"y", LF},         {"center_x", F},      {"center_y", F},
                                  {"radius", F},     {"arr_code", I},      {"arr_r", A},
                                  SFC_TEXT};
constexpr ParamSpec kExternalHatch[] = {
    {"layer", I}, {"name", S}, {"out_id", I}, {"number", I}, {"in_id", LI}};
constexpr ParamSpec kFillColour[] = {
    {"layer", I}, {"color", I}, {"out_id", I}, {"number", I}, {"in_id", LI}};
// Its hatch lines are not in this list. As many as hatch_number says stand between hatch_number
// and out_id, at index kHatchLinesAt, each written as one kHatchLineSpec value.
constexpr ParamSpec kFillHatching[] = {
    {"layer", I}, {"hatch_number", I}, {"out_id", I}, {"number", I}, {"in_id", LI}};
constexpr ParamSpec kFillTiles[] = {{"layer", I},         {"name", S},          {"color", I},
                                    {"pattern_x", F},     {"pattern_y", F},     {"vector1", F},
                                    {"vector1_angle", A}, {"vector2", F},       {"vector2_angle", A},
                                    {"scale_x", A},       {"scale_y", A},       {"pattern_angle", A},
                                    {"out_id", I},        {"number", I},        {"in_id", LI}};
// The date is three integers, and every other field is a string.
constexpr ParamSpec kDrawingAttribute[] = {
    {"p_name", S},   {"c_name", S},  {"c_type", S}, {"d_title", S},
    {"d_number", S}, {"d_type", S},  {"d_scale", S}, {"d_year", I},
    {"d_month", I},  {"d_day", I},   {"c_contractor", S}, {"c_owner", S}};

#undef SFC_ATTR
#undef SFC_PROJ
#undef SFC_ARR
#undef SFC_TEXT

// One row of kKinds. params spans one of the constexpr arrays above, which live for the whole
// program, so returned spans never dangle.
struct KindSpec {
  FeatureKind kind;
  const char* name;
  Category category;
  Marker marker;
  std::span<const ParamSpec> params;
};

// Short aliases keep each row of kKinds on one line.
constexpr Category kT = Category::kTable, kAs = Category::kAssembly, kE = Category::kEntity;
constexpr Marker kM = Marker::kSxf;

// Rows must follow the order of FeatureKind's enumerators, because specOf indexes by the
// enumerator's value. A row too many fails to compile against kFeatureKinds. Clothoid and curve
// dimension use the SXF3.1 markers and drawing attribute the SXF3 ones. angular_dim_feature reuses
// the curve dimension's parameter list.
const std::array<KindSpec, kFeatureKinds> kKinds{{
    {FeatureKind::kLayer, "layer_feature", kT, kM, kLayer},
    {FeatureKind::kPreDefinedColour, "pre_defined_colour_feature", kT, kM, kPreColour},
    {FeatureKind::kUserDefinedColour, "user_defined_colour_feature", kT, kM, kUserColour},
    {FeatureKind::kPreDefinedFont, "pre_defined_font_feature", kT, kM, kPreFont},
    {FeatureKind::kUserDefinedFont, "user_defined_font_feature", kT, kM, kUserFont},
    {FeatureKind::kWidth, "width_feature", kT, kM, kWidth},
    {FeatureKind::kTextFont, "text_font_feature", kT, kM, kTextFont},
    {FeatureKind::kDrawingSheet, "drawing_sheet_feature", kAs, kM, kSheet},
    {FeatureKind::kSfigOrg, "sfig_org_feature", kAs, kM, kSfigOrg},
    {FeatureKind::kCompositeCurveOrg, "composite_curve_org_feature", kAs, kM, kCompositeCurveOrg},
    {FeatureKind::kPointMarker, "point_marker_feature", kE, kM, kPointMarker},
    {FeatureKind::kLine, "line_feature", kE, kM, kLine},
    {FeatureKind::kPolyline, "polyline_feature", kE, kM, kPolyline},
    {FeatureKind::kCircle, "circle_feature", kE, kM, kCircle},
    {FeatureKind::kArc, "arc_feature", kE, kM, kArc},
    {FeatureKind::kEllipse, "ellipse_feature", kE, kM, kEllipse},
    {FeatureKind::kEllipseArc, "ellipse_arc_feature", kE, kM, kEllipseArc},
    {FeatureKind::kTextString, "text_string_feature", kE, kM, kTextString},
    {FeatureKind::kSpline, "spline_feature", kE, kM, kSpline},
    {FeatureKind::kClothoid, "clothoid_feature", kE, Marker::kSxf31, kClothoid},
    {FeatureKind::kSfigLocate, "sfig_locate_feature", kE, kM, kSfigLocate},
    {FeatureKind::kExternallyDefinedSymbol, "externally_defined_symbol_feature", kE, kM, kExternalSymbol},
    {FeatureKind::kLinearDim, "linear_dim_feature", kE, kM, kLinearDim},
    {FeatureKind::kCurveDim, "curve_dim_feature", kE, Marker::kSxf31, kCurveDim},
    {FeatureKind::kAngularDim, "angular_dim_feature", kE, kM, kCurveDim},
    {FeatureKind::kRadiusDim, "radius_dim_feature", kE, kM, kRadiusDim},
    {FeatureKind::kDiameterDim, "diameter_dim_feature", kE, kM, kDiameterDim},
    {FeatureKind::kLabel, "label_feature", kE, kM, kLabel},
    {FeatureKind::kBalloon, "balloon_feature", kE, kM, kBalloon},
    {FeatureKind::kExternallyDefinedHatch, "externally_defined_hatch_feature", kE, kM, kExternalHatch},
    {FeatureKind::kFillAreaStyleColour, "fill_area_style_colour_feature", kE, kM, kFillColour},
    {FeatureKind::kFillAreaStyleHatching, "fill_area_style_hatching_feature", kE, kM, kFillHatching},
    {FeatureKind::kFillAreaStyleTiles, "fill_area_style_tiles_feature", kE, kM, kFillTiles},
    {FeatureKind::kDrawingAttribute, "drawing_attribute_feature", kE, Marker::kSxf3, kDrawingAttribute},
}};

// Indexes with operator[] and no range check, so kind must be one of the 34 enumerators.
const KindSpec& specOf(FeatureKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

}  // namespace

const char* featureName(FeatureKind kind) { return specOf(kind).name; }

std::optional<FeatureKind> featureKindOf(std::string_view name) {
  // The names with their lengths, so that most are passed over by their length alone.
  static const std::array<std::string_view, kFeatureKinds> names = [] {
    std::array<std::string_view, kFeatureKinds> all;
    for (std::size_t k = 0; k < kKinds.size(); ++k) all[k] = kKinds[k].name;
    return all;
  }();
  // The match is exact and case sensitive, and the names are distinct. "line_feature" gives kLine,
  // while "LINE_FEATURE" or a name with surrounding blanks gives nothing.
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (name == names[k]) return kKinds[k].kind;
  }
  return std::nullopt;
}

Category categoryOf(FeatureKind kind) { return specOf(kind).category; }

Marker markerOf(FeatureKind kind) { return specOf(kind).marker; }

std::span<const ParamSpec> paramsOf(FeatureKind kind) { return specOf(kind).params; }

// True for exactly the kinds whose lists start with SFC_ATTR, so kAttrLayer to kAttrWidth index
// their values. Composite curve, point marker and text string carry colour at other positions and
// get false.
bool hasLineAttributes(FeatureKind kind) {
  switch (kind) {
    case FeatureKind::kLine:
    case FeatureKind::kPolyline:
    case FeatureKind::kCircle:
    case FeatureKind::kArc:
    case FeatureKind::kEllipse:
    case FeatureKind::kEllipseArc:
    case FeatureKind::kSpline:
    case FeatureKind::kClothoid:
    case FeatureKind::kLinearDim:
    case FeatureKind::kCurveDim:
    case FeatureKind::kAngularDim:
    case FeatureKind::kRadiusDim:
    case FeatureKind::kDiameterDim:
    case FeatureKind::kLabel:
    case FeatureKind::kBalloon:
      return true;
    default:
      return false;
  }
}

// Counts back from the end because SFC_TEXT closes each listed kind. Linear gives 44-12 = 32.
// Curve and angular give 45-12 = 33, diameter 30-12 = 18, radius 25-12 = 13, label 21-12 = 9 and
// balloon 24-12 = 12.
std::optional<std::size_t> textBlockOf(FeatureKind kind) {
  switch (kind) {
    case FeatureKind::kLinearDim:
    case FeatureKind::kCurveDim:
    case FeatureKind::kAngularDim:
    case FeatureKind::kRadiusDim:
    case FeatureKind::kDiameterDim:
    case FeatureKind::kLabel:
    case FeatureKind::kBalloon:
      return paramsOf(kind).size() - kTextBlockSize;
    default:
      return std::nullopt;
  }
}

}  // namespace cad::sfc
