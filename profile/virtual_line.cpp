/*
 * Picks the measuring line, remembers its first end point and colour, highlights it, and later
 * puts the colour back.
 */
#include "profile/virtual_line.h"

#include "profile/dunmark_texts.h"

namespace dunmark {

std::optional<VirtualLine> PickVirtualLine(cad::HostConnection& host) {
  cad::Document& doc = host.doc;
  host.app.setmessage(kPromptVirtualLine);
  VirtualLine line;
  line.id = doc.gettouchprimitive();
  if (doc.getkind(line.id) != cad::kKindLine) return std::nullopt;
  cad::Point second;
  doc.getline(line.id, line.first.x, line.first.y, second.x, second.y);
  // The colour is read before the highlight so that RestoreVirtualLine can restore it.
  doc.getpencolor(line.id, line.red, line.green, line.blue);
  // setpencolor returns the entity's new position, which replaces id for every later call.
  line.id = doc.setpencolor(line.id, 255, 255, 0);
  doc.selectat(line.id, false);
  return line;
}

void RestoreVirtualLine(cad::Document& doc, VirtualLine& line) {
  line.id = doc.setpencolor(line.id, line.red, line.green, line.blue);
}

}  // namespace dunmark
