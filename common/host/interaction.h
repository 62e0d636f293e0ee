// Interaction patterns the tools share on top of the host operations: point pick,
// interactive selection and its walk, group walk, standard layer choice, scale.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/drawing/entity.h"
#include "common/host/connection.h"

namespace cad {

// How a point pick ends and what status counts as picked.
enum class PointPickStyle {
  Standard,  // flag True, status exactly 1, disarmed with clearcursorpoint
  Leader,    // flag False, status 1 or more, ended with cancelcursorpoint
  StandardAtLeastOne,  // flag True, status 1 or more, disarmed with clearcursorpoint
};

// Arms a point pick, polls until the user has indicated a point, disarms it.
Point pickPoint(Document& doc, PointPickStyle style = PointPickStyle::Standard);

struct SelectionOutcome {
  std::int16_t status = 0;  // 0 cancelled, otherwise complete
  Position head = 0;        // 0: nothing selected
  Position tail = 0;
  bool cancelled() const { return status == 0; }
  bool empty() const { return head == 0; }
};

// Shows the prompt (none when it is empty), starts a selection and polls its status
// until it leaves -1; takes the head and tail unless it was cancelled.
SelectionOutcome runSelection(HostConnection& host, const std::string& prompt);

// Walks the selection from `head`: handles each member, stops after the tail,
// otherwise asks for the next member (and stops when there is none).
void walkSelection(Document& doc, Position head, Position tail,
                   const std::function<void(Position)>& visit);

// The same walk for handlers that may take the member out of the selection: the
// next member is asked for before the member is handled.
void walkSelectionTakingNextFirst(Document& doc, Position head, Position tail,
                                  const std::function<void(Position)>& visit);

// Walks the members of a group from its head to its tail.
void walkGroup(Document& doc, Position group, const std::function<void(Position)>& visit);

// `*` matches any run of characters; everything else compares exactly.
bool matchesLayerPattern(const std::string& name, const std::string& pattern);

// The standard slot when the layer exists and its name matches, else `fallback`.
std::int32_t chooseStandardLayer(Document& doc, std::int32_t slot, const std::string& pattern,
                                 std::int32_t fallback);

// s = a / b of the drawing's scale pair.
double drawingScale(Document& doc);

// The paper scale of the current layer, s = a / b drawing units per paper millimetre:
// the layer's own scale pair, or the drawing's when the layer has none (a = 0, or a
// divisor of 0, or no such layer).
double LayerPaperScale(Document& doc);

}  // namespace cad
