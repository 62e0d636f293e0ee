/*
 * Walks a DXF text section by section. Comments are dropped, stray header variables are folded
 * into the header, and sections this reader does not model are kept as raw text. Each modelled
 * section is read through a RecordStream that shares one TagReader. Records go into the Content
 * passed in, except those of ENTITIES, which are only located as EntitySpan offsets for a later
 * pass. Handles, unknown codes and repairs gather in the returned SectionSplit.
 */
#include "common/files/dxf/dxf_sections.h"

#include "common/files/dxf/dxf_records.h"
#include "common/files/dxf/dxf_tags.h"

namespace cad::dxf {

namespace {

// A header variable with its values, from its "9" tag up to the next "0" or "9".
Record strayVariable(TagReader& reader, std::string_view text, const Tag& name, std::size_t start) {
  // Advances by peeking, so the 0 or 9 tag that follows stays unread for the caller's loop. The
  // record's text runs from `start`, the offset before the 9 tag, to the offset before that next
  // tag.
  for (;;) {
    const std::size_t at = reader.offset();
    const std::optional<Tag> next = reader.peek();
    if (!next || next->code == 0 || next->code == 9) {
      return Record{text.substr(start, at - start), name.line, std::string(name.value), 0, false};
    }
    Tag skipped;
    reader.next(skipped);
  }
}

}  // namespace

SectionSplit splitSections(std::string_view text, const std::string& source, Content& c) {
  TagReader reader(text, source);
  Tag tag;
  Record r;
  SectionSplit split;
  for (;;) {
    std::size_t sectionStart = reader.offset();
    if (!reader.next(tag)) return split;  // a file without EOF: everything read is complete
    // 999 comments are read past and not kept anywhere.
    if (tag.code == 999) continue;
    if (tag.code == 0 && tag.value == "EOF") return split;
    if (tag.code == 9 && !tag.value.empty() && tag.value.front() == '$') {
      // A header variable outside its section, as some writers leave one after ENDSEC.
      Record variable = strayVariable(reader, text, tag, sectionStart);
      bool replaced = false;
      // Every header record of the same name is overwritten, so a variable already read takes the
      // stray value.
      for (Record& h : c.header) {
        if (h.type == variable.type) h = variable, replaced = true;
      }
      if (!replaced) c.header.push_back(variable);
      split.repairs.emplace_back(tag.line, "the header variable " + variable.type +
                                               " stands outside the HEADER section; it is taken into it");
      continue;
    }
    if (tag.code != 0 || tag.value != "SECTION") {
      reader.fail(tag.line, "expected SECTION or EOF, found group code " + std::to_string(tag.code) +
                                " \"" + std::string(tag.value) + "\"");
    }
    Tag name;
    if (!reader.next(name) || name.code != 2) reader.fail(tag.line, "a SECTION without its name (group code 2)");
    const std::string section(name.value);
    const bool known = section == "HEADER" || section == "CLASSES" || section == "TABLES" ||
                       section == "BLOCKS" || section == "ENTITIES" || section == "OBJECTS";
    if (!known) {
      // A section this reader does not model (THUMBNAILIMAGE, ACDSDATA, ...): carried
      // whole, whatever its tags are.
      Tag inner;
      for (;;) {
        if (!reader.next(inner)) {
          reader.fail(tag.line, "section " + section + " is not closed: the file ends without its ENDSEC");
        }
        if (inner.code == 0 && inner.value == "ENDSEC") break;
      }
      // The kept text spans from the 0 SECTION tag through the ENDSEC value line.
      c.otherSections.push_back(std::string(text.substr(sectionStart, reader.offset() - sectionStart)));
      continue;
    }
    RecordStream records(reader, text, section, section == "HEADER" ? 9 : 0, tag.line);
    if (section != "HEADER") records.collectHandles(&split.handles, &split.highestReference);
    if (section == "ENTITIES") {
      // Read last, one entity at a time, once layers, settings and groups are known.
      split.hasEntities = true;
      split.entitiesLine = tag.line;
      while (records.next(r)) {
        // The index is taken before the push, so it is this record's own index. The offset is the
        // distance of the record's view from the start of `text`, which holds because RecordStream
        // cuts its views from that same text.
        if (r.unclosed) split.unclosed.push_back(split.entities.size());
        split.entities.push_back(EntitySpan{static_cast<std::uint64_t>(r.text.data() - text.data()),
                                            static_cast<std::uint32_t>(r.text.size()),
                                            static_cast<std::uint32_t>(r.line)});
      }
    } else if (section == "HEADER") {
      while (records.next(r)) c.header.push_back(r);
    } else if (section == "CLASSES") {
      while (records.next(r)) c.classes.push_back(r);
    } else if (section == "TABLES") {
      while (records.next(r)) {
        if (r.type == "TABLE") {
          // Entries go to the last TABLE. ENDTAB is read past and not kept, so an entry after it
          // and before another TABLE still joins the previous table.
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
          // An ENDBLK with no open block also fails here, as this check comes before the ENDBLK
          // one.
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
    }
    // map::insert keeps an existing key, so a code keeps the line of the first section it appeared
    // in.
    split.unknownCodes.insert(records.unknownCodes().begin(), records.unknownCodes().end());
  }
}

}  // namespace cad::dxf
