#include "common/files/dxf/dxf_sections.h"

#include "common/files/dxf/dxf_records.h"
#include "common/files/dxf/dxf_tags.h"

namespace cad::dxf {

SectionSplit splitSections(std::string_view text, const std::string& source, Content& c) {
  TagReader reader(text, source);
  Tag tag;
  Record r;
  SectionSplit split;
  for (;;) {
    std::size_t sectionStart = reader.offset();
    if (!reader.next(tag)) return split;  // a file without EOF: everything read is complete
    if (tag.code == 999) continue;
    if (tag.code == 0 && tag.value == "EOF") return split;
    if (tag.code != 0 || tag.value != "SECTION") {
      reader.fail(tag.line, "expected SECTION or EOF, found group code " + std::to_string(tag.code) +
                                " \"" + std::string(tag.value) + "\"");
    }
    Tag name;
    if (!reader.next(name) || name.code != 2) reader.fail(tag.line, "a SECTION without its name (group code 2)");
    const std::string section(name.value);
    if (section == "ENTITIES") {
      // Read last, one entity at a time, once layers, settings and groups are known.
      split.entitiesOffset = reader.offset();
      split.entitiesLine = reader.line();
      RecordStream skip(reader, text, section, 0, tag.line);
      while (skip.next(r)) {
      }
      split.unknownCodes.insert(skip.unknownCodes().begin(), skip.unknownCodes().end());
      continue;
    }
    RecordStream records(reader, text, section, section == "HEADER" ? 9 : 0, tag.line);
    if (section == "HEADER") {
      while (records.next(r)) c.header.push_back(r);
    } else if (section == "CLASSES") {
      while (records.next(r)) c.classes.push_back(r);
    } else if (section == "TABLES") {
      while (records.next(r)) {
        if (r.type == "TABLE") {
          c.tables.push_back(Table{std::string(recordValue(r, 2)), r, {}});
        } else if (r.type == "ENDTAB") {
          continue;
        } else if (c.tables.empty()) {
          reader.fail(r.line, "a table entry " + r.type + " before any TABLE");
        } else {
          c.tables.back().entries.push_back(r);
        }
      }
    } else if (section == "BLOCKS") {
      bool inBlock = false;
      while (records.next(r)) {
        if (r.type == "BLOCK") {
          if (inBlock) {
            reader.fail(r.line, "a BLOCK inside the block \"" + c.blocks.back().name + "\", whose ENDBLK is missing");
          }
          c.blocks.push_back(Block{std::string(recordValue(r, 2)), r, {}, {}});
          inBlock = true;
        } else if (!inBlock) {
          reader.fail(r.line, r.type + " outside any BLOCK");
        } else if (r.type == "ENDBLK") {
          c.blocks.back().end = r;
          inBlock = false;
        } else {
          c.blocks.back().entities.push_back(r);
        }
      }
      if (inBlock) reader.fail(c.blocks.back().begin.line, "the block \"" + c.blocks.back().name + "\" has no ENDBLK");
    } else if (section == "OBJECTS") {
      while (records.next(r)) c.objects.push_back(r);
    } else {
      while (records.next(r)) {
      }
      c.otherSections.push_back(std::string(text.substr(sectionStart, reader.offset() - sectionStart)));
    }
    split.unknownCodes.insert(records.unknownCodes().begin(), records.unknownCodes().end());
  }
}

}  // namespace cad::dxf
