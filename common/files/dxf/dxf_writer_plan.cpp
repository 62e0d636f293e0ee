// Planning a DXF document: which entities are written as read, the blocks, layers,
// groups and table entries written anew, and their handles.
#include <algorithm>

#include "common/drawing/entity_digest.h"
#include "common/files/dxf/dxf_blank.h"
#include "common/files/dxf/dxf_document_writer.h"
#include "common/files/dxf/dxf_entity_read.h"  // a carried record's own tags
#include "common/files/dxf/dxf_records.h"
#include "common/picture/picture_shapes.h"

namespace cad::dxf::detail {

// A handle counts as alive when the model holds it and it was not absorbed, when it was carried
// from the file, or when it was claimed for this file. Example: with firstNew_ 0x100 and next_
// 0x120, 0x110 is alive. Values above the bound are not looked up in the model.
bool DocumentWriter::alive(std::uint64_t handle) const {
  if (handle <= 2147483646 && d_.contains(static_cast<Handle>(handle))) {
    return absorbed_.count(static_cast<Handle>(handle)) == 0;
  }
  if (carried_.count(handle) != 0) return true;
  return handle >= firstNew_ && handle < next_;  // made for this file
}

// Layer numbers without a plan are written on layer "0".
std::string DocumentWriter::layerName(int number) const {
  const auto found = layers_.find(number);
  return found == layers_.end() ? "0" : found->second.name;
}

// New handles start above both the model's next handle and the file's highest, so they collide
// with neither. Order matters: planEntities sets verbatim_ and droppedBlocks_, which planBlocks
// and the carried blocks below use; planGroups needs writtenAs_; planObjects claims last.
void DocumentWriter::plan() {
  next_ = std::max<std::uint64_t>(static_cast<std::uint64_t>(d_.nextHandle()), c_->highestHandle + 1);
  firstNew_ = next_;
  if (const Table* records = c_->table("BLOCK_RECORD")) {
    for (const Record& r : records->entries) {
      // Compared case-insensitively; if the name appears more than once, the last match wins.
      if (upper(recordValue(r, 2)) == "*MODEL_SPACE") modelSpace_ = r.handle;
    }
  }
  for (const Table& t : c_->tables) {
    carried_.insert(t.head.handle);
    for (const Record& r : t.entries) {
      // Layer entries are left out because writeTables writes every layer from layers_.
      if (t.name != "LAYER") carried_.insert(r.handle);
    }
  }
  for (const Record& r : c_->entities) carried_.insert(r.handle);
  for (const Record& r : c_->objects) carried_.insert(r.handle);
  for (const auto& [handle, group] : c_->groups) modelGroupsRead_.insert(static_cast<std::uint64_t>(handle));
  planEntities();
  planBlocks();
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

// leaves_ gets every non-group entity in model order. For a file, a source becomes verbatim only
// when it is not marked for rewrite, its handle and all its pieces are still in the model under
// one parent, and their combined digest equals the one recorded when read.
void DocumentWriter::planEntities() {
  for (Handle h : d_.allInOrder()) {
    if (!std::holds_alternative<Group>(d_.at(h).shape)) leaves_.push_back(h);
  }
  if (!fromFile_) return;
  // An entity the program left alone is written as the file had it: the entities made
  // from its record are still the ones read, in one group.
  for (const Source& source : c_->sources) {
    if (source.rewrite || !d_.contains(source.handle)) continue;
    std::vector<Handle> handles{source.handle};
    if (const auto more = c_->pieces.find(source.handle); more != c_->pieces.end()) {
      handles.insert(handles.end(), more->second.begin(), more->second.end());
    }
    const Handle parent = d_.parentOf(source.handle);
    bool same = true;
    std::uint64_t digest = 0;
    for (std::size_t i = 0; i < handles.size() && same; ++i) {
      same = d_.contains(handles[i]) && d_.parentOf(handles[i]) == parent;
      if (same) digest = piecesDigest(digest, entityDigest(d_.at(handles[i])));
    }
    if (!same || digest != source.digest) continue;
    verbatim_.insert(source.handle);
    // Pieces after the first are written inside the source's record, so group members and reactors
    // refer to them by the source's handle.
    for (std::size_t i = 1; i < handles.size(); ++i) {
      absorbed_.insert(handles[i]);
      writtenAs_[handles[i]] = source.handle;
    }
  }
  // A block owned by an entity that is written anew is dropped, because that entity gets a block
  // of its own.
  for (const auto& [block, owner] : c_->ownedBlocks) {
    if (verbatim_.count(owner) == 0) droppedBlocks_.insert(block);
  }
}

// Names of kept file blocks are reserved case-insensitively, and each new name counts up per
// prefix past any taken one. Example: with "P1" in the file, the first block with prefix "P"
// becomes "P2". Each plan claims three handles, then reserves one handle per piece.
void DocumentWriter::planBlocks() {
  std::set<std::string> names;
  for (const Block& b : c_->blocks) {
    if (droppedBlocks_.count(b.name) == 0) names.insert(upper(b.name));
  }
  std::map<std::string, int> counters;
  for (Handle h : leaves_) {
    if (verbatim_.count(h) != 0 || !needsBlock(d_.at(h).shape)) continue;
    if (std::holds_alternative<MarkSymbol>(d_.at(h).shape) && fromFile_) {
      const Source* source = c_->sourceOf(h);
      if (source != nullptr) {
        const CarriedParts parts = carriedParts(c_->sourceText(*source, sources_), source->line);
        // A mark symbol that will be written as a point needs no block.
        if (writtenAsPoint(d_.at(h), &parts)) continue;
      }
    }
    BlockPlan plan;
    plan.entity = h;
    const std::string prefix = blockPrefix(d_.at(h).shape);
    int& k = counters[prefix];
    do {
      plan.name = prefix + std::to_string(++k);
    } while (names.count(upper(plan.name)) != 0);
    names.insert(upper(plan.name));
    plan.record = claim();
    plan.begin = claim();
    plan.end = claim();
    plan.firstPiece = next_;
    next_ += picture::piecesOf(d_.at(h).shape, d_, picture::scaleFactor(d_)).size();
    blocks_[h] = plan;
  }
}

// Plans a name and handle for layer 0, the modal layer, every layer in the model's table and every
// layer an entity uses.
void DocumentWriter::planLayers() {
  std::set<int> numbers{0, d_.modal.layer};
  for (const auto& [number, layer] : d_.layers) numbers.insert(number);
  for (Handle h : d_.allInOrder()) numbers.insert(d_.at(h).layer);
  std::set<std::string> used;
  // Layer 0 is "0" in every DXF file; the others keep the file's names, then their own.
  std::vector<int> order(numbers.begin(), numbers.end());
  // Layer 0 and file layers come first, so they keep their names before new layers compete for
  // them. Example: file layer 3 "A" and new layer 2 "a" give 2 the name "LAYER2", or "LAYER2_2" if
  // that is taken.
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
    // A name as the file had it stays, escapes such as "\U+00FC" and all.
    const auto read = c_->context.layerNames.find(number);
    // The file's spelling is accepted without validLayerName only for a file layer whose read name
    // equals the model's name.
    const bool asRead = plan.source != nullptr && read != c_->context.layerNames.end() && read->second == wanted;
    if (number == 0) {
      plan.name = "0";
    } else if ((asRead || validLayerName(wanted)) && used.count(upper(wanted)) == 0) {
      plan.name = wanted;
    } else {
      const std::string base = "LAYER" + std::to_string(number);
      plan.name = base;
      for (int k = 2; used.count(upper(plan.name)) != 0; ++k) plan.name = base + "_" + std::to_string(k);
    }
    // Reported only for layers in the model's table whose written name is not the one they have.
    plan.nameDiffers = model != d_.layers.end() && plan.name != wanted;
    used.insert(upper(plan.name));
    // File layers keep their handle; all others claim one.
    if (plan.handle == 0) plan.handle = claim();
    layers_[number] = plan;
  }
}

// Names of the file's groups are reserved. A group without a name gets "*A<n>", counting past
// names already taken, case-insensitively. Members are flattened depth-first in order, with
// absorbed pieces mapped to their source's handle and duplicates dropped. Example: [a, G[b, c], d]
// gives a, b, c, d.
void DocumentWriter::planGroups() {
  std::set<std::string> names;
  for (const auto& [handle, source] : c_->groups) names.insert(upper(source.name));
  int counter = 0;
  for (Handle h : d_.allInOrder()) {
    const auto* group = std::get_if<Group>(&d_.at(h).shape);
    if (group == nullptr) continue;
    GroupPlan plan;
    plan.group = h;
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
    // The direct members are recorded only when one of them is itself a group.
    bool nests = false;
    for (Handle m : group->members) nests = nests || std::holds_alternative<Group>(d_.at(m).shape);
    if (nests) {
      for (Handle m : group->members) {
        const auto as = writtenAs_.find(m);
        plan.nested.push_back(static_cast<std::uint64_t>(as == writtenAs_.end() ? m : as->second));
      }
    }
    // reactorsOf uses this to give each member a reactor to every group listing it.
    for (std::uint64_t m : plan.members) listedBy_[m].push_back(static_cast<std::uint64_t>(h));
    groups_.push_back(std::move(plan));
  }
}

// The root dictionary is the first object read. Settings are the first XRECORD holding the suite's
// tags, and the group dictionary is the root's ACAD_GROUP entry. Whatever is absent claims a
// handle here, after all blocks and layers have claimed theirs.
void DocumentWriter::planObjects() {
  if (!c_->objects.empty()) rootDictionary_ = c_->objects.front().handle;
  for (const Record& r : c_->objects) {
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
  // A required entry is missing when the file's table has no entry of that name, compared
  // case-insensitively; the copy then comes from the blank content, with a handle claimed for it.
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
  if (const Table* styles = c_->table("DIMSTYLE")) {
    for (const Record& r : styles->entries) {
      if (recordValue(r, 2) == kDimensionStyleName) dimensionStyle_ = r.handle;
    }
  }
  if (dimensionStyle_ == 0) dimensionStyle_ = claim();
  bool ours = false;
  if (const Table* apps = c_->table("APPID")) {
    for (const Record& r : apps->entries) ours = ours || recordValue(r, 2) == kAppName;
  }
  if (!ours) missingHandles_["APPID:ours"].push_back(claim());
}

// Reactors are kept when the handle parses and is alive, except groups read into the model and any
// group the model holds. Groups listing the entity are then appended once each, so a group that no
// longer lists it loses its reactor.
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


}  // namespace cad::dxf::detail
