/*
 * Reads a DXF file, text or binary, into a Drawing and keeps the file's own records in a shared
 * Content, so that what the model does not hold can be written back. DxfReader::read runs one
 * fixed sequence. It converts binary to text, scans the header for version and code page, and
 * decodes to UTF-8. It then splits sections, checks handles, and either upgrades a legacy file or
 * closes records that lack a SEQEND. Last it reads layers, settings, group objects, entities and
 * groups. That order matters: nextHandle_ must be set before any new handle is drawn, layer
 * numbers must exist before $CLAYER is looked up, memberOf_ must be filled before entities are
 * placed, and groups are finished only once every entity is known. looksLikeDxf sniffs the start
 * of a file, readDxf is the entry point, and knownDxfEncoding tests an encoding name.
 */
#include "common/files/dxf/dxf_reader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "common/drawing/entity_digest.h"
#include "common/drawing/layer_numbers.h"
#include "common/files/dxf/dxf_binary.h"
#include "common/files/dxf/dxf_code_page.h"
#include "common/files/dxf/dxf_code_page_guess.h"
#include "common/files/dxf/dxf_colors.h"
#include "common/files/dxf/dxf_content.h"
#include "common/files/dxf/dxf_counts.h"
#include "common/files/dxf/dxf_entity_read.h"
#include "common/files/dxf/dxf_entity_texts.h"
#include "common/files/dxf/dxf_extended_data.h"
#include "common/files/dxf/dxf_legacy.h"
#include "common/files/dxf/dxf_records.h"
#include "common/files/dxf/dxf_sections.h"
#include "common/files/dxf/dxf_tags.h"

namespace cad {

namespace {

using namespace dxf;

// Handles above this are refused by checkHandles and skipped wherever a file handle is looked up
// as a model handle.
constexpr std::uint64_t kMaxModelHandle = kLargestFileHandle;
// Bounds the climb of ensureGroup through parent groups; a deeper chain throws rather than
// recursing without end.
constexpr int kMaxGroupDepth = 256;
// The first bytes of a binary DXF, which looksLikeDxf accepts outright.
constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";

// version is empty when the header has no $ACADVER; codePage is nullopt when it has no
// $DWGCODEPAGE.
struct Encoding {
  std::string version;
  std::optional<std::string> codePage;
};

// $ACADVER and $DWGCODEPAGE, read before the texts are decoded (both are ASCII).
Encoding scanHeader(std::string_view bytes, const std::string& source) {
  // Only the HEADER section is scanned, and it must be the first section; anything else leaves
  // both fields unset, and read() then takes the version as AC1009.
  TagReader reader(bytes, source);
  Tag tag;
  Encoding out;
  // The empty body skips leading 999 comment tags, so the check below sees the first real tag.
  while (reader.next(tag) && tag.code == 999) {
  }
  if (reader.line() == 1 || tag.code != 0 || tag.value != "SECTION") {
    reader.fail(tag.line, "not a DXF file: it does not start with a SECTION");
  }
  if (!reader.next(tag) || tag.code != 2 || tag.value != "HEADER") return out;
  std::string variable;
  while (reader.next(tag)) {
    // The first code-0 tag ends the HEADER section, so the scan never reads past it.
    if (tag.code == 0) break;
    // A value tag is taken for whichever variable the last code 9 named, so a $ACADVER value is
    // kept only while $ACADVER is the current variable.
    if (tag.code == 9) {
      variable = std::string(tag.value);
    } else if (variable == "$ACADVER" && tag.code == 1) {
      out.version = std::string(tag.value);
    } else if (variable == "$DWGCODEPAGE" && tag.code == 3) {
      out.codePage = std::string(tag.value);
    }
  }
  return out;
}

std::size_t lineAt(std::string_view text, std::size_t offset) {
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size())), '\n'));
}

// A count kept in 31 bits (Source::made, Place::value).
std::uint32_t count31(std::size_t count) {
  // 0x7FFFFFFF itself passes and 0x80000000 throws, so the result always fits the 31 bits it is
  // stored in.
  if (count > 0x7FFFFFFF) throw DrawingFileError("too many records to keep for writing the drawing back");
  return static_cast<std::uint32_t>(count);
}

// The file's text as UTF-8: in the encoding --dxf-encoding names, else UTF-8 from
// R2007 on, else the code page $DWGCODEPAGE names, else the one guessed (warned).
std::string decoded(std::string bytes, const Encoding& encoding, const std::string& source,
                    const DxfReadOptions& options, const WarningSink& warn) {
  // Reports a bad byte by the line it lies on in the bytes as given, before any conversion.
  auto fail = [&](std::size_t offset, const std::string& what) -> void {
    throw DrawingFileError(source + ": line " + std::to_string(lineAt(bytes, offset)) + ": " + what);
  };
  // Pure ASCII reads the same in every supported encoding, so it is returned unconverted and no
  // code page is needed or checked.
  if (isAscii(bytes)) return bytes;
  std::string from;
  std::string named;  // what named the encoding, for messages
  if (!options.encoding.empty()) {
    from = iconvNameOf(options.encoding).value_or(options.encoding);
    named = "the encoding " + options.encoding + ", which --dxf-encoding names";
  } else if (encoding.version >= "AC1021") {
    from = "UTF-8";
    named = "UTF-8, which files of version " + encoding.version + " are written in";
  } else if (encoding.codePage) {
    const auto name = iconvNameOf(*encoding.codePage);
    // An unknown code page is an error only here, where some text is known not to be ASCII.
    if (!name) {
      fail(0, "unknown code page \"" + *encoding.codePage + "\" in $DWGCODEPAGE, and the file has texts that are not ASCII");
    }
    from = *name;
    named = from == "UTF-8" ? "UTF-8, which the file's $DWGCODEPAGE names"
                            : "code page " + *encoding.codePage + ", which the file's $DWGCODEPAGE names";
  } else {
    // With no code page named, the bytes are guessed from, and the warning gives the reason for
    // the guess and the option that overrides it.
    const CodePageGuess guess = guessCodePage(bytes);
    warn(source + ": the file names no code page ($DWGCODEPAGE); its texts are read as " + guess.reason +
         "; --dxf-encoding NAME reads them in another");
    from = guess.iconv;
    named = "any of UTF-8, CP932 and Windows-1252 (the file names no $DWGCODEPAGE)";
  }
  // UTF-8 is only validated; the first invalid byte's offset gives the line in the error.
  if (from == "UTF-8") {
    const std::size_t bad = firstInvalidUtf8(bytes);
    if (bad != std::string::npos) fail(bad, "a text that is not " + named);
    return bytes;
  }
  try {
    // Any other encoding is converted, and a conversion error's offset is reported as a line of
    // the file.
    return toUtf8(bytes, from);
  } catch (const ConversionError& e) {
    fail(e.offset, "a text that is not of " + named);
  }
  // fail always throws, so this return is only reached by the compiler's reckoning.
  return {};
}

// record points into Content's LAYER table; color defaults to index 7 and is replaced from the
// record's tags; data is set only when the suite's values were read without error.
struct LayerEntry {
  const Record* record;
  std::string name;
  Color color;
  std::optional<LayerData> data;
};

// Numbers of layers: the file's own where the suite wrote them, the rest as another
// program's layers are numbered (numberForeignLayers).
void numberLayers(std::vector<LayerEntry>& entries, Content& content, Drawing& drawing, const WarningSink& warn) {
  // Maps each number to the first entry that claimed it. A later entry with the same number is
  // warned about and left without one: if layers A and B both say 3, A keeps 3 and B is numbered
  // with the foreign layers.
  std::map<int, std::size_t> taken;
  std::vector<std::optional<int>> numbers(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].data) continue;
    const int number = entries[i].data->number;
    if (taken.count(number) != 0) {
      warn("line " + std::to_string(entries[i].record->line) + ": layer \"" + entries[i].name + "\" has number " +
           std::to_string(number) + ", which layer \"" + entries[taken[number]].name + "\" has already; it gets another");
      continue;
    }
    taken[number] = i;
    numbers[i] = number;
  }
  std::vector<std::string> names;
  for (const LayerEntry& entry : entries) names.push_back(entry.name);
  // Entries still without a number are given one here; the loop below dereferences every number,
  // so each entry must have one after this call.
  numberForeignLayers(names, numbers);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const LayerEntry& entry = entries[i];
    // A layer without the suite's data starts from a default Layer, and its name comes from the
    // file unless the data says the names differ.
    Layer layer = entry.data ? entry.data->layer : Layer{};
    if (!entry.data || !entry.data->nameDiffers) layer.name = entry.name;
    // An unlisted layer of the suite stays out of drawing.layers. Its record, number, name and
    // color are still kept, so entities on it can be read and written back.
    if (!entry.data || entry.data->listed) drawing.layers[*numbers[i]] = layer;
    content.layers[*numbers[i]] = *entry.record;
    content.context.layerNumbers[entry.name] = *numbers[i];
    content.context.layerNames[*numbers[i]] = entry.name;
    content.context.layerColors[entry.name] = entry.color;
  }
}

// A GROUP object of the file, as far as the model needs it.
struct GroupObject {
  std::size_t object = 0;  // index in Content::objects
  std::uint64_t handle = 0;
  std::vector<std::uint64_t> members;  // the 340 list: entities that exist
  // The suite's values of the group; nullopt for another program's group or when they could not be
  // read.
  std::optional<GroupData> data;
  bool structured = false;  // members as the suite wrote them, groups included
  std::uint64_t parent = 0;  // the group that holds it, for a structured nesting
  bool created = false;      // made in the drawing
  bool modelled = false;
};

// Reads one file; read moves drawing_ out, so each reader serves a single read call.
class DxfReader {
 public:
  DxfReader(const std::string& source, const WarningSink& warn, const DxfReadOptions& options)
      : source_(source), warn_(warn), options_(options) {}

  Drawing read(std::string bytes);

 private:
  void readSections();
  void checkHandles();
  void readLayers();
  void readSettings();
  void readGroupObjects();
  void readEntities();
  void finishGroups();
  void warnAt(std::size_t line, const std::string& what) const {
    warn_(source_ + ": line " + std::to_string(line) + ": " + what);
  }
  // Makes the group in the drawing (and the groups that hold it) if not made yet.
  Handle ensureGroup(std::uint64_t handle, int depth = 0);
  // A record that lacks its SEQEND, with one added (in Content::made).
  Record closed(const Record& record);
  // Warns about count tags of the record that disagree with its data.
  void checkCounts(const Record& record) const;

  // These three are references, so the source name, sink and options must outlive the reader;
  // readDxf keeps them alive for its whole call.
  const std::string& source_;
  const WarningSink& warn_;
  const DxfReadOptions& options_;
  // Handed to drawing_.foreign at the end, so the drawing keeps the file's records and decoded
  // text alive after the reader is gone.
  std::shared_ptr<Content> content_ = std::make_shared<Content>();
  Drawing drawing_;
  // Views c.text, the decoded file; records read from the file are views into it until they are
  // copied into c.made.
  std::string_view text_;
  SectionSplit split_;
  // Reset by checkHandles to one above every handle the file uses; every handle the reader creates
  // is drawn from here.
  std::uint64_t nextHandle_ = 1;

  std::vector<GroupObject> groups_;
  std::unordered_map<std::uint64_t, std::size_t> groupIndex_;     // GROUP handle -> groups_
  // Filled by readGroupObjects and read by readEntities to place each entity in its group; emplace
  // keeps the first group an entity is given.
  std::unordered_map<std::uint64_t, std::uint64_t> memberOf_;     // entity handle -> its group
  // Ordered by code, so the warnings in read() come out one per code, in code order.
  std::map<int, std::size_t> unknown_;  // group codes outside DXF's ranges, first line
};

void DxfReader::readSections() {
  split_ = splitSections(text_, source_, *content_);
  // insert keeps an existing entry, so each code keeps the first line it was seen on.
  unknown_.insert(split_.unknownCodes.begin(), split_.unknownCodes.end());
  for (const auto& [line, what] : split_.repairs) warnAt(line, what);
}

Drawing DxfReader::read(std::string bytes) {
  // A binary file is read in its text form: the same tags, its lines counted as there.
  if (isBinaryDxf(bytes)) bytes = binaryDxfAsText(bytes, source_);
  const Encoding encoding = scanHeader(bytes, source_);
  Content& c = *content_;
  c.source = source_;
  // With no $ACADVER the file is taken as AC1009, which is below AC1012 and so read as legacy.
  c.version = encoding.version.empty() ? "AC1009" : encoding.version;
  // decoded takes the bytes by move; the result is shared so the records' views into it stay valid
  // for as long as the Content lives.
  c.text = std::make_shared<const std::string>(decoded(std::move(bytes), encoding, source_, options_, warn_));
  text_ = *c.text;
  readSections();
  for (const auto& [code, line] : unknown_) {
    warnAt(line, isDxfCode(code) ? "group code " + std::to_string(code) + " is not one of DXF's; it is kept as it stands"
                                 : "group code " + std::to_string(code) + " is not one of DXF's; it is left out");
  }
  // Files without subclass markers (R12 and older), and newer ones with neither block
  // records nor objects (as small writers make them), are brought to the form written.
  c.context.legacy = c.version < "AC1012" || (c.table("BLOCK_RECORD") == nullptr && c.objects.empty());
  // Handles are checked and nextHandle_ is set before the upgrade or SEQEND closing below, both of
  // which draw new handles.
  checkHandles();
  // Counts of block entities are checked here; those of the ENTITIES section are checked as
  // readEntities reaches them.
  for (const Block& b : c.blocks) {
    for (const Record& r : b.entities) checkCounts(r);
  }
  if (c.context.legacy) {
    upgradeLegacy(c, nextHandle_, warn_);
  } else {
    for (Block& b : c.blocks) {
      for (Record& r : b.entities) {
        if (r.unclosed) r = closed(r);
      }
    }
  }
  // Layers precede settings because $CLAYER is looked up in the layer numbers; groups are finished
  // last because they need every entity already placed.
  readLayers();
  readSettings();
  readGroupObjects();
  readEntities();
  finishGroups();
  // Model handles created later start above every handle taken from the file.
  drawing_.reserveHandles(static_cast<Handle>(c.highestHandle));
  drawing_.foreign = content_;
  return std::move(drawing_);
}

void DxfReader::checkCounts(const Record& record) const {
  // Only record types that carry count tags are checked. The whole record is tokenised, and each
  // count that disagrees with the data is warned about and then read and written with the actual
  // number.
  if (!hasCounts(record.type)) return;
  TagReader reader(record.text, source_, record.line);
  std::vector<Tag> tags;
  Tag tag;
  while (reader.next(tag)) tags.push_back(tag);
  for (const CountFix& fix : countFixes(tags)) {
    const Tag& count = tags[fix.index];
    warnAt(count.line, "the " + record.type + " says " + std::string(count.value) + " (group code " +
                           std::to_string(count.code) + ") where its data has " + std::to_string(fix.actual) +
                           "; it is read and written with " + std::to_string(fix.actual));
  }
}

// The SEQEND gets a fresh handle, an owner pointer (330) to the record when the record has a
// handle, and the record's layer, or "0" when it names none. The returned copy's text is the new
// string in c.made.
Record DxfReader::closed(const Record& record) {
  Content& c = *content_;
  // A POLYLINE lacks its vertices' end; any other type here, such as an INSERT, lacks its
  // attributes' end.
  warnAt(record.line, "the " + record.type + " has no SEQEND after its " +
                          (record.type == "POLYLINE" ? "vertices" : "attributes") + "; one is added");
  std::string text(record.text);
  std::ostringstream end;
  TagWriter w(end);
  w.raw(0, "SEQEND");
  w.handle(5, nextHandle_++);
  if (record.handle != 0) w.handle(330, record.handle);
  w.raw(100, "AcDbEntity");
  const std::string_view layer = recordValue(record, 8);
  w.raw(8, layer.empty() ? std::string_view("0") : layer);
  c.made.push_back(text + end.str());
  // Raises the highest handle to the one just used, so later writing does not hand it out again.
  c.highestHandle = std::max(c.highestHandle, nextHandle_ - 1);
  Record out = record;
  out.text = c.made.back();
  out.unclosed = false;
  return out;
}

void DxfReader::checkHandles() {
  Content& c = *content_;
  std::vector<std::pair<std::uint64_t, std::size_t>>& handles = split_.handles;  // handle and line
  std::sort(handles.begin(), handles.end());
  for (std::size_t i = 1; i < handles.size(); ++i) {
    if (handles[i].first == handles[i - 1].first) {
      throw DrawingFileError(source_ + ": line " + std::to_string(std::max(handles[i].second, handles[i - 1].second)) +
                             ": handle " + handleText(handles[i].first) + " is used twice (also at line " +
                             std::to_string(std::min(handles[i].second, handles[i - 1].second)) + ")");
    }
  }
  std::uint64_t highest = handles.empty() ? 0 : handles.back().first;
  if (highest > kMaxModelHandle) {
    throw DrawingFileError(source_ + ": handle " + handleText(highest) + " is above " + handleText(kMaxModelHandle) +
                           ", the largest handle this program keeps");
  }
  // New handles go above every handle the file names, pointers included, and above the
  // file's own $HANDSEED, so that the seed never goes back.
  highest = std::max(highest, split_.highestReference);
  for (const Record& r : c.header) {
    if (r.type != "$HANDSEED") continue;
    const auto seed = parseHandle(recordValue(r, 5));
    // $HANDSEED is the next free handle, so seed minus one is the highest in use. A seed of 0, or
    // one above kMaxModelHandle + 1, is ignored. With seed 200 and highest handle 150, nextHandle_
    // becomes 200.
    if (seed && *seed >= 1 && *seed - 1 <= kMaxModelHandle) highest = std::max(highest, *seed - 1);
  }
  // The list is no longer needed; assigning an empty vector frees it.
  handles = {};
  // Never lowers a highest handle already set.
  c.highestHandle = std::max(c.highestHandle, highest);
  nextHandle_ = c.highestHandle + 1;
}

void DxfReader::readLayers() {
  Content& c = *content_;
  std::vector<LayerEntry> entries;
  if (const Table* layers = c.table("LAYER")) {
    for (const Record& r : layers->entries) {
      RecordTags tags = splitRecord(r.text, r.line, source_);
      TagReader reader(r.text, source_, r.line);
      // The name comes from code 2; the color starts at index 7 and is replaced from the record's
      // own tags below.
      LayerEntry entry{&r, std::string(recordValue(r, 2)), colorOfIndex(7), std::nullopt};
      bool trueColor = false;
      // Two passes make a true color (420) win over an index color (62) whatever their order in
      // the record.
      for (const Tag& tag : tags.own) {
        if (tag.code == 420) {
          entry.color = colorOfTrueValue(reader.integer(tag));
          trueColor = true;
        }
      }
      for (const Tag& tag : tags.own) {
        // A negative index marks a layer that is off in DXF, so the absolute value gives its
        // color.
        if (tag.code == 62 && !trueColor) entry.color = colorOfIndex(static_cast<int>(std::abs(reader.integer(tag))));
      }
      if (!tags.ours.empty()) {
        try {
          ExtendedData data(tags.ours, reader);
          entry.data = readLayerData(data);
        } catch (const ExtendedDataError& e) {
          // Unusable suite values leave data empty, so the layer is numbered and kept as another
          // program's layer.
          warnAt(tags.oursLine, "the suite's values of layer \"" + entry.name + "\" are not usable (" + e.what() + ")");
        }
      }
      entries.push_back(std::move(entry));
    }
  }
  // numberLayers puts the line into its own messages, so only the source is prefixed here.
  numberLayers(entries, c, drawing_, [&](const std::string& what) { warn_(source_ + ": " + what); });
}

void DxfReader::readSettings() {
  Content& c = *content_;
  bool found = false;
  // Only the first XRECORD with the suite's data is read; the break comes after it whether it was
  // usable or not.
  for (const Record& r : c.objects) {
    if (r.type != "XRECORD") continue;
    RecordTags tags = splitRecord(r.text, r.line, source_);
    if (tags.ours.empty()) continue;
    TagReader reader(r.text, source_, r.line);
    ExtendedData data(tags.ours, reader);
    try {
      // The data is read into a scratch Drawing and only these four settings are copied, so
      // nothing else in drawing_ is touched.
      Drawing settings;
      readDrawingData(data, settings);
      drawing_.hostVersion = settings.hostVersion;
      drawing_.scaleA = settings.scaleA;
      drawing_.scaleB = settings.scaleB;
      drawing_.modal = settings.modal;
      found = true;
    } catch (const ExtendedDataError& e) {
      warnAt(tags.oursLine, std::string("the suite's settings of the drawing are not usable (") + e.what() + ")");
    }
    break;
  }
  if (!found) {
    // A drawing of another program: its dimension scale is the usual place of the
    // drawing's scale; its current layer is the modal one.
    for (const Record& r : c.header) {
      if (r.type == "$DIMSCALE") {
        TagReader reader(r.text, source_, r.line);
        Tag tag;
        while (reader.next(tag)) {
          if (tag.code != 40) continue;
          const double value = reader.real(tag);
          // Only whole numbers from 1 to 1e6 are taken: a $DIMSCALE of 50.0 sets scaleA to 50,
          // while 2.5 or 0 leaves it as it was.
          if (value >= 1 && value <= 1e6 && value == std::floor(value)) {
            drawing_.scaleA = static_cast<std::int32_t>(value);
          }
        }
      }
      if (r.type == "$CLAYER") {
        const auto layer = c.context.layerNumbers.find(std::string(recordValue(r, 8)));
        // A current layer that names no layer of the file leaves the modal layer unchanged.
        if (layer != c.context.layerNumbers.end()) drawing_.modal.layer = layer->second;
      }
    }
  }
  // A drawing scale of zero or below becomes 1 in the context used to read entities.
  c.context.scale = drawingScale(drawing_) > 0 ? drawingScale(drawing_) : 1;
}

// Runs in passes. It collects every GROUP, decides which of the suite's groups nest as the suite
// listed them, links each nested group to its parent, then assigns entities to groups in
// memberOf_.
void DxfReader::readGroupObjects() {
  Content& c = *content_;
  for (std::size_t i = 0; i < c.objects.size(); ++i) {
    const Record& r = c.objects[i];
    if (r.type != "GROUP") continue;
    GroupObject group;
    group.object = i;
    // A group without a handle (code 5) cannot be named by anything else in the file;
    // it takes a new one, as an entity without a handle does.
    group.handle = r.handle != 0 ? r.handle : nextHandle_++;
    RecordTags tags = splitRecord(r.text, r.line, source_);
    TagReader reader(r.text, source_, r.line);
    for (const Tag& tag : tags.own) {
      // The 340 tags are the file's member list, kept in file order.
      if (tag.code == 340) group.members.push_back(reader.handle(tag));
    }
    if (!tags.ours.empty()) {
      try {
        ExtendedData data(tags.ours, reader);
        group.data = readGroupData(data, [&](const std::string& what) { warn_(source_ + ": " + what); });
      } catch (const ExtendedDataError& e) {
        warnAt(tags.oursLine, std::string("the suite's values of a group are not usable (") + e.what() + ")");
      }
    }
    groupIndex_[group.handle] = groups_.size();
    groups_.push_back(std::move(group));
  }
  // Members the suite listed as groups nest; the rest of a group's members are its
  // entities. A nesting that does not fit the member lists is read flat.
  for (GroupObject& group : groups_) {
    // Expands the suite's member list depth first, replacing each group handle by that group's
    // members (its suite list if it has one, else its 340 list), and collects the entity handles.
    // If group G lists [E1, H] and H's 340 list is [E2], the leaves are {E1, E2}; if G's 340 list
    // is [E2, E1], G is structured.
    if (!group.data || group.data->members.empty()) continue;
    std::vector<std::uint64_t> leaves;
    bool fits = true;
    // Pushed in reverse, so members pop in their listed order.
    std::vector<std::uint64_t> stack(group.data->members.rbegin(), group.data->members.rend());
    std::size_t steps = 0;
    while (!stack.empty() && fits) {
      const std::uint64_t h = stack.back();
      stack.pop_back();
      // A walk longer than all groups plus all members plus one can only come from a cycle, which
      // makes the group read flat.
      if (++steps > groups_.size() + group.members.size() + 1) fits = false;  // a cycle
      const auto inner = groupIndex_.find(h);
      if (inner == groupIndex_.end()) {
        leaves.push_back(h);
      } else if (inner->second < groups_.size() && &groups_[inner->second] != &group) {
        const GroupObject& g = groups_[inner->second];
        if (g.data && !g.data->members.empty()) {
          stack.insert(stack.end(), g.data->members.rbegin(), g.data->members.rend());
        } else {
          stack.insert(stack.end(), g.members.rbegin(), g.members.rend());
        }
      } else {
        // A group that lists itself does not fit.
        fits = false;
      }
    }
    std::vector<std::uint64_t> own = group.members;
    std::sort(leaves.begin(), leaves.end());
    std::sort(own.begin(), own.end());
    group.structured = fits && leaves == own;
  }
  for (GroupObject& group : groups_) {
    if (!group.structured) continue;
    for (std::uint64_t member : group.data->members) {
      const auto inner = groupIndex_.find(member);
      if (inner == groupIndex_.end()) continue;
      // The first structured group that lists a group becomes its parent; a later one that lists
      // the same group does not replace it.
      if (groups_[inner->second].parent == 0) groups_[inner->second].parent = group.handle;
    }
  }
  // Every entity to the innermost group that lists it; an entity in two groups of
  // another program stays in the first one in the model and in both in the file.
  for (const GroupObject& group : groups_) {
    if (group.structured) {
      for (std::uint64_t member : group.data->members) {
        // Structured groups go first, each taking only its non-group members. Because emplace
        // keeps an existing entry, an entity is in the innermost group that lists it.
        if (groupIndex_.count(member) == 0) memberOf_.emplace(member, group.handle);
      }
    }
  }
  for (const GroupObject& group : groups_) {
    if (group.structured) continue;
    // Flat groups take their 340 members only where no group has claimed them yet.
    for (std::uint64_t member : group.members) memberOf_.emplace(member, group.handle);
  }
}

Handle DxfReader::ensureGroup(std::uint64_t handle, int depth) {
  // at() throws for a handle that is not a GROUP of the file; the handles passed in come from
  // memberOf_ and parent links, which name only collected groups.
  GroupObject& group = groups_[groupIndex_.at(handle)];
  if (group.created) return static_cast<Handle>(handle);
  if (depth > kMaxGroupDepth) {
    throw DrawingFileError(source_ + ": line " + std::to_string(content_->objects[group.object].line) +
                           ": groups are nested deeper than " + std::to_string(kMaxGroupDepth) + " levels");
  }
  Entity entity;
  entity.handle = static_cast<Handle>(handle);
  // Pen and layer come from the suite's data, else from the drawing's modal settings.
  entity.pen = group.data ? group.data->pen : drawing_.modal.pen;
  entity.layer = group.data ? group.data->layer : drawing_.modal.layer;
  Group shape;
  if (group.data) shape.attributes = group.data->attributes;
  entity.shape = std::move(shape);
  // The group is marked before its parents are made, so a parent chain that leads back here ends
  // at the check above instead of recursing.
  group.created = true;
  group.modelled = true;
  if (group.parent != 0) {
    // Parents are made first, so the group is added into one that already exists.
    drawing_.addToGroup(ensureGroup(group.parent, depth + 1), std::move(entity));
  } else {
    drawing_.add(std::move(entity));
  }
  return static_cast<Handle>(handle);
}

void DxfReader::readEntities() {
  Content& c = *content_;
  std::vector<Record> carried;
  drawing_.reserve(split_.entities.size());
  c.order.reserve(split_.entities.size());
  c.sources.reserve(split_.entities.size());
  std::size_t unclosed = 0;
  Record r;
  std::vector<Entity> entities;
  // The section's text is let go as it is read, a run of records at a time (what is
  // kept of it is in c.entityTexts and c.made), and so are the spans read, which go
  // with the split once all are read. The file's text lies on huge pages (as read).
  constexpr std::size_t kLetGoRun = kHugePage;
  // [runStart, runEnd) is the stretch of text_ read but not yet let go; spanBytesGone is how much
  // of the span array has been let go.
  std::size_t runStart = 0, runEnd = 0, spanBytesGone = 0;
  const auto* spans = reinterpret_cast<const char*>(split_.entities.data());
  // Lets go of the span array up to the spans read so far, and of the run's text. It returns how
  // much from the run's start was let go, which moves runStart forward.
  auto letGoRun = [&](std::size_t spansRead) {
    spanBytesGone += letGo(std::string_view(spans + spanBytesGone, spansRead * sizeof(EntitySpan) - spanBytesGone));
    return letGo(text_.substr(runStart, runEnd - runStart), kHugePage);
  };
  // The span array's memory is released while its vector still owns it, which is allowed only
  // because destroying the spans runs no code on them.
  static_assert(std::is_trivially_destructible_v<EntitySpan>);
  for (std::size_t index = 0; index < split_.entities.size(); ++index) {
    const EntitySpan& span = split_.entities[index];
    // A gap between records ends the run, and the new run starts at this record.
    if (span.offset != runEnd) {
      // Other text lies between: the run ends.
      letGoRun(index);
      runStart = span.offset;
    } else if (runEnd - runStart >= kLetGoRun) {
      // The records before the end of what was let go are read; the rest stay in the run.
      runStart += letGoRun(index);
    }
    runEnd = span.offset + span.length;
    r.text = text_.substr(span.offset, span.length);
    r.line = span.line;
    // split_.unclosed is walked with one cursor, so its indices must ascend in record order.
    r.unclosed = unclosed < split_.unclosed.size() && split_.unclosed[unclosed] == index;
    if (r.unclosed) ++unclosed;
    // Its type and handle: the first tags.
    {
      TagReader head(r.text, source_, r.line);
      Tag tag;
      head.next(tag);
      r.type.assign(tag.value);
      r.handle = 0;
      // The handle stays 0 when no code 5 comes before the next code-0 tag.
      while (head.next(tag) && tag.code != 0) {
        if (tag.code == 5) {
          r.handle = head.handle(tag);
          break;
        }
      }
    }
    checkCounts(r);
    entities.clear();
    // Only modelled types are read into entities; every other record is carried as a record.
    if (isModelledType(r.type)) {
      readEntityInto(r.text, r.line, c.context, source_, [&](const std::string& what) { warnAt(r.line, what); },
                     entities);
    }
    if (entities.empty()) {
      if (c.context.legacy) {
        auto upgraded = upgradeEntity(c, r, nextHandle_, warn_);
        // A legacy entity that cannot be upgraded is dropped; upgradeEntity has already warned.
        if (!upgraded) continue;
        r = std::move(*upgraded);
      } else if (r.unclosed) {
        r = closed(r);
      }
      // A text that still views the file's text is copied into c.made, because that text is let go
      // as the reading goes on.
      if (r.text.data() >= text_.data() && r.text.data() < text_.data() + text_.size()) {
        c.made.emplace_back(r.text);
        r.text = c.made.back();
      }
      // Records the carried record's place among the entities, so the file's order is kept when it
      // is written.
      c.order.push_back(carriedPlace(count31(carried.size())));
      ++c.carriedCounts[r.type + " entities"];
      carried.push_back(r);
      continue;
    }
    Source source;
    source.length = static_cast<std::uint32_t>(r.text.size());
    source.line = static_cast<std::uint32_t>(r.line);
    if (c.context.legacy) {
      // Its record in the newer form, so that it is written back as it was when left
      // alone (heights and all); one that cannot be brought is written anew.
      std::uint64_t next = nextHandle_;
      // Warned here because the upgrade below runs with a silent sink.
      if (r.unclosed) warnAt(r.line, "the " + r.type + " has no SEQEND after its vertices; one is added");
      auto upgraded = upgradeEntity(c, r, next, [](const std::string&) {});
      if (upgraded) {
        nextHandle_ = next;
        r.handle = upgraded->handle;
        // made is c.made's size after the upgrade appended its text, so it is one more than that
        // text's index; 0 is left to mean no made text.
        source.made = count31(c.made.size()) & 0x7FFFFFFFU;  // upgradeEntity made it last
      } else {
        source.rewrite = 1;
      }
    } else if (r.unclosed) {
      warnAt(r.line, "the " + r.type + " has no SEQEND after its vertices; they end at the next entity");
      source.rewrite = 1;
    }
    // An entity with a made text stores no copy in entityTexts.
    if (source.made == 0) source.offset = c.entityTexts.add(r.text);
    const auto group = memberOf_.find(r.handle);
    const Handle parent = group == memberOf_.end() ? 0 : ensureGroup(group->second);
    std::vector<Handle> pieces;
    for (Entity& e : entities) {
      // The first piece keeps the record's handle when it has one, and the rest take new ones. A
      // record 2F read as three pieces gives 2F, then nextHandle_ and the one after.
      e.handle = static_cast<Handle>(pieces.empty() && r.handle != 0 ? r.handle : nextHandle_++);
      // The digest is chained over all pieces, so it covers the whole record's output.
      source.digest = piecesDigest(source.digest, entityDigest(e));
      const Handle handle = parent == 0 ? drawing_.add(std::move(e)) : drawing_.addToGroup(parent, std::move(e));
      c.order.push_back(modelPlace(handle));
      pieces.push_back(handle);
    }
    // entities is not empty here, so a first piece always exists; the pieces after it are listed
    // under it.
    source.handle = pieces.front();
    if (pieces.size() > 1) c.pieces[pieces.front()] = std::vector<Handle>(pieces.begin() + 1, pieces.end());
    c.sources.push_back(source);
    if (r.type == "DIMENSION" || r.type == "INSERT") {
      const std::string block(recordValue(r, 2));
      // The block named by code 2 is owned by this entity; when several name one block, the last
      // one read is kept.
      if (!block.empty()) c.ownedBlocks[block] = source.handle;
    }
  }
  // Lets go of the last run and of all the spans.
  letGoRun(split_.entities.size());
  c.entityTexts.finish();
  split_.entities = {};
  c.entities = std::move(carried);
  c.sources.shrink_to_fit();
  c.highestHandle = std::max<std::uint64_t>(c.highestHandle, nextHandle_ - 1);
  // Sources are ordered by the handle of their first piece.
  std::sort(c.sources.begin(), c.sources.end(), [](const Source& a, const Source& b) { return a.handle < b.handle; });
}

void DxfReader::finishGroups() {
  Content& c = *content_;
  std::unordered_set<std::uint64_t> carried;
  for (const Record& r : c.entities) carried.insert(r.handle);
  auto exists = [&](std::uint64_t h) {
    // A handle exists if the model holds it or a carried record has it.
    return (h <= kMaxModelHandle && drawing_.contains(static_cast<Handle>(h))) || carried.count(h) != 0;
  };
  std::vector<bool> keep(c.objects.size(), true);
  for (GroupObject& group : groups_) {
    const Record& record = c.objects[group.object];
    // Members that no entity has are left out, with a warning.
    std::vector<std::uint64_t> members;
    for (std::uint64_t member : group.members) {
      if (exists(member)) {
        members.push_back(member);
      } else {
        warnAt(record.line, "group " + handleText(group.handle) + " names handle " + handleText(member) +
                                ", which no entity of the drawing has; it is left out of the group");
      }
    }
    // A group of the suite is made even when none of its members is in the model.
    if (!group.created && group.data) ensureGroup(group.handle);
    if (!group.created) {
      ++c.carriedCounts["groups of other entities"];
      // A group that was never made has only carried members, so its record stays among the
      // objects unchanged.
      continue;  // only entities the model does not hold: carried as it is
    }
    // A modelled group's record leaves c.objects and is kept in c.groups, together with its
    // members that exist.
    keep[group.object] = false;
    // The members in the order the file gives them: the suite's order when it nests,
    // else the member list's, each polyline followed by its arcs.
    const std::vector<std::uint64_t>& order = group.structured ? group.data->members : members;
    std::vector<Handle> wanted;
    for (std::uint64_t member : order) {
      if (member > kMaxModelHandle) continue;
      const Handle h = static_cast<Handle>(member);
      // Only direct children of this group are placed; entities of a nested group have that group
      // as parent and stay in it.
      if (!drawing_.contains(h) || drawing_.parentOf(h) != static_cast<Handle>(group.handle)) continue;
      wanted.push_back(h);
      if (const auto more = c.pieces.find(h); more != c.pieces.end()) {
        wanted.insert(wanted.end(), more->second.begin(), more->second.end());
      }
    }
    auto& current = std::get<Group>(drawing_.at(static_cast<Handle>(group.handle)).shape).members;
    for (Handle h : current) {
      // Members the model holds that the file's order misses are kept at the end: wanted [A, B]
      // with current [B, C, A] gives [A, B, C].
      if (std::find(wanted.begin(), wanted.end(), h) == wanted.end()) wanted.push_back(h);
    }
    current = wanted;
    GroupSource source;
    source.record = record;
    source.members = members;
    c.groups[static_cast<Handle>(group.handle)] = std::move(source);
  }
  // The group dictionary's names of the groups.
  for (const Record& r : c.objects) {
    if (r.type != "DICTIONARY") continue;
    TagReader reader(r.text, source_, r.line);
    Tag tag;
    std::string name;
    while (reader.next(tag)) {
      if (tag.code == 3) name = std::string(tag.value);
      if (tag.code == 350 || tag.code == 360) {
        const auto h = parseHandle(tag.value);
        if (h && *h <= kMaxModelHandle) {
          const auto group = c.groups.find(static_cast<Handle>(*h));
          if (group != c.groups.end()) group->second.name = name;
        }
      }
    }
  }
  std::vector<Record> objects;
  // Rebuilds the objects without the records of modelled groups, keeping the others in order.
  for (std::size_t i = 0; i < c.objects.size(); ++i) {
    if (keep[i]) objects.push_back(std::move(c.objects[i]));
  }
  c.objects = std::move(objects);
}
}  // namespace

bool looksLikeDxf(std::string_view start) {
  // A UTF-8 byte order mark is skipped, and a binary file is known by its sentinel.
  if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
  if (start.substr(0, kBinarySentinel.size()) == kBinarySentinel) return true;
  while (!start.empty() && (start.front() == ' ' || start.front() == '\t' || start.front() == '\r' || start.front() == '\n')) {
    start.remove_prefix(1);
  }
  if (start.empty() || start.front() == '{') return false;
  std::size_t digits = 0;
  while (digits < start.size() && start[digits] >= '0' && start[digits] <= '9') ++digits;
  // The first tag must be a group code of one to three digits followed by a line end or a space. "
  // 0\nSECTION" passes; "1234\n" fails; a bare "0" fails because nothing follows the digits.
  return digits > 0 && digits <= 3 && digits < start.size() && (start[digits] == '\n' || start[digits] == '\r' || start[digits] == ' ');
}

Drawing readDxf(std::string bytes, const std::string& source, const DrawingWarning& warn,
                const DxfReadOptions& options) {
  // A warning callback that is not set is replaced by one that drops every warning.
  const WarningSink sink = warn ? WarningSink(warn) : WarningSink([](const std::string&) {});
  return DxfReader(source, sink, options).read(std::move(bytes));
}

}  // namespace cad

namespace cad {

bool knownDxfEncoding(const std::string& name) {
  try {
    // Converting an empty text succeeds only if the encoding can be converted. The name is mapped
    // the same way decoded maps --dxf-encoding.
    dxf::toUtf8("", dxf::iconvNameOf(name).value_or(name));
    return true;
  } catch (const dxf::ConversionError&) {
    return false;
  }
}

}  // namespace cad
