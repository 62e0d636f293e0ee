/*
 * Writes and finds the alignment name record. The writer adds a fixed text, selects it and packs
 * the selection into a new group, then adds the three attributes in order. The reader walks the
 * top-level positions for a group that has a name attribute and whose head is a fixed text within
 * tolerance of the start point.
 */
#include "common/records/alignment_name.h"

#include "common/geometry/polar.h"

namespace cad {

void writeAlignmentName(Document& doc, Point start, const AlignmentNaming& naming) {
  const Position text = doc.addfixedtext(naming.name, start.x, start.y, 0, kAlignmentNameOrigin);
  doc.selectat(text, true);
  Position group = doc.packs();
  // Each addgroupattribute returns the position that the next attribute is added to.
  group = doc.addgroupattribute(group, kAlignmentAttrName, naming.name);
  group = doc.addgroupattribute(group, kAlignmentAttrDescription, naming.description);
  doc.addgroupattribute(group, kAlignmentAttrState, naming.state);
  doc.selectall(false);
}

std::optional<AlignmentNaming> findAlignmentName(Document& doc, Point start) {
  for (Position p = doc.GetHeadPosition(); p != 0; p = doc.getnextposition(p)) {
    AlignmentNaming naming;
    // Only groups that carry a name attribute are candidates; the name is read in the same call.
    if (doc.getkind(p) != kKindGroup || doc.getgroupattribute2(p, kAlignmentAttrName, naming.name) == 0) {
      continue;
    }
    const Position head = doc.getgroupheadposition(p);
    if (head == 0 || doc.getkind(head) != kKindFixedText) continue;
    std::string text;
    Point at;
    double angle = 0;
    std::int16_t origin = 0;
    doc.getfixedtext(head, text, at.x, at.y, angle, origin);
    if (PointDistance(at.x, at.y, start.x, start.y) > kAlignmentNameTolerance) continue;
    doc.getgroupattribute2(p, kAlignmentAttrDescription, naming.description);
    doc.getgroupattribute2(p, kAlignmentAttrState, naming.state);
    return naming;
  }
  return std::nullopt;
}

}  // namespace cad
