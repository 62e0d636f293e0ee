// One model entity written as DXF in its natural form: lines, circles, arcs as
// themselves; a polyline as LWPOLYLINE, or as a SPLINE through its points for kind 2;
// texts as TEXT; dimensions as DIMENSION with the block that shows them; arrows as
// LEADER; marks as INSERT of a block that shows the symbol. What DXF has no place for
// follows as the suite's extended data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/drawing/drawing.h"
#include "common/files/dxf/dxf_tags.h"

namespace cad::dxf {

// A tag carried from the file the entity was read from.
using CarriedTag = std::pair<int, std::string_view>;

// What the file had on an entity beyond the model, kept when the entity is written
// anew: its colour tags (when the colour is unchanged), linetype, lineweight and the
// like, its extension dictionary, and other programs' extended data.
struct CarriedParts {
  std::string_view type;               // the entity's DXF type as read
  std::vector<CarriedTag> dictionary;  // 102 {ACAD_XDICTIONARY ... 102 }
  std::vector<CarriedTag> color;       // 62, 420, 430
  std::vector<CarriedTag> properties;  // 6, 48, 60, 370, 440, 284
  std::vector<CarriedTag> reactors;    // the 330 values of 102 {ACAD_REACTORS
  std::vector<CarriedTag> otherData;   // from 1001 of another application on
  // Heights the model does not hold: the z of each point (30 to 37) and the elevation
  // (38), empty where the file has none; a POLYLINE's elevation is its 30.
  std::string_view heights[9];
  std::string_view height(int code) const { return code >= 30 && code <= 38 ? heights[code - 30] : std::string_view(); }
};
CarriedParts carriedParts(std::string_view recordText, std::size_t line);

// Where and with what the entity is written.
struct EntityFrame {
  std::uint64_t handle = 0;
  std::uint64_t owner = 0;              // the model space's block record
  std::vector<std::uint64_t> reactors;  // groups that list it, and the like
  std::string layer;                    // the DXF layer name
  std::string block;                    // the block that shows a dimension or a mark
  const CarriedParts* carried = nullptr;  // null for an entity the file did not have
  bool keepColor = false;               // the colour is the file's: write its own tags
  double scale = 1;                     // the drawing's scale factor
  std::string dimensionStyle = "Standard";  // of dimensions and leaders
};

// The dimension style the suite's dimensions and leaders refer to: the drawing's scale,
// arrowheads 3 mm long, texts of the drawing's dimension text height, thin lines.
inline constexpr const char* kDimensionStyleName = "CIVIL_DRAWING";

// The lineweight (group code 370, hundredths of a millimetre, one of DXF's standard
// values) of an entity's pen on paper.
int lineweightOf(const Entity& entity);

// Whether a mark is written as a POINT: one read from a POINT, of the plain code 0.
bool writtenAsPoint(const Entity& entity, const CarriedParts* carried);

// Whether the entity is written with a block of its own (dimensions and marks).
bool needsBlock(const Shape& shape);
// The anonymous block name prefix: "*D" for dimensions, "*U" for the rest.
const char* blockPrefix(const Shape& shape);

void writeEntity(TagWriter& out, const Entity& entity, const Drawing& drawing, const EntityFrame& frame);

// Writes the entities that show a dimension or a mark inside its block, on layer 0
// in the entity's colour; `next` gives out their handles.
void writeBlockContent(TagWriter& out, const Entity& entity, const Drawing& drawing, std::uint64_t owner,
                       std::uint64_t& next);

// The point a mark's block is based at (and inserted at), or the origin.
Point blockBase(const Shape& shape);

}  // namespace cad::dxf
