/*
 * Drives the pick loop. Each touched entity is confirmed, checked against the positions already
 * picked, read by ReadElement, appended, and dropped again if it does not touch the element before
 * it. Each refusal shows a system-modal message and the loop goes on. The clothoid attribute count
 * is taken once from the host version and passed down to every read.
 */
#include "stations/alignment_picking.h"

#include "common/host/message_box.h"
#include "common/records/clothoid_group.h"
#include "stations/element_reading.h"
#include "stations/messages.h"
#include "stations/walking_directions.h"

namespace sokuten {

namespace {

// kNone maps to an empty string; AcceptPick never asks for it because it only shows refusals.
const char* RefusalMessage(PickRefusal refusal) {
  switch (refusal) {
    case PickRefusal::kNotAnElement:
      return kNotAnElement;
    case PickRefusal::kBadClothoid:
      return kBadClothoid;
    case PickRefusal::kZeroLength:
      return kZeroLength;
    case PickRefusal::kAlreadyPicked:
      return kAlreadyPicked;
    case PickRefusal::kNone:
      break;
  }
  return "";
}

bool AlreadyPicked(const Alignment& alignment, cad::Position position) {
  for (int i = 1; i <= alignment.count(); ++i) {
    if (alignment[i].position == position) return true;
  }
  return false;
}

void ShowRefusal(cad::UserSide& user, const char* message) {
  cad::msgBox(user, message, cad::kOkOnly + cad::kSystemModal);
}

// Reads the touched entity and appends it when it is usable and touches the element
// before it; otherwise tells the user why not.
void AcceptPick(cad::Document& doc, cad::UserSide& user, Alignment& alignment,
                cad::Position position, int clothoidAttributeCount) {
  // The duplicate test comes before reading, so a repeated entity is never read again.
  if (AlreadyPicked(alignment, position)) {
    ShowRefusal(user, kAlreadyPicked);
    return;
  }
  const ElementRead read = ReadElement(doc, position, clothoidAttributeCount);
  if (read.refusal != PickRefusal::kNone) {
    ShowRefusal(user, RefusalMessage(read.refusal));
    return;
  }
  // The element is appended first so that Touches can compare slots n - 1 and n. It is removed
  // again when they do not meet. The first element has nothing before it to test.
  alignment.append(read.element);
  const int n = alignment.count();
  if (n > 1 && !Touches(alignment[n - 1], alignment[n])) {
    ShowRefusal(user, kNotContinuous);
    alignment.dropLast();
  }
}

}  // namespace

std::string PickPrompt(int n) { return std::to_string(n) + kPickPromptTail; }

Alignment PickAlignment(cad::HostConnection& host, cad::UserSide& user) {
  cad::Document& doc = host.doc;
  const int clothoidAttributeCount = cad::clothoidAttributeCount(host.app.getversion());
  Alignment alignment;
  host.app.setmessage(PickPrompt(1));
  for (;;) {
    // Every pick cycle clears the selection and reselects the accepted elements, so the user
    // always sees exactly the alignment so far.
    doc.selectall(false);
    for (int i = 1; i <= alignment.count(); ++i) doc.selectat(alignment[i].position, true);
    const cad::Position position = doc.gettouchprimitive();
    if (cad::askYesNo(user, kConfirmPick)) {
      AcceptPick(doc, user, alignment, position, clothoidAttributeCount);
    } else {
      // A touch the user declines is deselected, and the alignment is left as it was.
      doc.selectat(position, false);
    }
    const bool more = cad::askYesNo(user, kAskNextPick);
    // Directions are set again after every cycle, before the loop ends, so the returned alignment
    // has them whenever it holds two or more elements.
    if (alignment.count() > 1) SetWalkingDirections(alignment);
    if (!more) break;
    host.app.setmessage(PickPrompt(alignment.count() + 1));
  }
  host.app.setmessage("");
  doc.selectall(false);
  return alignment;
}

}  // namespace sokuten
