/*
 * Runs the brenlow command on the host document. The user picks a line, which is turned yellow and
 * unselected, then picks its root end, which gets a point mark. Each selected bar with exactly one
 * crossing becomes a CrossingPoint, and the crossings are drawn as a green arrow chain to the
 * root. At the end the line is deleted or gets its own colour back; the cancelled and empty exits
 * after the recolouring restore it through RestoreVirtualLine.
 */
#include "leader_lines/leader_line_command.h"

#include <array>
#include <vector>

#include "common/geometry/polar.h"
#include "common/host/interaction.h"
#include "common/host/message_box.h"
#include "leader_lines/crossing_chain.h"

namespace brenlow {

namespace {

constexpr std::int16_t kArrowKind = 3;
constexpr std::int16_t kPointMarkKind = 1;

// The virtual line as picked, with the colour it had before it was highlighted.
struct VirtualLine {
  cad::Position id = 0;
  cad::Point first, second;
  std::int16_t red = 0, green = 0, blue = 0;
};

// Gives the line back its own colour and clears the root mark: a run that stops
// after the line was highlighted leaves the drawing as it found it.
void RestoreVirtualLine(cad::Document& doc, const VirtualLine& line) {
  doc.removeallpointmark();
  doc.setpencolor(line.id, line.red, line.green, line.blue);
}

std::vector<CrossingPoint> CollectCrossings(cad::Document& doc, const VirtualLine& line,
                                            const cad::SelectionOutcome& selection,
                                            cad::Point root) {
  std::vector<CrossingPoint> crossings;
  // Only buffer[0] and buffer[1] are read, the one point a count of 1 gives.
  std::array<double, 20> buffer{};
  cad::walkSelection(doc, selection.head, selection.tail, [&](cad::Position element) {
    if (doc.getkind(element) != cad::kKindLine) return;
    const std::int32_t count = doc.getintersectionpointcount(line.id, element);
    // A bar the line misses, or meets two or more times, gives no arrow.
    if (count != 1) return;
    doc.getintersectionpoints(count, buffer);
    crossings.push_back(
        {buffer[0], buffer[1], cad::PointDistance(buffer[0], buffer[1], root.x, root.y)});
  });
  return crossings;
}

}  // namespace

void RunLeaderLineCommand(cad::HostConnection& host, cad::UserSide& user) {
  cad::Document& doc = host.doc;

  host.app.setmessage(kPromptVirtualLine);
  VirtualLine line;
  line.id = doc.gettouchprimitive();
  if (doc.getkind(line.id) != cad::kKindLine) {
    cad::msgBox(user, kNotALine, cad::kOkOnly);
    host.app.setmessage("");
    return;
  }
  doc.getline(line.id, line.first.x, line.first.y, line.second.x, line.second.y);
  doc.getpencolor(line.id, line.red, line.green, line.blue);
  // The id is replaced by what setpencolor returns, and every later call (restore, delete,
  // recolour) uses that value.
  line.id = doc.setpencolor(line.id, 255, 255, 0);
  doc.selectat(line.id, false);

  host.app.setmessage(kPromptRootEnd);
  const cad::Point pick = cad::pickPoint(doc, cad::PointPickStyle::Leader);
  const cad::Point root = ChooseArrowRoot(line.first, line.second, pick);
  doc.addpointmark(kPointMarkKind, root.x, root.y);

  const cad::SelectionOutcome selection = cad::runSelection(host, kPromptBars);
  // A cancelled selection also needs selectend before the restore; an empty one is only restored.
  if (selection.cancelled()) {
    doc.selectend();
    RestoreVirtualLine(doc, line);
    return;
  }
  if (selection.empty()) {
    RestoreVirtualLine(doc, line);
    return;
  }

  std::vector<CrossingPoint> crossings = CollectCrossings(doc, line, selection, root);
  // The root mark goes once the crossings are collected, so it is not left beside the arrows.
  doc.removeallpointmark();
  OrderFarthestFirst(crossings);

  // The modal pen is set before the loop so every arrow of the chain gets the same pen.
  doc.setmodalpencolor(0, 255, 0);
  doc.setmodalpenwidth(2);
  doc.setmodalpenstyle(0);
  for (const ArrowSpan& arrow : ArrowChain(crossings, root)) {
    doc.addarrow(arrow.from.x, arrow.from.y, arrow.to.x, arrow.to.y, kArrowKind);
  }

  if (cad::askYesNo(user, kAskDelete)) {
    doc.removeat(line.id);
  } else {
    doc.setpencolor(line.id, line.red, line.green, line.blue);
  }
  // Clears any selection left from the bar pick before the final redraw.
  doc.selectall(false);
  doc.redraw();
}

void BrenlowMain(cad::ProgramContext& context) {
  cad::HostConnection host = cad::connectToHost(context.objects, context.user);
  RunLeaderLineCommand(host, context.user);
}

}  // namespace brenlow
