#include "common/files/dxf/dxf_records.h"

namespace cad::dxf {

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
    const bool endsSection = tag.code == 0 && tag.value == "ENDSEC";
    const bool absorbed = absorbing_ && tag.code == 0 &&
                          (tag.value == "VERTEX" || tag.value == "ATTRIB" || tag.value == "SEQEND");
    const bool startsRecord = !endsSection && !absorbed && tag.code == startCode_;
    if (tag.code == 0 && !endsSection && !absorbed && startCode_ != 0) {
      reader_.fail(tag.line, "unexpected " + std::string(tag.value) + " in section " + section_);
    }
    if (absorbed) {
      if (tag.value == "SEQEND") absorbing_ = false;
      continue;
    }
    if (endsSection || startsRecord) {
      const bool had = started_;
      if (had) {
        current_.text = text_.substr(start_, offset - start_);
        out = current_;
      }
      if (endsSection) {
        done_ = true;
        return had;
      }
      current_ = Record{{}, tag.line, std::string(tag.value), 0};
      start_ = offset;
      started_ = true;
      absorbing_ = startCode_ == 0 && (tag.value == "POLYLINE" || tag.value == "INSERT");
      if (had) return true;
      continue;
    }
    if (!started_) {
      reader_.fail(tag.line, "group code " + std::to_string(tag.code) + " outside any entry of section " + section_);
    }
    if ((tag.code == 5 || tag.code == 105) && current_.handle == 0) current_.handle = reader_.handle(tag);
    if (valueKindOf(tag.code) == ValueKind::kUnknown) unknown_.emplace(tag.code, tag.line);
  }
}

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
