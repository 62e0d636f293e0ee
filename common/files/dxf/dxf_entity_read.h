// One DXF entity as the drawing model sees it: lines, arcs, circles, polylines
// (their arcs as arcs), splines, texts, linear dimensions, leaders and points, and
// the suite's own values kept as extended data under its application name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/drawing/entity.h"
#include "common/files/dxf/dxf_content.h"
#include "common/files/dxf/dxf_tags.h"

namespace cad::dxf {

// Receives one warning about the file: "<file>: line N: <what>".
using WarningSink = std::function<void(const std::string&)>;

// The tags of one record, split into its own tags and the extended data of the suite.
struct RecordTags {
  std::vector<Tag> own;   // up to the first 1001 tag (for a polyline: with its vertices)
  std::vector<Tag> ours;  // the values after "1001 CIVIL_DRAWING", up to the next 1001
  std::size_t oursLine = 0;
};
RecordTags splitRecord(std::string_view text, std::size_t line, const std::string& source);
// The same into `out`, whose room is used again.
void splitRecordInto(std::string_view text, std::size_t line, const std::string& source, RecordTags& out);

// The model entities a DXF entity stands for, the first one taking the entity's
// handle (set by the caller): none when the model does not hold its kind (the caller
// carries it through), several for a polyline with arcs. Faults of its numbers throw
// DrawingFileError naming the line; lesser faults go to `warn`.
std::vector<Entity> readEntity(std::string_view text, std::size_t line, const ReadContext& context,
                               const std::string& source, const WarningSink& warn);
// The same into `out` (cleared first), whose room is used again: the reader's loop.
void readEntityInto(std::string_view text, std::size_t line, const ReadContext& context, const std::string& source,
                    const WarningSink& warn, std::vector<Entity>& out);

// The colour of an entity whose colour tags are these (62, 420), on this layer.
Color entityColor(const std::vector<Tag>& tags, const TagReader& reader, const ReadContext& context);

}  // namespace cad::dxf
