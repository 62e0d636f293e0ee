// What a DXF drawing holds beyond the drawing model, kept as the file's own tags:
// header, classes, tables, blocks, entities of kinds the suite does not draw,
// objects; and where each modelled entity came from, so that one the program left
// alone is written back exactly as it was read.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/drawing/drawing.h"
#include "common/files/dxf/dxf_entity_texts.h"

namespace cad::dxf {

// The application name under which the suite keeps its own values as extended data.
inline constexpr const char* kAppName = "CIVIL_DRAWING";

// The largest handle a drawing read from DXF may hold: model handles are 32-bit, and
// the next one must still fit.
inline constexpr std::uint64_t kLargestFileHandle = 2147483646;

// One entity (with its vertices or attributes and their SEQEND), object, table
// entry, header variable or block delimiter: its tags as UTF-8 text.
struct Record {
  std::string_view text;  // from its "0" (or "9") group code to the next one
  std::size_t line = 0;   // line of its first group code in the file
  std::string type;       // "INSERT", "LAYER", "$ACADVER", ...
  std::uint64_t handle = 0;
  // A POLYLINE (or an INSERT with attributes) whose SEQEND the file lacks; the reader
  // adds one.
  bool unclosed = false;
};

struct Table {
  std::string name;  // "LAYER", "BLOCK_RECORD", ...
  Record head;       // the TABLE record
  std::vector<Record> entries;
};

struct Block {
  std::string name;
  Record begin;  // BLOCK
  std::vector<Record> entities;
  Record end;  // ENDBLK
};

// A modelled entity as the file had it. Compact, as a drawing may hold many.
struct Source {
  Handle handle = 0;  // the model entity made from it (the first, when several)
  std::uint32_t length = 0;
  std::uint64_t offset = 0;  // in Content::entityTexts
  std::uint32_t line = 0;
  // 1 + its index in Content::made when its text was made while reading (an entity of
  // an R12 file in the newer form), else 0.
  std::uint32_t made : 31 = 0;
  // Written anew even when unchanged: its record needed a repair, or could not be
  // brought to the form written.
  std::uint32_t rewrite : 1 = 0;
  // The model entities made from it as read (piecesDigest), so that the writer tells an
  // entity the program left alone without reading the record again.
  std::uint64_t digest = 0;
};
static_assert(sizeof(Source) == 32);

// The digest of a source's entities, in order: the first and its further pieces.
inline std::uint64_t piecesDigest(std::uint64_t sofar, std::uint64_t entity) {
  return (sofar ^ entity) * 0x100000001B3ULL + 0x9E3779B97F4A7C15ULL;
}

// A GROUP object whose group is in the model.
struct GroupSource {
  Record record;
  std::string name;                    // its key in the group dictionary
  std::vector<std::uint64_t> members;  // the file's member list, in order
};

// How names and colours of the file were read, kept to read a record again alike.
struct ReadContext {
  std::map<std::string, int> layerNumbers;  // layer name -> model layer number
  std::map<std::string, Color> layerColors;
  std::map<int, std::string> layerNames;  // model layer number -> layer name
  double scale = 1;                       // the drawing's scale when read
  bool legacy = false;                    // a file without subclass markers (R12 and older)
};

// One place in the ENTITIES section: a model entity's handle, or a carried entity.
// Four bytes, as a file may hold millions.
struct Place {
  std::uint32_t value : 31 = 0;  // model handle, or index into Content::entities
  std::uint32_t carried : 1 = 0;
};
static_assert(sizeof(Place) == 4);
// Model handles and indices of carried entities are below 2^31.
inline Place modelPlace(Handle handle) { return Place{static_cast<std::uint32_t>(handle) & 0x7FFFFFFFU, 0}; }
inline Place carriedPlace(std::size_t index) { return Place{static_cast<std::uint32_t>(index) & 0x7FFFFFFFU, 1}; }

class Content : public ForeignContent {
 public:
  std::string format() const override { return "DXF"; }
  std::vector<std::string> summary() const override;

  // The whole file as UTF-8; records point into it but for those of the ENTITIES
  // section, whose text the reader lets go once read (letGo): a modelled entity's is in
  // entityTexts, a carried one's in made.
  std::shared_ptr<const std::string> text;
  std::deque<std::string> made;  // texts of records made, or kept, while reading
  EntityTexts entityTexts;
  std::string source;   // the file's name, for messages
  std::string version;  // $ACADVER as read

  std::vector<Record> header;  // one record per variable
  std::vector<Record> classes;
  std::vector<Table> tables;
  std::vector<Block> blocks;
  std::vector<Record> entities;  // carried entities of the ENTITIES section
  std::vector<Place> order;      // the ENTITIES section as read
  std::vector<Record> objects;   // every object but the modelled groups
  std::vector<std::string> otherSections;  // sections this reader does not know, whole

  std::vector<Source> sources;  // by ascending handle
  std::unordered_map<Handle, std::vector<Handle>> pieces;  // further entities of one source
  std::map<Handle, GroupSource> groups;
  std::map<int, Record> layers;  // LAYER entries by model layer number
  // Blocks that show one modelled entity (a dimension's "*D3", a mark's "*U4"): they
  // are written only with that entity as it was read.
  std::map<std::string, Handle> ownedBlocks;
  ReadContext context;
  std::uint64_t highestHandle = 0;
  // A legacy file's layouts and dictionaries come from the blank drawing, kept here
  // as records point into its text.
  std::shared_ptr<const Content> legacyBlank;
  std::uint64_t modelSpace = 0, paperSpace = 0;  // block records of a legacy file's layouts

  // What the file held that the model does not, by kind, for summary().
  std::map<std::string, std::size_t> carriedCounts;

  const Source* sourceOf(Handle handle) const;
  // The record's text; valid until `reader` reads one of another block.
  std::string_view sourceText(const Source& of, EntityTexts::Reader& reader) const {
    if (of.made != 0) return made[of.made - 1];
    return entityTexts.text(of.offset, of.length, reader);
  }
  const Table* table(std::string_view name) const;
};

}  // namespace cad::dxf
