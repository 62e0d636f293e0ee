/*
 * Builds the tools' shared interaction steps on Document and HostConnection calls. pickPoint and
 * runSelection poll host status until it settles. The walk helpers follow position links from head
 * to tail. The layer and scale helpers read the host's layer data and scale pair.
 */
#include "common/host/interaction.h"

namespace cad {

Point pickPoint(Document& doc, PointPickStyle style) {
  const bool leader = style == PointPickStyle::Leader;
  const bool exactlyOne = style == PointPickStyle::Standard;
  Point p;
  // Clears any earlier pick so that a stale point cannot end the loop at once.
  doc.clearcursorpoint();
  for (;;) {
    const std::int16_t status = doc.getcursorpoint(p.x, p.y, !leader);
    // Standard waits for status exactly 1, while the other styles accept any status of 1 or more;
    // the loop polls without pause until then.
    if (exactlyOne ? status == 1 : status >= 1) break;
  }
  if (leader) {
    doc.cancelcursorpoint();
  } else {
    doc.clearcursorpoint();
  }
  return p;
}

SelectionOutcome runSelection(HostConnection& host, const std::string& prompt) {
  if (!prompt.empty()) host.app.setmessage(prompt);
  host.doc.selectstart();
  SelectionOutcome out;
  // Status -1 means the selection is still running; any other value ends the poll. A status of 0
  // is a cancel, which leaves head and tail at 0.
  do {
    out.status = host.doc.getselectstatus();
  } while (out.status == -1);
  if (out.status != 0) {
    out.head = host.doc.getselectheadposition();
    out.tail = host.doc.getselecttailposition();
  }
  return out;
}

void walkSelection(Document& doc, Position head, Position tail,
                   const std::function<void(Position)>& visit) {
  for (Position p = head; p != 0;) {
    visit(p);
    if (p == tail) break;
    // The next position is asked for after visit, so visit must leave p in the selection.
    p = doc.getselectnextposition(p);
  }
}

void walkSelectionTakingNextFirst(Document& doc, Position head, Position tail,
                                  const std::function<void(Position)>& visit) {
  for (Position p = head; p != 0;) {
    // Fetching next before visit lets visit remove p; at the tail, next is 0, which ends the walk.
    const Position next = p == tail ? 0 : doc.getselectnextposition(p);
    visit(p);
    p = next;
  }
}

void walkGroup(Document& doc, Position group, const std::function<void(Position)>& visit) {
  const Position head = doc.getgroupheadposition(group);
  const Position tail = doc.getgrouptailposition(group);
  for (Position p = head; p != 0;) {
    const Position next = p == tail ? 0 : doc.getgroupnextposition(group, p);
    visit(p);
    p = next;
  }
}

bool matchesLayerPattern(const std::string& name, const std::string& pattern) {
  // Classic wildcard match with backtracking to the last star.
  std::size_t n = 0, p = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::int32_t chooseStandardLayer(Document& doc, std::int32_t slot, const std::string& pattern,
                                 std::int32_t fallback) {
  std::string name;
  std::int16_t v1 = 0, v2 = 0, v3 = 0, v4 = 0;
  std::int32_t a = 0, b = 0;
  if (doc.getlayerdata(slot, name, v1, v2, v3, v4, a, b) && matchesLayerPattern(name, pattern)) {
    return slot;
  }
  return fallback;
}

double drawingScale(Document& doc) {
  std::int32_t a = 0, b = 0;
  doc.GetScale(a, b);
  return static_cast<double>(a) / static_cast<double>(b);
}

double LayerPaperScale(Document& doc) {
  std::int32_t layer = 0;
  doc.getsysmodallayer(layer);
  std::string name;
  std::int16_t v1 = 0, v2 = 0, v3 = 0, v4 = 0;
  std::int32_t a = 0, b = 0;
  doc.getlayerdata(layer, name, v1, v2, v3, v4, a, b);
  // A failed getlayerdata leaves a and b at 0, so the drawing's pair is used in that case too.
  if (a == 0 || b == 0) doc.GetScale(a, b);
  return static_cast<double>(a) / static_cast<double>(b);
}

}  // namespace cad
