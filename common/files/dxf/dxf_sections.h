// A DXF text split into the records of its sections (dxf_content.h): what both the
// reader of a file and the blank document the writer starts from are made of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/files/dxf/dxf_content.h"

namespace cad::dxf {

// Where one record of the ENTITIES section lies in the text. Compact, as a file may
// hold millions.
struct EntitySpan {
  std::uint64_t offset = 0;
  std::uint32_t length = 0;
  std::uint32_t line = 0;
};

// The records of the ENTITIES section, left for the caller to read once the tables are
// known; the handles of the file; the group codes outside DXF's ranges met on the way;
// and what was repaired.
struct SectionSplit {
  bool hasEntities = false;
  std::size_t entitiesLine = 0;  // line of the section's SECTION tag
  std::vector<EntitySpan> entities;
  std::vector<std::size_t> unclosed;  // indices in `entities` of records without their SEQEND
  // Every record's and sub-record's own handle with its line (VERTEX, ATTRIB and
  // SEQEND included), and the highest handle any handle or pointer tag names.
  std::vector<std::pair<std::uint64_t, std::size_t>> handles;
  std::uint64_t highestReference = 0;
  std::map<int, std::size_t> unknownCodes;  // code -> first line it is on
  std::vector<std::pair<std::size_t, std::string>> repairs;  // line, what was done
};

// Splits `text` (UTF-8, as `into.text` holds it) into the header's variables, the
// classes, tables, blocks, objects and whole unknown sections of `into`. A fault of the
// structure (a table entry before any TABLE, a BLOCK without ENDBLK, ...) throws
// DrawingFileError naming `source` and the line. Header variables found between
// sections are taken into the header, as a repair.
SectionSplit splitSections(std::string_view text, const std::string& source, Content& into);

}  // namespace cad::dxf
