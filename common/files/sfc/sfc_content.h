// What an SFC drawing holds beyond the drawing model, kept with the drawing
// (Drawing::foreign) so that writing it as SFC again loses nothing: its header and
// tables, its assemblies (the sheet, sub-drawings, sub-figures, composite curves), the
// features the drawing does not model where they stood, and where each modelled entity
// came from, so that one the program left alone is written back as the file had it.
// Only the text of what is kept is copied from the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/drawing/drawing.h"
#include "common/files/sfc/sfc_features.h"
#include "common/files/sfc/sfc_frame.h"

namespace cad::sfc {

inline constexpr std::uint32_t kNone = 0xFFFFFFFF;

struct Assembly {
  FeatureKind kind = FeatureKind::kDrawingSheet;
  std::uint32_t instance = 0;  // the assembly feature
  // Its members in Content::members, kept for composite curves and the sub-figures
  // written back as they were; none for the sheet and the sub-drawings placed on it
  // (their places are the containers' slots).
  std::uint32_t firstMember = 0, endMember = 0;
  std::string name;  // of a sub-figure
  int flag = 0;      // of a sub-figure (1, 2 sub-drawing; 3 group; 4 part) or composite curve
  bool placed = false;  // a sub-figure the file places somewhere
};

// One place among a container's members: a modelled top-level entity (its handle), or
// a feature the drawing does not model (its instance), or on the sheet a sub-drawing
// placed there (its container).
struct Slot {
  enum Kind : std::uint8_t { kEntity, kFeature, kSubDrawing } kind = kEntity;
  std::uint32_t value = 0;
};

// Where the drawing's entities lie: a sub-drawing placed on the sheet, or the sheet
// itself when the file has no sub-drawing.
struct Container {
  std::uint32_t assembly = kNone;  // its sfig_org_feature; kNone for the sheet
  std::uint32_t locate = kNone;    // its placement on the sheet
  double ratio = 1;                // its scale (the locate's ratio_x)
  std::vector<Slot> slots;
};

// A modelled entity as it was read. An entity whose feature the writer would write
// again as it stands keeps none: it is written anew.
struct Source {
  std::uint64_t digest = 0;
  std::uint32_t instance = kNone;    // its feature, when it holds more than the drawing does
  std::uint32_t container = kNone;   // of a top-level entity
  std::uint32_t definition = kNone;  // of a group: the assembly of its sub-figure
};

class Content : public ForeignContent {
 public:
  std::string format() const override { return "SFC"; }
  std::vector<std::string> summary() const override;

  // The text "name(parameters)" of an instance.
  std::string_view textOf(std::uint32_t instance) const {
    const Instance& i = instances[instance];
    return std::string_view(text).substr(i.offset, i.length);
  }
  std::string_view paramsOf(std::uint32_t instance) const {
    const Instance& i = instances[instance];
    return std::string_view(text).substr(i.offset + i.paramsAt, i.length - i.paramsAt);
  }
  const Source* sourceOf(Handle handle) const {
    return handle > 0 && static_cast<std::size_t>(handle) < sources.size() ? &sources[static_cast<std::size_t>(handle)]
                                                                          : nullptr;
  }

  std::string text;  // the text of each instance kept, one after another
  std::vector<Instance> instances;
  std::vector<std::uint8_t> kinds;  // FeatureKind of each instance, kUnknownKind for a name not known
  std::vector<bool> asRead;         // false where reading changed the feature (a string cut)
  Header header;
  std::vector<std::uint32_t> tables;  // the table features in file order
  std::vector<int> layerNumbers;      // the model's number of each layer code
  std::vector<std::uint32_t> members;  // every assembly's members, run after run
  std::vector<Assembly> assemblies;    // in file order; assembly code = index + 1
  std::uint32_t sheet = 0;             // the sheet among the assemblies
  std::vector<Slot> sheetSlots;        // the sheet's members, when it holds sub-drawings
  std::vector<Container> containers;
  std::vector<Source> sources;  // by handle
};

inline constexpr std::uint8_t kUnknownKind = 0xFF;

}  // namespace cad::sfc
