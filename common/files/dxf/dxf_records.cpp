/*
 * Turns a section's tags into records. RecordStream::next pulls tags from a shared TagReader and
 * keeps each record's text as a view of the section text, from its start tag up to the next start
 * tag. It folds a POLYLINE's VERTEX records, or an INSERT's ATTRIB records, and their SEQEND into
 * the owning record. On the way it checks 102 groups, collects own handles and the highest handle
 * named, and notes unknown group codes. recordValue rereads a finished record's text to pick out
 * one value.
 */
#include "common/files/dxf/dxf_records.h"

namespace cad::dxf {

// Rereads the record's text from its first tag. A later code 0 tag starts a VERTEX, ATTRIB or
// SEQEND, and codes from 1000 on are extended data, so either ends the search. The view returned
// points into record.text.
std::string_view recordValue(const Record& record, int code) {
  TagReader reader(record.text, "", record.line);
  Tag tag;
  bool first = true;
  while (reader.next(tag)) {
    if ((tag.code == 0 && !first) || tag.code >= 1000) break;
    first = false;
    if (tag.code == code) return tag.value;
  }
  return {};
}

bool RecordStream::next(Record& out) {
  if (done_) return false;
  Tag tag;
  for (;;) {
    const std::size_t offset = reader_.offset();
    if (!reader_.next(tag)) {
      reader_.fail(sectionLine_, "section " + section_ + " is not closed: the file ends without its ENDSEC");
    }
    // While a POLYLINE or INSERT is absorbing, its VERTEX, ATTRIB and SEQEND stay in it, and
    // SEQEND stops the absorbing. Any other 0 tag, such as a LINE right after an INSERT with no
    // attributes, starts a new record; that INSERT is not unclosed, because hasChildren_ is false.
    const bool endsSection = tag.code == 0 && tag.value == "ENDSEC";
    const bool child = tag.code == 0 && (tag.value == "VERTEX" || tag.value == "ATTRIB");
    const bool absorbed = absorbing_ && tag.code == 0 && (child || tag.value == "SEQEND");
    const bool startsRecord = !endsSection && !absorbed && tag.code == startCode_;
    if (tag.code == 0 && !endsSection && !absorbed && startCode_ != 0) {
      reader_.fail(tag.line, "unexpected " + std::string(tag.value) + " in section " + section_);
    }
    if (tag.code == 0 || (startsRecord && startCode_ != 0)) {
      // A record or sub-record ends: its 102 groups must be closed.
      if (openGroup_ != 0) {
        reader_.fail(openGroup_, "a group of tags opened with 102 is not closed before the next record");
      }
      ownHandleSeen_ = false;
      subLine_ = tag.line;
    }
    if (absorbed) {
      if (tag.value == "SEQEND") absorbing_ = false;
      hasChildren_ = hasChildren_ || child;
      continue;
    }
    if (endsSection || startsRecord) {
      const bool had = started_;
      if (had) {
        current_.text = text_.substr(start_, offset - start_);
        // A POLYLINE always ends with SEQEND, an INSERT once it has attributes.
        current_.unclosed = absorbing_ && (current_.type == "POLYLINE" || hasChildren_);
        out = current_;
      }
      if (endsSection) {
        done_ = true;
        return had;
      }
      current_ = Record{{}, tag.line, std::string(tag.value), 0, false};
      start_ = offset;
      started_ = true;
      absorbing_ = startCode_ == 0 && (tag.value == "POLYLINE" || tag.value == "INSERT");
      hasChildren_ = false;
      // The record begun here stays in current_ and is handed out by the following call, once its
      // end is found.
      if (had) return true;
      continue;
    }
    if (!started_) {
      reader_.fail(tag.line, "group code " + std::to_string(tag.code) + " outside any entry of section " + section_);
    }
    if (tag.code == 102 && !tag.value.empty()) {
      if (tag.value.front() == '{') {
        if (openGroup_ != 0) reader_.fail(tag.line, "a group of tags opened with 102 inside another one");
        openGroup_ = tag.line;
      } else if (tag.value.front() == '}') {
        if (openGroup_ == 0) reader_.fail(tag.line, "a group of tags closed with 102 that was never opened");
        openGroup_ = 0;
      }
    }
    const ValueKind kind = valueKindOf(tag.code);
    if (kind == ValueKind::kHandle) {
      // Only the first 5 or 105 of each record or sub-record is its own handle. current_.handle
      // keeps the first one met, so a VERTEX's handle never replaces the POLYLINE's. A malformed
      // own handle throws, while a malformed pointer below is passed over.
      if ((tag.code == 5 || tag.code == 105) && !ownHandleSeen_) {
        const std::uint64_t h = reader_.handle(tag);
        ownHandleSeen_ = true;
        if (current_.handle == 0) current_.handle = h;
        if (handles_ != nullptr && h != 0) handles_->emplace_back(h, subLine_);
        if (highest_ != nullptr && h > *highest_) *highest_ = h;
      } else if (highest_ != nullptr) {
        // A pointer: it counts when it could name a handle of this program's range.
        const auto h = parseHandle(tag.value);
        if (h && *h <= kLargestFileHandle && *h > *highest_) *highest_ = *h;
      }
    } else if (kind == ValueKind::kUnknown) {
      unknown_.emplace(tag.code, tag.line);
    }
  }
}

bool isDxfCode(int code) { return code >= -5 && code <= 1071; }

bool isModelledType(std::string_view type) {
  static constexpr std::string_view kTypes[] = {"LINE",  "CIRCLE", "ARC",       "LWPOLYLINE",
                                                "POLYLINE", "SPLINE", "TEXT", "MTEXT",
                                                "DIMENSION", "LEADER", "POINT", "INSERT"};
  for (std::string_view t : kTypes) {
    if (t == type) return true;
  }
  return false;
}

}  // namespace cad::dxf
