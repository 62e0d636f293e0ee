// Records of a DXF section read one at a time, and the values of a record's tags.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>
#include <string>
#include <string_view>

#include "common/files/dxf/dxf_content.h"
#include "common/files/dxf/dxf_tags.h"

namespace cad::dxf {

// The value of the first tag with `code` in a record's own tags (before any tag of a
// following VERTEX or ATTRIB, and before its extended data); empty when it has none.
std::string_view recordValue(const Record& record, int code);

// The records of one section, up to its ENDSEC, read from `reader`. A record starts at
// a tag of `startCode` (9 for the header's variables, 0 elsewhere). An entity that owns
// the records after it (a POLYLINE its VERTEX records, an INSERT its ATTRIB records,
// each up to its SEQEND) makes one record with them.
class RecordStream {
 public:
  // `sectionLine`: the line of the section's SECTION tag, for messages.
  RecordStream(TagReader& reader, std::string_view text, std::string section, int startCode,
               std::size_t sectionLine)
      : reader_(reader), text_(text), section_(std::move(section)), startCode_(startCode),
        sectionLine_(sectionLine) {}

  // The next record; false after the section's ENDSEC.
  bool next(Record& out);
  // Group codes outside DXF's ranges met so far, each with the first line it is on.
  const std::map<int, std::size_t>& unknownCodes() const { return unknown_; }

  // Handles met: each record's and sub-record's own handle (5, or 105 of a DIMSTYLE)
  // with its line go to `own`; the highest value of every handle and pointer tag
  // (owners, reactors, references, XDATA handles) to `highest`.
  void collectHandles(std::vector<std::pair<std::uint64_t, std::size_t>>* own, std::uint64_t* highest) {
    handles_ = own;
    highest_ = highest;
  }

 private:
  TagReader& reader_;
  std::string_view text_;
  std::string section_;
  int startCode_;
  std::size_t sectionLine_;
  bool started_ = false;
  bool done_ = false;
  bool absorbing_ = false;
  Record current_;
  std::size_t start_ = 0;
  std::map<int, std::size_t> unknown_;
  std::vector<std::pair<std::uint64_t, std::size_t>>* handles_ = nullptr;
  std::uint64_t* highest_ = nullptr;
  bool ownHandleSeen_ = false;  // of the current record or sub-record
  std::size_t subLine_ = 0;     // line where the current record or sub-record starts
  bool hasChildren_ = false;    // a VERTEX or ATTRIB was absorbed
  std::size_t openGroup_ = 0;   // line of a "102 {" not yet closed, or 0
};

// Whether DXF has this group code at all (-5 to 1071); a tag with another code is left
// out of what is written.
bool isDxfCode(int code);

// The entity kinds the drawing model may take a record of.
bool isModelledType(std::string_view type);

}  // namespace cad::dxf
