// Writing a DXF document, section by section, as planned (dxf_writer_plan.cpp).
#include "common/files/dxf/dxf_writer.h"

#include <algorithm>

#include "common/files/dxf/dxf_document_writer.h"

#include "common/files/dxf/dxf_blank.h"
#include "common/files/dxf/dxf_code_page.h"
#include "common/files/dxf/dxf_content.h"
#include "common/files/dxf/dxf_counts.h"
#include "common/files/dxf/dxf_entity_read.h"
#include "common/files/dxf/dxf_entity_write.h"
#include "common/files/dxf/dxf_extended_data.h"
#include "common/files/dxf/dxf_records.h"
#include "common/files/dxf/dxf_tags.h"
#include "common/picture/picture_shapes.h"

namespace cad::dxf::detail {

// Runs writeTags and turns a ConversionError into a DrawingFileError prefixed with
// describe(record). A record with an empty type, such as the one writeModelEntity builds for a
// verbatim entity, lets the ConversionError through unchanged so that its caller can name the
// entity instead.
void DocumentWriter::writeRecord(const Record& record, const std::vector<std::uint64_t>* reactors,
                                 std::uint64_t newHandle, std::uint64_t newOwner) {
  try {
    writeTags(record, reactors, newHandle, newOwner);
  } catch (const ConversionError& e) {
    // A text the code page written cannot hold, named with the record that has it.
    if (record.type.empty()) throw;
    throw DrawingFileError(describe(record) + ": " + e.what());
  }
}

// Reads the whole record first, then writes its tags back in order. Count values are corrected,
// the handle and owner before the first 330 may be replaced, and reactor groups are rebuilt:
// either from `reactors`, written right after the handle, or from the record's own reactors still
// alive when `reactors` is null.
void DocumentWriter::writeTags(const Record& record, const std::vector<std::uint64_t>* reactors,
                               std::uint64_t newHandle, std::uint64_t newOwner) {
  // Starting the reader at the record's own line makes any fault name the file's line.
  TagReader reader(record.text, c_->source, record.line);
  // The buffer is a member reused across calls; its tags are views into record.text, so they are
  // valid only while this call runs.
  std::vector<Tag>& tags = recordTags_;
  tags.clear();
  {
    Tag tag;
    while (reader.next(tag)) tags.push_back(tag);
  }
  // Counts that disagree with their data are written as the data has it.
  std::vector<CountFix> fixes;
  // countFixes runs only for record types whose first tag value hasCounts accepts; each fix names
  // a tag by its index in `tags`.
  if (!tags.empty() && hasCounts(tags.front().value)) fixes = countFixes(tags);
  bool first = true;
  bool inReactors = false;
  bool ownerDone = false;
  std::vector<std::uint64_t> kept;
  TagWriter& w = *w_;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const Tag& tag = tags[i];
    if (tag.code == 0) {
      // Only the first sub-entity of a record takes the given list; after a second code 0 the loop
      // falls back to filtering that sub-entity's own reactor group.
      if (!first) reactors = nullptr;  // a VERTEX or ATTRIB keeps its own
      first = false;
      w.raw(0, tag.value);
      continue;
    }
    // Inside a reactor group no original tag is written. With a given list the group is dropped,
    // since the list was already written after the handle. Without one, alive handles are
    // collected and written at the closing 102; if none survive, the group is dropped entirely.
    if (inReactors) {
      if (tag.code == 102) {
        inReactors = false;
        if (reactors == nullptr && !kept.empty()) {
          w.raw(102, "{ACAD_REACTORS");
          for (std::uint64_t h : kept) w.handle(330, h);
          w.raw(102, "}");
        }
      } else if (tag.code == 330 && reactors == nullptr) {
        if (auto h = parseHandle(tag.value); h && alive(*h)) kept.push_back(*h);
      }
      continue;
    }
    // The opening tag is not written here; the closing branch above writes it only when there is
    // something to list.
    if (tag.code == 102 && tag.value == "{ACAD_REACTORS") {
      inReactors = true;
      kept.clear();
      continue;
    }
    // A linear search per tag; fixes are few, and each matches one tag position.
    const auto fix = std::find_if(fixes.begin(), fixes.end(), [i](const CountFix& f) { return f.index == i; });
    if (fix != fixes.end()) {
      w.integer(tag.code, fix->actual);
    } else if ((tag.code == 5 || tag.code == 105) && newHandle != 0 && !ownerDone) {
      w.handle(tag.code, newHandle);
    } else if (tag.code == 330 && newOwner != 0 && !ownerDone) {
      w.handle(330, newOwner);
    } else {
      w.carried(tag.code, tag.value);
    }
    // The given reactors go right after the handle tag; with `reactors` cleared at the second code
    // 0, this happens for the first sub-entity only.
    if ((tag.code == 5 || tag.code == 105) && reactors != nullptr && !reactors->empty()) {
      w.raw(102, "{ACAD_REACTORS");
      for (std::uint64_t h : *reactors) w.handle(330, h);
      w.raw(102, "}");
    }
    if (tag.code == 330 && !ownerDone) ownerDone = true;
  }
}

// plan() must run first: it fixes next_, every claimed handle, layers_, blocks_, groups_ and the
// dictionaries used by every section below. w_ points at a local writer, so it is valid only
// during this call.
void DocumentWriter::write(std::ostream& stream) {
  plan();
  // r2000_ selects CP932 encoding for every text written.
  TagWriter writer(stream, r2000_);
  w_ = &writer;
  writeHeader();
  writer.raw(0, "SECTION");
  writer.raw(2, "CLASSES");
  for (const Record& r : c_->classes) writeRecord(r);
  writer.raw(0, "ENDSEC");
  writeTables();
  writeBlocks();
  writeEntities();
  writeObjects();
  // Sections the writer does not model are carried tag by tag; their texts are re-encoded by
  // carried(), the rest are written as read.
  for (const std::string& section : c_->otherSections) {
    TagReader reader(section, c_->source);
    Tag tag;
    while (reader.next(tag)) writer.carried(tag.code, tag.value);
  }
  writer.raw(0, "EOF");
}

void DocumentWriter::writeHeader() {
  TagWriter& w = *w_;
  w.raw(0, "SECTION");
  w.raw(2, "HEADER");
  w.raw(9, "$ACADVER");
  // The version string follows the chosen option and is never taken from the file's own $ACADVER.
  w.raw(1, r2000_ ? "AC1015" : "AC1027");
  // Used when the file has no $DWGCODEPAGE. For R2000 the value is always ANSI_932, to match the
  // CP932 encoding; otherwise the last $DWGCODEPAGE read wins.
  std::string codePage = "ANSI_1252";
  for (const Record& r : c_->header) {
    if (r.type == "$DWGCODEPAGE") codePage = std::string(recordValue(r, 3));
  }
  w.raw(9, "$DWGCODEPAGE");
  w.text(3, r2000_ ? "ANSI_932" : codePage);
  // These variables are written below with values derived here. $HANDSEED in particular must
  // follow planning, because it uses next_.
  for (const Record& r : c_->header) {
    if (r.type == "$ACADVER" || r.type == "$DWGCODEPAGE" || r.type == "$HANDSEED" || r.type == "$CLAYER" ||
        r.type == "$DIMSCALE" || r.type == "$LWDISPLAY") {
      continue;
    }
    writeRecord(r);
  }
  // The drawing's scale as the dimension scale, so that other programs size arrowheads
  // and dimension texts for it; a file's own stays while the drawing's scale is the one
  // read (a $DIMSCALE of 0.5 gives a drawing of 1 : 1, and is kept). A drawing of the
  // suite's own shows its lineweights.
  const Record* dimensionScale = nullptr;
  // If the header repeats $DIMSCALE, the last record wins.
  for (const Record& r : c_->header) dimensionScale = r.type == "$DIMSCALE" ? &r : dimensionScale;
  const double scale = drawingScale(d_) > 0 ? drawingScale(d_) : 1.0;
  // The file's record is kept only when the drawing came from a file and its scale still equals
  // the scale read. Otherwise the drawing's scale is written, or 1.0 when that scale is not
  // positive.
  if (fromFile_ && dimensionScale != nullptr && scale == c_->context.scale) {
    writeRecord(*dimensionScale);
  } else {
    w.raw(9, "$DIMSCALE");
    w.real(40, scale);
  }
  const Record* display = nullptr;
  for (const Record& r : c_->header) display = r.type == "$LWDISPLAY" ? &r : display;
  // A read file keeps its own $LWDISPLAY, and one without it gets none; a drawing not read from a
  // file gets 1.
  if (fromFile_ && display != nullptr) {
    writeRecord(*display);
  } else if (!fromFile_) {
    w.raw(9, "$LWDISPLAY");
    w.integer(290, 1);
  }
  w.raw(9, "$CLAYER");
  w.text(8, layerName(d_.modal.layer));
  w.raw(9, "$HANDSEED");
  // next_ is one past the last handle claimed in planning, so every handle in the file lies below
  // the seed.
  w.handle(5, next_);
  w.raw(0, "ENDSEC");
}

// Writes one LAYER entry. A number with no entry in the model's layer table is written with a
// default Layer.
void DocumentWriter::writeLayer(int number, const LayerPlan& plan, std::uint64_t table) {
  TagWriter& w = *w_;
  const auto model = d_.layers.find(number);
  const bool listed = model != d_.layers.end();
  const Layer layer = listed ? model->second : Layer{};
  // The file's entry passes through with its name replaced. Extended data (codes from 1000) of
  // this suite is dropped, because writeLayerData writes it anew. Other applications' data is held
  // and written after it, and `other` switches at each 1001 application name.
  if (plan.source != nullptr) {
    // The file's entry with the name it is written under and the suite's values anew;
    // other applications' values follow those.
    TagReader reader(plan.source->text, c_->source, plan.source->line);
    Tag tag;
    std::vector<CarriedTag> others;
    bool other = false;
    while (reader.next(tag)) {
      if (tag.code == 1001) other = tag.value != kAppName;
      if (tag.code >= 1000) {
        if (other) others.emplace_back(tag.code, tag.value);
      } else if (tag.code == 2) {
        w.text(2, plan.name);
      } else {
        w.carried(tag.code, tag.value);
      }
    }
    writeLayerData(w, number, layer, listed, plan.nameDiffers);
    for (const auto& [code, value] : others) w.carried(code, value);
    return;
  }
  // A layer new to the file gets flags 0, color 7 and the Continuous linetype, then the suite's
  // data.
  w.raw(0, "LAYER");
  w.handle(5, plan.handle);
  w.handle(330, table);
  w.raw(100, "AcDbSymbolTableRecord");
  w.raw(100, "AcDbLayerTableRecord");
  w.text(2, plan.name);
  w.integer(70, 0);
  w.integer(62, 7);
  w.raw(6, "Continuous");
  writeLayerData(w, number, layer, listed, plan.nameDiffers);
}

void DocumentWriter::writeDimensionStyle(std::uint64_t table) {
  TagWriter& w = *w_;
  // Without a positive modal dimension text height, 2.5 is used.
  const double height = d_.modal.dimensionText.height > 0 ? d_.modal.dimensionText.height : 2.5;
  w.raw(0, "DIMSTYLE");
  w.handle(105, dimensionStyle_);
  w.handle(330, table);
  w.raw(100, "AcDbSymbolTableRecord");
  w.raw(100, "AcDbDimStyleTableRecord");
  w.raw(2, kDimensionStyleName);
  w.integer(70, 0);
  // The same rule as the header's $DIMSCALE: the drawing's scale, or 1.0 when not positive.
  w.real(40, drawingScale(d_) > 0 ? drawingScale(d_) : 1.0);  // DIMSCALE
  w.real(41, picture::Looks::kArrowHeadLength);                  // DIMASZ
  w.real(42, 0.0);                                               // DIMEXO: from the measured point
  w.real(44, picture::Looks::kTickHalfLength);                   // DIMEXE
  w.real(140, height);                                           // DIMTXT
  w.real(141, 0.0);                                              // DIMCEN
  w.real(142, picture::Looks::kTickHalfLength);                  // DIMTSZ: ticks on dimension lines
  w.real(147, picture::Looks::kDimensionTextGap);                // DIMGAP
  w.integer(77, 1);                                              // DIMTAD: text above the line
  w.integer(371, lineweightOfThin());                           // DIMLWD
  w.integer(372, lineweightOfThin());                           // DIMLWE
}

// Tables follow the file's list of tables. The LAYER table's entries all come from layers_,
// covering file layers and new ones alike. Other tables keep their entries, except block records
// of dropped blocks and the suite's dimension style, which is written anew. Planned additions come
// before ENDTAB.
void DocumentWriter::writeTables() {
  TagWriter& w = *w_;
  w.raw(0, "SECTION");
  w.raw(2, "TABLES");
  for (const Table& table : c_->tables) {
    writeRecord(table.head);
    if (table.name == "LAYER") {
      for (const auto& [number, plan] : layers_) {
        try {
          writeLayer(number, plan, table.head.handle);
        } catch (const ConversionError& e) {
          // Names the layer by its planned name and handle, since the message would otherwise not
          // say which layer failed.
          throw DrawingFileError("the layer \"" + plan.name + "\" (LAYER " + handleText(plan.handle) + "): " + e.what());
        }
      }
    } else {
      for (const Record& r : table.entries) {
        if (table.name == "BLOCK_RECORD" && droppedBlocks_.count(std::string(recordValue(r, 2))) != 0) continue;
        if (table.name == "DIMSTYLE" && recordValue(r, 2) == kDimensionStyleName) continue;  // made anew below
        writeRecord(r);
      }
      if (table.name == "DIMSTYLE") writeDimensionStyle(table.head.handle);
    }
    // Entries copied from the blank content, each given its claimed handle and this table's head
    // as owner; missingHandles_[table] runs parallel to missingEntries_[table].
    if (const auto missing = missingEntries_.find(table.name); missing != missingEntries_.end()) {
      for (std::size_t i = 0; i < missing->second.size(); ++i) {
        writeRecord(*missing->second[i].second, nullptr, missingHandles_[table.name][i], table.head.handle);
      }
    }
    // The suite's own APPID, written only when planObjects found none in the file and claimed a
    // handle for it.
    if (table.name == "APPID" && missingHandles_.count("APPID:ours") != 0) {
      w.raw(0, "APPID");
      w.handle(5, missingHandles_["APPID:ours"].front());
      w.handle(330, table.head.handle);
      w.raw(100, "AcDbSymbolTableRecord");
      w.raw(100, "AcDbRegAppTableRecord");
      w.raw(2, kAppName);
      w.integer(70, 0);
    }
    // One record for each block planned for a model entity; its handle is the owner written in
    // that block's BLOCK and ENDBLK below.
    if (table.name == "BLOCK_RECORD") {
      for (const auto& [entity, block] : blocks_) {
        w.raw(0, "BLOCK_RECORD");
        w.handle(5, block.record);
        w.handle(330, table.head.handle);
        w.raw(100, "AcDbSymbolTableRecord");
        w.raw(100, "AcDbBlockTableRecord");
        w.text(2, block.name);
        w.raw(340, "0");
        w.integer(70, 0);
        w.integer(280, 1);
        w.integer(281, 0);
      }
    }
    w.raw(0, "ENDTAB");
  }
  w.raw(0, "ENDSEC");
}

// The file's blocks are written as read, except those dropped in planning; then one anonymous
// block is written per entity in blocks_, with handles claimed by planBlocks.
void DocumentWriter::writeBlocks() {
  TagWriter& w = *w_;
  w.raw(0, "SECTION");
  w.raw(2, "BLOCKS");
  for (const Block& block : c_->blocks) {
    if (droppedBlocks_.count(block.name) != 0) continue;
    writeRecord(block.begin);
    for (const Record& r : block.entities) writeRecord(r);
    writeRecord(block.end);
  }
  // The start of a block's BLOCK and ENDBLK entities.
  auto delimiter = [&w](std::string_view type, std::uint64_t handle, std::uint64_t record,
                        std::string_view subclass) {
    w.raw(0, type);
    w.handle(5, handle);
    w.handle(330, record);
    w.raw(100, "AcDbEntity");
    w.raw(8, "0");
    w.raw(100, subclass);
  };
  for (const auto& [entity, block] : blocks_) {
    const Entity& e = d_.at(entity);
    const Point base = blockBase(e.shape);
    delimiter("BLOCK", block.begin, block.record, "AcDbBlockBegin");
    w.text(2, block.name);
    w.integer(70, 1);  // anonymous
    w.real(10, base.x);
    w.real(20, base.y);
    w.real(30, 0);
    w.text(3, block.name);
    w.raw(1, "");
    // Starts at firstPiece, the first of the run of handles planBlocks reserved for this block's
    // pieces.
    std::uint64_t piece = block.firstPiece;
    writeBlockContent(w, e, d_, block.record, piece);
    delimiter("ENDBLK", block.end, block.record, "AcDbBlockEnd");
  }
  w.raw(0, "ENDSEC");
}

// Absorbed handles are pieces already contained in their source's verbatim record, so they are
// skipped here. Only entities read from a file have a source and carried parts.
void DocumentWriter::writeModelEntity(Handle handle) {
  if (absorbed_.count(handle) != 0) return;
  const Source* source = fromFile_ ? c_->sourceOf(handle) : nullptr;
  CarriedParts parts;
  if (source != nullptr) parts = carriedParts(c_->sourceText(*source, sources_), source->line);
  // The entity's carried reactors still alive, plus every group that lists it.
  const std::vector<std::uint64_t> reactors = reactorsOf(static_cast<std::uint64_t>(handle), parts.reactors);
  if (verbatim_.count(handle) != 0) {
    // A verbatim entity is its file text written back with the reactors recomputed. The empty type
    // lets a ConversionError reach writeEntities, which names the entity.
    Record record{c_->sourceText(*source, sources_), source->line, "", static_cast<std::uint64_t>(handle)};
    writeRecord(record, &reactors);
    return;
  }
  const Entity& entity = d_.at(handle);
  EntityFrame frame;
  frame.handle = static_cast<std::uint64_t>(handle);
  frame.owner = modelSpace_;
  frame.reactors = reactors;
  frame.layer = layerName(entity.layer);
  frame.scale = drawingScale(d_);
  frame.dimensionStyle = kDimensionStyleName;
  if (const auto block = blocks_.find(handle); block != blocks_.end()) frame.block = block->second.name;
  if (source != nullptr) {
    frame.carried = &parts;
    TagReader reader(c_->sourceText(*source, sources_), c_->source, source->line);
    const RecordTags tags = splitRecord(c_->sourceText(*source, sources_), source->line, c_->source);
    // The file's color form is kept only when the source had a color and that color, as read,
    // still equals the model's pen color.
    frame.keepColor = !parts.color.empty() && entityColor(tags.own, reader, c_->context) == entity.pen.color;
  }
  writeEntity(*w_, entity, d_, frame);
}

// Carried entities are placed by their order in the file. Example: order A, B, X with B deleted;
// `last` stays A, so X is written after A. Carried entities before any surviving model entity go
// first.
void DocumentWriter::writeEntities() {
  TagWriter& w = *w_;
  w.raw(0, "SECTION");
  w.raw(2, "ENTITIES");
  // Each carried entity follows the model entity it followed in the file, or the
  // nearest one before that which is still there.
  std::unordered_map<Handle, std::vector<std::size_t>> after;
  std::vector<std::size_t> atStart;
  Handle last = 0;
  for (const Place& place : c_->order) {
    if (!place.carried) {
      const Handle h = static_cast<Handle>(place.value);
      // `last` moves only to entities the drawing still holds.
      if (d_.contains(h)) last = h;
      continue;
    }
    (last == 0 ? atStart : after[last]).push_back(place.value);
  }
  auto writeCarried = [&](std::size_t index) {
    const Record& r = c_->entities[index];
    const std::vector<std::uint64_t> reactors = reactorsOf(r.handle, carriedParts(r.text, r.line).reactors);
    try {
      writeRecord(r, &reactors);
    } catch (const ConversionError& e) {
      throw DrawingFileError(describe(r) + ": " + e.what());
    }
  };
  for (std::size_t index : atStart) writeCarried(index);
  // leaves_ holds the model's non-group entities in model order.
  for (Handle h : leaves_) {
    try {
      writeModelEntity(h);
    } catch (const ConversionError& e) {
      throw DrawingFileError(std::string("the ") + kindName(d_.at(h).shape) + " with handle " + handleText(static_cast<std::uint64_t>(h)) + ": " + e.what());
    }
    if (const auto follow = after.find(h); follow != after.end()) {
      for (std::size_t index : follow->second) writeCarried(index);
    }
  }
  w.raw(0, "ENDSEC");
}

// Writes one GROUP object, owned by and reacting to the group dictionary. For a group read from a
// file, the description and the 70 and 71 values are taken as read, and other applications' data
// is carried after the suite's group data.
void DocumentWriter::writeGroup(const GroupPlan& plan) {
  TagWriter& w = *w_;
  const Entity& entity = d_.at(plan.group);
  const auto& group = std::get<Group>(entity.shape);
  GroupData data{entity.pen, entity.layer, plan.nested, group.attributes};
  std::string description;
  // Starts-with test: a name beginning with "*" is marked unnamed, e.g. "*A3" gives 70 "1".
  std::string unnamed = plan.name.rfind("*", 0) == 0 ? "1" : "0";
  std::string selectable = "1";
  std::vector<CarriedTag> otherData;
  if (plan.source != nullptr) {
    const RecordTags tags = splitRecord(plan.source->record.text, plan.source->record.line, c_->source);
    for (const Tag& tag : tags.own) {
      if (tag.code == 300) description = decodeCarets(tag.value);
      if (tag.code == 70) unnamed = std::string(tag.value);
      if (tag.code == 71) selectable = std::string(tag.value);
    }
    otherData = carriedParts(plan.source->record.text, plan.source->record.line).otherData;
  }
  w.raw(0, "GROUP");
  w.handle(5, static_cast<std::uint64_t>(plan.group));
  w.raw(102, "{ACAD_REACTORS");
  w.handle(330, groupDictionary_);
  w.raw(102, "}");
  w.handle(330, groupDictionary_);
  w.raw(100, "AcDbGroup");
  w.text(300, description);
  w.raw(70, unnamed);
  w.raw(71, selectable);
  for (std::uint64_t m : plan.members) w.handle(340, m);
  writeGroupData(w, data);
  for (const auto& [code, value] : otherData) w.carried(code, value);
}

void DocumentWriter::writeSettings() {
  TagWriter& w = *w_;
  w.raw(0, "XRECORD");
  w.handle(5, settings_);
  w.raw(102, "{ACAD_REACTORS");
  w.handle(330, rootDictionary_);
  w.raw(102, "}");
  w.handle(330, rootDictionary_);
  w.raw(100, "AcDbXrecord");
  w.integer(280, 1);
  writeDrawingData(w, d_);
}

// Objects are written as read, except the root and group dictionaries, which are rebuilt, and the
// settings record. Groups are written right after their dictionary.
void DocumentWriter::writeObjects() {
  TagWriter& w = *w_;
  w.raw(0, "SECTION");
  w.raw(2, "OBJECTS");
  for (const Record& r : c_->objects) {
    if (r.handle == rootDictionary_ || r.handle == groupDictionary_) {
      // Dictionaries made anew: the root with the drawing's settings, the groups' with
      // every group that is written.
      TagReader reader(r.text, c_->source, r.line);
      Tag tag;
      std::string name;
      bool hasSettings = false;
      std::vector<std::pair<int, std::string_view>> held;
      while (reader.next(tag)) {
        // A name is held until its 350 or 360 handle, so an entry that is dropped loses its name
        // as well.
        if (tag.code == 3) {
          name = std::string(tag.value);
          continue;
        }
        if (tag.code == 350 || tag.code == 360) {
          const auto h = parseHandle(tag.value);
          // The group dictionary loses entries for dead handles, for groups read into the model
          // and for groups the model holds, because groups_ lists those again below.
          if (r.handle == groupDictionary_ && (!h || !alive(*h) || modelGroupsRead_.count(*h) != 0 ||
                                               (*h <= 2147483646 && d_.contains(static_cast<Handle>(*h))))) {
            continue;  // a group that is gone, or one written below
          }
          if (r.handle == rootDictionary_ && name == kAppName) hasSettings = true;
          w.text(3, name);
          w.carried(tag.code, tag.value);
          continue;
        }
        w.carried(tag.code, tag.value);
      }
      // A root without the suite's entry gets one pointing at the settings record.
      if (r.handle == rootDictionary_ && !hasSettings) {
        w.raw(3, kAppName);
        w.handle(350, settings_);
      }
      // A group dictionary claimed in planning is named in the root, then written, together with
      // its groups, straight after the root's tags.
      if (r.handle == rootDictionary_ && newGroupDictionary_) {
        w.raw(3, "ACAD_GROUP");
        w.handle(350, groupDictionary_);
        w.raw(0, "DICTIONARY");
        w.handle(5, groupDictionary_);
        w.handle(330, rootDictionary_);
        w.raw(100, "AcDbDictionary");
        w.integer(281, 1);
        for (const GroupPlan& g : groups_) {
          w.text(3, g.name);
          w.handle(350, static_cast<std::uint64_t>(g.group));
        }
        for (const GroupPlan& g : groups_) writeGroup(g);
      }
      if (r.handle == groupDictionary_) {
        for (const GroupPlan& g : groups_) {
          w.text(3, g.name);
          w.handle(350, static_cast<std::uint64_t>(g.group));
        }
        for (const GroupPlan& g : groups_) writeGroup(g);
      }
      continue;
    }
    // A settings record found in the file is replaced by the drawing's current settings.
    if (r.handle == settings_ && settingsFound_) {
      writeSettings();
      continue;
    }
    try {
      writeRecord(r);
    } catch (const ConversionError& e) {
      throw DrawingFileError(describe(r) + ": " + e.what());
    }
  }
  // A file without a settings record gets one at the end of OBJECTS, under the handle claimed in
  // planning.
  if (!settingsFound_) writeSettings();
  w.raw(0, "ENDSEC");
}


}  // namespace cad::dxf::detail

namespace cad {

// A ConversionError raised outside any record, for instance in a header text, still reaches the
// caller as a DrawingFileError with its message.
void writeDxf(const Drawing& drawing, std::ostream& out, const DxfWriteOptions& options) {
  dxf::detail::DocumentWriter writer(drawing, options);
  try {
    writer.write(out);
  } catch (const dxf::ConversionError& e) {
    throw DrawingFileError(e.what());
  }
}

}  // namespace cad
