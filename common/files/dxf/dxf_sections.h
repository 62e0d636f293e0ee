// A DXF text split into the records of its sections (dxf_content.h): what both the
// reader of a file and the blank document the writer starts from are made of.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "common/files/dxf/dxf_content.h"

namespace cad::dxf {

// Where the ENTITIES section lies, left for the caller to read once the tables are
// known, and the group codes outside DXF's ranges met on the way.
struct SectionSplit {
  std::size_t entitiesOffset = std::string_view::npos;  // just after the section's name
  std::size_t entitiesLine = 0;
  std::map<int, std::size_t> unknownCodes;  // code -> first line it is on
};

// Splits `text` (UTF-8, as `into.text` holds it) into the header's variables, the
// classes, tables, blocks, objects and whole unknown sections of `into`. A fault of the
// structure (a table entry before any TABLE, a BLOCK without ENDBLK, ...) throws
// DrawingFileError naming `source` and the line.
SectionSplit splitSections(std::string_view text, const std::string& source, Content& into);

}  // namespace cad::dxf
