/*
 * Writes a Drawing as DXF text by merging the model with the Content it was read from, or with
 * blank content when it was not read from DXF. DocumentWriter::write calls plan() first, which
 * reserves every new handle, picks layer, block and group names, and decides which entities are
 * copied from the file as they stood. Then HEADER, CLASSES, TABLES, BLOCKS, ENTITIES, OBJECTS and
 * any other sections of the file are written in that order through one TagWriter. The write
 * methods only read the plan's maps (blocks_, layers_, groups_, listedBy_, carried_), so plan must
 * run before them; alive() uses those maps to decide which handles in carried records and reactor
 * lists are kept. writeDxf wraps the writer and turns any ConversionError that escapes into a
 * DrawingFileError.
 */
#include "common/files/dxf_writer.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "common/files/dxf_blank.h"
#include "common/files/dxf_code_page.h"
#include "common/files/dxf_content.h"
#include "common/files/dxf_entity_read.h"
#include "common/files/dxf_entity_write.h"
#include "common/files/dxf_extended_data.h"
#include "common/files/dxf_records.h"
#include "common/files/dxf_tags.h"
#include "common/files/picture_shapes.h"

namespace cad {

namespace {

using namespace dxf;

// Only ASCII a-z are raised, and every other byte, including UTF-8 multibyte sequences, is left as
// it is. Names are compared through this to match without regard to case, so "*Model_Space" equals
// "*MODEL_SPACE".
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

// A name other CAD programs take for a layer.
bool validLayerName(const std::string& name) {
  // The 255 limit counts bytes, not characters, so a name of 100 three-byte UTF-8 letters (300
  // bytes) is refused. Any byte below 0x20 or any of the listed punctuation also fails it, so
  // "A:B" falls back to a generated name in planLayers.
  if (name.empty() || name.size() > 255 || name.front() == ' ' || name.back() == ' ') return false;
  if (firstInvalidUtf8(name) != std::string::npos) return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || std::string_view("<>/\\\":;?*|=`").find(c) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

// Builds the type, then the handle when it is nonzero, then the source line when it is nonzero;
// the result prefixes the DrawingFileError messages raised by writeEntities and writeObjects.
std::string describe(const Record& record) {
  std::string out = record.type;
  if (record.handle != 0) out += " " + handleText(record.handle);
  if (record.line != 0) out += " (line " + std::to_string(record.line) + " of the drawing read)";
  return out;
}

// A model layer as written: its DXF name, whether that differs from the model's name,
// and the file's own LAYER entry if it had one.
struct LayerPlan {
  std::string name;
  bool nameDiffers = false;
  const Record* source = nullptr;
  // The handle of the file's entry when there is one; otherwise planLayers claims a new one.
  std::uint64_t handle = 0;
};

// A dimension or mark written anew, with the block that shows it.
struct BlockPlan {
  // The model entity that is drawn by this block; blocks_ is keyed by the same handle.
  Handle entity = 0;
  std::string name;
  // Three consecutive claimed handles: the BLOCK_RECORD entry, the BLOCK record and the ENDBLK
  // record.
  std::uint64_t record = 0, begin = 0, end = 0;
  std::uint64_t firstPiece = 0;  // handles of the entities inside the block
};

// A model group as it is written: its name comes from the file or is a new "*A<n>", its members
// are flattened to written entities, and its source is the file's GROUP when one was read.
struct GroupPlan {
  Handle group = 0;
  std::string name;
  std::vector<std::uint64_t> members;  // the entities, as written
  std::vector<std::uint64_t> nested;   // direct members, groups included, when it holds groups
  // Points into c_->groups, so it stays valid only while the content lives.
  const GroupSource* source = nullptr;
};

class DocumentWriter {
 public:
  // When drawing.foreign does not hold a Content, blank content is built from the drawing's next
  // handle, and fromFile_ stays false, so no entity is copied verbatim and no source is looked up.
  DocumentWriter(const Drawing& drawing, const DxfWriteOptions& options)
      : d_(drawing), options_(options), r2000_(options.version == DxfWriteOptions::Version::kR2000) {
    const auto* content = dynamic_cast<const Content*>(drawing.foreign.get());
    if (content == nullptr) {
      blank_ = blankContentFrom(static_cast<std::uint64_t>(drawing.nextHandle()));
      content = blank_.get();
    } else {
      fromFile_ = true;
    }
    c_ = content;
  }

  void write(std::ostream& stream);

 private:
  void plan();
  void planEntities();
  void planLayers();
  void planBlocks();
  void planGroups();
  void planObjects();

  void writeHeader();
  void writeTables();
  void writeBlocks();
  void writeEntities();
  void writeObjects();
  // The XRECORD of the drawing's settings, in the root dictionary.
  void writeSettings();

  // Writes a record of the file as it stands, reactors made anew for entities.
  void writeRecord(const Record& record, const std::vector<std::uint64_t>* reactors = nullptr,
                   std::uint64_t newHandle = 0, std::uint64_t newOwner = 0);
  void writeModelEntity(Handle handle);
  void writeLayer(int number, const LayerPlan& plan, std::uint64_t table);
  void writeGroup(const GroupPlan& group);
  std::vector<std::uint64_t> reactorsOf(std::uint64_t handle, const std::vector<CarriedTag>& carried) const;
  bool alive(std::uint64_t handle) const;
  // Every claim happens during plan(), so the $HANDSEED written in the header lies above every
  // handle the file uses.
  std::uint64_t claim() { return next_++; }
  std::string layerName(int number) const;

  const Drawing& d_;
  DxfWriteOptions options_;
  bool r2000_;
  const Content* c_ = nullptr;
  std::shared_ptr<const Content> blank_;  // the document of a drawing not read from DXF
  bool fromFile_ = false;
  TagWriter* w_ = nullptr;
  std::uint64_t next_ = 1;
  std::uint64_t firstNew_ = 1;  // handles from here on are made for this file
  std::uint64_t modelSpace_ = 0;

  std::vector<Handle> leaves_;                       // model entities in drawing order
  std::unordered_set<Handle> verbatim_;              // written as the file had them
  std::unordered_set<Handle> absorbed_;              // pieces written with their first
  std::unordered_map<Handle, Handle> writtenAs_;     // a piece -> the entity written for it
  std::set<std::string> droppedBlocks_;              // blocks of entities written anew
  std::map<Handle, BlockPlan> blocks_;
  std::map<int, LayerPlan> layers_;
  std::vector<GroupPlan> groups_;
  std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> listedBy_;  // entity -> groups
  std::unordered_set<std::uint64_t> carried_;        // handles of carried records that are written
  std::unordered_set<std::uint64_t> modelGroupsRead_;  // groups the file had
  std::uint64_t settings_ = 0;                       // the XRECORD of the drawing's settings
  bool settingsFound_ = false;
  std::uint64_t groupDictionary_ = 0;
  bool newGroupDictionary_ = false;
  std::uint64_t rootDictionary_ = 0;
  // Each list pairs index for index with the same table's list in missingHandles_; that map also
  // holds the key "APPID:ours", which is not a table name.
  std::map<std::string, std::vector<std::pair<std::string, const Record*>>> missingEntries_;  // table -> blank entries
  std::map<std::string, std::vector<std::uint64_t>> missingHandles_;
};

// A handle is alive when it is a model entity that was not absorbed into another's verbatim
// record, a carried record, or one of the handles made for this file. Only values up to 2147483646
// are looked up in the drawing. LAYER entries are not put in carried_, so the file's layer handles
// pass only through the model test.
bool DocumentWriter::alive(std::uint64_t handle) const {
  if (handle <= 2147483646 && d_.contains(static_cast<Handle>(handle))) {
    return absorbed_.count(static_cast<Handle>(handle)) == 0;
  }
  if (carried_.count(handle) != 0) return true;
  return handle >= firstNew_ && handle < next_;  // made for this file
}

// A layer number with no plan is written under "0".
std::string DocumentWriter::layerName(int number) const {
  const auto found = layers_.find(number);
  return found == layers_.end() ? "0" : found->second.name;
}

void DocumentWriter::plan() {
  // New handles start above both the drawing's own next handle and the file's highest handle, so
  // they collide with neither; with 120 and 300, the first new handle is 301.
  next_ = std::max<std::uint64_t>(static_cast<std::uint64_t>(d_.nextHandle()), c_->highestHandle + 1);
  firstNew_ = next_;
  // The model space record becomes the owner of every rewritten entity; modelSpace_ stays 0 when
  // the table or entry is missing.
  if (const Table* records = c_->table("BLOCK_RECORD")) {
    for (const Record& r : records->entries) {
      if (upper(recordValue(r, 2)) == "*MODEL_SPACE") modelSpace_ = r.handle;
    }
  }
  // Table heads and their entries count as carried so that references to them stay alive; LAYER
  // entries are left out because writeLayer writes that table anew.
  for (const Table& t : c_->tables) {
    carried_.insert(t.head.handle);
    for (const Record& r : t.entries) {
      if (t.name != "LAYER") carried_.insert(r.handle);
    }
  }
  for (const Record& r : c_->entities) carried_.insert(r.handle);
  for (const Record& r : c_->objects) carried_.insert(r.handle);
  for (const auto& [handle, group] : c_->groups) modelGroupsRead_.insert(static_cast<std::uint64_t>(handle));
  // The order matters: planBlocks needs verbatim_ and droppedBlocks_ from planEntities, the
  // carried blocks below skip dropped ones, planGroups needs writtenAs_ and alive(), and
  // planObjects claims its handles last.
  planEntities();
  planBlocks();
  // The blocks of dropped entities are not carried, so any reference to their records tests as
  // dead.
  for (const Block& b : c_->blocks) {
    if (droppedBlocks_.count(b.name) != 0) continue;
    carried_.insert(b.begin.handle);
    carried_.insert(b.end.handle);
    for (const Record& r : b.entities) carried_.insert(r.handle);
  }
  planLayers();
  planGroups();
  planObjects();
}

// leaves_ takes every entity that is not a group, in the drawing's order, whether or not it came
// from the file.
void DocumentWriter::planEntities() {
  for (Handle h : d_.allInOrder()) {
    if (!std::holds_alternative<Group>(d_.at(h).shape)) leaves_.push_back(h);
  }
  // Drawings not read from DXF, and files read in the legacy context, have no verbatim entities,
  // so every entity is rewritten.
  if (!fromFile_ || c_->context.legacy) return;
  // An entity the program left alone is written as the file had it: the same as it
  // reads back to the very same model entities.
  const auto quiet = [](const std::string&) {};
  for (const Source& source : c_->sources) {
    if (!d_.contains(source.handle)) continue;
    std::vector<Handle> handles{source.handle};
    if (const auto more = c_->pieces.find(source.handle); more != c_->pieces.end()) {
      handles.insert(handles.end(), more->second.begin(), more->second.end());
    }
    // The source text is read again quietly, and its entities are compared with the model entity
    // and its pieces; a record that reads to several model entities carries them as pieces.
    std::vector<Entity> read = readEntity(c_->sourceText(source), source.line, c_->context, c_->source, quiet);
    // A count that differs means the model no longer matches the text, so the entity is rewritten.
    if (read.size() != handles.size()) continue;
    const Handle parent = d_.parentOf(source.handle);
    bool same = true;
    for (std::size_t i = 0; i < handles.size() && same; ++i) {
      read[i].handle = handles[i];
      // Handles are copied into the read entities first, so equality compares the content, the
      // parent and the presence of each handle, not the handle numbers.
      same = d_.contains(handles[i]) && d_.parentOf(handles[i]) == parent && d_.at(handles[i]) == read[i];
    }
    if (!same) continue;
    // The first handle stands for the whole record: with source 40 and pieces 41 and 42, both
    // pieces are absorbed and writtenAs_ maps 41 and 42 to 40.
    verbatim_.insert(source.handle);
    for (std::size_t i = 1; i < handles.size(); ++i) {
      absorbed_.insert(handles[i]);
      writtenAs_[handles[i]] = source.handle;
    }
  }
  // A block owned by an entity that will be rewritten is dropped; planBlocks gives that entity a
  // new block.
  for (const auto& [block, owner] : c_->ownedBlocks) {
    if (verbatim_.count(owner) == 0) droppedBlocks_.insert(block);
  }
}

void DocumentWriter::planBlocks() {
  std::set<std::string> names;
  // Names kept from the file are stored in upper case, so new names avoid them without regard to
  // case.
  for (const Block& b : c_->blocks) {
    if (droppedBlocks_.count(b.name) == 0) names.insert(upper(b.name));
  }
  std::map<std::string, int> counters;
  for (Handle h : leaves_) {
    // Only rewritten entities whose shape needs a block get one; verbatim ones keep the file's
    // block.
    if (verbatim_.count(h) != 0 || !needsBlock(d_.at(h).shape)) continue;
    BlockPlan plan;
    plan.entity = h;
    const std::string prefix = blockPrefix(d_.at(h).shape);
    int& k = counters[prefix];
    // Counters run per prefix and skip taken names: if the file already holds P1, the first new
    // block with prefix P becomes P2 and the next P3.
    do {
      plan.name = prefix + std::to_string(++k);
    } while (names.count(upper(plan.name)) != 0);
    names.insert(upper(plan.name));
    // With next_ at 500 and a shape of three pieces, the record is 500, begin 501, end 502, the
    // pieces take 503 to 505 and next_ becomes 506; writeBlockContent then numbers the pieces from
    // firstPiece without claiming.
    plan.record = claim();
    plan.begin = claim();
    plan.end = claim();
    plan.firstPiece = next_;
    next_ += picture::piecesOf(d_.at(h).shape, d_, picture::scaleFactor(d_)).size();
    blocks_[h] = plan;
  }
}

void DocumentWriter::planLayers() {
  // Layer 0, the modal layer, every defined layer and every layer used by an entity each get a
  // plan, even when the drawing defines no layer with that number.
  std::set<int> numbers{0, d_.modal.layer};
  for (const auto& [number, layer] : d_.layers) numbers.insert(number);
  for (Handle h : d_.allInOrder()) numbers.insert(d_.at(h).layer);
  std::set<std::string> used;
  // Layer 0 is "0" in every DXF file; the others keep the file's names, then their own.
  std::vector<int> order(numbers.begin(), numbers.end());
  // The partition puts 0 and the file's layers first, each part staying in ascending order, so
  // file layers choose their names first: numbers {0, 2, 5, 7} with only 5 in the file give the
  // order 0, 5, 2, 7.
  std::stable_partition(order.begin(), order.end(), [&](int n) { return n == 0 || c_->layers.count(n) != 0; });
  for (int number : order) {
    LayerPlan plan;
    const auto model = d_.layers.find(number);
    const std::string wanted = model != d_.layers.end() ? model->second.name : "";
    if (fromFile_) {
      if (const auto source = c_->layers.find(number); source != c_->layers.end()) {
        plan.source = &source->second;
        plan.handle = source->second.handle;
      }
    }
    if (number == 0) {
      plan.name = "0";
    } else if (validLayerName(wanted) && used.count(upper(wanted)) == 0) {
      plan.name = wanted;
    } else {
      // The fallback is LAYER<n>, then LAYER<n>_2, LAYER<n>_3 and so on; layer 3 with an invalid
      // name becomes LAYER3_2 when LAYER3 is already used.
      const std::string base = "LAYER" + std::to_string(number);
      plan.name = base;
      for (int k = 2; used.count(upper(plan.name)) != 0; ++k) plan.name = base + "_" + std::to_string(k);
    }
    // Only layers the model defines can differ; a layer that is only used by entities never does.
    plan.nameDiffers = model != d_.layers.end() && plan.name != wanted;
    used.insert(upper(plan.name));
    if (plan.handle == 0) plan.handle = claim();
    layers_[number] = plan;
  }
}

void DocumentWriter::planGroups() {
  std::set<std::string> names;
  // All names of the file's groups are reserved, including groups the model no longer has.
  for (const auto& [handle, source] : c_->groups) names.insert(upper(source.name));
  int counter = 0;
  for (Handle h : d_.allInOrder()) {
    const auto* group = std::get_if<Group>(&d_.at(h).shape);
    if (group == nullptr) continue;
    GroupPlan plan;
    plan.group = h;
    // A read group keeps its name; an empty name, or a group new to the model, gets "*A<n>" with
    // the smallest counter that is not already taken.
    if (const auto source = c_->groups.find(h); fromFile_ && source != c_->groups.end()) {
      plan.source = &source->second;
      plan.name = source->second.name;
    }
    if (plan.name.empty()) {
      do {
        plan.name = "*A" + std::to_string(++counter);
      } while (names.count(upper(plan.name)) != 0);
      names.insert(upper(plan.name));
    }
    // Its entities at every depth, as written (a polyline's arcs as the polyline).
    std::vector<Handle> stack(group->members.rbegin(), group->members.rend());
    std::unordered_set<std::uint64_t> seen;
    while (!stack.empty()) {
      const Handle m = stack.back();
      stack.pop_back();
      if (const auto* inner = std::get_if<Group>(&d_.at(m).shape)) {
        stack.insert(stack.end(), inner->members.rbegin(), inner->members.rend());
        continue;
      }
      const auto as = writtenAs_.find(m);
      const std::uint64_t written = static_cast<std::uint64_t>(as == writtenAs_.end() ? m : as->second);
      if (seen.insert(written).second) plan.members.push_back(written);
    }
    // Members the model does not hold in this group stay, after the member before them.
    if (plan.source != nullptr) {
      std::vector<std::uint64_t> merged;
      std::size_t at = 0;
      for (std::uint64_t m : plan.source->members) {
        const auto inPlan = std::find(plan.members.begin(), plan.members.end(), m);
        if (inPlan != plan.members.end()) {
          const std::size_t upTo = static_cast<std::size_t>(inPlan - plan.members.begin()) + 1;
          while (at < upTo && at < plan.members.size()) merged.push_back(plan.members[at++]);
        } else if (alive(m) && seen.insert(m).second) {
          merged.push_back(m);
        }
      }
      while (at < plan.members.size()) merged.push_back(plan.members[at++]);
      plan.members = merged;
    }
    // nested is filled only when the group directly holds another group, and it then lists all
    // direct members, groups included.
    bool nests = false;
    for (Handle m : group->members) nests = nests || std::holds_alternative<Group>(d_.at(m).shape);
    if (nests) {
      for (Handle m : group->members) {
        const auto as = writtenAs_.find(m);
        plan.nested.push_back(static_cast<std::uint64_t>(as == writtenAs_.end() ? m : as->second));
      }
    }
    // listedBy_ lets reactorsOf give each written member a reactor to every group that lists it.
    for (std::uint64_t m : plan.members) listedBy_[m].push_back(static_cast<std::uint64_t>(h));
    groups_.push_back(std::move(plan));
  }
}

void DocumentWriter::planObjects() {
  // The first object record is taken as the root dictionary; rootDictionary_ stays 0 when the file
  // has no objects.
  if (!c_->objects.empty()) rootDictionary_ = c_->objects.front().handle;
  for (const Record& r : c_->objects) {
    // The first XRECORD whose tags include the suite's own tags is the settings record; later ones
    // are copied as they are.
    if (r.type == "XRECORD" && !settingsFound_) {
      const RecordTags tags = splitRecord(r.text, r.line, c_->source);
      if (!tags.ours.empty()) {
        settings_ = r.handle;
        settingsFound_ = true;
      }
    }
  }
  if (!c_->objects.empty()) {
    TagReader reader(c_->objects.front().text, c_->source, c_->objects.front().line);
    Tag tag;
    std::string name;
    while (reader.next(tag)) {
      if (tag.code == 3) name = std::string(tag.value);
      // Code 3 carries the entry name and the next 350 or 360 its handle, so the group dictionary
      // is the handle that follows the name ACAD_GROUP.
      if ((tag.code == 350 || tag.code == 360) && name == "ACAD_GROUP") groupDictionary_ = reader.handle(tag);
    }
  }
  if (!settingsFound_) settings_ = claim();
  if (groupDictionary_ == 0) {
    groupDictionary_ = claim();  // a file without one: made, and named in the root
    newGroupDictionary_ = true;
  }
  // Table entries the suite's entities refer to, when the file has none of them.
  const std::pair<const char*, const char*> needed[] = {{"LTYPE", "ByBlock"},     {"LTYPE", "ByLayer"},
                                                        {"LTYPE", "Continuous"},  {"STYLE", "Standard"},
                                                        {"DIMSTYLE", "Standard"}, {"APPID", "ACAD"}};
  // An entry is looked for by name without regard to case. A missing one is copied from the blank
  // content, and each copy claims a handle at the same index in missingHandles_.
  for (const auto& [table, name] : needed) {
    const Table* own = c_->table(table);
    bool found = false;
    if (own != nullptr) {
      for (const Record& r : own->entries) found = found || upper(recordValue(r, 2)) == upper(name);
    }
    if (found) continue;
    if (const Table* blank = blankContent().table(table)) {
      for (const Record& r : blank->entries) {
        if (upper(recordValue(r, 2)) == upper(name)) {
          missingEntries_[table].emplace_back(name, &r);
          missingHandles_[table].push_back(claim());
        }
      }
    }
  }
  bool ours = false;
  if (const Table* apps = c_->table("APPID")) {
    // Unlike the needed entries, the suite's own application name must match exactly.
    for (const Record& r : apps->entries) ours = ours || recordValue(r, 2) == kAppName;
  }
  if (!ours) missingHandles_["APPID:ours"].push_back(claim());
}

// A carried reactor is kept when it is alive and is neither a group read from the file nor a model
// group. Then every group that lists this handle is added once, so group reactors follow the
// planned membership and not the file's.
std::vector<std::uint64_t> DocumentWriter::reactorsOf(std::uint64_t handle,
                                                      const std::vector<CarriedTag>& carried) const {
  std::vector<std::uint64_t> out;
  for (const auto& [code, value] : carried) {
    const auto h = parseHandle(value);
    if (!h || !alive(*h) || modelGroupsRead_.count(*h) != 0) continue;
    if (*h <= 2147483646 && d_.contains(static_cast<Handle>(*h)) &&
        std::holds_alternative<Group>(d_.at(static_cast<Handle>(*h)).shape)) {
      continue;  // a group of the model: listed below when it lists this entity
    }
    out.push_back(*h);
  }
  if (const auto groups = listedBy_.find(handle); groups != listedBy_.end()) {
    for (std::uint64_t g : groups->second) {
      if (std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
    }
  }
  return out;
}

// With reactors given, the record's own ACAD_REACTORS block is dropped and the given list is
// written right after its handle. With none, the block is rewritten in place, keeping only alive
// handles, and left out when none remain.
void DocumentWriter::writeRecord(const Record& record, const std::vector<std::uint64_t>* reactors,
                                 std::uint64_t newHandle, std::uint64_t newOwner) {
  TagReader reader(record.text, c_->source, record.line);
  Tag tag;
  bool first = true;
  bool inReactors = false;
  bool ownerDone = false;
  std::vector<std::uint64_t> kept;
  TagWriter& w = *w_;
  while (reader.next(tag)) {
    if (tag.code == 0) {
      // Every record after the first 0 tag within the same text keeps its own reactors, filtered
      // by alive().
      if (!first) reactors = nullptr;  // a VERTEX or ATTRIB keeps its own
      first = false;
      w.raw(0, tag.value);
      continue;
    }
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
    if (tag.code == 102 && tag.value == "{ACAD_REACTORS") {
      inReactors = true;
      kept.clear();
      continue;
    }
    // newHandle and newOwner replace only the handle and owner that come before the first 330
    // outside a reactor block, so 330 tags later in the body are copied as they stand.
    if ((tag.code == 5 || tag.code == 105) && newHandle != 0 && !ownerDone) {
      w.handle(tag.code, newHandle);
    } else if (tag.code == 330 && newOwner != 0 && !ownerDone) {
      w.handle(330, newOwner);
    } else {
      w.carried(tag.code, tag.value);
    }
    if ((tag.code == 5 || tag.code == 105) && reactors != nullptr && !reactors->empty()) {
      w.raw(102, "{ACAD_REACTORS");
      for (std::uint64_t h : *reactors) w.handle(330, h);
      w.raw(102, "}");
    }
    if (tag.code == 330 && !ownerDone) ownerDone = true;
  }
}

void DocumentWriter::write(std::ostream& stream) {
  // Planning must precede the header, because $HANDSEED is taken from next_ once every handle has
  // been claimed.
  plan();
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
  // Sections the writer does not model are copied tag by tag after OBJECTS and before EOF.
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
  w.raw(1, r2000_ ? "AC1015" : "AC1027");
  // The code page comes from the file's $DWGCODEPAGE, or ANSI_1252 without one, but an R2000 file
  // is always marked ANSI_932.
  std::string codePage = "ANSI_1252";
  for (const Record& r : c_->header) {
    if (r.type == "$DWGCODEPAGE") codePage = std::string(recordValue(r, 3));
  }
  w.raw(9, "$DWGCODEPAGE");
  w.text(3, r2000_ ? "ANSI_932" : codePage);
  for (const Record& r : c_->header) {
    // These four variables are written anew below, so the file's copies are skipped to avoid
    // writing them twice.
    if (r.type == "$ACADVER" || r.type == "$DWGCODEPAGE" || r.type == "$HANDSEED" || r.type == "$CLAYER") continue;
    writeRecord(r);
  }
  w.raw(9, "$CLAYER");
  w.text(8, layerName(d_.modal.layer));
  w.raw(9, "$HANDSEED");
  w.handle(5, next_);
  w.raw(0, "ENDSEC");
}

void DocumentWriter::writeLayer(int number, const LayerPlan& plan, std::uint64_t table) {
  TagWriter& w = *w_;
  const auto model = d_.layers.find(number);
  const bool listed = model != d_.layers.end();
  // A layer that is used but not defined is written with default Layer values.
  const Layer layer = listed ? model->second : Layer{};
  if (plan.source != nullptr) {
    // The file's entry with the name it is written under and the suite's values anew;
    // other applications' values follow those.
    TagReader reader(plan.source->text, c_->source, plan.source->line);
    Tag tag;
    std::vector<CarriedTag> others;
    bool other = false;
    while (reader.next(tag)) {
      // Each 1001 tag opens another application's data, so tags of 1000 and up are kept only after
      // a 1001 that names a different application. The suite's own data is dropped here and
      // written again by writeLayerData.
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
  // A layer with no entry in the file gets a new entry with flags 0, color 7 and the Continuous
  // linetype.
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

void DocumentWriter::writeTables() {
  TagWriter& w = *w_;
  w.raw(0, "SECTION");
  w.raw(2, "TABLES");
  for (const Table& table : c_->tables) {
    writeRecord(table.head);
    if (table.name == "LAYER") {
      // The whole LAYER table comes from layers_, in ascending layer number, and the file's own
      // entries are not copied.
      for (const auto& [number, plan] : layers_) writeLayer(number, plan, table.head.handle);
    } else {
      for (const Record& r : table.entries) {
        // Entries are matched against droppedBlocks_ by their exact name.
        if (table.name == "BLOCK_RECORD" && droppedBlocks_.count(std::string(recordValue(r, 2))) != 0) continue;
        writeRecord(r);
      }
    }
    if (const auto missing = missingEntries_.find(table.name); missing != missingEntries_.end()) {
      for (std::size_t i = 0; i < missing->second.size(); ++i) {
        // Each copied blank entry takes its claimed handle, and the table head as owner.
        writeRecord(*missing->second[i].second, nullptr, missingHandles_[table.name][i], table.head.handle);
      }
    }
    if (table.name == "APPID" && missingHandles_.count("APPID:ours") != 0) {
      w.raw(0, "APPID");
      w.handle(5, missingHandles_["APPID:ours"].front());
      w.handle(330, table.head.handle);
      w.raw(100, "AcDbSymbolTableRecord");
      w.raw(100, "AcDbRegAppTableRecord");
      w.raw(2, kAppName);
      w.integer(70, 0);
    }
    if (table.name == "BLOCK_RECORD") {
      // New block records follow the file's entries, in ascending model handle because blocks_ is
      // a map.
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

void DocumentWriter::writeBlocks() {
  TagWriter& w = *w_;
  w.raw(0, "SECTION");
  w.raw(2, "BLOCKS");
  // The blocks kept from the file come first and are written as they stood.
  for (const Block& block : c_->blocks) {
    if (droppedBlocks_.count(block.name) != 0) continue;
    writeRecord(block.begin);
    for (const Record& r : block.entities) writeRecord(r);
    writeRecord(block.end);
  }
  for (const auto& [entity, block] : blocks_) {
    const Entity& e = d_.at(entity);
    const Point base = blockBase(e.shape);
    w.raw(0, "BLOCK");
    w.handle(5, block.begin);
    w.handle(330, block.record);
    w.raw(100, "AcDbEntity");
    w.raw(8, "0");
    w.raw(100, "AcDbBlockBegin");
    w.text(2, block.name);
    // Flag 1 marks the block as anonymous.
    w.integer(70, 1);  // anonymous
    w.real(10, base.x);
    w.real(20, base.y);
    w.real(30, 0);
    w.text(3, block.name);
    w.raw(1, "");
    std::uint64_t piece = block.firstPiece;
    // writeBlockContent numbers the block's entities from firstPiece, the range that planBlocks
    // reserved.
    writeBlockContent(w, e, d_, block.record, piece);
    w.raw(0, "ENDBLK");
    w.handle(5, block.end);
    w.handle(330, block.record);
    w.raw(100, "AcDbEntity");
    w.raw(8, "0");
    w.raw(100, "AcDbBlockEnd");
  }
  w.raw(0, "ENDSEC");
}

void DocumentWriter::writeModelEntity(Handle handle) {
  // An absorbed piece was already written inside its verbatim record.
  if (absorbed_.count(handle) != 0) return;
  const Source* source = fromFile_ ? c_->sourceOf(handle) : nullptr;
  CarriedParts parts;
  if (source != nullptr) parts = carriedParts(c_->sourceText(*source), source->line);
  // Reactors are rebuilt for both paths, from the file's reactors when there is a source and
  // otherwise only from the groups that list the entity.
  const std::vector<std::uint64_t> reactors = reactorsOf(static_cast<std::uint64_t>(handle), parts.reactors);
  if (verbatim_.count(handle) != 0) {
    // A verbatim entity is the source text copied as it stood, with only its reactors replaced.
    Record record{c_->sourceText(*source), source->line, "", static_cast<std::uint64_t>(handle)};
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
  if (const auto block = blocks_.find(handle); block != blocks_.end()) frame.block = block->second.name;
  if (source != nullptr) {
    frame.carried = &parts;
    TagReader reader(c_->sourceText(*source), c_->source, source->line);
    const RecordTags tags = splitRecord(c_->sourceText(*source), source->line, c_->source);
    // The file's color is kept only when the file had one and it reads back to the model pen's
    // color.
    frame.keepColor = !parts.color.empty() && entityColor(tags.own, reader, c_->context) == entity.pen.color;
  }
  writeEntity(*w_, entity, d_, frame);
}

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
      // The record's type, handle and line are added to the message so the failing entity can be
      // found in the file.
      throw DrawingFileError(describe(r) + ": " + e.what());
    }
  };
  for (std::size_t index : atStart) writeCarried(index);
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

void DocumentWriter::writeGroup(const GroupPlan& plan) {
  TagWriter& w = *w_;
  const Entity& entity = d_.at(plan.group);
  const auto& group = std::get<Group>(entity.shape);
  GroupData data{entity.pen, entity.layer, plan.nested, group.attributes};
  std::string description;
  // A name starting with "*" is flagged unnamed by default; a read group's own 300, 70 and 71
  // values replace these defaults.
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
  // The group dictionary is both the group's only reactor and its owner.
  w.raw(102, "{ACAD_REACTORS");
  w.handle(330, groupDictionary_);
  w.raw(102, "}");
  w.handle(330, groupDictionary_);
  w.raw(100, "AcDbGroup");
  w.text(300, description);
  w.raw(70, unnamed);
  w.raw(71, selectable);
  // Members are written as 340 handles in the planned order, then the suite's group data, then
  // other applications' data from the file.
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
  // The root dictionary is both its reactor and its owner.
  w.integer(280, 1);
  writeDrawingData(w, d_);
}

void DocumentWriter::writeObjects() {
  TagWriter& w = *w_;
  w.raw(0, "SECTION");
  w.raw(2, "OBJECTS");
  for (const Record& r : c_->objects) {
    // Both dictionaries are rebuilt from their own tags: entries are copied, and the group
    // dictionary also lists every planned group.
    if (r.handle == rootDictionary_ || r.handle == groupDictionary_) {
      // Dictionaries made anew: the root with the drawing's settings, the groups' with
      // every group that is written.
      TagReader reader(r.text, c_->source, r.line);
      Tag tag;
      std::string name;
      bool hasSettings = false;
      std::vector<std::pair<int, std::string_view>> held;
      while (reader.next(tag)) {
        if (tag.code == 3) {
          name = std::string(tag.value);
          continue;
        }
        if (tag.code == 350 || tag.code == 360) {
          const auto h = parseHandle(tag.value);
          // Entries for dead handles, for groups read from the file or for any model handle are
          // dropped, since groups_ lists the model's groups again below.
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
      // The settings entry is added when the root does not already name one under the application
      // name.
      if (r.handle == rootDictionary_ && !hasSettings) {
        w.raw(3, kAppName);
        w.handle(350, settings_);
      }
      // A new group dictionary is named in the root, then written with its groups right after the
      // root, because the next 0 tag begins a new record.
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
    // A settings XRECORD read from the file is rewritten in place from the drawing.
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
  // New settings go at the end of OBJECTS, under the handle claimed in planObjects.
  if (!settingsFound_) writeSettings();
  w.raw(0, "ENDSEC");
}

}  // namespace

void writeDxf(const Drawing& drawing, std::ostream& out, const DxfWriteOptions& options) {
  DocumentWriter writer(drawing, options);
  try {
    writer.write(out);
  } catch (const ConversionError& e) {
    throw DrawingFileError(e.what());
  }
}

}  // namespace cad
