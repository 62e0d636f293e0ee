// Reading bar groups into schedule records: which groups count, conversions, empty
// texts, hasError, the host-version rule for the last two attributes, and the
// detected marks in first-seen order.
#include "bar_schedule/schedule_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "bar_schedule/attribute_values.h"
#include "common/host/drawing_host.h"
#include "common/user/scripted_user.h"
#include "tests/bar_schedule/bar_group_fixture.h"

namespace morvik {
namespace {

using testing::AddBar;
using testing::AddGroup;
using testing::Attributes;
using testing::Bar;
using testing::BarFields;

// Reads the given groups of `d` in order, as the selection walk hands them over.
struct Reader {
  explicit Reader(cad::Drawing& d) : user(script, "test.session", false, console), host(d, user) {}

  void read(const std::vector<cad::Handle>& groups) {
    cad::HostConnection connection{host, host};
    for (cad::Handle h : groups) ReadScheduleRecord(connection, host.positionOf(h), records, detected);
  }

  std::istringstream script;
  std::ostringstream console;
  cad::ScriptedUser user;
  cad::DrawingHost host;
  std::vector<ScheduleRecord> records;
  DetectedSymbols detected;
};

std::vector<std::string> Texts(const DetectedSymbols& detected) {
  std::vector<std::string> texts;
  for (const auto& entry : detected) texts.push_back(entry.text);
  return texts;
}

TEST(ReadScheduleRecord, ReadsAFullRecord) {
  cad::Drawing d;
  const cad::Handle g = AddBar(d, Bar("S", 12, 3, 24, "D19", 2750, true, "R", 2));
  Reader reader(d);
  reader.read({g});
  ASSERT_EQ(1u, reader.records.size());
  const ScheduleRecord& r = reader.records[0];
  EXPECT_EQ("S", r.symbol);
  EXPECT_EQ(12, r.number1);
  EXPECT_EQ(3, r.number2);
  EXPECT_EQ(24, r.count);
  EXPECT_EQ("D19", r.diameter);
  EXPECT_EQ(2750, r.length);
  EXPECT_TRUE(r.average);
  EXPECT_EQ("R", r.symbol2);
  EXPECT_EQ(2, r.welds);
  EXPECT_FALSE(r.hasError);
  EXPECT_EQ("SR", markKey(r));
  EXPECT_EQ((std::vector<std::string>{"SR"}), Texts(reader.detected));
}

// The last two attributes are read when the reported count is the base count + 2:
// 9 on ordinary hosts, 10 on 900-902, which report one attribute more than stored.
TEST(ReadScheduleRecord, TheLastTwoAttributesDependOnTheHostVersion) {
  struct Case {
    const char* version;
    std::size_t stored;
    bool readsLastTwo;
  };
  const Case cases[] = {{"1000", 9, true}, {"1000", 10, false}, {"1000", 8, false},
                        {"900", 8, false}, {"900", 9, true},    {"901", 9, true},
                        {"902", 10, false}};
  for (const Case& c : cases) {
    cad::Drawing d;
    d.hostVersion = c.version;
    std::vector<cad::Attribute> a = Attributes(Bar("S", 1, 0, 1, "D13", 1000, false, "L", 4));
    a.resize(std::min(a.size(), c.stored));
    while (a.size() < c.stored) a.push_back({"備考", std::string("x")});
    const cad::Handle g = AddGroup(d, a);
    Reader reader(d);
    reader.read({g});
    ASSERT_EQ(1u, reader.records.size()) << c.version << " " << c.stored;
    EXPECT_EQ(c.readsLastTwo ? "L" : "", reader.records[0].symbol2) << c.version << " " << c.stored;
    EXPECT_EQ(c.readsLastTwo ? 4 : 0, reader.records[0].welds) << c.version << " " << c.stored;
  }
}

TEST(ReadScheduleRecord, ASevenAttributeRecordHasNoSymbol2AndNoWelds) {
  cad::Drawing d;
  BarFields old = Bar("K", 1, 0, 16, "D13", 1200);
  old.full = false;
  const cad::Handle g = AddBar(d, old);
  Reader reader(d);
  reader.read({g});
  ASSERT_EQ(1u, reader.records.size());
  EXPECT_EQ("", reader.records[0].symbol2);
  EXPECT_EQ(0, reader.records[0].welds);
  EXPECT_FALSE(reader.records[0].hasError);
}

TEST(ReadScheduleRecord, PassesOverGroupsThatAreNoBarGroups) {
  cad::Drawing d;
  std::vector<cad::Attribute> six = Attributes({});
  six.resize(6);
  std::vector<cad::Attribute> renamed = Attributes({});
  renamed[0].name = "記号";
  std::vector<cad::Attribute> moved = Attributes({});
  std::swap(moved[0], moved[1]);
  const cad::Handle a = AddGroup(d, six);
  const cad::Handle b = AddGroup(d, renamed);
  const cad::Handle c = AddGroup(d, moved);
  Reader reader(d);
  reader.read({a, b, c});
  EXPECT_TRUE(reader.records.empty());
  EXPECT_EQ(0u, reader.detected.size());
}

// Empty required texts give 0 or "" and mark the record; empty 種別数字2, 種別記号2 and
// 圧接個数 are a valid "none"; unreadable numbers mark the record too.
TEST(ReadScheduleRecord, EmptyAndUnreadableTexts) {
  struct Case {
    const char* attribute;
    std::string text;
    bool hasError;
  };
  const Case cases[] = {
      {"種別記号", "", true},   {"種別数字1", "", true}, {"種別数字2", "", false},
      {"本数", "", true},       {"鉄筋径", "", true},    {"長さ", "", true},
      {"平均長", "", true},     {"種別記号2", "", false}, {"圧接個数", "", false},
      {"本数", "abc", true},    {"長さ", "40000", true}, {"平均長", "maybe", true},
      {"種別数字2", "x", true}, {"圧接個数", "2.5", false}, {"平均長", "True", false},
      // A bar needs at least one piece of some length: 0 or less is a fault.
      {"本数", "0", true},      {"本数", "-3", true},    {"本数", "0.4", true},
      {"長さ", "-10", true},    {"長さ", "0", true},     {"種別数字1", "-1", false},
  };
  for (const Case& c : cases) {
    cad::Drawing d;
    std::vector<cad::Attribute> a = Attributes(Bar("S", 5, 2, 3, "D13", 900, false, "R", 1));
    for (auto& attribute : a) {
      if (attribute.name == c.attribute) attribute.value = c.text;
    }
    const cad::Handle g = AddGroup(d, a);
    Reader reader(d);
    reader.read({g});
    ASSERT_EQ(1u, reader.records.size()) << c.attribute;
    const ScheduleRecord& r = reader.records[0];
    EXPECT_EQ(c.hasError, r.hasError) << c.attribute << " \"" << c.text << "\"";
    EXPECT_EQ(c.hasError ? 0u : 1u, reader.detected.size()) << c.attribute;
    if (c.hasError) {
      ASSERT_EQ(1u, r.faults.size()) << c.attribute;
      EXPECT_EQ(c.attribute, r.faults[0].attribute);
      EXPECT_EQ(c.text, r.faults[0].text);
      const bool readable = !c.text.empty() && IntegerField(c.text).has_value();
      EXPECT_EQ(readable, r.faults[0].notPositive) << c.attribute << " \"" << c.text << "\"";
    }
  }
}

TEST(ReadScheduleRecord, NumbersRoundHalvesToEvenAndEmptyNumbersAreZero) {
  cad::Drawing d;
  std::vector<cad::Attribute> a = Attributes({});
  a[1].value = std::string("2.5");  // 種別数字1
  a[3].value = std::string("3.5");  // 本数
  a[2].value = std::string("");     // 種別数字2
  const cad::Handle g = AddGroup(d, a);
  Reader reader(d);
  reader.read({g});
  ASSERT_EQ(1u, reader.records.size());
  EXPECT_EQ(2, reader.records[0].number1);
  EXPECT_EQ(4, reader.records[0].count);
  EXPECT_EQ(0, reader.records[0].number2);
}

// S+R and SR share the mark SR; a repeated mark keeps its first place; a mark found only
// on a marked record is not detected, but the record stays in the list.
TEST(ReadScheduleRecord, DetectedMarksInFirstSeenOrder) {
  cad::Drawing d;
  std::vector<cad::Handle> groups = {
      AddBar(d, Bar("B", 1)), AddBar(d, Bar("S", 1, 0, 1, "D13", 1000, false, "R")),
      AddBar(d, Bar("A", 1)), AddBar(d, Bar("SR", 2)), AddBar(d, Bar("B", 2)),
      AddGroup(d, {{"種別記号", std::string("Z")}, {"種別数字1", std::string("")},
                   {"種別数字2", std::int16_t{0}}, {"本数", std::int16_t{1}},
                   {"鉄筋径", std::string("D10")}, {"長さ", std::int16_t{100}},
                   {"平均長", false}})};
  Reader reader(d);
  reader.read(groups);
  EXPECT_EQ(6u, reader.records.size());
  EXPECT_EQ((std::vector<std::string>{"B", "SR", "A"}), Texts(reader.detected));
  EXPECT_TRUE(reader.records[5].hasError);
}

}  // namespace
}  // namespace morvik
