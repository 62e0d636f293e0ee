// Small DXF texts for the DXF tests, written tag by tag.
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/files/native/drawing_json.h"
#include "common/files/dxf/dxf_reader.h"
#include "common/files/dxf/dxf_writer.h"

namespace cad::test {

using Tags = std::vector<std::pair<int, std::string>>;

// Each tag becomes two lines, the group code in plain decimal and then the value, each ended by
// "\n". For example {{0, "EOF"}} gives "0\nEOF\n", with no padding of the code.
inline std::string dxfOf(const Tags& tags) {
  std::string out;
  for (const auto& [code, value] : tags) out += std::to_string(code) + "\n" + value + "\n";
  return out;
}

// A DXF file of `version` whose ENTITIES section holds `entities`.
inline std::string dxfWithEntities(const Tags& entities, const std::string& version = "AC1027",
                                   const Tags& tables = {}) {
  // The HEADER holds only $ACADVER, so `version` is the only header value the reader gets. A
  // TABLES section is placed between HEADER and ENTITIES only when `tables` is non-empty.
  Tags all{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, version}, {0, "ENDSEC"}};
  if (!tables.empty()) {
    all.insert(all.end(), {{0, "SECTION"}, {2, "TABLES"}});
    all.insert(all.end(), tables.begin(), tables.end());
    all.push_back({0, "ENDSEC"});
  }
  all.insert(all.end(), {{0, "SECTION"}, {2, "ENTITIES"}});
  all.insert(all.end(), entities.begin(), entities.end());
  all.insert(all.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  return dxfOf(all);
}

// Warnings are collected only when a vector is given; with nullptr the callback drops them. The
// reader is told the name "test.dxf".
inline Drawing readDxfText(const std::string& text, std::vector<std::string>* warnings = nullptr) {
  return readDxf(text, "test.dxf", [warnings](const std::string& w) {
    if (warnings != nullptr) warnings->push_back(w);
  });
}

// The whole written DXF text is returned as one string, for comparing with expected tags.
inline std::string dxfTextOf(const Drawing& drawing, const DxfWriteOptions& options = {}) {
  std::ostringstream out;
  writeDxf(drawing, out, options);
  return out.str();
}

inline std::string jsonOf(const Drawing& drawing) {
  std::ostringstream out;
  writeDrawing(drawing, out);
  return out.str();
}

}  // namespace cad::test
