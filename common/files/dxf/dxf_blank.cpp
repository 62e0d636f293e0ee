// The DXF document a drawing without one is written into (blank.dxf, embedded at build
// time): the tables, blocks, layouts and dictionaries every R2013 file has, and
// nothing else.
#include "common/files/dxf/dxf_blank.h"

#include <algorithm>
#include <sstream>

#include "common/files/dxf/dxf_records.h"
#include "common/files/dxf/dxf_sections.h"
#include "common/files/dxf/dxf_tags.h"

namespace cad::dxf {

extern const std::string_view kBlankDxf;  // blank.dxf

namespace {

constexpr const char* kSource = "the blank drawing";

// The blank's records; its handles are unique, the highest one noted.
std::shared_ptr<const Content> contentOf(std::string text) {
  auto content = std::make_shared<Content>();
  content->source = kSource;
  content->text = std::make_shared<const std::string>(std::move(text));
  splitSections(*content->text, content->source, *content);
  for (const Record& r : content->header) {
    if (r.type == "$ACADVER") content->version = std::string(recordValue(r, 1));
  }
  auto note = [&](const Record& r) { content->highestHandle = std::max(content->highestHandle, r.handle); };
  for (const Table& t : content->tables) {
    note(t.head);
    std::for_each(t.entries.begin(), t.entries.end(), note);
  }
  for (const Block& b : content->blocks) {
    note(b.begin);
    std::for_each(b.entities.begin(), b.entities.end(), note);
    note(b.end);
  }
  std::for_each(content->objects.begin(), content->objects.end(), note);
  return content;
}

}  // namespace

std::shared_ptr<const Content> blankContentFrom(std::uint64_t firstHandle) {
  // The blank's handles start at 1; each handle value moves up by the same amount.
  const std::uint64_t shift = firstHandle > 1 ? firstHandle - 1 : 0;
  std::ostringstream moved;
  TagWriter out(moved);
  TagReader in(kBlankDxf, kSource);
  Tag tag;
  while (in.next(tag)) {
    const auto kind = valueKindOf(tag.code);
    if (kind == ValueKind::kHandle && tag.value != "0") {
      out.handle(tag.code, in.handle(tag) + shift);
    } else {
      out.raw(tag.code, tag.value);
    }
  }
  return contentOf(std::move(moved).str());
}

const Content& blankContent() {
  static const std::shared_ptr<const Content> blank = contentOf(std::string(kBlankDxf));
  return *blank;
}

}  // namespace cad::dxf
