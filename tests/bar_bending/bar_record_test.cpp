// The bar record on a host group: writing, rewriting, recognising, reading back.
#include "bar_bending/bar_record.h"

#include <gtest/gtest.h>

#include "common/records/bar_record_names.h"
#include "tests/bar_bending/hosted_run.h"

namespace pellick {
namespace {

using cad::Attribute;
using cad::AttributeValue;
using cad::Drawing;
using cad::Group;

// Every one of the nine fields differs from its default, so a value written to the wrong attribute
// shows.
BarRecord SampleRecord() {
  BarRecord r;
  r.symbol = "S";
  r.number1 = 12;
  r.number2 = 4;
  r.count = 425;
  r.diameter = "D13";
  r.length = 10000;
  r.average = true;
  r.symbol2 = "R";
  r.welds = 2;
  return r;
}

// The older layout lacks 種別記号2 and 圧接個数, and its values differ from SampleRecord so an overwrite
// is visible.
std::vector<Attribute> SevenAttributes() {
  return {{"種別記号", std::string("A")},      {"種別数字1", std::int16_t{3}},
          {"種別数字2", std::int16_t{0}},      {"本数", std::int16_t{8}},
          {"鉄筋径", std::string("D16")},      {"長さ", std::int16_t{2500}},
          {"平均長", false}};
}

// One attribute short of the old layout, which makes a group too small for the checks below.
std::vector<Attribute> FirstSix() {
  std::vector<Attribute> attributes = SevenAttributes();
  attributes.pop_back();
  return attributes;
}

// The nine names in stored order, paired with the record's fields. Both the write and the update
// must produce exactly this order.
std::vector<Attribute> NineAttributesOf(const BarRecord& r) {
  return {{"種別記号", r.symbol},   {"種別数字1", r.number1}, {"種別数字2", r.number2},
          {"本数", r.count},        {"鉄筋径", r.diameter},   {"長さ", r.length},
          {"平均長", r.average},    {"種別記号2", r.symbol2}, {"圧接個数", r.welds}};
}

// Compares stored attributes position by position. The size assertion stops the test before
// indexing past either end.
void ExpectAttributes(const std::vector<Attribute>& expected, const Drawing& d, cad::Handle g) {
  const auto& actual = std::get<Group>(d.at(g).shape).attributes;
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].name, actual[i].name) << i;
    EXPECT_EQ(expected[i].value, actual[i].value) << expected[i].name;
  }
}

// The first call resets every field, even the preset "X", to symbol "S", number1 1 and zero, empty
// or false elsewhere, then sets the flag. While the flag is true, a later call changes nothing, so
// number1 keeps 7.
TEST(BarRecord, InitialValuesAreSetOnce) {
  BarRecord record;
  record.symbol = "X";
  bool initialised = false;
  InitialiseBarRecord(record, initialised);
  EXPECT_TRUE(initialised);
  EXPECT_EQ((BarRecord{"S", 1, 0, 0, "", 0, false, "", 0}), record);
  record.number1 = 7;
  InitialiseBarRecord(record, initialised);
  EXPECT_EQ(7, record.number1);
}

// The second part advances when it is nonzero, and the first part otherwise. At 32767 the call
// returns false and leaves the value, so nothing wraps to negative.
TEST(BarRecord, NumbersAdvanceTheSecondPartWhenThereIsOne) {
  BarRecord r;
  r.number1 = 12;
  EXPECT_TRUE(AdvanceBarNumber(r));
  EXPECT_EQ(13, r.number1);
  EXPECT_EQ(0, r.number2);
  r.number1 = 12;
  r.number2 = 4;
  EXPECT_TRUE(AdvanceBarNumber(r));
  EXPECT_EQ(12, r.number1);
  EXPECT_EQ(5, r.number2);
  r.number2 = 32767;
  EXPECT_FALSE(AdvanceBarNumber(r));
  EXPECT_EQ(32767, r.number2);
  r.number2 = 0;
  r.number1 = 32767;
  EXPECT_FALSE(AdvanceBarNumber(r));
  EXPECT_EQ(32767, r.number1);
}

// For both host versions the returned position differs from the one given but still designates
// group g. On 901 the count reads 10 for nine stored. The boolean average reads back as the text
// "-1".
TEST(WriteNewBarRecord, WritesTheNineAttributesInOrderAndReturnsTheLatestPosition) {
  for (const char* version : {"1000", "901"}) {
    Drawing d;
    d.hostVersion = version;
    const cad::Handle g = d.add({0, 0, {}, Group{}});
    testing::HostedRun hosted(d, "");
    cad::DrawingHost& host = hosted.host();
    const cad::Position first = host.positionOf(g);
    const cad::Position last = WriteNewBarRecord(host, first, SampleRecord());
    EXPECT_NE(first, last);
    EXPECT_EQ(g, host.handleAt(last));
    ExpectAttributes(NineAttributesOf(SampleRecord()), d, g);
    std::int32_t count = 0;
    host.getgroupattributecount(last, count);
    EXPECT_EQ(std::string(version) == "901" ? 10 : 9, count) << version;
    std::string value;
    host.getgroupattribute2(last, "平均長", value);
    EXPECT_EQ("-1", value);
  }
}

// Every version and layout pair must end with the same nine attributes. The call log shows how:
// the first seven are replaced by name. The count and the version then decide whether 7 and 8 are
// appended (old groups) or replaced (nine-attribute groups).
TEST(UpdateBarRecord, CompletesASevenAttributeGroupAndReplacesANineAttributeOneInPlace) {
  for (const char* version : {"1000", "901"}) {
    for (const bool old : {true, false}) {
      Drawing d;
      d.hostVersion = version;
      const cad::Handle g = d.add(
          {0, 0, {}, Group{{}, old ? SevenAttributes() : NineAttributesOf(BarRecord{})}});
      testing::HostedRun hosted(d, "");
      const cad::Position last =
          UpdateBarRecord(hosted.run().host, hosted.host().positionOf(g), SampleRecord());
      EXPECT_EQ(g, hosted.host().handleAt(last));
      ExpectAttributes(NineAttributesOf(SampleRecord()), d, g);
      // Attributes 0 to 6 by name, the count against the base count (901 reports one
      // more than are stored), then 7 and 8 appended or replaced (each call on the
      // position the one before returned).
      const std::string at = "(#" + std::to_string(g) + ", ";
      const std::string returned = ") -> #" + std::to_string(g);
      const char* const values[] = {"\"S\"", "12",   "4",     "425", "\"D13\"",
                                    "10000", "true", "\"R\"", "2"};
      std::vector<std::string> expected;
      for (std::size_t i = 0; i < 7; ++i) {
        expected.push_back("setgroupattribute2" + at + cad::kBarRecordAttributes[i] + ", " +
                           values[i] + returned);
      }
      const int stored = old ? 7 : 9;
      // For example, an old group on 901 stores 7 and reports 8.
      const int reported = stored + (std::string(version) == "901" ? 1 : 0);
      expected.push_back("getgroupattributecount(#" + std::to_string(g) + ") -> " +
                         std::to_string(reported));
      expected.push_back(std::string("getversion() -> ") + version);
      for (std::size_t i = 7; i < 9; ++i) {
        expected.push_back((old ? "addgroupattribute" : "setgroupattribute2") + at +
                           cad::kBarRecordAttributes[i] + ", " + values[i] + returned);
      }
      EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(hosted.calls()))
          << version << old;
    }
  }
}

// In these cases Range mode accepts a reported count of 7 or more, and AllEntities mode needs the
// version's base count. A group whose first attribute is not 種別記号 fails both, even with nine
// attributes, and a plain line fails Range.
TEST(IsBarGroupForCheck, CountAndFirstName) {
  struct Case {
    const char* version;
    std::vector<Attribute> attributes;
    bool range, all;
  } cases[] = {
      {"1000", NineAttributesOf(SampleRecord()), true, true},
      {"901", NineAttributesOf(SampleRecord()), true, true},
      {"1000", SevenAttributes(), true, true},
      // On 901 the seven stored report 8, which reaches the base count of 8.
      {"901", SevenAttributes(), true, true},
      {"1000", FirstSix(), false, false},
      // Six stored report 7 on 901: enough for the range test, not for the base count.
      {"901", FirstSix(), true, false},
      {"1000", {{"作図順", std::string("A")}, {"種別記号", std::string("S")}, {"a", 1},
                {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}, {"g", 1}}, false, false},
  };
  for (const Case& c : cases) {
    Drawing d;
    d.hostVersion = c.version;
    const cad::Handle g = d.add({0, 0, {}, Group{{}, c.attributes}});
    const cad::Handle line = d.add({0, 0, {}, cad::Line{{0, 0}, {1, 1}}});
    testing::HostedRun hosted(d, "");
    cad::HostConnection connection{hosted.host(), hosted.host()};
    const cad::Position p = hosted.host().positionOf(g);
    const std::string name = std::string(c.version) + " " + std::to_string(c.attributes.size());
    EXPECT_EQ(c.range, IsBarGroupForCheck(connection, p, CheckMode::Range)) << name;
    EXPECT_EQ(c.all, IsBarGroupForCheck(connection, p, CheckMode::AllEntities)) << name;
    const cad::Position l = hosted.host().positionOf(line);
    EXPECT_FALSE(IsBarGroupForCheck(connection, l, CheckMode::Range));
  }
}

// The three readings agree on "-1" (true) and on "0", "" and "False" (false). Only Check and
// Boolean accept "1", and only Boolean accepts "True".
TEST(ReadAverageFlag, EveryReadingAgreesOnTheStoredTexts) {
  const struct {
    const char* text;
    bool correction, check, boolean;
  } cases[] = {
      {"-1", true, true, true}, {"0", false, false, false},  {"", false, false, false},
      {"1", false, true, true}, {"True", false, false, true}, {"False", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.correction, ReadAverageFlag(c.text, AverageReading::Correction)) << c.text;
    EXPECT_EQ(c.check, ReadAverageFlag(c.text, AverageReading::Check)) << c.text;
    EXPECT_EQ(c.boolean, ReadAverageFlag(c.text, AverageReading::Boolean)) << c.text;
  }
}

}  // namespace
}  // namespace pellick
