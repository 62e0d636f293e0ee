// Count tags of a record worked out from the data they count: an LWPOLYLINE's number
// of vertices, a SPLINE's numbers of knots, control and fit points, a LEADER's number
// of vertices, a HATCH's numbers of boundary paths, path vertices, edges and seed
// points. A file whose counts disagree with its data is read by the data and written
// with counts that fit it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/files/dxf/dxf_tags.h"

namespace cad::dxf {

struct CountFix {
  std::size_t index = 0;  // of the count tag in the record's tags
  std::int64_t declared = 0;
  std::int64_t actual = 0;
};

// Whether records of this type have count tags that are checked.
bool hasCounts(std::string_view type);

// The count tags of a record (its tags from its "0" on) that disagree with the data.
std::vector<CountFix> countFixes(const std::vector<Tag>& tags);

}  // namespace cad::dxf
