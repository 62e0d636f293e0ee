// Groups: making and dissolving them, walking their members, named attributes.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/drawing/number_bounds.h"
#include "common/host/attribute_text.h"
#include "common/host/drawing_host.h"

namespace cad {

namespace {
// The attribute a host adds after the stored ones (addsHostAttribute): the group's handle.
constexpr const char* kHostAttributeName = "ID";
}  // namespace

// The new group replaces its members in the selection, which then holds it alone.
Position DrawingHost::packs() {
  // An empty selection is refused before pack is asked.
  if (selection_.empty()) misuse("packs", "nothing is selected");
  Handle group = 0;
  // pack reports a selection it cannot use by throwing std::invalid_argument, and its message
  // becomes the misuse text. The new group takes the modal pen and layer.
  try {
    group = drawing_.pack(selection_, drawing_.modal.pen, drawing_.modal.layer);
  } catch (const std::invalid_argument& e) {
    misuse("packs", e.what());
  }
  reshaped(group);
  selection_ = {group};
  return positionOf(group);
}

// The new group is empty and, like any added entity, takes the modal layer and pen.
Position DrawingHost::addgroup() { return addEntity(Group{}, "addgroup"); }

Position DrawingHost::addMember(Position group, Shape shape, const char* op) {
  // The result is discarded. The call only confirms that the position holds a group before the
  // member is checked and added.
  shapeAt<Group>(group, op);
  requireWithinBounds(shape, op);
  // The member takes the modal layer and pen. It is the member, not the group, that is reshaped
  // and whose position is returned.
  const Handle member = drawing_.addToGroup(
      handleAt(group, op), Entity{0, drawing_.modal.layer, drawing_.modal.pen, std::move(shape)});
  reshaped(member);
  return positionOf(member);
}

Position DrawingHost::addgroupline(Position group, double x1, double y1, double x2, double y2) {
  return addMember(group, Line{{x1, y1}, {x2, y2}}, "addgroupline");
}

Position DrawingHost::addgroupfixedtext(Position group, const std::string& text, double x, double y,
                                        double angle, std::int16_t origin) {
  return addMember(group, FixedText{text, {x, y}, angle, origin, drawing_.modal.fixedText},
                   "addgroupfixedtext");
}

// The members keep their positions; the group's position is retired with it.
void DrawingHost::unpackat(Position group) {
  shapeAt<Group>(group, "unpackat");
  const Handle handle = handleAt(group, "unpackat");
  // The member list is copied because the group's shape is gone once unpack runs.
  const std::vector<Handle> members = std::get<Group>(drawing_.at(handle).shape).members;
  // The group leaves the selection first, so the selection never holds a retired handle.
  std::erase(selection_, handle);
  retire(handle);
  drawing_.unpack(handle);
  for (Handle member : members) reshaped(member);
  // With no members there is nothing else to reshape, so reshaped is called with 0.
  if (members.empty()) reshaped(0);
}

std::int32_t DrawingHost::getgroupcount(Position group) {
  // Only direct members are counted; a nested group counts as one.
  return static_cast<std::int32_t>(shapeAt<Group>(group, "getgroupcount").members.size());
}

Position DrawingHost::getgroupheadposition(Position group) {
  const auto& members = shapeAt<Group>(group, "getgroupheadposition").members;
  // An empty group answers 0.
  return members.empty() ? 0 : positionOf(members.front());
}

Position DrawingHost::getgrouptailposition(Position group) {
  const auto& members = shapeAt<Group>(group, "getgrouptailposition").members;
  return members.empty() ? 0 : positionOf(members.back());
}

Position DrawingHost::getgroupnextposition(Position group, Position member) {
  const auto& members = shapeAt<Group>(group, "getgroupnextposition").members;
  const Handle handle = handleAt(member, "getgroupnextposition");
  // The member must be a direct member of the group. A linear search finds it, and 0 is returned
  // after the last member.
  const auto it = std::find(members.begin(), members.end(), handle);
  if (it == members.end()) {
    misuse("getgroupnextposition", "position " + std::to_string(member) +
                                       " is not a member of group " + std::to_string(group));
  }
  return it + 1 == members.end() ? 0 : positionOf(*(it + 1));
}

void DrawingHost::getgroupattributecount(Position group, std::int32_t& count) {
  const auto& attributes = shapeAt<Group>(group, "getgroupattributecount").attributes;
  // With two stored attributes and the host attribute added, the count is 3, and index 2 names the
  // host attribute.
  count = static_cast<std::int32_t>(attributes.size()) +
          (addsHostAttribute(drawing_.hostVersion) ? 1 : 0);
}

void DrawingHost::getgroupattribute(Position group, std::int16_t index, std::string& name,
                                    std::string& value) {
  const auto& attributes = shapeAt<Group>(group, "getgroupattribute").attributes;
  const auto stored = static_cast<std::int32_t>(attributes.size());
  // Stored attributes come first. The index just past them is the host attribute, whose value is
  // the group's handle as decimal text. Negative indexes and any index beyond that fall to misuse.
  if (index >= 0 && index < stored) {
    name = attributes[static_cast<std::size_t>(index)].name;
    value = attributeText(attributes[static_cast<std::size_t>(index)].value);
  } else if (index == stored && addsHostAttribute(drawing_.hostVersion)) {
    name = kHostAttributeName;
    value = std::to_string(handleAt(group, "getgroupattribute"));
  } else {
    misuse("getgroupattribute", "index " + std::to_string(index) + " of a group with " +
                                    std::to_string(stored) + " attributes");
  }
}

// The host's own attribute answers by name too, unless one of that name is stored.
std::int32_t DrawingHost::getgroupattribute2(Position group, const std::string& name,
                                             std::string& value) {
  const auto& attributes = shapeAt<Group>(group, "getgroupattribute2").attributes;
  // A stored attribute wins over the host attribute, and among duplicate names the first one found
  // is used.
  const auto it = std::find_if(attributes.begin(), attributes.end(),
                               [&](const Attribute& a) { return a.name == name; });
  if (it != attributes.end()) {
    value = attributeText(it->value);
    return 1;
  }
  if (name == kHostAttributeName && addsHostAttribute(drawing_.hostVersion)) {
    value = std::to_string(handleAt(group, "getgroupattribute2"));
    return 1;
  }
  // When the name is not found, value is emptied and 0 is returned, with no misuse.
  value.clear();
  return 0;
}

void DrawingHost::requireFinite(const AttributeValue& value, const std::string& name,
                                const char* op) const {
  // Only number values are checked. NaN and infinities are refused, while finite numbers of any
  // size pass, as do values of other kinds.
  const auto* number = std::get_if<double>(&value);
  if (number && !std::isfinite(*number)) misuse(op, BadNumber{name, *number}.text());
}

Position DrawingHost::addgroupattribute(Position group, const std::string& name,
                                        const AttributeValue& value) {
  requireFinite(value, name, "addgroupattribute");
  // The attribute is appended even when the name already exists, so duplicates can build up; the
  // by-name readers and setgroupattribute2 see only the first one.
  shapeAt<Group>(group, "addgroupattribute").attributes.push_back({name, value});
  return renumber(handleAt(group, "addgroupattribute"));
}

// Replaces the first attribute of that name; with none of that name it is appended.
Position DrawingHost::setgroupattribute2(Position group, const std::string& name,
                                         const AttributeValue& value) {
  requireFinite(value, name, "setgroupattribute2");
  auto& attributes = shapeAt<Group>(group, "setgroupattribute2").attributes;
  const auto it = std::find_if(attributes.begin(), attributes.end(),
                               [&](const Attribute& a) { return a.name == name; });
  if (it != attributes.end()) {
    it->value = value;
  } else {
    attributes.push_back({name, value});
  }
  return renumber(handleAt(group, "setgroupattribute2"));
}

}  // namespace cad
