/*
 * Turns an SFC file into a Drawing through passes that Reader::read runs in a fixed order. The
 * file is split into instances, and each instance is given its kind. Table features are then
 * parsed into tables_ and layer numbers. The runs of entity features are bound to the assembly
 * feature that closes each run. Placements and hatch references are checked and the expanded
 * entity count is bounded before any entity is built, from the sheet or from each placed
 * sub-drawing. Every remaining member is then checked, and finish writes digests and member runs
 * into the Content that the drawing carries. Feature text reaches the Content only through keep,
 * once per instance.
 */
#include "common/files/sfc/sfc_reader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "common/drawing/entity_digest.h"
#include "common/drawing/layer_numbers.h"
#include "common/drawing/number_bounds.h"
#include "common/files/sfc/sfc_checks.h"
#include "common/files/sfc/sfc_content.h"
#include "common/files/sfc/sfc_entities.h"
#include "common/files/sfc/sfc_frame.h"
#include "common/files/sfc/sfc_params.h"
#include "common/files/sfc/sfc_scale.h"
#include "common/files/sfc/sfc_tables.h"
#include "common/geometry/rotation.h"
#include "common/text/excerpt.h"

namespace cad {

namespace sfc {
namespace {

// Groups nest at most this deep in the drawing, as in the native file.
constexpr int kDeepestGroup = 256;
// The entities placing sub-figures may make, beyond a share per feature of the file:
// a part placed within parts placed within parts could otherwise make more than any
// memory holds.
constexpr std::int64_t kPlacedEntities = 2000000;
// The bound used by checkPlacements and expandedSize is kPlacedEntities + kPlacedPerFeature *
// instances; a file of 10,000 instances may therefore expand to 2,640,000 entities.
constexpr std::int64_t kPlacedPerFeature = 64;

// The only kinds that checkPlacements lets stand in a composite_curve_org assembly's run.
bool isCompositeMember(FeatureKind kind) {
  return kind == FeatureKind::kArc || kind == FeatureKind::kEllipseArc || kind == FeatureKind::kPolyline ||
         kind == FeatureKind::kSpline || kind == FeatureKind::kClothoid;
}

// Hatch kinds end with three values: the outline's assembly code, the hole count and the hole
// codes. checkPlacements checks these values.
bool isHatch(FeatureKind kind) {
  return kind == FeatureKind::kExternallyDefinedHatch || kind == FeatureKind::kFillAreaStyleColour ||
         kind == FeatureKind::kFillAreaStyleHatching || kind == FeatureKind::kFillAreaStyleTiles;
}

// A sub-figure with flag 1 or 2 is a sub-drawing. It may be placed only once, and only on the
// sheet, and placeContainers makes each one that the sheet places into a Container.
bool isSubDrawing(const Assembly& a) { return a.kind == FeatureKind::kSfigOrg && (a.flag == 1 || a.flag == 2); }

// Holds every pass's state in members that fill up as the passes run, and read moves drawing_ out,
// so each Reader serves a single read. source_ and warn_ are references, so the caller's arguments
// must outlive it.
class Reader {
 public:
  Reader(const std::string& source, const DrawingWarning& warn) : source_(source), warn_(warn) {}

  Drawing read(std::string_view text);

 private:
  // Throws DrawingFileError with the instance's file line and feature name. Every check that
  // cannot go on past a bad file ends here.
  [[noreturn]] void fail(std::uint32_t instance, const std::string& what) const {
    throw DrawingFileError(source_ + ": line " + std::to_string(all_[instance].line) + ": " +
                           nameOf(instance) + ": " + what);
  }
  // Gives the same message format as fail, but only when a warning callback was given; reading
  // then goes on.
  void warnAt(std::uint32_t instance, const std::string& what) const {
    if (warn_) {
      warn_(source_ + ": line " + std::to_string(all_[instance].line) + ": " + nameOf(instance) + ": " +
            what);
    }
  }
  // Features written on several lines are read from joined_, the others straight from text_;
  // instanceText picks between the two.
  std::string_view textOf(std::uint32_t instance) const { return instanceText(all_[instance], text_, joined_); }
  std::string nameOf(std::uint32_t instance) const {
    return std::string(textOf(instance).substr(0, all_[instance].nameLength));
  }
  // Casts the stored byte. Callers skip kUnknownKind instances themselves before relying on the
  // kind.
  FeatureKind kindOf(std::uint32_t instance) const { return static_cast<FeatureKind>(kinds_[instance]); }
  int lineOf(std::uint32_t instance) const { return static_cast<int>(all_[instance].line); }
  // The instance's text copied into the content, once; its index there.
  std::uint32_t keep(std::uint32_t instance);
  // Whether the writer would write the entity made from the feature as the feature stands.
  bool derivable(const Feature& f, const Entity& e, const Entity* clothoidLine);

  // The feature's values, parsed and checked (once checked, an instance is not checked again).
  const Feature& parse(std::uint32_t instance, bool insideCompositeCurve = false);
  // Splits and reads the values without checkFeature. It fills the shared feature_, so the
  // returned reference is only good until the next parse or parseValues call.
  const Feature& parseValues(std::uint32_t instance);

  void readKinds();
  void readTables();
  void readAssemblies();
  void checkPlacements();
  // A depth-first count of what an assembly makes once its placements are expanded, memoised in
  // sizes_. placedBy is the instance blamed when a cycle or too deep a nesting is found.
  std::int64_t expandedSize(std::uint32_t assembly, int depth, std::uint32_t placedBy);
  void placeContainers();
  void place(std::uint32_t run, const Affine& map, Handle parent, int depth, std::uint32_t container);
  void placeMember(std::uint32_t instance, const Affine& map, Handle parent, int depth, std::uint32_t container);
  Handle addEntity(Entity entity, Handle parent, std::uint32_t instance);
  void checkTheRest();
  void finish();

  const std::string& source_;
  const DrawingWarning& warn_;
  // content_ is owned jointly with the drawing (read stores it in drawing_.foreign); c_ is only a
  // shorter way to reach it.
  std::shared_ptr<Content> content_ = std::make_shared<Content>();
  Content* c_ = content_.get();
  // The file as read: its text, the features it wrote on several lines, every instance
  // and its kind; each assembly's run of members (indices of all_).
  std::string_view text_;
  // The text of features that span several lines, made by readFrame; instances marked joined point
  // into it.
  std::string joined_;
  std::vector<Instance> all_;
  std::vector<std::uint8_t> kinds_;
  std::vector<bool> cut_;  // a string of it was cut to 256 bytes
  // kNone until keep copies the instance into the content. After that it holds the instance's
  // index there, which stops a second copy.
  std::vector<std::uint32_t> kept_;  // the index in the content, or kNone
  // Only filled by readAssemblies; runOf_ is indexed like c_->assemblies.
  std::vector<std::uint32_t> runs_;  // the members of every assembly, run after run
  std::vector<std::pair<std::uint32_t, std::uint32_t>> runOf_;  // by assembly: [first, end) in runs_
  // Scratch feature that derivable has featureOf write into, reused for each entity.
  Feature derived_;
  TableSet tables_;
  Cp932 cp932_;
  // tokens_ and feature_ are buffers reused by every parse, so no feature is kept past the next
  // call.
  std::vector<Token> tokens_;
  Feature feature_;
  // Set once checkFeature or tables_.add has accepted the instance, or once readAssemblies drops
  // it. Later parses then skip the check, and parseValues skips the cut-string warning.
  std::vector<bool> checked_;
  std::unordered_map<std::string, std::uint32_t> subFigures_;  // name -> assembly
  // Counted per target assembly, so a sub-drawing or drawing group placed twice is found on its
  // second placement.
  std::vector<std::uint32_t> placements_;  // times each assembly is placed
  // The visiting state of expandedSize: 0 not reached, 1 on the current path, 2 done.
  std::vector<std::uint8_t> sizeState_;
  std::vector<std::int64_t> sizes_;
  Drawing drawing_;
  // Drawing units per paper millimetre. It is set from the first sub-drawing's ratio, and it stays
  // 1 when the sheet itself is the drawing.
  double scale_ = 1;  // the drawing's s
  // The scales (ratios) of the containers each layer's entities lie in: the first, and
  // whether another came.
  std::unordered_map<int, std::pair<double, bool>> layerRatios_;
  // Records the first ratio seen for a layer, and flags the layer once a different ratio appears.
  // For example, ratios 0.01, 0.01, 0.002 on layer 3 leave {0.01, true}.
  void noteRatio(int layer, double ratio) {
    const auto [at, added] = layerRatios_.emplace(layer, std::pair{ratio, false});
    if (!added && at->second.first != ratio) at->second.second = true;
  }
};

// Tokenises the text after the name and reads the values into feature_. A FeatureFault becomes a
// file error naming the parameter when there is one. Every cut string sets cut_, so keep later
// marks the copy as not as read.
const Feature& Reader::parseValues(std::uint32_t instance) {
  feature_.kind = kindOf(instance);
  ReadNotes notes;
  try {
    splitParams(textOf(instance).substr(all_[instance].paramsAt), tokens_);
    readValues(tokens_, cp932_, feature_, notes);
  } catch (const FeatureFault& e) {
    fail(instance, (e.param.empty() ? "" : e.param + ": ") + e.what());
  }
  for (const std::string& param : notes.cutStrings) {
    if (!checked_[instance]) warnAt(instance, param + ": the string is longer than 256 bytes; cut to 256");
    cut_[instance] = true;
  }
  return feature_;
}

// checkFeature runs only on the first call for an instance. The insideCompositeCurve flag
// therefore only counts on that first, checking call; checkTheRest is the pass that passes it.
const Feature& Reader::parse(std::uint32_t instance, bool insideCompositeCurve) {
  parseValues(instance);
  if (!checked_[instance]) {
    try {
      checkFeature(feature_, tables_, insideCompositeCurve);
    } catch (const FeatureFault& e) {
      fail(instance, (e.param.empty() ? "" : e.param + ": ") + e.what());
    }
    checked_[instance] = true;
  }
  return feature_;
}

// Appends the instance's text to c_->text and records a copy whose offset points there. joined is
// cleared because the copy's text now lies whole in the content. A repeat call returns the same
// index without copying again.
std::uint32_t Reader::keep(std::uint32_t instance) {
  if (kept_[instance] != kNone) return kept_[instance];
  const std::string_view text = textOf(instance);
  Instance copy = all_[instance];
  copy.joined = false;
  copy.offset = c_->text.size();
  c_->text += text;
  kept_[instance] = static_cast<std::uint32_t>(c_->instances.size());
  c_->instances.push_back(copy);
  c_->kinds.push_back(kinds_[instance]);
  c_->asRead.push_back(!cut_[instance]);
  return kept_[instance];
}

// Sizes all per-instance vectors. Each name is looked up only when it differs from the previous
// instance's name, so a run of the same feature costs one lookup. An unknown name is warned about
// once for each instance.
void Reader::readKinds() {
  const std::size_t n = all_.size();
  kinds_.resize(n);
  cut_.assign(n, false);
  kept_.assign(n, kNone);
  checked_.assign(n, false);
  // Names repeat: the last one found is tried first.
  std::string_view lastName;
  std::uint8_t lastKind = kUnknownKind;
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::string_view name = textOf(i).substr(0, all_[i].nameLength);
    if (name != lastName) {
      const auto kind = featureKindOf(name);
      lastName = name;
      lastKind = kind ? static_cast<std::uint8_t>(*kind) : kUnknownKind;
    }
    kinds_[i] = lastKind;
    if (lastKind == kUnknownKind) warnAt(i, "no such feature in SXF Ver.3.1; left out");
  }
}

// tables_.add does the checking for table features, which is why they are marked checked here.
// Table features are also always kept in the content.
void Reader::readTables() {
  for (std::uint32_t i = 0; i < all_.size(); ++i) {
    if (kinds_[i] == kUnknownKind || categoryOf(kindOf(i)) != Category::kTable) continue;
    const Feature& f = parseValues(i);
    try {
      tables_.add(f);
    } catch (const FeatureFault& e) {
      fail(i, (e.param.empty() ? "" : e.param + ": ") + e.what());
    }
    checked_[i] = true;
    c_->tables.push_back(keep(i));
  }
  // Layer code k + 1 maps to c_->layerNumbers[k]; placeMember looks layers up as code - 1. The
  // loop uses each number numberForeignLayers gives without testing it.
  std::vector<std::string> names;
  for (const LayerEntry& layer : tables_.layers) names.push_back(layer.name);
  std::vector<std::optional<int>> numbers;
  numberForeignLayers(names, numbers);
  for (std::size_t k = 0; k < names.size(); ++k) {
    c_->layerNumbers.push_back(*numbers[k]);
    drawing_.layers[*numbers[k]] = Layer{names[k]};
  }
}

// Entity features gather into a run until an assembly feature closes it, and that assembly takes
// the run. For example, E1 E2 sfig_org E3 composite_curve E4 drawing_sheet gives the runs [E1,
// E2], [E3], [E4]. The position in c_->assemblies is the assembly code minus 1.
void Reader::readAssemblies() {
  std::vector<std::uint32_t> run;
  bool sheetSeen = false;
  // The last known instance, so that a missing sheet is reported at the file's final feature.
  std::uint32_t last = 0;
  for (std::uint32_t i = 0; i < all_.size(); ++i) {
    if (kinds_[i] == kUnknownKind) continue;
    last = i;
    const Category category = categoryOf(kindOf(i));
    if (category == Category::kTable) continue;
    if (category == Category::kEntity) {
      if (sheetSeen) {
        warnAt(i, "stands after drawing_sheet_feature, which ends the file's last assembly; belonging to none, "
                  "it is left out");
        checked_[i] = true;
        // Dropped entities are marked checked, so checkTheRest never parses them, and marked
        // unknown, so later passes skip them.
        kinds_[i] = kUnknownKind;
        continue;
      }
      run.push_back(i);
      continue;
    }
    if (sheetSeen) fail(i, "stands after drawing_sheet_feature, which must be the file's last assembly");
    if (run.empty()) {
      fail(i, "the assembly has no member: no entity feature stands between it and the assembly before it");
    }
    const Feature& f = parse(i);
    Assembly a;
    a.kind = kindOf(i);
    // Still an index into all_, so lineOf works on it until finish.
    a.instance = i;  // the file's instance until the content is made (finish)
    runOf_.emplace_back(static_cast<std::uint32_t>(runs_.size()), static_cast<std::uint32_t>(runs_.size() + run.size()));
    runs_.insert(runs_.end(), run.begin(), run.end());
    if (a.kind == FeatureKind::kSfigOrg) {
      a.name = f.string(0);
      a.flag = static_cast<int>(f.integer(1));
      // The map value is the index the assembly is about to take in c_->assemblies. A duplicate
      // name fails, citing the first definition's line.
      const auto [at, added] = subFigures_.emplace(a.name, static_cast<std::uint32_t>(c_->assemblies.size()));
      if (!added) {
        fail(i, "the sub-figure \"" + a.name + "\" is defined twice (also on line " +
                    std::to_string(lineOf(c_->assemblies[at->second].instance)) + ")");
      }
    } else if (a.kind == FeatureKind::kCompositeCurveOrg) {
      a.flag = static_cast<int>(f.integer(3));
    } else {
      sheetSeen = true;
      c_->sheet = static_cast<std::uint32_t>(c_->assemblies.size());
    }
    c_->assemblies.push_back(std::move(a));
    run.clear();
  }
  if (!sheetSeen) {
    throw DrawingFileError(source_ + ": line " + std::to_string(lineOf(last)) +
                           ": the file has no drawing_sheet_feature (the sheet, its last assembly)");
  }
}

// Checks each assembly's members against the rules for where kinds may stand, checks hatch
// references and sub-figure placements, and then bounds the total expansion. All of this happens
// before placeContainers builds anything, so later code can look sub-figure names up with at().
void Reader::checkPlacements() {
  placements_.assign(c_->assemblies.size(), 0);
  std::vector<std::uint32_t> firstPlacement(c_->assemblies.size(), kNone);
  for (std::uint32_t ai = 0; ai < c_->assemblies.size(); ++ai) {
    const Assembly& a = c_->assemblies[ai];
    for (std::uint32_t k = runOf_[ai].first; k < runOf_[ai].second; ++k) {
      const std::uint32_t m = runs_[k];
      const FeatureKind kind = kindOf(m);
      if (a.kind == FeatureKind::kCompositeCurveOrg && !isCompositeMember(kind)) {
        fail(m, "cannot be a member of a composite curve (the one of line " + std::to_string(lineOf(a.instance)) +
                    "): only arcs, elliptic arcs, polylines, splines and clothoids can");
      }
      if (kind == FeatureKind::kDrawingAttribute && !(a.kind == FeatureKind::kDrawingSheet || isSubDrawing(a))) {
        fail(m, "may stand only on the sheet or in a sub-drawing");
      }
      if (isHatch(kind)) {
        const Feature& f = parse(m);
        // at is the outline code, at + 1 the hole count, and at + 2 the list of hole codes.
        const std::size_t at = f.values.size() - 3;
        const std::int64_t outline = f.integer(at);
        const auto& holes = f.integers(at + 2);
        const std::size_t count = static_cast<std::size_t>(f.integer(at + 1));
        // h = 0 checks the outline; h = 1 .. count check holes[h - 1]. A hatch with two holes
        // therefore checks three codes.
        for (std::size_t h = 0; h <= count; ++h) {
          const std::int64_t id = h == 0 ? outline : holes[h - 1];
          const char* what = h == 0 ? "out_id" : "in_id";
          // Assembly codes start at 1, so code 1 is c_->assemblies[0].
          if (id < 1 || id > static_cast<std::int64_t>(c_->assemblies.size()) ||
              c_->assemblies[static_cast<std::size_t>(id - 1)].kind != FeatureKind::kCompositeCurveOrg) {
            fail(m, std::string(what) + ": " + std::to_string(id) +
                        " is not the assembly code of a composite curve (assemblies are numbered 1, 2, ... "
                        "in file order)");
          }
          if (h > 0 && id == outline) fail(m, "in_id: a hole is the outline itself (" + std::to_string(id) + ")");
        }
      }
      if (kind != FeatureKind::kSfigLocate) continue;
      const Feature& f = parse(m);
      const auto target = subFigures_.find(f.string(1));
      if (target == subFigures_.end()) {
        fail(m, "name: the file defines no sub-figure \"" + f.string(1) + "\"");
      }
      const Assembly& t = c_->assemblies[target->second];
      // Both values are still indices into all_, so comparing them compares order in the file.
      if (t.instance > m) {
        warnAt(m, "places the sub-figure \"" + t.name + "\" before line " + std::to_string(lineOf(t.instance)) +
                      " defines it");
      }
      std::uint32_t& count = placements_[target->second];
      const std::string again = count == 0 ? "" : " (also on line " +
                                                      std::to_string(lineOf(firstPlacement[target->second])) + ")";
      if (isSubDrawing(t)) {
        if (a.kind != FeatureKind::kDrawingSheet) {
          fail(m, "places the sub-drawing \"" + t.name + "\" inside another assembly: a sub-drawing is placed on "
                  "the sheet only");
        }
        if (count != 0) fail(m, "places the sub-drawing \"" + t.name + "\" a second time" + again);
      } else if (t.flag == 3) {
        if (count != 0) fail(m, "places the drawing group \"" + t.name + "\" a second time" + again);
        if (a.kind == FeatureKind::kSfigOrg && a.flag == 4) {
          fail(m, "places the drawing group \"" + t.name + "\" inside the drawing part \"" + a.name + "\"");
        }
      }
      if (count == 0) firstPlacement[target->second] = m;
      ++count;
      // Marks the definition as used by at least one placement.
      c_->assemblies[target->second].placed = true;
    }
  }
  // What placing the sub-figures makes, before anything is made.
  sizeState_.assign(c_->assemblies.size(), 0);
  sizes_.assign(c_->assemblies.size(), 0);
  const std::int64_t most = kPlacedEntities + kPlacedPerFeature * static_cast<std::int64_t>(all_.size());
  std::int64_t total = 0;
  for (std::uint32_t ai = 0; ai < c_->assemblies.size(); ++ai) {
    // The running total saturates at most + 1, so adding sizes never overflows. Unplaced
    // assemblies count too.
    total = std::min(most + 1, total + expandedSize(ai, 0, c_->assemblies[ai].instance));
  }
  if (total > most) {
    throw DrawingFileError(source_ + ": the placements of its sub-figures make more than " + std::to_string(most) +
                           " entities, more than this program reads");
  }
}

// Counts each member as one entity and adds the expanded size of every sub-figure it places. For
// example, with B holding 2 members and A holding 3 members, one of which places B, size(B) = 2
// and size(A) = 5. The loop stops as soon as the size passes most, and the size is stored capped
// at most + 1.
std::int64_t Reader::expandedSize(std::uint32_t ai, int depth, std::uint32_t placedBy) {
  if (sizeState_[ai] == 2) return sizes_[ai];
  const Assembly& a = c_->assemblies[ai];
  // State 1 means the target is already on the current path, so the placement chain loops back on
  // itself.
  if (sizeState_[ai] == 1) fail(placedBy, "the sub-figure \"" + a.name + "\" is placed within itself");
  if (depth > kDeepestGroup) fail(placedBy, "sub-figures are placed within each other deeper than 256 levels");
  sizeState_[ai] = 1;
  std::int64_t size = 0;
  const std::int64_t most = kPlacedEntities + kPlacedPerFeature * static_cast<std::int64_t>(all_.size());
  for (std::uint32_t k = runOf_[ai].first; k < runOf_[ai].second && size <= most; ++k) {
    const std::uint32_t m = runs_[k];
    ++size;
    if (kindOf(m) != FeatureKind::kSfigLocate) continue;
    // Only the name is needed here; checking is left to later passes.
    const Feature& f = parseValues(m);
    const std::uint32_t target = subFigures_.at(f.string(1));
    size += expandedSize(target, depth + 1, m);
  }
  sizeState_[ai] = 2;
  sizes_[ai] = std::min(size, most + 1);
  return sizes_[ai];
}

// Refuses shapes whose numbers the drawing cannot hold. A parent of 0 adds at top level, and any
// other parent adds into that group. Then c_->sources grows so that the new handle indexes it.
Handle Reader::addEntity(Entity entity, Handle parent, std::uint32_t instance) {
  if (const auto bad = numberOutOfBounds(entity.shape)) {
    fail(instance, "the drawing cannot hold it: " + bad->text());
  }
  const Handle h = parent == 0 ? drawing_.add(std::move(entity)) : drawing_.addToGroup(parent, std::move(entity));
  if (c_->sources.size() <= static_cast<std::size_t>(h)) c_->sources.resize(static_cast<std::size_t>(h) + 1);
  return h;
}

// Builds the entity or entities for one member under map. Slots and source fields record only
// top-level members (parent 0); anything nested is rebuilt from its sub-figure's definition.
void Reader::placeMember(std::uint32_t m, const Affine& map, Handle parent, int depth, std::uint32_t container) {
  const double ratio = c_->containers[container].ratio;
  const auto slot = [&](Slot::Kind kind, std::uint32_t value) {
    if (parent == 0) c_->containers[container].slots.push_back({kind, value});
  };
  if (kindOf(m) == FeatureKind::kSfigLocate) {
    const Feature& f = parse(m);
    const std::uint32_t target = subFigures_.at(f.string(1));
    // The layer code in the locate's first value becomes the drawing's layer number.
    const int layer = c_->layerNumbers[static_cast<std::size_t>(f.integer(0) - 1)];
    // Composes the outer map with this placement, so nested sub-figures carry every enclosing
    // transform.
    const Affine inner = map.then(placement(f.real(2), f.real(3), f.real(4), f.real(5), f.real(6)));
    const Handle g = addEntity(Entity{0, layer, Pen{}, Group{}}, parent, m);
    // Only a top-level placement keeps its locate text; nested locates stay in their definition's
    // run.
    const std::uint32_t locate = parent == 0 ? keep(m) : kNone;
    Source& s = c_->sources[static_cast<std::size_t>(g)];
    s.definition = target;
    if (parent == 0) {
      s.instance = locate;
      s.container = container;
    }
    slot(Slot::kEntity, static_cast<std::uint32_t>(g));
    noteRatio(layer, ratio);
    place(target, inner, g, depth + 1, container);
    return;
  }
  const Feature& f = parse(m);
  std::optional<ReadEntity> e = modelOf(f, tables_);
  if (!e) {
    // A feature the model cannot hold is kept verbatim as a slot, but only at top level.
    if (parent == 0) slot(Slot::kFeature, keep(m));
    return;
  }
  const int layer = c_->layerNumbers[static_cast<std::size_t>(e->layerCode - 1)];
  noteRatio(layer, ratio);
  // Only entities under the identity map are compared with their feature and possibly kept. Mapped
  // copies are never kept; finish keeps their definition's run instead.
  const bool ownFrame = map.identity();
  if (e->clothoid && !map.similar()) {
    // A clothoid stretched unevenly is no clothoid: its points along a spline.
    const ClothoidShape shape = clothoidShape(*e->clothoid);
    Polyline line{shape.points, 2};
    e->shape = mapShape(line, map);
    e->clothoid.reset();
  }
  if (e->clothoid) {
    ClothoidFeature cf = *e->clothoid;
    if (!ownFrame) {
      cf.base = map.apply(cf.base);
      // Lengths scale by the map's single scale factor, which is valid because the map was just
      // found to be similar.
      cf.parameter *= map.scale();
      cf.start *= map.scale();
      cf.end *= map.scale();
      cf.angle = wrapDegrees(map.direction(cf.angle));
    }
    ClothoidShape shape = clothoidShape(cf);
    const Handle g = addEntity(Entity{0, layer, e->pen, Group{{}, std::move(shape.attributes)}}, parent, m);
    const Handle line = addEntity(Entity{0, layer, e->pen, Polyline{std::move(shape.points), kClothoidPolylineKind}}, g, m);
    // A clothoid becomes a group holding a polyline. Both are passed to derivable, which recovers
    // the clothoid from them.
    const std::uint32_t kept = ownFrame && !derivable(f, drawing_.at(g), &drawing_.at(line)) ? keep(m) : kNone;
    Source& s = c_->sources[static_cast<std::size_t>(g)];
    s.instance = kept;
    if (parent == 0) s.container = container;
    slot(Slot::kEntity, static_cast<std::uint32_t>(g));
    return;
  }
  Shape shape = ownFrame ? std::move(*e->shape) : mapShape(*e->shape, map);
  if (auto* text = std::get_if<ScalableText>(&shape)) {
    // Texts are the drawing's fixed texts, in paper millimetres at its scale.
    TextSize size = text->size;
    // Converts drawing units to paper millimetres. For example, at scale_ = 500, a height of 1500
    // becomes 3.
    size.width /= scale_;
    size.height /= scale_;
    shape = FixedText{std::move(text->text), text->at, wrapDegrees(text->angle), text->origin, size};
  }
  const Handle h = addEntity(Entity{0, layer, e->pen, std::move(shape)}, parent, m);
  const std::uint32_t kept = ownFrame && !derivable(f, drawing_.at(h), nullptr) ? keep(m) : kNone;
  Source& s = c_->sources[static_cast<std::size_t>(h)];
  s.instance = kept;
  if (parent == 0) s.container = container;
  slot(Slot::kEntity, static_cast<std::uint32_t>(h));
}

// Places every member of the assembly's run in file order, under the same map, parent and
// container.
void Reader::place(std::uint32_t ai, const Affine& map, Handle parent, int depth, std::uint32_t container) {
  for (std::uint32_t k = runOf_[ai].first; k < runOf_[ai].second; ++k) {
    placeMember(runs_[k], map, parent, depth, container);
  }
}

// Turns each sheet member into a slot: a placed sub-drawing becomes a Container, and anything else
// is kept as a feature. The first container's ratio sets the drawing scale before any entity is
// built, because text sizes depend on scale_.
void Reader::placeContainers() {
  const auto [sheetFirst, sheetEnd] = runOf_[c_->sheet];
  for (std::uint32_t k = sheetFirst; k < sheetEnd; ++k) {
    const std::uint32_t m = runs_[k];
    if (kindOf(m) == FeatureKind::kSfigLocate) {
      const Feature& f = parse(m);
      const std::uint32_t target = subFigures_.at(f.string(1));
      if (isSubDrawing(c_->assemblies[target])) {
        c_->sheetSlots.push_back({Slot::kSubDrawing, static_cast<std::uint32_t>(c_->containers.size())});
        Container container;
        container.assembly = target;
        // The locate's value at index 5, which placement also receives as its fourth argument.
        container.ratio = f.real(5);
        container.locate = keep(m);
        c_->containers.push_back(std::move(container));
        continue;
      }
    }
    c_->sheetSlots.push_back({Slot::kFeature, keep(m)});
  }
  if (c_->containers.empty()) {
    // No sub-drawing: the sheet's own features are the drawing, in paper millimetres.
    c_->sheetSlots.clear();
    Container sheetItself;
    c_->containers.push_back(sheetItself);
    for (std::uint32_t k = sheetFirst; k < sheetEnd; ++k) placeMember(runs_[k], Affine{}, 0, 0, 0);
    return;
  }
  const double first = c_->containers.front().ratio;
  if (const auto pair = scaleOfRatio(first)) {
    drawing_.scaleA = pair->first;
    drawing_.scaleB = pair->second;
    scale_ = static_cast<double>(pair->first) / pair->second;
  } else {
    // scale_ still follows the ratio, for text sizes, while the stored pair falls back to 1 : 1.
    scale_ = 1 / first;
    if (warn_) {
      warn_(source_ + ": line " + std::to_string(c_->instances[c_->containers.front().locate].line) +
            ": the sub-drawing's scale (ratio " + std::to_string(first) +
            ") is no ratio of whole numbers up to 1000; the drawing keeps the scale 1 : 1");
    }
    drawing_.scaleA = 1;
    drawing_.scaleB = 1;
  }
  // Each sub-drawing is placed in its own frame (the identity map). Its container index tags the
  // sources and slots of its top-level entities.
  for (std::uint32_t k = 0; k < c_->containers.size(); ++k) {
    place(c_->containers[k].assembly, Affine{}, 0, 0, k);
  }
}

// Decides whether writing the entity back would reproduce the feature's values exactly. If it
// would not, the caller keeps the original text. The answer is false whenever the tables give no
// colour code, no line type code or no width code. It is also false for a text feature when the
// text font table is empty.
bool Reader::derivable(const Feature& f, const Entity& e, const Entity* clothoidLine) {
  // The codes the writer would give the entity's pen, where the tables have them.
  const Entity& drawn = clothoidLine != nullptr ? *clothoidLine : e;
  const auto colour = writtenColourCode(tables_, drawn.pen.color);
  if (!colour) return false;
  WriteCodes codes;
  codes.layer = f.integer(0);
  codes.colour = *colour;
  // The font code is always 1.
  codes.font = 1;
  if (hasLineAttributes(f.kind)) {
    const auto type = writtenLineTypeCode(tables_, drawn.pen.style);
    const auto width = writtenWidthCode(tables_, drawn.pen.width);
    if (!type || !width) return false;
    codes.type = *type;
    codes.width = *width;
  }
  if (clothoidLine != nullptr) {
    const auto clothoid = clothoidOfGroup(std::get<Group>(e.shape), std::get<Polyline>(clothoidLine->shape));
    return clothoid && sameValues(f, clothoidFeatureOf(*clothoid, codes));
  }
  if (f.kind == FeatureKind::kTextString || textBlockOf(f.kind)) {
    if (tables_.textFonts.empty()) return false;
  }
  featureOf(e.shape, codes, WriteScale{&drawing_, scale_}, derived_);
  return sameValues(f, derived_);
}

// Parses and checks every member not yet checked, such as composite curve members and unplaced
// sub-figure runs, passing whether its assembly is a composite curve.
void Reader::checkTheRest() {
  for (std::uint32_t ai = 0; ai < c_->assemblies.size(); ++ai) {
    const bool composite = c_->assemblies[ai].kind == FeatureKind::kCompositeCurveOrg;
    for (std::uint32_t k = runOf_[ai].first; k < runOf_[ai].second; ++k) {
      if (!checked_[runs_[k]]) parse(runs_[k], composite);
    }
  }
}

// Runs last, after every entity exists. It gives layers their own scales, digests what a writer
// may reuse, and fills c_->members. It also turns each assembly's instance from an index into all_
// into a content index.
void Reader::finish() {
  // A layer whose entities all lie in one sub-drawing of another scale takes that scale.
  const double main = c_->containers.front().ratio;
  for (const auto& [layer, ratios] : layerRatios_) {
    // For example, with the main ratio 0.01 (100 : 1), a layer found only at ratio 0.002 takes 500
    // : 1. A layer with mixed ratios keeps the drawing's scale.
    if (ratios.second || ratios.first == main) continue;
    if (const auto pair = scaleOfRatio(ratios.first)) {
      Layer& l = drawing_.layers[layer];
      l.scaleA = pair->first;
      l.scaleB = pair->second;
    }
  }
  // Every handle the drawing issued must index sources, including handles added without source
  // fields.
  c_->sources.resize(static_cast<std::size_t>(drawing_.nextHandle()));
  // Digests where a writer looks for what the program left alone: entities that keep
  // their feature, and groups (placed sub-figures, clothoids) with all they hold.
  std::function<void(Handle, bool)> digest = [&](Handle h, bool whole) {
    Source& s = c_->sources[static_cast<std::size_t>(h)];
    const Entity& e = drawing_.at(h);
    const auto* group = std::get_if<Group>(&e.shape);
    // A placed sub-figure's group, or a kept clothoid group, is digested together with everything
    // inside it. Elsewhere, only entities that keep their feature get a digest.
    whole = whole || (group != nullptr && (s.definition != kNone || s.instance != kNone));
    if (whole || s.instance != kNone) s.digest = entityDigest(e);
    if (group != nullptr) {
      for (Handle m : group->members) digest(m, whole);
    }
  };
  for (Handle h : drawing_.topLevel()) digest(h, false);
  // The content keeps the runs of composite curves and of the sub-figures no group
  // stands for; the sheet's and the placed sub-drawings' are their slots.
  std::vector<bool> placedSubDrawing(c_->assemblies.size(), false);
  for (const Container& container : c_->containers) {
    if (container.assembly != kNone) placedSubDrawing[container.assembly] = true;
  }
  for (std::uint32_t ai = 0; ai < c_->assemblies.size(); ++ai) {
    Assembly& a = c_->assemblies[ai];
    a.firstMember = static_cast<std::uint32_t>(c_->members.size());
    // The sheet's and the placed sub-drawings' members live in slots, so they get an empty member
    // range.
    if (ai != c_->sheet && !placedSubDrawing[ai]) {
      for (std::uint32_t k = runOf_[ai].first; k < runOf_[ai].second; ++k) c_->members.push_back(keep(runs_[k]));
    }
    a.endMember = static_cast<std::uint32_t>(c_->members.size());
    a.instance = keep(a.instance);
  }
}

// The passes depend on their order. Tables come before assemblies for layers and checks,
// placements are checked before building, and finish comes last because it converts instance
// indices.
Drawing Reader::read(std::string_view text) {
  text_ = text;
  Frame frame = readFrame(text_, joined_, source_);
  for (const std::string& w : frame.warnings) {
    if (warn_) warn_(source_ + ": " + w);
  }
  c_->header = std::move(frame.header);
  all_ = std::move(frame.instances);
  readKinds();
  readTables();
  readAssemblies();
  checkPlacements();
  placeContainers();
  checkTheRest();
  finish();
  drawing_.foreign = content_;
  return std::move(drawing_);
}

}  // namespace
}  // namespace sfc

// Skips leading spaces, tabs and line breaks, then compares the first 13 bytes with the Part 21
// opening.
bool looksLikeSfc(std::string_view start) {
  std::size_t i = 0;
  while (i < start.size() && (start[i] == ' ' || start[i] == '\t' || start[i] == '\r' || start[i] == '\n')) ++i;
  return start.substr(i, 13) == "ISO-10303-21;";
}

Drawing readSfc(std::string_view text, const std::string& source, const DrawingWarning& warn) {
  sfc::Reader reader(source, warn);
  return reader.read(text);
}

}  // namespace cad
