#include "common/drawing/handle_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace cad {
namespace {

// Every operation agrees with a plain map, whatever the handles: runs that follow each
// other, handles far apart, handles given back and taken again.
TEST(HandleMap, AgreesWithAPlainMapOnAnyHandles) {
  std::mt19937 random(20261213);
  for (int round = 0; round < 4; ++round) {
    HandleMap<std::uint32_t> map;
    std::map<Handle, std::uint32_t> expected;
    Handle next = 1 + static_cast<Handle>(random() % 1000);
    for (int step = 0; step < 20000; ++step) {
      Handle h = 0;
      switch (random() % 4) {
        case 0:
        case 1: h = next++; break;  // the next one in a run
        case 2: h = static_cast<Handle>(1 + random() % kLargestHandle); break;
        default: h = expected.empty() ? next : std::next(expected.begin(), random() % expected.size())->first;
      }
      if (random() % 5 == 0) {
        EXPECT_EQ(expected.erase(h) == 1, map.erase(h)) << h;
      } else {
        const auto value = static_cast<std::uint32_t>(random());
        expected[h] = value;
        map.set(h, value);
      }
      ASSERT_EQ(expected.size(), map.size());
    }
    for (const auto& [h, value] : expected) {
      ASSERT_NE(nullptr, map.find(h));
      EXPECT_EQ(value, *map.find(h));
    }
    for (Handle h : {Handle{1}, Handle{2}, kLargestHandle, Handle{123456789}}) {
      EXPECT_EQ(expected.count(h) != 0, map.contains(h));
    }
  }
}

// A run of handles far from the first ones (a program's new entities after those of a
// file it read) takes over the list; what was in it stays found.
TEST(HandleMap, ALaterRunTakesOverTheList) {
  HandleMap<std::uint32_t> map;
  std::map<Handle, std::uint32_t> expected;
  const auto set = [&](Handle h, std::uint32_t v) {
    map.set(h, v);
    expected[h] = v;
  };
  for (Handle h = 1; h <= 10; ++h) set(h * 3, static_cast<std::uint32_t>(h));  // no run
  for (Handle h = 500; h < 600; ++h) set(h, static_cast<std::uint32_t>(h + 1));
  map.erase(510);
  expected.erase(510);
  for (Handle h = 2000; h < 2500; ++h) set(h, static_cast<std::uint32_t>(h + 2));
  map.erase(2100);
  expected.erase(2100);
  for (Handle h = 1; h < 3000; ++h) {
    const auto found = expected.find(h);
    ASSERT_EQ(found != expected.end(), map.contains(h)) << h;
    if (found != expected.end()) {
      EXPECT_EQ(found->second, *map.find(h)) << h;
    }
  }
  EXPECT_EQ(expected.size(), map.size());
}

// The smallest and the largest handles beside a run, and what is no handle at all.
TEST(HandleMap, TheEndsOfTheRangeBesideARun) {
  HandleMap<std::uint32_t> map;
  map.set(1, 10);
  map.set(kLargestHandle, 20);
  map.set(2, 30);
  EXPECT_EQ(3u, map.size());
  EXPECT_EQ(20u, *map.find(kLargestHandle));
  EXPECT_EQ(nullptr, map.find(3));
  EXPECT_FALSE(map.contains(0));
  EXPECT_FALSE(map.contains(-1));
}

}  // namespace
}  // namespace cad
