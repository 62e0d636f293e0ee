/*
 * Reports what a DXF drawing carried beyond the model, and finds records in it. summary() starts
 * from carriedCounts and adds two kinds of item: block definitions that are neither layouts nor
 * owned by a modelled entity, and table entries that are not standard. It returns one "kind:
 * count" line per kind, in the map's alphabetical order. sourceOf searches the sorted sources by
 * handle, and table() finds a table by its name.
 */
#include "common/files/dxf/dxf_content.h"

#include <algorithm>

#include "common/files/dxf/dxf_records.h"

namespace cad::dxf {

namespace {

// Table entries every drawing has, which a file of another format loses nothing by.
bool isStandardEntry(const std::string& table, std::string_view name) {
  // Names are compared exactly as written, so "CONTINUOUS" in capitals is not standard and is
  // counted.
  if (table == "LTYPE") return name == "ByBlock" || name == "ByLayer" || name == "Continuous";
  if (table == "STYLE" || table == "DIMSTYLE") return name == "Standard";
  if (table == "APPID") return name == "ACAD" || name == kAppName;
  if (table == "VPORT") return name == "*Active";
  if (table == "BLOCK_RECORD") return true;  // counted with the blocks
  // Every LAYER entry counts as standard. Any table not named here has no standard entries, so all
  // of its entries are counted.
  return table == "LAYER";                    // layers are in the model
}

}  // namespace

std::vector<std::string> Content::summary() const {
  std::map<std::string, std::size_t> counts = carriedCounts;
  for (const Block& block : blocks) {
    // A layout is a name starting with "*Model_Space" or "*Paper_Space" in one of the two casings
    // checked. For example "*Paper_Space0" is skipped, while "*U4" is counted unless ownedBlocks
    // holds it.
    const bool layout = block.name.size() > 1 && block.name[0] == '*' &&
                        (block.name.rfind("*Model_Space", 0) == 0 || block.name.rfind("*Paper_Space", 0) == 0 ||
                         block.name.rfind("*MODEL_SPACE", 0) == 0 || block.name.rfind("*PAPER_SPACE", 0) == 0);
    if (!layout && ownedBlocks.count(block.name) == 0) ++counts["block definitions"];
  }
  for (const Table& table : tables) {
    for (const Record& entry : table.entries) {
      // The entry's name is its code-2 value.
      if (!isStandardEntry(table.name, recordValue(entry, 2))) ++counts[table.name + " table entries"];
    }
  }
  std::vector<std::string> out;
  for (const auto& [what, count] : counts) out.push_back(what + ": " + std::to_string(count));
  return out;
}

const Source* Content::sourceOf(Handle handle) const {
  // A binary search, so sources must stay sorted by ascending handle or lookups miss. A handle
  // with no source gives nullptr.
  const auto it = std::lower_bound(sources.begin(), sources.end(), handle,
                                   [](const Source& s, Handle h) { return s.handle < h; });
  return it != sources.end() && it->handle == handle ? &*it : nullptr;
}

const Table* Content::table(std::string_view name) const {
  // A linear scan; when two tables share a name, the first one wins.
  for (const Table& t : tables) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

}  // namespace cad::dxf
