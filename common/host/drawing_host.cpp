/*
 * Keeps the two-way mapping between positions and drawing handles. positionOf hands out numbers
 * counting up from 1001, handles_ records each number's handle, and positions_ holds each handle's
 * live number. Retiring zeroes a slot in handles_, so handleAt rejects an old number even when its
 * entity still exists. renumber and forget build on retire, and reshaped bumps the revision and
 * refreshes the pick index.
 */
#include "common/host/drawing_host.h"

#include "common/host/host_errors.h"

namespace cad {

namespace {
// Positions start far from the first handles so that a caller mixing the two up
// fails instead of passing by luck on a small drawing.
constexpr Position kFirstPosition = 1001;
}  // namespace

DrawingHost::DrawingHost(Drawing& drawing, UserSide& user)
    : drawing_(drawing), user_(user), nextPosition_(kFirstPosition), pickIndex_(drawing) {
  user_.showHost(this);
}

DrawingHost::~DrawingHost() { user_.showHost(nullptr); }

Position DrawingHost::positionOf(Handle handle) {
  if (!drawing_.contains(handle)) {
    throw HostMisuse("positionOf: no entity with handle " + std::to_string(handle));
  }
  if (const Position* live = positions_.find(handle)) return *live;
  const Position position = nextPosition_++;
  positions_.set(handle, position);
  // handles_ grows in step with nextPosition_, so position p sits at index p - 1001.
  handles_.push_back(handle);
  return position;
}

Handle DrawingHost::handleAt(Position position, const char* op) const {
  // Numbers below 1001 or not yet handed out never index handles_; position 1003, for example,
  // reads slot 2.
  const bool issued = position >= kFirstPosition && position < nextPosition_;
  const Handle handle = issued ? handles_[static_cast<std::size_t>(position - kFirstPosition)] : 0;
  // A zeroed slot and a removed entity both fail here; only the message tells them apart.
  if (handle != 0 && drawing_.contains(handle)) return handle;
  const std::string why = issued ? " was replaced by a later call or its entity removed" : " names no entity";
  throw StalePosition(std::string(op) + ": position " + std::to_string(position) + why);
}

Entity& DrawingHost::entityAt(Position position, const char* op) {
  return drawing_.at(handleAt(position, op));
}

void DrawingHost::retire(Handle handle) {
  const Position* live = positions_.find(handle);
  if (live == nullptr) return;
  // The slot is zeroed rather than erased, so later positions keep their indices.
  handles_[static_cast<std::size_t>(*live - kFirstPosition)] = 0;
  positions_.erase(handle);
}

Position DrawingHost::renumber(Handle handle) {
  retire(handle);
  return positionOf(handle);
}

void DrawingHost::forget(Handle handle) {
  // Members go first, recursively, so none keeps a live position or a place in the selection.
  if (const auto* group = std::get_if<Group>(&drawing_.at(handle).shape)) {
    for (Handle member : group->members) forget(member);
  }
  std::erase(selection_, handle);
  retire(handle);
}

// A file keeps components 0 to 255 only: any other would make a drawing that cannot be read back.
Color DrawingHost::checkedColour(const char* op, std::int16_t red, std::int16_t green, std::int16_t blue) const {
  const auto check = [&](const char* name, std::int16_t value) {
    if (value < 0 || value > 255) misuse(op, std::string(name) + " is " + std::to_string(value) + ", not 0 to 255");
  };
  check("red", red);
  check("green", green);
  check("blue", blue);
  return colorOf(red, green, blue);
}

void DrawingHost::misuse(const char* op, const std::string& what) const {
  throw HostMisuse(std::string(op) + ": " + what);
}

void DrawingHost::reshaped(Handle handle) {
  ++revision_;
  pickIndex_.changed(drawing_.contains(handle) ? drawing_.topLevelOf(handle) : 0);
}

void DrawingHost::setmessage(const std::string& text) { user_.promptLine(text); }

}  // namespace cad
