/*
 * Writes a drawing as an SFC file, and sends out anything read from SFC that is still unchanged as
 * its read feature text. The Writer plans layer codes and places (sub-drawings grouped by scale,
 * or the sheet itself) in its constructor. It then runs pass twice. The dry run collects every
 * table entry the features need. The real run writes tables, composite curves, sub-figure
 * definitions, each place's run closed by its own assembly, and finally the sheet. Table entries
 * can only be added before the tables are written, so for a read drawing the dry pass must ask for
 * every code the real pass will ask for; for a drawing written anew, planPlaces registers the
 * codes instead. losses reuses the dry pass to report what the file cannot carry.
 */
#include "common/files/sfc/sfc_writer.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

#include "common/drawing/color_value.h"
#include "common/drawing/drawing_file_error.h"
#include "common/drawing/entity_digest.h"
#include "common/drawing/layer_numbers.h"
#include "common/drawing/text_box.h"
#include "common/files/sfc/sfc_checks.h"
#include "common/files/sfc/sfc_codes.h"
#include "common/files/sfc/sfc_content.h"
#include "common/files/sfc/sfc_entities.h"
#include "common/files/sfc/sfc_frame.h"
#include "common/files/sfc/sfc_numbers.h"
#include "common/files/sfc/sfc_params.h"
#include "common/files/sfc/sfc_scale.h"
#include "common/files/sfc/sfc_tables.h"
#include "common/geometry/rotation.h"
#include "common/picture/picture_shapes.h"

namespace cad {

namespace sfc {
namespace {

// The one text font the suite's texts are written in.
constexpr const char* kTextFontName = "ＭＳ ゴシック";
constexpr const char* kSystemName = "civil drawing suite";
constexpr const char* kPreprocessorVersion = "civil drawing suite$$3.1";
// Room left free along each edge of the sheet when its size is chosen.
constexpr double kSheetMargin = 10;
// A SfcSheet's orientation: the suite lays every sheet landscape.
constexpr std::int64_t kLandscape = 1;

// A bounding box in drawing units. It starts inverted, min at +infinity and max at -infinity, so
// the first finite point sets both bounds, and empty() holds until then.
struct Extent {
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -minX, maxY = -minX;
  void add(Point p) {
    // Non-finite points are skipped, so one bad coordinate cannot make the box infinite.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  bool empty() const { return minX > maxX; }
  // An empty extent reports centre (0, 0) and zero size, which layout relies on for places without
  // entities.
  Point centre() const { return empty() ? Point{0, 0} : Point{(minX + maxX) / 2, (minY + maxY) / 2}; }
  double width() const { return empty() ? 0 : maxX - minX; }
  double height() const { return empty() ? 0 : maxY - minY; }
};

// Where the drawing's entities are written: a sub-drawing (carried from the file the
// drawing was read from, or new), or the sheet itself.
struct Place {
  // Index of the read container this place reproduces, or kNone for a sub-drawing made here.
  std::uint32_t carried = kNone;  // in Content::containers
  // Factor from drawing lengths to paper, used for a new sub-drawing's size on the sheet and its
  // locate.
  double ratio = 1;
  // Set for every carried place when the read drawing lay on the sheet itself; such a place is
  // written by emitSheet, not emitPlaces.
  bool sheet = false;
  std::string name;  // of a new sub-drawing
  Extent extent;     // of a new sub-drawing's entities
  Point at;          // a new sub-drawing's placement on the sheet
  // What it holds in order: carried features, and entities (with the entity itself).
  struct Item {
    Slot slot;
    const Entity* entity = nullptr;
  };
  std::vector<Item> items;
  // Set by emitPlaces when some item produced output; only written places get an assembly and a
  // locate.
  bool written = false;
};

bool isGroup(const Entity& e) { return std::holds_alternative<Group>(e.shape); }

// Texts, dimensions and labels name a text font.
bool needsFont(const Shape& shape) {
  // The shapes for which codesOf asks a font code.
  return std::holds_alternative<FixedText>(shape) || std::holds_alternative<ScalableText>(shape) ||
         std::holds_alternative<LinearDimension>(shape) || std::holds_alternative<ArcDimension>(shape) ||
         std::holds_alternative<Arrow>(shape);
}

bool sameModal(const ModalState& a, const ModalState& b) {
  // The dimension text takes part only through its two flags, code and height.
  return a.pen == b.pen && a.layer == b.layer && a.fixedText == b.fixedText && a.scalableText == b.scalableText &&
         a.dimensionParameters == b.dimensionParameters && a.dimensionText.flag1 == b.dimensionText.flag1 &&
         a.dimensionText.flag2 == b.dimensionText.flag2 && a.dimensionText.code == b.dimensionText.code &&
         a.dimensionText.height == b.dimensionText.height;
}

// Whether the drawing models features of the kind (some labels excepted).
bool isModelledKind(FeatureKind kind) {
  switch (kind) {
    case FeatureKind::kPointMarker:
    case FeatureKind::kLine:
    case FeatureKind::kPolyline:
    case FeatureKind::kCircle:
    case FeatureKind::kArc:
    case FeatureKind::kTextString:
    case FeatureKind::kSpline:
    case FeatureKind::kClothoid:
    case FeatureKind::kSfigLocate:
    case FeatureKind::kLinearDim:
    case FeatureKind::kCurveDim:
    case FeatureKind::kLabel:
      return true;
    default:
      return false;
  }
}

std::string localTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // The fields carry no zero padding.
  return std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) + "-" + std::to_string(t.tm_mday) +
         "T" + std::to_string(t.tm_hour) + ":" + std::to_string(t.tm_min) + ":" + std::to_string(t.tm_sec);
}

// Header strings may not hold the characters the reference reader splits at.
std::string headerSafe(std::string text) {
  for (char& c : text) {
    // For example "a,b(c)" becomes "a_b_c_".
    if (c == ',' || c == '(' || c == ')') c = '_';
  }
  return text;
}

class Writer {
 public:
  Writer(const Drawing& drawing, const SfcWriteOptions& options);
  void write(std::ostream& out);
  std::vector<std::string> losses();

 private:
  // Codes: what the tables must define, found on the first (dry) pass; the tables are
  // written before anything uses them.
  std::int64_t layerCode(int number);
  std::int64_t colourCode(Color colour);
  std::int64_t widthCode(int penWidth);
  std::int64_t typeCode(int style);
  std::int64_t fontCode();
  WriteCodes codesOf(const Entity& entity, bool text);
  WriteCodes codesFor(const Entity& entity, bool text);
  void addTable(Feature feature);
  void planLayers();

  void planPlaces();
  void registerCodes(const Entity& entity);
  std::uint32_t placeForRatio(double ratio);
  double ratioOf(const Entity& entity) const;
  void layout();
  void addExtent(Extent& extent, const Entity& entity) const;

  // What was read and is still so.
  const Source* sourceOf(Handle h) const { return c_ == nullptr ? nullptr : c_->sourceOf(h); }
  bool unchanged(Handle h) const;
  bool subtreeUnchanged(Handle h) const;
  bool asReadInstance(std::uint32_t instance) const { return instance != kNone && c_->asRead[instance]; }
  std::optional<ClothoidFeature> clothoidOf(const Entity& group) const;

  // One pass over everything written; the dry pass only finds the codes.
  void pass();
  void emitTables();
  void emitCompositeCurves();
  void emitDefinitions();
  void needDefinition(std::uint32_t assembly);
  void emitVerbatimDefinition(std::uint32_t assembly);
  std::optional<std::string> emitGroupDefinition(Handle group);
  // Writes one member of a run; false when nothing was written for it.
  bool emitMember(const Entity& e, bool topLevel);
  void emitEntity(const Entity& e);
  void emitClothoid(const Entity& group, const ClothoidFeature& clothoid);
  void emitPlaces();
  void emitSheet();

  void writeFeature(const Feature& feature, Handle entity);
  void writeInstance(std::uint32_t instance);
  void assemblyWritten(const std::string& name);
  std::string freeName(const std::string& wanted);
  [[noreturn]] void fail(Handle entity, FeatureKind kind, const std::string& what) const;

  const Drawing& d_;
  const SfcWriteOptions& o_;
  const Content* c_;
  double scale_ = 1;  // s
  double ratio_ = 1;  // of the drawing's scale
  WriteScale writeScale_;

  TableSet tables_;
  std::vector<Feature> newTables_;
  bool tablesWritten_ = false;
  // Drawing layer number to the code written for it.
  std::map<int, std::int64_t> layerCodes_;
  std::vector<std::string> layerNames_;  // by code - 1, as written
  // Resolved colour codes keyed by packed RGB, so each colour is resolved, and merged if need be,
  // only once.
  std::unordered_map<std::uint32_t, std::int64_t> colourCodes_;
  std::map<int, std::int64_t> widthCodes_, typeCodes_;
  std::int64_t font_ = 0;
  // The codes of the last entity, reused while layer, pen and kind stay the same.
  std::optional<WriteCodes> lastCodes_;
  int lastLayer_ = 0;
  Pen lastPen_;
  bool lastText_ = false, lastLines_ = false;
  std::size_t coloursMerged_ = 0;

  std::vector<Place> places_;
  std::optional<SfcSheet> sheet_;
  std::string sheetName_;

  // True during the pass that only collects codes; nothing is written to out_ then.
  bool dry_ = true;
  FrameWriter* out_ = nullptr;
  Cp932 cp932_;
  std::string params_;
  Feature feature_;  // the one being written, its room kept
  // Assemblies as written: the members of the run so far, the sub-figures defined,
  // composite curves' new assembly codes by their old ones.
  std::size_t runMembers_ = 0;
  std::size_t assembliesWritten_ = 0;
  std::set<std::string> defined_;
  std::set<std::string> usedNames_;
  std::map<std::int64_t, std::int64_t> compositeCodes_;
  std::vector<std::uint8_t> definitionState_;  // 0 not needed, 1 needed, 2 written
  std::unordered_map<std::string, std::uint32_t> definitionsByName_;
  std::unordered_map<Handle, std::string> freshNames_;  // groups written anew
  std::size_t groupNumber_ = 0;
};

Writer::Writer(const Drawing& drawing, const SfcWriteOptions& options)
    : d_(drawing), o_(options), c_(dynamic_cast<const Content*>(drawing.foreign.get())) {
  // Without a usable scale the ratio is 1. scale_ is fixed as its reciprocal before the sheet case
  // below resets ratio_.
  ratio_ = ratioOfScale(d_.scaleA, d_.scaleB).value_or(1);
  scale_ = 1 / ratio_;
  if (c_ != nullptr && !c_->containers.empty() && c_->containers.front().assembly == kNone) {
    // The drawing lies on the sheet, in paper millimetres.
    ratio_ = 1;
  }
  writeScale_ = {&d_, scale_};
  if (c_ != nullptr) {
    for (std::uint32_t ai = 0; ai < c_->assemblies.size(); ++ai) {
      // Sub-figure definitions by name, so the name in a locate leads back to the assembly it
      // places.
      if (c_->assemblies[ai].kind == FeatureKind::kSfigOrg) definitionsByName_.emplace(c_->assemblies[ai].name, ai);
    }
    // The tables the file had keep their codes: the features use them.
    std::vector<Token> tokens;
    // The read tables go into tables_ in file order, so each entry gets the code it had; reading
    // notes are ignored.
    for (std::uint32_t instance : c_->tables) {
      Feature f{static_cast<FeatureKind>(c_->kinds[instance]), {}};
      ReadNotes notes;
      splitParams(c_->paramsOf(instance), tokens);
      readValues(tokens, cp932_, f, notes);
      tables_.add(f);
    }
  }
  // Layers come first because planPlaces may register codes, which asks for layer codes.
  planLayers();
  planPlaces();
}

void Writer::fail(Handle entity, FeatureKind kind, const std::string& what) const {
  // The message names the next output line (0 before output starts), the feature kind and, for a
  // nonzero handle, the entity.
  throw DrawingFileError("line " + std::to_string(out_ != nullptr ? out_->nextLine() : 0) + ": " +
                         featureName(kind) + (entity != 0 ? " (entity " + std::to_string(entity) + ")" : "") +
                         ": " + what);
}

void Writer::addTable(Feature feature) {
  // In the real pass the tables precede every feature, so an entry first found then could not
  // precede its users; the dry pass must find it.
  if (tablesWritten_) throw DrawingFileError("a table entry was needed after the tables were written");
  tables_.add(feature);
  newTables_.push_back(std::move(feature));
}

void Writer::planLayers() {
  std::set<std::string> names;
  if (c_ != nullptr) {
    // A read layer's code is its position in the file's layer table, keyed by the drawing's number
    // for that layer.
    for (std::size_t code = 1; code <= c_->layerNumbers.size(); ++code) {
      const int number = c_->layerNumbers[code - 1];
      layerCodes_.emplace(number, static_cast<std::int64_t>(code));
      layerNames_.push_back(tables_.layers[code - 1].name);
    }
    // A layer renamed in the drawing keeps its code under its new name, where free.
    for (std::size_t code = 1; code <= layerNames_.size(); ++code) {
      const auto layer = d_.layers.find(c_->layerNumbers[code - 1]);
      if (layer == d_.layers.end() || layer->second.name.empty() || layer->second.name == layerNames_[code - 1]) {
        continue;
      }
      // If another code already uses the new name, the old name stays.
      if (std::find(layerNames_.begin(), layerNames_.end(), layer->second.name) == layerNames_.end()) {
        layerNames_[code - 1] = layer->second.name;
      }
    }
  }
  // Every drawing layer gets a code, even one that holds no entity.
  for (const auto& [number, layer] : d_.layers) layerCode(number);
}

std::int64_t Writer::layerCode(int number) {
  if (const auto found = layerCodes_.find(number); found != layerCodes_.end()) return found->second;
  if (layerNames_.size() >= static_cast<std::size_t>(kMaxLayers)) {
    throw DrawingFileError("the drawing has more than 256 layers, more than an SFC file holds");
  }
  const auto free = [&](const std::string& name) {
    return !name.empty() && std::find(layerNames_.begin(), layerNames_.end(), name) == layerNames_.end();
  };
  const auto layer = d_.layers.find(number);
  std::string name = layer != d_.layers.end() ? layer->second.name : std::string();
  // Names are tried in turn until one is unused: for layer 5, its own name, then "5", then
  // "LAYER5", then "LAYER5-2", "LAYER5-3" and so on.
  if (!free(name)) name = std::to_string(number);
  if (!free(name)) name = "LAYER" + std::to_string(number);
  for (int k = 2; !free(name); ++k) name = "LAYER" + std::to_string(number) + "-" + std::to_string(k);
  // New layers are written shown.
  addTable(Feature{FeatureKind::kLayer, {name, std::int64_t{1}}});
  layerNames_.push_back(name);
  // Codes are positions plus one, so the new code equals the new count.
  const auto code = static_cast<std::int64_t>(layerNames_.size());
  layerCodes_.emplace(number, code);
  return code;
}

std::int64_t Writer::colourCode(Color colour) {
  const std::uint32_t key = rgbValue(colour);
  if (const auto found = colourCodes_.find(key); found != colourCodes_.end()) return found->second;
  std::int64_t code = 0;
  if (const auto defined = writtenColourCode(tables_, colour)) {
    code = *defined;
  } else if (const auto pre = preDefinedColourOf(colour)) {
    addTable(Feature{FeatureKind::kPreDefinedColour, {std::string(kPreDefinedColours[static_cast<std::size_t>(*pre - 1)].name)}});
    code = *pre;
  } else if (tables_.userColours.size() < static_cast<std::size_t>(kLastColour - kFirstUserColour + 1)) {
    addTable(Feature{FeatureKind::kUserDefinedColour,
                     {std::int64_t{colour.red}, std::int64_t{colour.green}, std::int64_t{colour.blue}}});
    // After addTable the new colour is the last user colour, so the first one added gets
    // kFirstUserColour.
    code = kFirstUserColour + static_cast<std::int64_t>(tables_.userColours.size()) - 1;
  } else {
    // No code left: the nearest colour the file defines.
    double best = std::numeric_limits<double>::infinity();
    for (std::int64_t k = 1; k <= kLastColour; ++k) {
      if (!tables_.hasColour(k)) continue;
      const Color other = tables_.colourOf(k);
      const double dr = other.red - colour.red, dg = other.green - colour.green, db = other.blue - colour.blue;
      const double distance = dr * dr + dg * dg + db * db;
      if (distance < best) {
        best = distance;
        code = k;
      }
    }
    ++coloursMerged_;
  }
  colourCodes_.emplace(key, code);
  return code;
}

std::int64_t Writer::widthCode(int penWidth) {
  if (const auto found = widthCodes_.find(penWidth); found != widthCodes_.end()) return found->second;
  std::int64_t code = 0;
  if (const auto defined = writtenWidthCode(tables_, penWidth)) {
    code = *defined;
  } else {
    // A width not yet defined is added as the pen's standard width, never as a user width.
    code = standardWidthOfPen(penWidth);
    addTable(Feature{FeatureKind::kWidth, {kStandardWidths[static_cast<std::size_t>(code - 1)]}});
  }
  widthCodes_.emplace(penWidth, code);
  return code;
}

std::int64_t Writer::typeCode(int style) {
  if (const auto found = typeCodes_.find(style); found != typeCodes_.end()) return found->second;
  std::int64_t code = 0;
  if (const auto defined = writtenLineTypeCode(tables_, style)) {
    code = *defined;
  } else {
    // A style with no predefined line type falls back to dashed, which is added as a predefined
    // line type.
    code = lineTypeOfPen(style).value_or(kDashedLineType);
    addTable(Feature{FeatureKind::kPreDefinedFont, {std::string(kPreDefinedLineTypes[static_cast<std::size_t>(code - 1)])}});
  }
  typeCodes_.emplace(style, code);
  return code;
}

std::int64_t Writer::fontCode() {
  if (font_ != 0) return font_;
  // A read file that has text fonts keeps using its first font, code 1.
  if (tables_.textFonts.empty()) addTable(Feature{FeatureKind::kTextFont, {std::string(kTextFontName)}});
  font_ = 1;
  return font_;
}

WriteCodes Writer::codesOf(const Entity& e, bool text) {
  // Entities in a row mostly share their layer and pen.
  const bool lines = !(std::holds_alternative<FixedText>(e.shape) || std::holds_alternative<ScalableText>(e.shape) ||
                       std::holds_alternative<MarkSymbol>(e.shape));
  // Reuse holds only when every input of codesFor matches; lines separates the texts and marks,
  // which skip line type and width, from the other shapes.
  if (lastCodes_ && e.layer == lastLayer_ && e.pen == lastPen_ && text == lastText_ && lines == lastLines_) {
    return *lastCodes_;
  }
  lastLayer_ = e.layer;
  lastPen_ = e.pen;
  lastText_ = text;
  lastLines_ = lines;
  lastCodes_ = codesFor(e, text);
  return *lastCodes_;
}

WriteCodes Writer::codesFor(const Entity& e, bool text) {
  WriteCodes codes;
  codes.layer = layerCode(e.layer);
  codes.colour = colourCode(e.pen.color);
  if (text) {
    codes.font = fontCode();
    if (std::holds_alternative<FixedText>(e.shape) || std::holds_alternative<ScalableText>(e.shape) ||
        std::holds_alternative<MarkSymbol>(e.shape)) {
      return codes;  // no line type or width
    }
  } else if (std::holds_alternative<MarkSymbol>(e.shape)) {
    return codes;
  }
  codes.type = typeCode(e.pen.style);
  codes.width = widthCode(e.pen.width);
  return codes;
}

double Writer::ratioOf(const Entity& e) const {
  const auto layer = d_.layers.find(e.layer);
  // A layer with its own scale overrides the drawing's; a scaleA of 0 means the layer has none.
  if (layer != d_.layers.end() && layer->second.scaleA != 0) {
    if (const auto ratio = ratioOfScale(layer->second.scaleA, layer->second.scaleB)) return *ratio;
  }
  return ratio_;
}

std::uint32_t Writer::placeForRatio(double ratio) {
  for (std::uint32_t k = 0; k < places_.size(); ++k) {
    // A relative tolerance, so ratios that differ only by rounding share a place.
    if (std::fabs(places_[k].ratio - ratio) <= 1e-12 * ratio) return k;
  }
  Place place;
  place.ratio = ratio;
  places_.push_back(std::move(place));
  return static_cast<std::uint32_t>(places_.size() - 1);
}

void Writer::planPlaces() {
  // When the first read container has no assembly, the file's entities lay on the sheet itself,
  // and every entity goes to place 0.
  const bool onSheet = c_ != nullptr && !c_->containers.empty() && c_->containers.front().assembly == kNone;
  if (c_ != nullptr) {
    for (std::uint32_t k = 0; k < c_->containers.size(); ++k) {
      Place place;
      place.carried = k;
      place.ratio = c_->containers[k].ratio;
      place.sheet = onSheet;
      places_.push_back(std::move(place));
    }
  }
  // The drawing's own scale first: the first sub-drawing gives a reader the scale.
  if (!onSheet && !d_.topLevel().empty()) placeForRatio(ratio_);
  // The entities the file had, in their places; then every other one in the place of
  // its scale (the drawing's sheet, when the drawing came from one), in drawing order.
  for (Place& p : places_) {
    if (p.carried == kNone) continue;
    // Carried places keep their read order: every feature, but only entities still in the drawing
    // and still top-level.
    for (const Slot& slot : c_->containers[p.carried].slots) {
      if (slot.kind == Slot::kFeature) {
        p.items.push_back({slot, nullptr});
      } else if (d_.contains(static_cast<Handle>(slot.value)) && d_.parentOf(static_cast<Handle>(slot.value)) == 0) {
        p.items.push_back({slot, &d_.at(static_cast<Handle>(slot.value))});
      }
    }
  }
  for (const Handle h : d_.topLevel()) {
    const Source* s = sourceOf(h);
    if (s != nullptr && s->container != kNone) continue;  // in its slot
    const Entity& e = d_.at(h);
    // Entities new to the drawing go to the place of their layer's or the drawing's scale.
    const std::uint32_t k = onSheet ? 0 : placeForRatio(ratioOf(e));
    Place& p = places_[k];
    p.items.push_back({{Slot::kEntity, static_cast<std::uint32_t>(h)}, &e});
    // Only new places need an extent; carried ones keep their read placement.
    if (p.carried == kNone) addExtent(p.extent, e);
    // A drawing written anew has its codes found here, in one walk, rather than by a
    // pass of its own; one read from SFC by that pass, which knows what stays as read.
    if (c_ == nullptr) registerCodes(e);
  }
  for (Place& p : places_) {
    if (p.carried != kNone || p.sheet) continue;
    const auto pair = scaleOfRatio(p.ratio);
    // The name is the scale pair, second value first, or "1:" and the reciprocal ratio when no
    // pair fits; emitDefinitions later makes it unique.
    p.name = pair ? std::to_string(pair->second) + ":" + std::to_string(pair->first) : "1:" + std::to_string(1 / p.ratio);
  }
  layout();
}

void Writer::registerCodes(const Entity& e) {
  if (const auto* group = std::get_if<Group>(&e.shape)) {
    if (clothoidOf(e)) {
      // A clothoid takes its codes from its polyline member, as emitClothoid does.
      codesOf(d_.at(group->members.front()), false);
      return;
    }
    for (Handle m : group->members) registerCodes(d_.at(m));
    return;
  }
  if (unwritable(e.shape, scale_)) return;
  codesOf(e, needsFont(e.shape));
}

void Writer::addExtent(Extent& extent, const Entity& e) const {
  std::visit(Overloaded{
                 [&](const Line& s) {
                   extent.add(s.p1);
                   extent.add(s.p2);
                 },
                 [&](const Polyline& s) {
                   for (const Point& p : s.points) extent.add(p);
                 },
                 [&](const Circle& s) {
                   extent.add({s.centre.x - s.radius, s.centre.y - s.radius});
                   extent.add({s.centre.x + s.radius, s.centre.y + s.radius});
                 },
                 [&](const Arc& s) {
                   // An arc contributes its whole circle's box, which may exceed the arc.
                   extent.add({s.centre.x - s.radius, s.centre.y - s.radius});
                   extent.add({s.centre.x + s.radius, s.centre.y + s.radius});
                 },
                 [&](const FixedText& s) {
                   for (const Point& p : textBox(s.text, s.at, s.angle, s.origin, fixedTextMetrics(s, scale_))) {
                     extent.add(p);
                   }
                 },
                 [&](const ScalableText& s) {
                   for (const Point& p : textBox(s.text, s.at, s.angle, s.origin, scalableTextMetrics(s))) {
                     extent.add(p);
                   }
                 },
                 [&](const Group& s) {
                   for (Handle m : s.members) addExtent(extent, d_.at(m));
                 },
                 [&](const auto&) {
                   // Other shapes contribute the bounds of the pieces they are drawn as.
                   for (const picture::Piece& piece : picture::piecesOf(e.shape, d_, scale_)) {
                     for (const Point& p : picture::boundsOf(piece)) extent.add(p);
                   }
                 },
             },
             e.shape);
}

void Writer::layout() {
  // New sub-drawings keep where they lie to each other at the drawing's scale; the
  // whole is centred on the sheet.
  Extent paper;
  const Place* main = nullptr;
  // The first new sub-drawing with items sets the origin and the ratio at which all places are
  // spaced.
  for (const Place& p : places_) {
    if (p.carried == kNone && !p.sheet && !p.items.empty()) {
      main = &p;
      break;
    }
  }
  const Point origin = main != nullptr ? main->extent.centre() : Point{0, 0};
  const double mainRatio = main != nullptr ? main->ratio : 1;
  std::vector<Point> centres(places_.size());
  for (std::size_t k = 0; k < places_.size(); ++k) {
    const Place& p = places_[k];
    if (p.carried != kNone || p.items.empty()) continue;
    const Point c = p.extent.centre();
    // A place's centre is its offset from the main centre scaled to paper by the main ratio; its
    // paper size uses its own ratio.
    centres[k] = {(c.x - origin.x) * mainRatio, (c.y - origin.y) * mainRatio};
    paper.add({centres[k].x - p.extent.width() * p.ratio / 2, centres[k].y - p.extent.height() * p.ratio / 2});
    paper.add({centres[k].x + p.extent.width() * p.ratio / 2, centres[k].y + p.extent.height() * p.ratio / 2});
  }
  if (o_.sheet) {
    sheet_ = o_.sheet;
  } else if (c_ == nullptr) {
    sheet_ = SfcSheet{0, 1189, 841};
    // Without a sheet option, a new file takes the first of types 4 down to 0 that holds the paper
    // extent plus kSheetMargin on each side; if none fits, 1189 by 841 with type 0.
    for (int type = 4; type >= 0; --type) {
      const PaperSize size = *paperSizeOf(type);
      if (paper.width() + 2 * kSheetMargin <= size.longSide && paper.height() + 2 * kSheetMargin <= size.shortSide) {
        sheet_ = SfcSheet{type, size.longSide, size.shortSide};
        break;
      }
    }
  }
  double width = 0, height = 0;
  if (sheet_) {
    width = sheet_->width;
    height = sheet_->height;
  } else {
    // The sheet the file had.
    std::vector<Token> tokens;
    Feature f{FeatureKind::kDrawingSheet, {}};
    ReadNotes notes;
    splitParams(c_->paramsOf(c_->assemblies[c_->sheet].instance), tokens);
    readValues(tokens, cp932_, f, notes);
    if (const auto size = paperSizeOf(static_cast<int>(f.integer(1)))) {
      // An orientation value of 0 puts the short side across, else the long side.
      width = f.integer(2) == 0 ? size->shortSide : size->longSide;
      height = f.integer(2) == 0 ? size->longSide : size->shortSide;
    } else {
      // A sheet type with no paper size uses the file's own width and height.
      width = static_cast<double>(f.integer(3));
      height = static_cast<double>(f.integer(4));
    }
  }
  // The shift that centres the paper extent on the sheet.
  const Point shift{width / 2 - paper.centre().x, height / 2 - paper.centre().y};
  for (std::size_t k = 0; k < places_.size(); ++k) {
    Place& p = places_[k];
    if (p.carried != kNone) continue;
    const Point c = p.extent.centre();
    // Chosen so the extent's centre, scaled by the place ratio, lands at the shifted centre, since
    // at + c * ratio = centre + shift.
    p.at = {centres[k].x + shift.x - c.x * p.ratio, centres[k].y + shift.y - c.y * p.ratio};
  }
}

bool Writer::unchanged(Handle h) const {
  const Source* s = sourceOf(h);
  // A zero digest never counts as unchanged.
  return s != nullptr && s->digest != 0 && s->digest == entityDigest(d_.at(h));
}

bool Writer::subtreeUnchanged(Handle h) const {
  if (!unchanged(h)) return false;
  if (const auto* group = std::get_if<Group>(&d_.at(h).shape)) {
    for (Handle m : group->members) {
      if (!subtreeUnchanged(m)) return false;
    }
  }
  return true;
}

std::optional<ClothoidFeature> Writer::clothoidOf(const Entity& e) const {
  const auto* group = std::get_if<Group>(&e.shape);
  // A clothoid is a group of exactly one polyline that clothoidOfGroup accepts.
  if (group == nullptr || group->members.size() != 1) return std::nullopt;
  const auto* line = std::get_if<Polyline>(&d_.at(group->members.front()).shape);
  if (line == nullptr) return std::nullopt;
  return clothoidOfGroup(*group, *line);
}

void Writer::writeFeature(const Feature& f, Handle entity) {
  try {
    // Faults from the table checks or from encoding become a DrawingFileError naming the line and
    // the entity.
    checkFeature(f, tables_);
    params_.clear();
    appendParams(f, cp932_, params_);
  } catch (const FeatureFault& e) {
    fail(entity, f.kind, (e.param.empty() ? "" : e.param + ": ") + e.what());
  }
  // Counts entity features into the current run; assemblyWritten resets the count.
  if (categoryOf(f.kind) == Category::kEntity) ++runMembers_;
  // A sub-figure must be defined before it is placed; defined_ fills as each definition closes.
  if (f.kind == FeatureKind::kSfigLocate && defined_.count(f.string(1)) == 0) {
    fail(entity, f.kind, "places the sub-figure \"" + f.string(1) + "\" before it is defined");
  }
  out_->feature(f.kind, params_);
}

void Writer::writeInstance(std::uint32_t instance) {
  const auto kind = static_cast<FeatureKind>(c_->kinds[instance]);
  const bool hatch = kind == FeatureKind::kExternallyDefinedHatch || kind == FeatureKind::kFillAreaStyleColour ||
                     kind == FeatureKind::kFillAreaStyleHatching || kind == FeatureKind::kFillAreaStyleTiles;
  // Hatches, locates and instances that reading changed are parsed; anything else goes out as its
  // read text.
  if (hatch || kind == FeatureKind::kSfigLocate || !c_->asRead[instance]) {
    std::vector<Token> tokens;
    Feature f{kind, {}};
    ReadNotes notes;
    splitParams(c_->paramsOf(instance), tokens);
    readValues(tokens, cp932_, f, notes);
    if (kind == FeatureKind::kSfigLocate && defined_.count(f.string(1)) == 0) {
      fail(0, kind, "places the sub-figure \"" + f.string(1) + "\" before it is defined");
    }
    if (hatch) {
      // Its boundaries are named by assembly codes, which are new in this file.
      const std::size_t at = f.values.size() - 3;
      f.values[at] = compositeCodes_.at(f.integer(at));
      for (std::int64_t& id : std::get<std::vector<std::int64_t>>(f.values[at + 2])) {
        if (const auto found = compositeCodes_.find(id); found != compositeCodes_.end()) id = found->second;
      }
    }
    if (hatch || !c_->asRead[instance]) {
      // Written anew: with its new codes, or as reading left it (a string cut to 256 bytes).
      writeFeature(f, 0);
      return;
    }
  }
  // An unchanged locate whose sub-figure is already defined still goes out verbatim.
  if (categoryOf(kind) == Category::kEntity) ++runMembers_;
  out_->featureText(kind, c_->textOf(instance));
}

void Writer::assemblyWritten(const std::string& name) {
  ++assembliesWritten_;
  runMembers_ = 0;
  // Unnamed assemblies, such as composite curves and the sheet, are only counted.
  if (!name.empty()) defined_.insert(name);
}

std::string Writer::freeName(const std::string& wanted) {
  std::string name = wanted;
  // A second "group1" becomes "group1 (2)", and a third becomes "group1 (3)".
  for (int k = 2; usedNames_.count(name) != 0; ++k) name = wanted + " (" + std::to_string(k) + ")";
  usedNames_.insert(name);
  return name;
}

void Writer::emitTables() {
  if (c_ != nullptr) {
    std::size_t layer = 0;
    for (std::uint32_t instance : c_->tables) {
      if (static_cast<FeatureKind>(c_->kinds[instance]) == FeatureKind::kLayer) {
        // Read layers match layerNames_ by their order among the read tables.
        const std::string& written = layerNames_[layer];
        const LayerEntry& read = tables_.layers[layer];
        ++layer;
        if (written != read.name) {
          // A renamed layer is written anew, keeping its read visibility.
          writeFeature(Feature{FeatureKind::kLayer, {written, std::int64_t{read.shown ? 1 : 0}}}, 0);
          continue;
        }
      }
      writeInstance(instance);
    }
  }
  // New entries follow, in the order the dry pass or planPlaces found them.
  for (const Feature& f : newTables_) writeFeature(f, 0);
  tablesWritten_ = true;
}

void Writer::emitCompositeCurves() {
  if (c_ == nullptr) return;
  for (std::uint32_t ai = 0; ai < c_->assemblies.size(); ++ai) {
    const Assembly& a = c_->assemblies[ai];
    if (a.kind != FeatureKind::kCompositeCurveOrg) continue;
    if (!dry_) {
      // The members come first, then the assembly's own feature, as for every assembly written.
      for (std::uint32_t k = a.firstMember; k < a.endMember; ++k) writeInstance(c_->members[k]);
      writeInstance(a.instance);
      assemblyWritten("");
    }
    // Maps read index + 1 to the running count of assemblies, which is this curve's new code
    // because composite curves are the first assemblies written; in the dry pass nothing is
    // counted and the value stays 0.
    compositeCodes_[static_cast<std::int64_t>(ai) + 1] = static_cast<std::int64_t>(assembliesWritten_);
  }
}

void Writer::needDefinition(std::uint32_t ai) {
  if (definitionState_[ai] != 0) return;
  // State 1 reserves the read name, so new groups cannot take it.
  definitionState_[ai] = 1;
  usedNames_.insert(c_->assemblies[ai].name);
}

void Writer::emitVerbatimDefinition(std::uint32_t ai) {
  // State 2 also stops the recursion through definitions that place one another.
  if (definitionState_[ai] == 2) return;
  definitionState_[ai] = 2;
  const Assembly& a = c_->assemblies[ai];
  // The sub-figures it places, first.
  std::vector<Token> tokens;
  for (std::uint32_t k = a.firstMember; k < a.endMember; ++k) {
    const std::uint32_t m = c_->members[k];
    if (static_cast<FeatureKind>(c_->kinds[m]) != FeatureKind::kSfigLocate) continue;
    Feature f{FeatureKind::kSfigLocate, {}};
    ReadNotes notes;
    splitParams(c_->paramsOf(m), tokens);
    readValues(tokens, cp932_, f, notes);
    // Definitions placed inside come first, so their locates find them defined.
    if (const auto other = definitionsByName_.find(f.string(1)); other != definitionsByName_.end()) {
      emitVerbatimDefinition(other->second);
    }
  }
  // In the dry pass the nested definitions are only marked as written.
  if (dry_) return;
  for (std::uint32_t k = a.firstMember; k < a.endMember; ++k) writeInstance(c_->members[k]);
  writeInstance(a.instance);
  assemblyWritten(a.name);
}

void Writer::emitDefinitions() {
  // Which carried sub-figures are written as the file had them: those of groups the
  // program left alone, those placed on the sheet, and those the file never placed.
  if (c_ != nullptr) {
    definitionState_.assign(c_->assemblies.size(), 0);
    for (const Place& p : places_) {
      if (p.carried != kNone && c_->containers[p.carried].assembly != kNone) {
        usedNames_.insert(c_->assemblies[c_->containers[p.carried].assembly].name);
      }
      for (const Place::Item& item : p.items) {
        if (item.slot.kind != Slot::kEntity) continue;
        const Handle h = item.entity->handle;
        const Source* s = sourceOf(h);
        // A group keeps its read definition only when its whole subtree is unchanged; any change
        // rebuilds it below.
        if (s != nullptr && s->definition != kNone && s->instance != kNone && subtreeUnchanged(h)) {
          needDefinition(s->definition);
        }
      }
    }
    // Sub-figures placed on the sheet itself, and those the file never placed.
    std::vector<Token> tokens;
    for (const Slot& slot : c_->sheetSlots) {
      if (slot.kind != Slot::kFeature || static_cast<FeatureKind>(c_->kinds[slot.value]) != FeatureKind::kSfigLocate) {
        continue;
      }
      Feature f{FeatureKind::kSfigLocate, {}};
      ReadNotes notes;
      splitParams(c_->paramsOf(slot.value), tokens);
      readValues(tokens, cp932_, f, notes);
      if (const auto other = definitionsByName_.find(f.string(1)); other != definitionsByName_.end()) {
        needDefinition(other->second);
      }
    }
    for (std::uint32_t ai = 0; ai < c_->assemblies.size(); ++ai) {
      const Assembly& a = c_->assemblies[ai];
      // Definitions the file never placed are kept as well.
      if (a.kind == FeatureKind::kSfigOrg && !a.placed) needDefinition(ai);
    }
    for (std::uint32_t ai = 0; ai < c_->assemblies.size(); ++ai) {
      // Written in assembly order, with nested definitions pulled ahead by the recursion.
      if (definitionState_[ai] == 1) emitVerbatimDefinition(ai);
    }
  }
  for (Place& p : places_) {
    // New place names are made unique only after the carried names were reserved.
    if (p.carried == kNone && !p.sheet) p.name = freeName(p.name);
  }
  // The groups written anew, each before the run that places it.
  for (const Place& p : places_) {
    for (const Place::Item& item : p.items) {
      if (item.slot.kind != Slot::kEntity) continue;
      const Entity& e = *item.entity;
      const Handle h = e.handle;
      // Clothoids are written as single features, not as sub-figures.
      if (!isGroup(e) || clothoidOf(e)) continue;
      const Source* s = sourceOf(h);
      if (s != nullptr && s->definition != kNone && s->instance != kNone && subtreeUnchanged(h)) continue;
      emitGroupDefinition(h);
    }
  }
}

std::optional<std::string> Writer::emitGroupDefinition(Handle g) {
  const Group& group = std::get<Group>(d_.at(g).shape);
  for (Handle m : group.members) {
    const Entity& e = d_.at(m);
    // Inner groups are defined first, each closing its own assembly, so runMembers_ restarts
    // before this group's members.
    if (isGroup(e) && !clothoidOf(e)) emitGroupDefinition(m);
  }
  std::size_t written = 0;
  for (Handle m : group.members) {
    if (emitMember(d_.at(m), false)) ++written;
  }
  // An empty group gets no definition and no freshNames_ entry, so emitMember skips its locate.
  if (written == 0) return std::nullopt;
  const Source* s = sourceOf(g);
  std::string wanted = "group" + std::to_string(++groupNumber_);
  // A changed group reuses its read definition name unless that name is already taken.
  if (s != nullptr && s->definition != kNone && usedNames_.count(c_->assemblies[s->definition].name) == 0) {
    wanted = c_->assemblies[s->definition].name;
  }
  const std::string name = freeName(wanted);
  freshNames_[g] = name;
  if (!dry_) {
    writeFeature(Feature{FeatureKind::kSfigOrg, {name, std::int64_t{3}}}, g);
    assemblyWritten(name);
  }
  return name;
}

bool Writer::emitMember(const Entity& e, bool topLevel) {
  const Handle h = e.handle;
  const Source* s = sourceOf(h);
  if (const auto clothoid = clothoidOf(e)) {
    // A clothoid read as a feature of its own and unchanged goes out as read.
    if (s != nullptr && asReadInstance(s->instance) && s->definition == kNone && subtreeUnchanged(h)) {
      if (!dry_) writeInstance(s->instance);
    } else {
      emitClothoid(e, *clothoid);
    }
    return true;
  }
  if (isGroup(e)) {
    // Only top-level groups are located verbatim; inside a new definition the locate always names
    // the fresh definition.
    if (topLevel && s != nullptr && s->definition != kNone && s->instance != kNone && subtreeUnchanged(h)) {
      if (!dry_) writeInstance(s->instance);
      return true;
    }
    const auto name = freshNames_.find(h);
    if (name == freshNames_.end()) return false;  // nothing in it an SFC file holds
    const Feature locate{FeatureKind::kSfigLocate,
                         {layerCode(e.layer), name->second, 0.0, 0.0, 0.0, 1.0, 1.0}};
    if (!dry_) writeFeature(locate, h);
    return true;
  }
  if (s != nullptr && asReadInstance(s->instance) && unchanged(h)) {
    if (!dry_) writeInstance(s->instance);
    return true;
  }
  // Shapes an SFC file cannot hold are left out; losses counts them.
  if (unwritable(e.shape, scale_)) return false;
  emitEntity(e);
  return true;
}

void Writer::emitEntity(const Entity& e) {
  const WriteCodes codes = codesOf(e, needsFont(e.shape));
  // The dry pass only collects the codes.
  if (dry_) return;
  featureOf(e.shape, codes, writeScale_, feature_);
  writeFeature(feature_, e.handle);
}

void Writer::emitClothoid(const Entity& group, const ClothoidFeature& clothoid) {
  const Entity& line = d_.at(std::get<Group>(group.shape).members.front());
  const WriteCodes codes = codesOf(line, false);
  if (dry_) return;
  writeFeature(clothoidFeatureOf(clothoid, codes), group.handle);
}

void Writer::emitPlaces() {
  for (Place& p : places_) {
    if (p.sheet) continue;
    std::size_t written = 0;
    for (const Place::Item& item : p.items) {
      if (item.slot.kind == Slot::kFeature) {
        if (!dry_) writeInstance(item.slot.value);
        ++written;
      } else if (emitMember(*item.entity, true)) {
        ++written;
      }
    }
    // A place with nothing written gets neither an assembly nor a locate on the sheet.
    p.written = written != 0;
    if (!p.written || dry_) continue;
    if (p.carried != kNone) {
      // A carried place closes with its read assembly feature.
      writeInstance(c_->assemblies[c_->containers[p.carried].assembly].instance);
      assemblyWritten(c_->assemblies[c_->containers[p.carried].assembly].name);
    } else {
      writeFeature(Feature{FeatureKind::kSfigOrg, {p.name, std::int64_t{1}}}, 0);
      assemblyWritten(p.name);
    }
  }
}

void Writer::emitSheet() {
  std::size_t written = 0;
  if (!places_.empty() && places_.front().sheet) {
    for (const Place::Item& item : places_.front().items) {
      if (item.slot.kind == Slot::kFeature) {
        if (!dry_) writeInstance(item.slot.value);
        ++written;
      } else if (emitMember(*item.entity, true)) {
        ++written;
      }
    }
  } else {
    if (c_ != nullptr) {
      for (const Slot& slot : c_->sheetSlots) {
        if (slot.kind == Slot::kFeature) {
          if (!dry_) writeInstance(slot.value);
          ++written;
        } else if (places_[slot.value].written) {
          if (!dry_) writeInstance(c_->containers[slot.value].locate);
          ++written;
        }
      }
    }
    // A sub-drawing's placement on the first layer: the drawing has no layer of its own for it.
    const std::int64_t layer = 1;
    for (const Place& p : places_) {
      if (p.carried != kNone || p.sheet || !p.written) continue;
      // Each new place is located at its planned point and scaled by its ratio along both axes.
      if (!dry_) writeFeature(Feature{FeatureKind::kSfigLocate, {layer, p.name, p.at.x, p.at.y, 0.0, p.ratio, p.ratio}}, 0);
      ++written;
    }
  }
  if (dry_) return;
  if (written == 0) {
    throw DrawingFileError("the drawing holds nothing an SFC file can hold, and an SFC sheet needs at least one feature");
  }
  // Without a sheet option, a read drawing keeps its sheet feature verbatim; otherwise a new one
  // is written in landscape.
  if (!sheet_ && c_ != nullptr) {
    writeInstance(c_->assemblies[c_->sheet].instance);
  } else {
    std::string name = sheetName_;
    writeFeature(Feature{FeatureKind::kDrawingSheet,
                         {name, std::int64_t{sheet_->type}, kLandscape,
                          static_cast<std::int64_t>(std::llround(sheet_->width)),
                          static_cast<std::int64_t>(std::llround(sheet_->height))}},
                 0);
  }
  assemblyWritten("");
}

void Writer::pass() {
  // Only the real pass writes the tables first; the dry pass still adds entries through the code
  // lookups.
  if (!dry_) emitTables();
  // Counters and names are reset so both passes assign the same assembly codes and definition
  // names.
  compositeCodes_.clear();
  assembliesWritten_ = 0;
  emitCompositeCurves();
  usedNames_.clear();
  groupNumber_ = 0;
  freshNames_.clear();
  emitDefinitions();
  emitPlaces();
  emitSheet();
}

void Writer::write(std::ostream& stream) {
  // The sheet's name: the drawing's when it was read with one, else the file's.
  if (c_ != nullptr) {
    std::vector<Token> tokens;
    Feature f{FeatureKind::kDrawingSheet, {}};
    ReadNotes notes;
    splitParams(c_->paramsOf(c_->assemblies[c_->sheet].instance), tokens);
    readValues(tokens, cp932_, f, notes);
    sheetName_ = f.string(0);
  } else {
    std::string stem = o_.fileName;
    const std::size_t dot = stem.rfind('.');
    // "plan.sfc" gives "plan", while a name such as ".sfc" that starts with its dot stays whole.
    if (dot != std::string::npos && dot > 0) stem.resize(dot);
    try {
      // The stem is used only if it encodes within kMaxStringBytes and has no backslash-quote pair
      // or line break; an encoding failure leaves it unused.
      if (!stem.empty() && cp932_.encode(stem).size() <= kMaxStringBytes && stem.find("\\'") == std::string::npos &&
          stem.find_first_of("\r\n") == std::string::npos) {
        sheetName_ = stem;
      }
    } catch (const ConversionError&) {
    }
    if (sheetName_.empty()) sheetName_ = "drawing";
  }
  if (c_ != nullptr) {
    // A read drawing gets its dry pass here; a new one had its codes registered in planPlaces.
    dry_ = true;
    pass();
  }
  FrameWriter frame(stream);
  out_ = &frame;
  Header header = c_ != nullptr ? c_->header : Header{};
  // The fields the writer sets itself are reset to their defaults, while the read author,
  // organisation and authorisation are kept, made header-safe.
  header.description = Header{}.description;
  header.level = Header{}.level;
  header.schema = Header{}.schema;
  header.fileName = headerSafe(o_.fileName);
  header.timeStamp = o_.timeStamp.empty() ? localTimeStamp() : o_.timeStamp;
  header.author = headerSafe(header.author);
  header.organization = headerSafe(header.organization);
  header.preprocessorVersion = kPreprocessorVersion;
  header.originatingSystem = kSystemName;
  header.authorisation = headerSafe(header.authorisation);
  frame.header(header);
  dry_ = false;
  pass();
  frame.finish();
}

std::vector<std::string> Writer::losses() {
  std::vector<std::string> out;
  try {
    if (c_ != nullptr) {
      dry_ = true;
      pass();
    }
  } catch (const DrawingFileError&) {
    return out;  // writing fails, and tells why
  }
  std::size_t attributed = 0;
  bool barRecord = false;
  std::map<std::string, std::size_t> unwritten;
  for (Handle h : d_.allInOrder()) {
    const Entity& e = d_.at(h);
    if (const auto* group = std::get_if<Group>(&e.shape)) {
      if (!group->attributes.empty() && !clothoidOf(e)) {
        ++attributed;
        for (const Attribute& a : group->attributes) {
          // Either of these two attribute names marks the group as a bar record.
          if (a.name == "種別記号" || a.name == "本数") barRecord = true;
        }
      }
      continue;
    }
    if (const auto why = unwritable(e.shape, scale_)) ++unwritten[*why];
  }
  if (attributed != 0) {
    out.push_back("group attributes: " + std::to_string(attributed) + " groups" +
                  (barRecord ? " (bar records among them)" : ""));
  }
  for (const auto& [why, count] : unwritten) out.push_back(why + ": " + std::to_string(count) + " (left out)");
  if (!(d_.hostVersion == Drawing{}.hostVersion && sameModal(d_.modal, ModalState{}))) {
    out.push_back("the drawing's settings (host version, modal pen, layer, text sizes and dimension settings)");
  }
  std::vector<std::string> names;
  std::vector<std::optional<int>> numbers;
  std::vector<int> written;
  for (const auto& [number, code] : layerCodes_) {
    names.resize(std::max<std::size_t>(names.size(), static_cast<std::size_t>(code)));
    written.resize(names.size());
    names[static_cast<std::size_t>(code - 1)] = layerNames_[static_cast<std::size_t>(code - 1)];
    written[static_cast<std::size_t>(code - 1)] = number;
  }
  // The written layer names are numbered the way a reader would number them, to count the layers
  // whose number would differ after reading back.
  numberForeignLayers(names, numbers);
  std::size_t renumbered = 0, withValues = 0;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (numbers[k] != written[k]) ++renumbered;
  }
  for (const auto& [number, layer] : d_.layers) {
    if (layer.values != std::array<std::int16_t, 4>{}) ++withValues;
  }
  if (renumbered != 0) {
    out.push_back("layer numbers: " + std::to_string(renumbered) +
                  " layers (read back numbered by their names: 0, the standard layers, then 1, 2, ...)");
  }
  if (withValues != 0) out.push_back("the host's layer values: " + std::to_string(withValues) + " layers");
  if (c_ != nullptr) {
    // Features the drawing does not model, inside sub-figures of groups written anew.
    std::size_t dropped = 0;
    std::vector<bool> placedAsGroup(c_->assemblies.size(), false);
    for (Handle h : d_.allInOrder()) {
      const Source* s = sourceOf(h);
      if (s != nullptr && s->definition != kNone) placedAsGroup[s->definition] = true;
    }
    for (std::uint32_t ai = 0; ai < c_->assemblies.size(); ++ai) {
      // Only definitions placed as groups and not written verbatim lose their unmodelled features.
      if (!placedAsGroup[ai] || definitionState_[ai] == 2) continue;
      const Assembly& a = c_->assemblies[ai];
      for (std::uint32_t k = a.firstMember; k < a.endMember; ++k) {
        if (!isModelledKind(static_cast<FeatureKind>(c_->kinds[c_->members[k]]))) ++dropped;
      }
    }
    if (dropped != 0) {
      out.push_back("features the suite does not draw, in sub-figures of groups that changed: " +
                    std::to_string(dropped));
    }
  }
  if (coloursMerged_ != 0) {
    out.push_back("colours beyond the 240 user colours: " + std::to_string(coloursMerged_) +
                  " (written as the nearest colour defined)");
  }
  return out;
}

}  // namespace
}  // namespace sfc

std::optional<SfcSheet> sfcSheetOf(std::string_view text) {
  // For example "A3" or "a3" gives the A3 sheet in landscape.
  if (text.size() == 2 && (text[0] == 'A' || text[0] == 'a') && text[1] >= '0' && text[1] <= '4') {
    const int type = text[1] - '0';
    const sfc::PaperSize size = *sfc::paperSizeOf(type);
    return SfcSheet{type, size.longSide, size.shortSide};
  }
  constexpr std::string_view kFree = "FREE:";
  // For example "FREE:420x297" gives a free sheet 420 by 297; each side must be from 1 to 100000.
  if (text.substr(0, kFree.size()) != kFree) return std::nullopt;
  text.remove_prefix(kFree.size());
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = sfc::parseInteger(text.substr(0, x));
  const auto h = sfc::parseInteger(text.substr(x + 1));
  if (!w || !h || *w <= 0 || *h <= 0 || *w > 100000 || *h > 100000) return std::nullopt;
  return SfcSheet{sfc::kFreeSheet, static_cast<double>(*w), static_cast<double>(*h)};
}

void writeSfc(const Drawing& drawing, std::ostream& out, const SfcWriteOptions& options) {
  sfc::Writer writer(drawing, options);
  try {
    writer.write(out);
  } catch (const ConversionError& e) {
    // Texts are checked where they are written; this is a header string.
    throw DrawingFileError(std::string("the header: ") + e.what());
  }
}

std::vector<std::string> sfcLosses(const Drawing& drawing) {
  SfcWriteOptions options;
  // Default options are used, since only the losses are asked for.
  sfc::Writer writer(drawing, options);
  return writer.losses();
}

}  // namespace cad
