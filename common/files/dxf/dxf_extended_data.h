// The suite's own values in a DXF file, as extended data (XDATA) under its
// application name: what an entity, a group, a layer and the drawing hold beyond what
// DXF has a place for (pen width and style codes, text sizes, kinds, group attributes
// with their types, layer numbers and scale pairs, the modal state).
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/drawing/drawing.h"
#include "common/files/dxf/dxf_tags.h"

namespace cad::dxf {

// A fault of the suite's extended data; the reader warns and reads the entity as
// another program's.
class ExtendedDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the values after "1001 CIVIL_DRAWING" in order.
class ExtendedData {
 public:
  ExtendedData(const std::vector<Tag>& tags, const TagReader& reader) : tags_(tags), reader_(reader) {}

  bool atEnd() const { return next_ >= tags_.size(); }
  bool nextIs(int code) const { return !atEnd() && tags_[next_].code == code; }
  std::size_t line() const;
  std::string word();  // one 1000 value
  std::string longText();  // 1071 length, then 1000 pieces
  std::int16_t int16();
  std::int32_t int32();
  double real();
  double anyReal();  // infinities and not-a-number too
  Point point();
  std::uint64_t handle();
  void open();   // 1002 "{"
  void close();  // 1002 "}"

 private:
  const Tag& take(int code, const char* what);
  const std::vector<Tag>& tags_;
  const TagReader& reader_;
  std::size_t next_ = 0;
};

using WarningSink = std::function<void(const std::string&)>;

// An entity's shapes with the suite's values applied, for a DXF entity of `type`
// whose own tags gave `shapes` (empty for an INSERT or an arc dimension, which only
// the suite's values describe); sets the pen's width and style. nullopt, with a
// warning, when the values are faulty or do not fit the entity.
std::optional<std::vector<Shape>> readOwnData(ExtendedData& data, std::string_view type,
                                              const std::vector<Shape>& shapes, Pen& pen,
                                              double scale, const WarningSink& warn);

// The same values written; `scale` is the drawing's, to check text heights against.
void writeOwnData(TagWriter& out, const Entity& entity);

// A group's values: pen, layer, the members when some are groups, the attributes.
struct GroupData {
  Pen pen;
  int layer = 0;
  std::vector<std::uint64_t> members;  // empty unless the group holds groups
  std::vector<Attribute> attributes;
};
GroupData readGroupData(ExtendedData& data, const WarningSink& warn);
void writeGroupData(TagWriter& out, const GroupData& group);

// A layer's values.
struct LayerData {
  int number = 0;
  Layer layer;  // name left empty: the DXF name is the layer's name
  bool nameDiffers = false;
  bool listed = true;  // false: entities use the number, the drawing lists no such layer
};
LayerData readLayerData(ExtendedData& data);
void writeLayerData(TagWriter& out, int number, const Layer& layer, bool listed, bool writeName);

// The drawing's own settings: host version, scale pair, modal state.
void readDrawingData(ExtendedData& data, Drawing& drawing);
void writeDrawingData(TagWriter& out, const Drawing& drawing);

}  // namespace cad::dxf
