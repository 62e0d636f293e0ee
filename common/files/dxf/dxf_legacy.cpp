/*
 * Turns the records of an R12-style DXF file, which lack subclass markers, owners, block records
 * and objects, into those of a newer file. Upgrader starts from a blank content built from the
 * handle counter and keeps its block records, objects and classes. It replaces the blank's tables
 * with the file's upgraded ones where the file has them, and adds a block record and rewritten
 * BLOCK and ENDBLK records for each block of the file. Every rewritten record is new tag text kept
 * in the content's made list, and every new handle comes from the shared counter, which
 * highestHandle follows.
 */
#include "common/files/dxf/dxf_legacy.h"

#include <set>
#include <sstream>

#include "common/files/dxf/dxf_blank.h"
#include "common/files/dxf/dxf_records.h"
#include "common/files/dxf/dxf_tags.h"

namespace cad::dxf {

namespace {

// Codes of the entity as a whole (AcDbEntity); the rest belong to its own subclasses.
const std::set<int> kEntityCodes{8, 6, 62, 67, 48, 60, 370, 420, 430, 440, 347, 284, 390};

// The subclasses of a kind: the first takes every code the later ones do not list.
struct Subclass {
  const char* name;
  std::set<int> codes;
};

// The codes AcDbDimension keeps; every other code from 1 to 999 goes to the subclass that the
// dimension type selects.
const std::set<int> kDimensionCodes{2, 3, 10, 20, 30, 11, 21, 31, 12, 22, 32, 70, 1, 53, 51, 210, 220, 230, 71, 72, 41, 42, 280};

// The subclass markers of a part's type, in writing order; entity places each tag in one of them
// by the rule given for Subclass. nullopt for a type with no known markers, which makes entity
// leave the whole record out.
std::optional<std::vector<Subclass>> subclassesOf(std::string_view type, std::int64_t flags, std::int64_t parentFlags) {
  if (type == "LINE") return std::vector<Subclass>{{"AcDbLine", {}}};
  if (type == "POINT") return std::vector<Subclass>{{"AcDbPoint", {}}};
  if (type == "CIRCLE") return std::vector<Subclass>{{"AcDbCircle", {}}};
  if (type == "ARC") return std::vector<Subclass>{{"AcDbCircle", {}}, {"AcDbArc", {50, 51}}};
  if (type == "TEXT") return std::vector<Subclass>{{"AcDbText", {}}, {"AcDbText", {73}}};
  if (type == "ATTRIB") return std::vector<Subclass>{{"AcDbText", {}}, {"AcDbAttribute", {2, 70, 73, 74, 280}}};
  if (type == "ATTDEF") {
    return std::vector<Subclass>{{"AcDbText", {}}, {"AcDbAttributeDefinition", {3, 2, 70, 73, 74, 280}}};
  }
  if (type == "SOLID" || type == "TRACE") return std::vector<Subclass>{{"AcDbTrace", {}}};
  if (type == "3DFACE") return std::vector<Subclass>{{"AcDbFace", {}}};
  if (type == "SHAPE") return std::vector<Subclass>{{"AcDbShape", {}}};
  if (type == "INSERT") return std::vector<Subclass>{{"AcDbBlockReference", {}}};
  if (type == "SEQEND") return std::vector<Subclass>{};
  if (type == "POLYLINE") {
    // Flag 8 means a 3D polyline, 16 a polygon mesh and 64 a polyface mesh; 8 is tested first, so
    // flags of 24 give AcDb3dPolyline.
    const char* name = (flags & 8) != 0    ? "AcDb3dPolyline"
                       : (flags & 16) != 0 ? "AcDbPolygonMesh"
                       : (flags & 64) != 0 ? "AcDbPolyFaceMesh"
                                           : "AcDb2dPolyline";
    return std::vector<Subclass>{{name, {}}};
  }
  if (type == "VERTEX") {
    // A vertex is named by its parent polyline's flags; inside a polyface mesh its own flag 64
    // separates a mesh vertex from a face record.
    const char* name = (parentFlags & 8) != 0    ? "AcDb3dPolylineVertex"
                       : (parentFlags & 16) != 0 ? "AcDbPolygonMeshVertex"
                       : (parentFlags & 64) != 0 ? ((flags & 64) != 0 ? "AcDbPolyFaceMeshVertex" : "AcDbFaceRecord")
                                                 : "AcDb2dVertex";
    // Every code in the second subclass: AcDbVertex has none of its own.
    std::set<int> all;
    for (int code = 1; code < 1000; ++code) all.insert(code);
    return std::vector<Subclass>{{"AcDbVertex", {}}, {name, all}};
  }
  if (type == "DIMENSION") {
    std::vector<Subclass> out{{"AcDbDimension", {}}};
    std::set<int> rest;
    for (int code = 1; code < 1000; ++code) {
      if (kDimensionCodes.count(code) == 0) rest.insert(code);
    }
    // The low three bits of 70 give the dimension type. Type 0 writes an aligned subclass with
    // every other code but 50 and 52, then a rotated one with those two; values 6 and 7 both take
    // the ordinate branch.
    switch (flags & 7) {
      case 0: {
        std::set<int> aligned = rest;
        aligned.erase(50);
        aligned.erase(52);
        out.push_back({"AcDbAlignedDimension", aligned});
        out.push_back({"AcDbRotatedDimension", {50, 52}});
        break;
      }
      case 1: out.push_back({"AcDbAlignedDimension", rest}); break;
      case 2: out.push_back({"AcDb2LineAngularDimension", rest}); break;
      case 3: out.push_back({"AcDbDiametricDimension", rest}); break;
      case 4: out.push_back({"AcDbRadialDimension", rest}); break;
      case 5: out.push_back({"AcDb3PointAngularDimension", rest}); break;
      default: out.push_back({"AcDbOrdinateDimension", rest}); break;
    }
    return out;
  }
  if (type == "VIEWPORT") return std::vector<Subclass>{{"AcDbViewport", {}}};
  return std::nullopt;
}

// The subclass marker of an entry of each symbol table; nullptr for a table name not listed.
const char* tableRecordClass(std::string_view table) {
  if (table == "VPORT") return "AcDbViewportTableRecord";
  if (table == "LTYPE") return "AcDbLinetypeTableRecord";
  if (table == "LAYER") return "AcDbLayerTableRecord";
  if (table == "STYLE") return "AcDbTextStyleTableRecord";
  if (table == "VIEW") return "AcDbViewTableRecord";
  if (table == "UCS") return "AcDbUCSTableRecord";
  if (table == "APPID") return "AcDbRegAppTableRecord";
  if (table == "DIMSTYLE") return "AcDbDimStyleTableRecord";
  return nullptr;
}

// One sub-record of a legacy record: its type, handle and other tags.
struct Part {
  Tag head;
  std::uint64_t handle = 0;
  std::vector<Tag> tags;
};

// Splits a record's tags at each 0 into parts. The first 5 or 105 of a part becomes its handle;
// 100 and 330 tags and everything inside a 102 group are dropped, as are tags before the first 0.
std::vector<Part> partsOf(const Record& record, const std::string& source) {
  std::vector<Part> parts;
  TagReader reader(record.text, source, record.line);
  Tag tag;
  bool inGroup = false;
  while (reader.next(tag)) {
    // Subclass markers, owners and 102 groups are made anew (a file may have some).
    if (tag.code == 102) {
      // A 102 opens a group unless its value is "}", which closes it; the 102 tags themselves are
      // dropped as well.
      inGroup = tag.value != "}";
      continue;
    }
    if (inGroup || tag.code == 100 || tag.code == 330) continue;
    if (tag.code == 0) {
      parts.push_back({tag, 0, {}});
    } else if (parts.empty()) {
      continue;
    } else if ((tag.code == 5 || tag.code == 105) && parts.back().handle == 0) {
      parts.back().handle = reader.handle(tag);
    } else {
      parts.back().tags.push_back(tag);
    }
  }
  return parts;
}

// The part's first 70, read as an integer; 0 when it has none.
std::int64_t flagsOf(const Part& part, const std::string& source) {
  for (const Tag& tag : part.tags) {
    if (tag.code == 70) {
      TagReader reader(tag.value, source, tag.line);
      return reader.integer(tag);
    }
  }
  return 0;
}

class Upgrader {
 public:
  // next_ refers to the caller's counter, so every handle given out here moves it on.
  Upgrader(Content& content, std::uint64_t& next, const WarningSink& warn)
      : c_(content), next_(next), warn_(warn) {}

  // Keeps the new text in the content's made list and returns a copy of `from` that carries it.
  Record made(const Record& from, const std::string& text) {
    c_.made.push_back(text);
    Record r = from;
    r.text = c_.made.back();
    return r;
  }

  // An entity of a newer version that already has its subclass markers (a file that
  // only lacks block records and objects): its tags as they are, with a handle and
  // owner for each part.
  Record modern(const Record& record, std::uint64_t owner) {
    // Splits the tags at each 0; tags before the first 0 are dropped.
    std::vector<std::vector<Tag>> parts;
    TagReader reader(record.text, c_.source, record.line);
    Tag tag;
    while (reader.next(tag)) {
      if (tag.code == 0) parts.emplace_back();
      if (!parts.empty()) parts.back().push_back(tag);
    }
    // An unclosed sequence gets a SEQEND part, which then gets a handle and owner like the rest.
    if (record.unclosed) parts.push_back({Tag{0, "SEQEND", record.line}});
    std::ostringstream text;
    TagWriter out(text);
    std::uint64_t first = 0;
    for (const std::vector<Tag>& part : parts) {
      std::uint64_t handle = 0;
      for (const Tag& t : part) {
        // The part's first 5 is kept as its handle; a part without one gets the next free handle.
        if (t.code == 5 && handle == 0) handle = reader.handle(t);
      }
      if (handle == 0) handle = next_++;
      if (first == 0) first = handle;
      std::vector<Tag> groups, rest;
      bool inGroup = false, seenClass = false, handleDone = false, ownerDone = false;
      // Starting after the 0, drops the first 5 and the first 330 outside a 102 group, and
      // collects 102 groups that come before any 100 so they are written between the handle and
      // the owner.
      for (std::size_t i = 1; i < part.size(); ++i) {
        const Tag& t = part[i];
        if (t.code == 5 && !handleDone) {
          handleDone = true;
          continue;
        }
        if (t.code == 100) seenClass = true;
        // A 102 whose value starts with "{" opens a group; any other 102 closes it.
        if (t.code == 102) inGroup = !t.value.empty() && t.value.front() == '{';
        if (t.code == 330 && !inGroup && !ownerDone) {
          ownerDone = true;
          continue;
        }
        (t.code == 102 || inGroup) && !seenClass ? groups.push_back(t) : rest.push_back(t);
      }
      out.raw(0, part.front().value);
      out.handle(5, handle);
      for (const Tag& t : groups) out.raw(t.code, t.value);
      // The first part is owned by `owner`; every later part (vertex, attribute, SEQEND) by the
      // first part's handle.
      out.handle(330, &part == &parts.front() ? owner : first);
      for (const Tag& t : rest) out.raw(t.code, t.value);
    }
    Record r = made(record, text.str());
    // The record takes the first part's handle, and it is closed now that a SEQEND is written.
    r.handle = first;
    r.unclosed = false;
    return r;
  }

  // An entity (with its vertices or attributes) with subclass markers and owners.
  std::optional<Record> entity(const Record& record, std::uint64_t owner) {
    // A record with any 100 tag already has its markers and takes modern's path instead.
    bool marked = false;  // has subclass markers
    {
      TagReader reader(record.text, c_.source, record.line);
      Tag tag;
      while (!marked && reader.next(tag)) marked = tag.code == 100;
    }
    if (marked) {
      if (record.unclosed) {
        warn_(c_.source + ": line " + std::to_string(record.line) + ": the " + record.type + " has no SEQEND after its " +
              (record.type == "POLYLINE" ? "vertices" : "attributes") + "; one is added");
      }
      return modern(record, owner);
    }
    std::vector<Part> parts = partsOf(record, c_.source);
    // A record with no 0 tag yields nothing.
    if (parts.empty()) return std::nullopt;
    if (record.unclosed) {
      warn_(c_.source + ": line " + std::to_string(record.line) + ": the " + record.type + " has no SEQEND after its " +
            (record.type == "POLYLINE" ? "vertices" : "attributes") + "; one is added");
      parts.push_back({Tag{0, "SEQEND", record.line}, 0, {}});
    }
    std::ostringstream text;
    TagWriter out(text);
    // The first part's flags name the subclasses of its VERTEX parts.
    const std::int64_t parentFlags = flagsOf(parts.front(), c_.source);
    std::uint64_t first = 0;
    for (Part& part : parts) {
      // A part of a type with no known markers drops the whole record, with a warning.
      const auto subclasses = subclassesOf(part.head.value, flagsOf(part, c_.source), parentFlags);
      if (!subclasses) {
        warn_(c_.source + ": line " + std::to_string(part.head.line) + ": a " + std::string(part.head.value) +
              " entity of an R12 file cannot be carried into the newer file written; it is left out");
        return std::nullopt;
      }
      const std::uint64_t handle = part.handle != 0 ? part.handle : next_++;
      if (first == 0) first = handle;
      out.raw(0, part.head.value);
      out.handle(5, handle);
      out.handle(330, &part == &parts.front() ? owner : first);
      // AcDbEntity comes first, followed by the entity-wide codes in the order the file has them.
      out.raw(100, "AcDbEntity");
      for (const Tag& tag : part.tags) {
        if (kEntityCodes.count(tag.code) != 0) out.raw(tag.code, tag.value);
      }
      // Each tag goes to the last later subclass that lists it, or else to the first subclass. For
      // an ARC, tag 50 is skipped at s=0 because AcDbArc lists it, then written at s=1; tag 40 is
      // listed by no later subclass, so it goes to AcDbCircle.
      for (std::size_t s = 0; s < subclasses->size(); ++s) {
        out.raw(100, (*subclasses)[s].name);
        for (const Tag& tag : part.tags) {
          if (kEntityCodes.count(tag.code) != 0 || tag.code >= 1000) continue;
          bool later = false;
          for (std::size_t k = s + 1; k < subclasses->size(); ++k) later = later || (*subclasses)[k].codes.count(tag.code) != 0;
          const bool mine = s == 0 ? !later : (*subclasses)[s].codes.count(tag.code) != 0 && !later;
          if (mine) out.raw(tag.code, tag.value);
        }
      }
      // Extended data (codes 1000 and up) comes last, after every subclass.
      for (const Tag& tag : part.tags) {
        if (tag.code >= 1000) out.raw(tag.code, tag.value);
      }
    }
    Record r = made(record, text.str());
    r.handle = first;
    return r;
  }

  // Keeps the head's handle or gives a new one; the owner is "0", and the head's own tags follow
  // except 2, which is written from table.name.
  Record tableHead(const Table& table) {
    std::ostringstream text;
    TagWriter out(text);
    const std::uint64_t handle = table.head.handle != 0 ? table.head.handle : next_++;
    out.raw(0, "TABLE");
    out.raw(2, table.name);
    out.handle(5, handle);
    out.raw(330, "0");
    out.raw(100, "AcDbSymbolTable");
    for (const Part& part : partsOf(table.head, c_.source)) {
      for (const Tag& tag : part.tags) {
        if (tag.code != 2) out.raw(tag.code, tag.value);
      }
    }
    // The DIMSTYLE table gets a second subclass marker after its other tags.
    if (table.name == "DIMSTYLE") out.raw(100, "AcDbDimStyleTable");
    Record r = made(table.head, text.str());
    r.handle = handle;
    return r;
  }

  Record tableEntry(const Record& entry, std::string_view table, std::uint64_t owner) {
    std::ostringstream text;
    TagWriter out(text);
    const std::vector<Part> parts = partsOf(entry, c_.source);
    const std::uint64_t handle = parts.front().handle != 0 ? parts.front().handle : next_++;
    out.raw(0, entry.type);
    // DIMSTYLE entries carry their handle as 105, others as 5; partsOf reads either one.
    out.handle(table == "DIMSTYLE" ? 105 : 5, handle);
    out.handle(330, owner);
    out.raw(100, "AcDbSymbolTableRecord");
    out.raw(100, tableRecordClass(table));
    for (const Tag& tag : parts.front().tags) out.raw(tag.code, tag.value);
    Record r = made(entry, text.str());
    r.handle = handle;
    return r;
  }

  // A block record owned by the BLOCK_RECORD table head, with its layout pointer 340 set to "0".
  Record blockRecord(const std::string& name, std::uint64_t handle, std::uint64_t owner) {
    std::ostringstream text;
    TagWriter out(text);
    out.raw(0, "BLOCK_RECORD");
    out.handle(5, handle);
    out.handle(330, owner);
    out.raw(100, "AcDbSymbolTableRecord");
    out.raw(100, "AcDbBlockTableRecord");
    out.text(2, name);
    out.raw(340, "0");
    return made(Record{{}, 0, "BLOCK_RECORD", handle}, text.str());
  }

  // Writes a BLOCK or ENDBLK owned by the block's record, on the layer of the last 8 tag or on
  // "0". For a BLOCK the name is written as both 2 and 3, in place of the file's.
  Record blockEnd(const Record& from, std::string_view type, std::uint64_t owner, const std::string& name) {
    std::ostringstream text;
    TagWriter out(text);
    const std::vector<Part> parts = partsOf(from, c_.source);
    const std::uint64_t handle = !parts.empty() && parts.front().handle != 0 ? parts.front().handle : next_++;
    out.raw(0, type);
    out.handle(5, handle);
    out.handle(330, owner);
    out.raw(100, "AcDbEntity");
    std::string layer = "0";
    if (!parts.empty()) {
      for (const Tag& tag : parts.front().tags) {
        if (tag.code == 8) layer = std::string(tag.value);
      }
    }
    out.text(8, layer);
    if (type == "BLOCK") {
      out.raw(100, "AcDbBlockBegin");
      out.text(2, name);
      for (const Tag& tag : parts.front().tags) {
        if (tag.code != 8 && tag.code != 2 && tag.code != 3) out.raw(tag.code, tag.value);
      }
      out.text(3, name);
    } else {
      out.raw(100, "AcDbBlockEnd");
    }
    Record r = made(from, text.str());
    r.handle = handle;
    return r;
  }

  void run();

 private:
  Content& c_;
  std::uint64_t& next_;
  const WarningSink& warn_;
};

void Upgrader::run() {
  // The counter moves past the blank's highest handle, so handles given out next cannot collide
  // with the blank's.
  const std::shared_ptr<const Content> blank = blankContentFrom(next_);
  next_ = blank->highestHandle + 1;

  // Tables: the file's, upgraded, in the order of the blank's; the blank's where the
  // file has none; the block records of the blank's layouts and of every block.
  std::vector<Table> tables;
  // Tables follow the blank's order; BLOCK_RECORD always comes from the blank, and the records of
  // the file's blocks are added to it below.
  for (const Table& own : blank->tables) {
    if (own.name == "BLOCK_RECORD") {
      tables.push_back(own);
      continue;
    }
    const Table* legacy = c_.table(own.name);
    if (legacy == nullptr) {
      tables.push_back(own);
      continue;
    }
    Table upgraded;
    upgraded.name = own.name;
    upgraded.head = tableHead(*legacy);
    for (const Record& entry : legacy->entries) upgraded.entries.push_back(tableEntry(entry, own.name, upgraded.head.handle));
    tables.push_back(std::move(upgraded));
  }
  // tables.back() is taken to be BLOCK_RECORD, so the blank's table list must end with it.
  Table& records = tables.back();
  std::vector<Block> blocks = blank->blocks;
  for (const Block& block : c_.blocks) {
    // ASCII upper case, so layout names match in either case.
    const std::string upper = [&] {
      std::string u = block.name;
      for (char& ch : u) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
      return u;
    }();
    if (upper == "$MODEL_SPACE" || upper == "$PAPER_SPACE" || upper == "*MODEL_SPACE" || upper == "*PAPER_SPACE") {
      continue;  // the blank's layouts take their place
    }
    // Each block gets a new record handle, which owns its BLOCK, ENDBLK and entities.
    const std::uint64_t record = next_++;
    records.entries.push_back(blockRecord(block.name, record, records.head.handle));
    Block upgraded;
    upgraded.name = block.name;
    upgraded.begin = blockEnd(block.begin, "BLOCK", record, block.name);
    for (const Record& e : block.entities) {
      // Entities that cannot be upgraded are left out of the block.
      if (auto r = entity(e, record)) upgraded.entities.push_back(*r);
    }
    upgraded.end = blockEnd(block.end, "ENDBLK", record, block.name);
    blocks.push_back(std::move(upgraded));
  }
  c_.tables = std::move(tables);
  c_.blocks = std::move(blocks);
  // Objects and classes come wholly from the blank.
  c_.objects = blank->objects;
  c_.classes = blank->classes;
  c_.legacyBlank = blank;
  // The model and paper space handles are found by name among the block records.
  for (const Record& r : records.entries) {
    const std::string_view name = recordValue(r, 2);
    if (name == "*Model_Space") c_.modelSpace = r.handle;
    if (name == "*Paper_Space") c_.paperSpace = r.handle;
  }
  // highestHandle is raised to the last handle given out.
  c_.highestHandle = std::max(c_.highestHandle, next_ - 1);
}

}  // namespace

// Upgrades the whole content in place, moving nextHandle past every handle used.
void upgradeLegacy(Content& content, std::uint64_t& nextHandle, const WarningSink& warn) {
  Upgrader(content, nextHandle, warn).run();
}

// Upgrades one entity on its own: owned by the paper space when its 67 is "1" once leading spaces
// are skipped, otherwise by the model space.
std::optional<Record> upgradeEntity(Content& content, const Record& record, std::uint64_t& nextHandle,
                                    const WarningSink& warn) {
  Upgrader upgrader(content, nextHandle, warn);
  std::string_view space = recordValue(record, 67);
  while (!space.empty() && space.front() == ' ') space.remove_prefix(1);
  const bool paper = space == "1";
  auto out = upgrader.entity(record, paper ? content.paperSpace : content.modelSpace);
  content.highestHandle = std::max(content.highestHandle, nextHandle - 1);
  return out;
}

}  // namespace cad::dxf
