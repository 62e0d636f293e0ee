// What is refused before drawing: bars without a computable mass, unusable scales,
// and stored orders whose count does not fit.
#include "bar_schedule/schedule_check.h"

#include <gtest/gtest.h>

#include "bar_schedule/stored_order.h"

namespace morvik {
namespace {

// good has no error and a diameter the table knows, so it yields no line. The other four yield one
// line each, in input order. Each line starts with the mark and number: number2 adds "-3" and
// symbol2 adds " R", an empty symbol shows as "（記号なし）". Faults follow, joined with "、". A fault
// with empty text reads "が空です", one with notPositive reads "が 0 以下です", and any other reads
// "が読めません".
TEST(UnschedulableBars, NamesIncompleteRecordsAndUnknownDiameters) {
  ScheduleRecord good;
  good.symbol = "S";
  good.number1 = 1;
  good.diameter = "D13";
  ScheduleRecord empty = good;
  empty.number1 = 0;
  empty.hasError = true;
  empty.faults = {{"本数", ""}, {"長さ", "abc"}};
  ScheduleRecord unknown = good;
  unknown.number1 = 12;
  unknown.number2 = 3;
  unknown.symbol2 = "R";
  unknown.diameter = "D6";
  ScheduleRecord noSymbol = good;
  noSymbol.symbol = "";
  noSymbol.hasError = true;
  noSymbol.faults = {{"種別記号", ""}};
  ScheduleRecord negative = good;
  negative.number1 = 4;
  negative.count = -2;
  negative.length = 0;
  negative.hasError = true;
  negative.faults = {{"本数", "-2", true}, {"長さ", "0", true}};
  const std::vector<std::string> lines =
      UnschedulableBars({good, empty, unknown, noSymbol, negative});
  const std::vector<std::string> expected = {"S0：本数が空です、長さ「abc」が読めません",
                                             "S12-3 R：鉄筋径「D6」は単位質量表にありません",
                                             "（記号なし）1：種別記号が空です",
                                             "S4：本数「-2」が 0 以下です、長さ「0」が 0 以下です"};
  EXPECT_EQ(expected, lines);
}

TEST(UnschedulableBarsMessage, ListsTheFirstLinesAndCountsTheRest) {
  EXPECT_EQ(
      "次の鉄筋はデータに不備があるため、質量を計算できません。\n"
      "鉄筋表は作図せずに終了します。データを修正してから実行し直してください。\n"
      "a\nb\nほか 1 件",
      UnschedulableBarsMessage({"a", "b", "c"}, 2));
}

TEST(ScheduleScale, RoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
  struct Case {
    std::int32_t a, b;
    std::optional<std::int32_t> expected;
  };
  // Each scale is a/b rounded half to even: 5/2 = 2.5 gives 2, 7/2 = 3.5 gives 4 and 100/3 gives
  // 33. 32767 is the largest accepted value and 32768 is refused. 1/2 rounds to 0 and is refused,
  // as are a zero divisor and a negative scale.
  const Case cases[] = {{1, 1, 1},     {50, 1, 50},   {5, 2, 2},           {7, 2, 4},
                        {100, 3, 33},  {32767, 1, 32767}, {32768, 1, std::nullopt},
                        {1, 2, std::nullopt}, {1, 0, std::nullopt}, {-50, 1, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(c.expected, ScheduleScale(c.a, c.b)) << c.a << "/" << c.b;
}

TEST(ParseStoredOrder, CountAndMarks) {
  struct Case {
    const char* text;
    std::optional<std::int16_t> count;
    std::vector<std::string> marks;
    bool fits;
  };
  // The first comma field is the count and the rest are marks. A text with no number, such as
  // "アルファベット順", gives count 0 and no marks. 99999 overflows to nullopt. A trailing comma keeps an
  // empty mark. An order fits only when the count equals the number of marks: "3,A,C" has 3
  // against 2, and "-1" has -1 against 0, so neither fits.
  const Case cases[] = {
      {"3,A,C,B", 3, {"A", "C", "B"}, true},
      {"アルファベット順", 0, {}, true},
      {"2,S,HR", 2, {"S", "HR"}, true},
      {"3,A,C", 3, {"A", "C"}, false},
      {"1,A,B", 1, {"A", "B"}, false},
      {"2,A,", 2, {"A", ""}, true},
      {"99999,A", std::nullopt, {"A"}, false},
      {"-1", -1, {}, false},
  };
  for (const Case& c : cases) {
    const StoredOrder order = ParseStoredOrder(c.text);
    EXPECT_EQ(c.count, order.count) << c.text;
    EXPECT_EQ(c.marks, order.marks) << c.text;
    EXPECT_EQ(c.fits, CountFitsMarks(order)) << c.text;
  }
}

}  // namespace
}  // namespace morvik
