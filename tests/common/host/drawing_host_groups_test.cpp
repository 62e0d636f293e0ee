/*
 * Exercises a group's attributes, packing a selection into a new group, unpacking a group, and
 * members added under the modal state, all through the host's calls. Each call that changes a
 * group hands back a new position and retires the old one, so the tests reassign g from every such
 * call before the next. Results are read either back through the host or from the drawing by
 * handle, since a handle stays fixed while positions change.
 */
#include "host_fixture.h"

namespace cad::host_test {
namespace {

using GroupsTest = HostTest;

TEST_F(GroupsTest, AttributesReadBackAsText) {
  Position g = host.addgroup();
  // Each kind of value has its own text form: booleans read back as "-1" and "0", and the integers
  // and the double read back in plain decimal.
  const struct {
    const char* name;
    AttributeValue value;
    const char* text;
  } cases[] = {
      {"種別記号", std::string("D13"), "D13"},
      {"本数", std::int16_t{12}, "12"},
      {"長さ", std::int32_t{70000}, "70000"},
      {"径", 2.5, "2.5"},
      {"平均", true, "-1"},
      {"溶接", false, "0"},
  };
  // Every call must be given the position the previous call returned, because the one before it is
  // retired.
  for (const auto& c : cases) g = host.addgroupattribute(g, c.name, c.value);
  std::int32_t count = 0;
  host.getgroupattributecount(g, count);
  ASSERT_EQ(count, 6);
  for (std::int16_t i = 0; i < 6; ++i) {
    std::string name, value;
    host.getgroupattribute(g, i, name, value);
    EXPECT_EQ(name, cases[i].name);
    EXPECT_EQ(value, cases[i].text) << name;
  }
  // Starting from "stale" shows that a name that is not found clears the out-parameter. The return
  // value is 1 when the name is found and 0 when it is not.
  std::string value = "stale";
  EXPECT_EQ(host.getgroupattribute2(g, "径", value), 1);
  EXPECT_EQ(value, "2.5");
  EXPECT_EQ(host.getgroupattribute2(g, "無い", value), 0);
  EXPECT_EQ(value, "");
}

TEST_F(GroupsTest, SetReplacesByNameOrAppends) {
  Position g = host.addgroup();
  g = host.addgroupattribute(g, "A", std::int16_t{1});
  g = host.addgroupattribute(g, "R", 2.0);
  // Setting an existing name replaces its value where it stands, at index 0. Setting a new name
  // appends it, so three attributes remain, not four.
  g = host.setgroupattribute2(g, "A", std::string("x"));
  g = host.setgroupattribute2(g, "L", 3.25);
  const auto& attributes = std::get<Group>(drawing.at(host.handleAt(g)).shape).attributes;
  ASSERT_EQ(attributes.size(), 3u);
  EXPECT_EQ(attributes[0].name, "A");
  EXPECT_EQ(attributes[0].value, AttributeValue{std::string("x")});
  EXPECT_EQ(attributes[2].name, "L");
  EXPECT_EQ(attributes[2].value, AttributeValue{3.25});
}

TEST_F(GroupsTest, HostVersions900To902ReportOneMoreAttribute) {
  // With hostVersion "900", "901" or "902" the count takes in one more attribute, named ID, after
  // the nine added, so it reports 10. With "903" and "1000" it reports the nine as added.
  const struct {
    const char* version;
    std::int32_t reported;
  } cases[] = {{"900", 10}, {"901", 10}, {"902", 10}, {"903", 9}, {"1000", 9}};
  for (const auto& c : cases) {
    drawing.hostVersion = c.version;
    Position g = host.addgroup();
    for (int i = 0; i < 9; ++i) g = host.addgroupattribute(g, "a" + std::to_string(i), true);
    std::int32_t count = 0;
    host.getgroupattributecount(g, count);
    EXPECT_EQ(count, c.reported) << c.version;
    std::string name, value;
    if (c.reported == 10) {
      host.getgroupattribute(g, 9, name, value);
      EXPECT_EQ(name, "ID") << c.version;
      // The extra attribute's value is the group's handle written as decimal text.
      EXPECT_EQ(value, std::to_string(host.handleAt(g))) << c.version;
    }
    // Both the index equal to the reported count and -1 are misuse, so readable indices run from 0
    // to count - 1.
    EXPECT_THROW(host.getgroupattribute(g, static_cast<std::int16_t>(c.reported), name, value),
                 HostMisuse)
        << c.version;
    EXPECT_THROW(host.getgroupattribute(g, -1, name, value), HostMisuse) << c.version;
  }
}

TEST_F(GroupsTest, PacksGroupsTheSelectionInItsOrder) {
  const Handle a = putLine({0, 0}, {1, 0});
  const Handle b = putLine({0, 1}, {1, 1});
  const Handle c = putLine({0, 2}, {1, 2});
  const Handle d = putLine({0, 3}, {1, 3});
  const Position positionOfA = host.positionOf(a);
  // The lines are selected in the order c, a, b, unlike their drawing order, and the packed group
  // lists its members in selection order.
  host.selectat(host.positionOf(c), true);
  host.selectat(positionOfA, true);
  host.selectat(host.positionOf(b), true);
  const Position g = host.packs();
  const Handle group = host.handleAt(g);
  EXPECT_EQ(std::get<Group>(drawing.at(group).shape).members, (std::vector<Handle>{c, a, b}));
  // The three packed lines leave the top level, which then holds the new group followed by d, the
  // line that was not selected.
  EXPECT_EQ(drawing.topLevel(), (std::vector<Handle>{group, d}));
  // The selection holds the new group alone; members keep their positions.
  EXPECT_EQ(host.getselectheadposition(), g);
  EXPECT_EQ(host.getselecttailposition(), g);
  // positionOfA was taken before packing and still walks on to b inside the group, so packing
  // keeps the members' positions valid.
  EXPECT_EQ(host.getgroupnextposition(g, positionOfA), host.positionOf(b));

  host.selectall(false);
  // Packing with nothing selected is refused as misuse.
  EXPECT_THROW(host.packs(), HostMisuse);
}

TEST_F(GroupsTest, UnpackLeavesTheMembersInPlaceAndDropsTheGroup) {
  const Handle before = putLine({0, 0}, {1, 0});
  const Handle group = put(Group{});
  const Handle m1 = putMember(group, Line{{0, 1}, {1, 1}});
  const Handle m2 = putMember(group, Circle{{0, 0}, 1});
  const Handle after = putLine({0, 2}, {1, 2});
  const Position m1Position = host.positionOf(m1);
  // Adding the attribute retires the group's first position, so unpackat is handed the new one.
  Position g = host.addgroupattribute(host.positionOf(group), "A", std::int16_t{1});
  host.unpackat(g);
  EXPECT_FALSE(drawing.contains(group));
  // The members take the group's place between before and after, in member order.
  EXPECT_EQ(drawing.topLevel(), (std::vector<Handle>{before, m1, m2, after}));
  // The group's last position turns stale, while m1's position, taken before unpacking, still
  // answers.
  EXPECT_THROW(host.getgroupcount(g), StalePosition);
  EXPECT_EQ(host.getkind(m1Position), kKindLine);
}

TEST_F(GroupsTest, MembersTakeTheModalStateAndWalkInOrder) {
  // The modal colour, layer and text size set here are given to the members added below.
  host.setmodalpencolor(0, 255, 255);
  host.setmodallayer(6510);
  host.setmodalfixedtextsize(3, 3.5, 2, 0);
  const Position g = host.addgroup();
  const Position line = host.addgroupline(g, 0, 0, 10, 0);
  const Position text = host.addgroupfixedtext(g, "A1", 5, 1, 0, 1);
  EXPECT_EQ(host.getgroupcount(g), 2);
  EXPECT_EQ(host.getgroupheadposition(g), line);
  EXPECT_EQ(host.getgrouptailposition(g), text);
  EXPECT_EQ(host.getgroupnextposition(g, line), text);
  // Asking for the member after the tail gives 0, which ends a walk.
  EXPECT_EQ(host.getgroupnextposition(g, text), 0);
  const Entity& member = drawing.at(host.handleAt(text));
  EXPECT_EQ(member.layer, 6510);
  EXPECT_EQ(member.pen.color, (Color{0, 255, 255}));
  EXPECT_EQ(std::get<FixedText>(member.shape).size, (TextSize{3, 3.5, 2, 0}));
  EXPECT_EQ(drawing.parentOf(host.handleAt(line)), host.handleAt(g));
  // A line's position does not name a group, so adding a member to it is misuse.
  EXPECT_THROW(host.addgroupline(line, 0, 0, 1, 1), HostMisuse);
}

}  // namespace
}  // namespace cad::host_test
