// The two orders of the records: the keys, ordinal UTF-16 comparison, the place of
// unordered marks, the order text, and the exact tie order of the exchange loop
// (checked against the plain loop on random inputs with many ties).
#include "bar_schedule/record_ordering.h"

#include <gtest/gtest.h>

#include <random>

#include "bar_schedule/exchange_order.h"
#include "bar_schedule/exchange_sort_reference.h"
#include "bar_schedule/utf16_text.h"

namespace morvik {
namespace {

// `length` carries each record's identity through the sort.
ScheduleRecord Rec(std::string symbol, std::int16_t n1, std::int16_t n2 = 0,
                   std::string symbol2 = "", std::int16_t id = 0) {
  ScheduleRecord r;
  r.symbol = std::move(symbol);
  r.number1 = n1;
  r.number2 = n2;
  r.symbol2 = std::move(symbol2);
  r.length = id;
  return r;
}

std::vector<std::string> Names(const std::vector<ScheduleRecord>& records) {
  std::vector<std::string> names;
  for (const auto& r : records) {
    names.push_back(markKey(r) + "-" + std::to_string(r.number1) + "-" + std::to_string(r.number2));
  }
  return names;
}

std::vector<std::int16_t> Ids(const std::vector<ScheduleRecord>& records) {
  std::vector<std::int16_t> ids;
  for (const auto& r : records) ids.push_back(r.length);
  return ids;
}

std::vector<DrawingOrderEntry> Order(const std::vector<std::string>& marks) {
  std::vector<DrawingOrderEntry> order;
  for (std::size_t k = 0; k < marks.size(); ++k) {
    order.push_back({marks[k], static_cast<std::int16_t>(k + 1)});
  }
  return order;
}

TEST(Utf16Text, ConvertsToCodeUnitsIncludingSurrogates) {
  EXPECT_EQ(u"A", ToUtf16("A"));
  EXPECT_EQ(u"種別", ToUtf16("種別"));
  EXPECT_EQ(std::u16string({0xD83D, 0xDE00}), ToUtf16("\xF0\x9F\x98\x80"));
  EXPECT_EQ(std::u16string({u'a', 0xFFFD, u'b'}), ToUtf16("a\xFF" "b"));
}

TEST(OrderAlphabetically, KeysInOrderOfMarkSymbol2AndNumbers) {
  std::vector<ScheduleRecord> records = {
      Rec("S", 10), Rec("a", 1), Rec("S", 2), Rec("S", 1, 2), Rec("A", 3), Rec("S", 1, 1),
      Rec("S", 1, 0, "R"), Rec("SR", 0), Rec("B", 1, 0, "A"), Rec("BA", 0)};
  OrderAlphabetically(records);
  // S1 S2 S10 by number; A before a; same key SR from S+R and SR; symbol2 "" before "R".
  const std::vector<std::string> expected = {"A-3-0",  "BA-0-0", "BA-1-0", "S-1-1", "S-1-2",
                                             "S-2-0",  "S-10-0", "SR-0-0", "SR-1-0", "a-1-0"};
  EXPECT_EQ(expected, Names(records));
}

// Ordinal UTF-16: a character beyond U+FFFF (surrogate pair, 0xD83D...) sorts before
// the full-width Ａ (0xFF21), although its code point is larger.
TEST(OrderAlphabetically, ComparesUtf16CodeUnitsNotCodePoints) {
  std::vector<ScheduleRecord> records = {Rec("Ａ", 1), Rec("\xF0\x9F\x98\x80", 1), Rec("亜", 1)};
  OrderAlphabetically(records);
  EXPECT_EQ("亜", records[0].symbol);
  EXPECT_EQ("\xF0\x9F\x98\x80", records[1].symbol);
  EXPECT_EQ("Ａ", records[2].symbol);
}

TEST(OrderBySpecifiedOrder, MarksInTheGivenOrderUnorderedMarksLastAlphabetically) {
  std::vector<ScheduleRecord> records = {Rec("A", 1), Rec("C", 5), Rec("Z", 2), Rec("C", 1),
                                         Rec("A", 0), Rec("X", 1), Rec("B", 9)};
  OrderBySpecifiedOrder(records, Order({"C", "A", "B"}), 3);
  const std::vector<std::string> expected = {"C-1-0", "C-5-0", "A-0-0", "A-1-0",
                                             "B-9-0", "X-1-0", "Z-2-0"};
  EXPECT_EQ(expected, Names(records));
}

TEST(OrderBySpecifiedOrder, OnlyTheFirstMEntriesAndTheFirstPlaceOfAMarkCount) {
  std::vector<ScheduleRecord> records = {Rec("A", 1), Rec("B", 1), Rec("C", 1)};
  // B's first place is 1; C stands at place 4, past m = 3, so it has none.
  OrderBySpecifiedOrder(records, Order({"B", "A", "B", "C"}), 3);
  EXPECT_EQ((std::vector<std::string>{"B-1-0", "A-1-0", "C-1-0"}), Names(records));
}

TEST(SpecifiedOrderText, CountThenTheMarks) {
  EXPECT_EQ("3,A,C,B", SpecifiedOrderText(Order({"A", "C", "B"}), 3));
  EXPECT_EQ("2,S,HR", SpecifiedOrderText(Order({"S", "HR"}), 2));
  EXPECT_EQ("0", SpecifiedOrderText({}, 0));
}

// Equal keys keep no reading order: [S1 a, S1 b, S0] ends as S0, S1 b, S1 a.
TEST(OrderAlphabetically, EqualKeysFollowTheExchangeLoopNotTheReadingOrder) {
  std::vector<ScheduleRecord> records = {Rec("S", 1, 0, "", 1), Rec("S", 1, 0, "", 2),
                                         Rec("S", 0, 0, "", 3)};
  OrderAlphabetically(records);
  EXPECT_EQ((std::vector<std::int16_t>{3, 2, 1}), Ids(records));
}

TEST(ExchangeSortOrder, EqualsThePlainLoopOnRandomRanksWithManyTies) {
  std::mt19937 random(20240601);
  for (int trial = 0; trial < 3000; ++trial) {
    const int n = 1 + static_cast<int>(random() % 60);
    const int distinct = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
    std::vector<std::int32_t> ranks(static_cast<std::size_t>(n));
    for (auto& rank : ranks) rank = static_cast<std::int32_t>(random() % static_cast<unsigned>(distinct));
    std::vector<std::pair<std::int32_t, std::int32_t>> items;
    for (int k = 0; k < n; ++k) items.push_back({ranks[static_cast<std::size_t>(k)], k});
    ExchangeSortReference(items, [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::int32_t> expected;
    for (const auto& item : items) expected.push_back(item.second);
    ASSERT_EQ(expected, ExchangeSortOrder(ranks)) << "trial " << trial;
  }
}

// Random records with few marks, symbols and numbers: both orders give the rows of
// the plain exchange loop over the records' text keys.
TEST(RecordOrdering, BothOrdersEqualThePlainLoopOnRandomRecords) {
  std::mt19937 random(7);
  const char* symbols[] = {"S", "A", "a", "SR", "亜", "Ｓ"};
  const char* seconds[] = {"", "", "R", "L"};
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<ScheduleRecord> records;
    const int n = 1 + static_cast<int>(random() % 120);
    for (int k = 0; k < n; ++k) {
      records.push_back(Rec(symbols[random() % 6], static_cast<std::int16_t>(random() % 4),
                            static_cast<std::int16_t>(random() % 2), seconds[random() % 4],
                            static_cast<std::int16_t>(k)));
    }
    const std::vector<DrawingOrderEntry> order = Order({"SR", "S", "a", "AL", "亜"});

    std::vector<ScheduleRecord> reference = records;
    ExchangeSortReference(reference, [](const ScheduleRecord& later, const ScheduleRecord& earlier) {
      return ComesFirst(AlphabeticalKeyOf(later), AlphabeticalKeyOf(earlier));
    });
    std::vector<ScheduleRecord> fast = records;
    OrderAlphabetically(fast);
    ASSERT_EQ(Ids(reference), Ids(fast)) << "alphabetical, trial " << trial;

    std::vector<SpecifiedKey> keys = SpecifiedKeysOf(records, order, 4);
    std::vector<std::pair<SpecifiedKey, std::int16_t>> keyed;
    for (std::size_t k = 0; k < records.size(); ++k) keyed.push_back({keys[k], records[k].length});
    ExchangeSortReference(keyed, [](const auto& later, const auto& earlier) {
      return ComesFirst(later.first, earlier.first);
    });
    std::vector<std::int16_t> expected;
    for (const auto& item : keyed) expected.push_back(item.second);
    fast = records;
    OrderBySpecifiedOrder(fast, order, 4);
    ASSERT_EQ(expected, Ids(fast)) << "specified, trial " << trial;
  }
}

}  // namespace
}  // namespace morvik
