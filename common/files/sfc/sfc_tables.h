// The code tables of one SFC file: each table feature, in file order, gives the next
// code of its kind (layers and text fonts from 1, user colours from 17, user line types
// from 17, user widths from 11; predefined colours, line types and standard widths
// their fixed codes). Features refer to these codes, which must be defined in the file.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/drawing/entity.h"
#include "common/files/sfc/sfc_features.h"

namespace cad::sfc {

struct LayerEntry {
  std::string name;
  bool shown = true;
};

class TableSet {
 public:
  // Takes a table feature as the next of its kind. Throws FeatureFault for what the
  // tables do not allow: a name empty or twice in its table, more entries than codes, an
  // unknown predefined name, a width twice.
  void add(const Feature& feature);

  bool hasLayer(std::int64_t code) const { return code >= 1 && code <= static_cast<std::int64_t>(layers.size()); }
  bool hasColour(std::int64_t code) const;
  bool hasLineType(std::int64_t code) const;
  bool hasWidth(std::int64_t code) const;
  bool hasTextFont(std::int64_t code) const {
    return code >= 1 && code <= static_cast<std::int64_t>(textFonts.size());
  }

  // The colour and width of defined codes.
  Color colourOf(std::int64_t code) const;
  double widthOf(std::int64_t code) const;

  // Codes already defined for a value, if any.
  std::optional<int> userColourCode(Color rgb) const;
  std::optional<int> widthCode(double width) const;

  std::vector<LayerEntry> layers;  // code - 1
  std::array<bool, 17> preDefinedColours{};  // by code
  std::vector<Color> userColours;            // code - 17
  std::array<bool, 16> preDefinedLineTypes{};
  std::vector<std::string> userLineTypes;    // code - 17
  std::array<bool, 10> standardWidths{};
  std::vector<double> userWidths;            // code - 11
  std::vector<std::string> textFonts;        // code - 1
};

// The codes the writer gives a pen's colour, width and style where the tables already
// define them; nothing where it would add a table entry first. The reader asks them too,
// to tell a feature the writer would write again as it stands.
std::optional<int> writtenColourCode(const TableSet& tables, Color colour);
std::optional<int> writtenWidthCode(const TableSet& tables, int penWidth);
std::optional<int> writtenLineTypeCode(const TableSet& tables, int penStyle);

}  // namespace cad::sfc
