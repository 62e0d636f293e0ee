// The writer of one DXF document (dxf_writer.h): first a plan of what is written and
// under which handle, then the sections in order. Shared by its two source files only.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/files/dxf/dxf_blank.h"
#include "common/files/dxf/dxf_code_page.h"
#include "common/files/dxf/dxf_content.h"
#include "common/files/dxf/dxf_entity_write.h"
#include "common/files/dxf/dxf_tags.h"
#include "common/files/dxf/dxf_writer.h"
#include "common/picture/picture_shapes.h"

namespace cad::dxf::detail {

inline std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

// A name other CAD programs take for a layer.
inline bool validLayerName(const std::string& name) {
  if (name.empty() || name.size() > 255 || name.front() == ' ' || name.back() == ' ') return false;
  if (firstInvalidUtf8(name) != std::string::npos) return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || std::string_view("<>/\\\":;?*|=`").find(c) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

inline std::string describe(const Record& record) {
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
  std::uint64_t handle = 0;
};

// A dimension or mark written anew, with the block that shows it.
struct BlockPlan {
  Handle entity = 0;
  std::string name;
  std::uint64_t record = 0, begin = 0, end = 0;
  std::uint64_t firstPiece = 0;  // handles of the entities inside the block
};

struct GroupPlan {
  Handle group = 0;
  std::string name;
  std::vector<std::uint64_t> members;  // the entities, as written
  std::vector<std::uint64_t> nested;   // direct members, groups included, when it holds groups
  const GroupSource* source = nullptr;
};

class DocumentWriter {
 public:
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
  // The suite's dimension style, in the drawing's scale.
  void writeDimensionStyle(std::uint64_t table);
  static int lineweightOfThin() { return static_cast<int>(picture::PaperPens::kThin * 100 + 0.5); }
  void writeBlocks();
  void writeEntities();
  void writeObjects();
  // The XRECORD of the drawing's settings, in the root dictionary.
  void writeSettings();

  // Writes a record of the file as it stands, reactors made anew for entities.
  void writeRecord(const Record& record, const std::vector<std::uint64_t>* reactors = nullptr,
                   std::uint64_t newHandle = 0, std::uint64_t newOwner = 0);
  void writeTags(const Record& record, const std::vector<std::uint64_t>* reactors, std::uint64_t newHandle,
                 std::uint64_t newOwner);
  void writeModelEntity(Handle handle);
  void writeLayer(int number, const LayerPlan& plan, std::uint64_t table);
  void writeGroup(const GroupPlan& group);
  std::vector<std::uint64_t> reactorsOf(std::uint64_t handle, const std::vector<CarriedTag>& carried) const;
  bool alive(std::uint64_t handle) const;
  std::uint64_t claim() { return next_++; }
  std::string layerName(int number) const;

  const Drawing& d_;
  DxfWriteOptions options_;
  bool r2000_;
  const Content* c_ = nullptr;
  EntityTexts::Reader sources_;  // opens the records of c_'s entities again
  std::shared_ptr<const Content> blank_;  // the document of a drawing not read from DXF
  bool fromFile_ = false;
  TagWriter* w_ = nullptr;
  std::vector<Tag> recordTags_;  // of the record being written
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
  std::uint64_t dimensionStyle_ = 0;  // the handle of the suite's dimension style
  bool newGroupDictionary_ = false;
  std::uint64_t rootDictionary_ = 0;
  std::map<std::string, std::vector<std::pair<std::string, const Record*>>> missingEntries_;  // table -> blank entries
  std::map<std::string, std::vector<std::uint64_t>> missingHandles_;
};


}  // namespace cad::dxf::detail
