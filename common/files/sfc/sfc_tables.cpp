/*
 * Builds and queries the code tables of one SFC file. `add` takes each table feature in file
 * order, checks it and stores it at the next code of its kind. The has, of and code methods then
 * map codes to values and back. Predefined entries are flags indexed by their fixed code, while
 * user entries sit in vectors indexed by code minus the first user code. The written*Code
 * functions sit on top: they give a pen's code only where the tables already define it, so a
 * writer learns which entries it must add first.
 */
#include "common/files/sfc/sfc_tables.h"

#include <algorithm>
#include <cmath>

#include "common/files/sfc/sfc_codes.h"
#include "common/files/sfc/sfc_conventions.h"
#include "common/files/sfc/sfc_params.h"

namespace cad::sfc {

namespace {

// Throws FeatureFault when the name is empty or already in names; table only shapes the message,
// so a second "A" among layers reads: the layer "A" is defined twice.
void uniqueName(const std::vector<std::string>& names, const std::string& name, const char* table) {
  if (name.empty()) throw FeatureFault("name", "a " + std::string(table) + " needs a name");
  if (std::find(names.begin(), names.end(), name) != names.end()) {
    throw FeatureFault("name", "the " + std::string(table) + " \"" + name + "\" is defined twice");
  }
}

}  // namespace

void TableSet::add(const Feature& f) {
  switch (f.kind) {
    case FeatureKind::kLayer: {
      std::vector<std::string> names;
      for (const LayerEntry& layer : layers) names.push_back(layer.name);
      // The name checks run before the count check, so a duplicate is reported even when the table
      // is already full.
      uniqueName(names, f.string(0), "layer");
      if (layers.size() >= static_cast<std::size_t>(kMaxLayers)) {
        throw FeatureFault("", "more than 256 layers");
      }
      if (f.integer(1) != 0 && f.integer(1) != 1) {
        throw FeatureFault("lflag", "must be 0 (hidden) or 1 (shown), found " + std::to_string(f.integer(1)));
      }
      // A layer's code is its position plus one, so the first layer added is code 1.
      layers.push_back({f.string(0), f.integer(1) == 1});
      return;
    }
    case FeatureKind::kPreDefinedColour: {
      const auto code = preDefinedColourCode(f.string(0));
      if (!code) throw FeatureFault("name", "\"" + f.string(0) + "\" is no predefined colour");
      // Each predefined colour may be defined once; its flag is indexed by the fixed code looked
      // up from its name.
      if (preDefinedColours[*code]) throw FeatureFault("name", "the colour \"" + f.string(0) + "\" is defined twice");
      preDefinedColours[*code] = true;
      return;
    }
    case FeatureKind::kUserDefinedColour: {
      const char* names[] = {"red", "green", "blue"};
      for (std::size_t k = 0; k < 3; ++k) {
        if (f.integer(k) < 0 || f.integer(k) > 255) {
          throw FeatureFault(names[k], "must be from 0 to 255, found " + std::to_string(f.integer(k)));
        }
      }
      // User colour codes run from kFirstUserColour to kLastColour; the channel range check comes
      // first, so a bad channel is reported even when the table is full.
      if (userColours.size() >= static_cast<std::size_t>(kLastColour - kFirstUserColour + 1)) {
        throw FeatureFault("", "more than 240 user colours");
      }
      userColours.push_back(colorOf(static_cast<int>(f.integer(0)), static_cast<int>(f.integer(1)),
                                    static_cast<int>(f.integer(2))));
      return;
    }
    case FeatureKind::kPreDefinedFont: {
      // This kind names a predefined line type, and its code is looked up from the name as for
      // colours.
      const auto code = preDefinedLineTypeCode(f.string(0));
      if (!code) throw FeatureFault("name", "\"" + f.string(0) + "\" is no predefined line type");
      if (preDefinedLineTypes[*code]) {
        throw FeatureFault("name", "the line type \"" + f.string(0) + "\" is defined twice");
      }
      preDefinedLineTypes[*code] = true;
      return;
    }
    case FeatureKind::kUserDefinedFont: {
      uniqueName(userLineTypes, f.string(0), "user line type");
      const std::int64_t segments = f.integer(1);
      // The segment count must be even and within 2 to 8, so 3 and 10 are both rejected.
      if (segments < 2 || segments > 8 || segments % 2 != 0) {
        throw FeatureFault("segment", "must be 2, 4, 6 or 8, found " + std::to_string(segments));
      }
      if (f.reals(2).size() != static_cast<std::size_t>(segments)) {
        throw FeatureFault("pitch", "has " + std::to_string(f.reals(2).size()) + " values where segment says " +
                                        std::to_string(segments));
      }
      for (double pitch : f.reals(2)) {
        // The negated test also rejects NaN, which fails every comparison, and infinity; a pitch
        // of 1e-15 is below the bound and rejected as well.
        if (!(pitch >= 5e-15 && pitch < 1e15)) throw FeatureFault("pitch", "every value must be greater than 0");
      }
      if (userLineTypes.size() >= static_cast<std::size_t>(kLastLineType - kFirstUserLineType + 1)) {
        throw FeatureFault("", "more than 16 user line types");
      }
      userLineTypes.push_back(f.string(0));
      return;
    }
    case FeatureKind::kWidth: {
      const double width = f.real(0);
      if (!(width >= 5e-15 && width < 1e15)) {
        throw FeatureFault("width", "must be greater than 0");
      }
      // A width equal to a standard width sets that standard code's flag and is never stored as a
      // user width.
      if (const auto code = standardWidthCode(width)) {
        if (standardWidths[*code]) throw FeatureFault("width", "the standard width is defined twice");
        standardWidths[*code] = true;
        return;
      }
      // Two user widths closer than kLengthTolerance count as the same width.
      for (double other : userWidths) {
        if (std::fabs(other - width) < kLengthTolerance) throw FeatureFault("width", "the width is defined twice");
      }
      if (userWidths.size() >= static_cast<std::size_t>(kLastWidth - kFirstUserWidth + 1)) {
        throw FeatureFault("", "more than 6 widths beside the standard ones");
      }
      userWidths.push_back(width);
      return;
    }
    case FeatureKind::kTextFont:
      uniqueName(textFonts, f.string(0), "text font");
      if (textFonts.size() >= static_cast<std::size_t>(kMaxTextFonts)) {
        throw FeatureFault("", "more than 1024 text fonts");
      }
      textFonts.push_back(f.string(0));
      return;
    // Features of other kinds are not table entries and leave the tables unchanged.
    default:
      return;
  }
}

bool TableSet::hasColour(std::int64_t code) const {
  // Codes 1 to 16 are predefined colours, defined only once add has set their flag. Above that,
  // with two user colours, 17 and 18 are defined and 19 is not.
  if (code >= 1 && code <= 16) return preDefinedColours[static_cast<std::size_t>(code)];
  return code >= kFirstUserColour && code < kFirstUserColour + static_cast<std::int64_t>(userColours.size());
}

bool TableSet::hasLineType(std::int64_t code) const {
  // Predefined line types take codes 1 to 15.
  if (code >= 1 && code <= 15) return preDefinedLineTypes[static_cast<std::size_t>(code)];
  return code >= kFirstUserLineType &&
         code < kFirstUserLineType + static_cast<std::int64_t>(userLineTypes.size());
}

bool TableSet::hasWidth(std::int64_t code) const {
  // Standard widths take codes 1 to 9; user widths start at kFirstUserWidth.
  if (code >= 1 && code <= 9) return standardWidths[static_cast<std::size_t>(code)];
  return code >= kFirstUserWidth && code < kFirstUserWidth + static_cast<std::int64_t>(userWidths.size());
}

Color TableSet::colourOf(std::int64_t code) const {
  // The fixed table is indexed from 0, hence code - 1. User codes go through at, which throws
  // std::out_of_range past the last user colour.
  if (code >= 1 && code <= 16) return kPreDefinedColours[static_cast<std::size_t>(code - 1)].rgb;
  return userColours.at(static_cast<std::size_t>(code - kFirstUserColour));
}

double TableSet::widthOf(std::int64_t code) const {
  // With user widths starting at 11, code 12 reads userWidths[1].
  if (code >= 1 && code <= 9) return kStandardWidths[static_cast<std::size_t>(code - 1)];
  return userWidths.at(static_cast<std::size_t>(code - kFirstUserWidth));
}

std::optional<int> TableSet::userColourCode(Color rgb) const {
  for (std::size_t i = 0; i < userColours.size(); ++i) {
    // Colours must match exactly; if a colour was defined twice, the lowest code is returned.
    if (userColours[i] == rgb) return kFirstUserColour + static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> TableSet::widthCode(double width) const {
  // A standard width counts only when the file defines it; otherwise the user widths are compared
  // within kLengthTolerance.
  if (const auto code = standardWidthCode(width); code && standardWidths[*code]) return code;
  for (std::size_t i = 0; i < userWidths.size(); ++i) {
    if (std::fabs(userWidths[i] - width) < kLengthTolerance) return kFirstUserWidth + static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> writtenColourCode(const TableSet& tables, Color colour) {
  // A colour equal to a predefined one gets only that code, even when a user colour has the same
  // RGB.
  if (const auto pre = preDefinedColourOf(colour)) {
    if (tables.hasColour(*pre)) return pre;
    return std::nullopt;
  }
  return tables.userColourCode(colour);
}

std::optional<int> writtenWidthCode(const TableSet& tables, int penWidth) {
  // Only the pen's standard width is considered; a user width of the same size is not returned.
  const int code = standardWidthOfPen(penWidth);
  if (tables.hasWidth(code)) return code;
  return std::nullopt;
}

std::optional<int> writtenLineTypeCode(const TableSet& tables, int penStyle) {
  if (const auto pre = lineTypeOfPen(penStyle)) {
    if (tables.hasLineType(*pre)) return pre;
    return std::nullopt;
  }
  // A user line type of the file the drawing was read from, else dashed.
  if (tables.hasLineType(penStyle + 1)) return penStyle + 1;
  if (tables.hasLineType(kDashedLineType)) return kDashedLineType;
  return std::nullopt;
}

}  // namespace cad::sfc
