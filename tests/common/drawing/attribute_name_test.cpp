/*
 * Tests that AttributeName keeps one shared string per distinct text. Names built from literals,
 * from strings made at run time, from many texts and from several threads at once must all point
 * at the same stored string when their texts match. They must also compare equal to plain strings
 * and literals.
 */
#include "common/drawing/attribute_name.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace cad {
namespace {

TEST(AttributeName, NamesOfOneTextAreOneWhereverTheyCameFrom) {
  const std::string read = std::string("本") + "数";  // built at run time, not a literal
  const AttributeName a = read;
  const AttributeName b = "本数";
  // Comparing the addresses returned by str() shows that the two names hold one stored string, not
  // just two equal copies.
  EXPECT_EQ(&a.str(), &b.str());
  EXPECT_EQ(a, b);
  EXPECT_NE(AttributeName("本数"), AttributeName("鉄筋径"));
  EXPECT_EQ(a, std::string("本数"));
  EXPECT_EQ(a, "本数");
  EXPECT_NE(a, "本");
  // A default name is empty and equal to one made from "".
  EXPECT_TRUE(AttributeName().empty());
  EXPECT_EQ(AttributeName(), AttributeName(""));
  std::ostringstream shown;
  shown << a;
  EXPECT_EQ(shown.str(), "本数");
}

// Names whose hashes share a remembered place push each other out; each stays its own.
TEST(AttributeName, ManyNamesStayApart) {
  std::vector<AttributeName> names;
  // Each name is kept first and built again later, so a later text pushing an earlier one out of
  // its remembered place would show up as a mismatch.
  for (int i = 0; i < 1000; ++i) names.emplace_back("名前" + std::to_string(i));
  for (int i = 0; i < 1000; ++i) {
    const AttributeName again("名前" + std::to_string(i));
    ASSERT_EQ(again, names[static_cast<std::size_t>(i)]) << i;
    ASSERT_EQ(again.str(), "名前" + std::to_string(i));
  }
}

TEST(AttributeName, ThreadsKeepOneStringPerName) {
  std::vector<const std::string*> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t) {
    threads.emplace_back([&seen, t] {
      // Each of the eight threads makes 2000 names cycling through 97 texts to compete for the
      // store. Then it records where "共有" lives, and every thread must see the main thread's
      // address.
      for (int i = 0; i < 2000; ++i) AttributeName("other" + std::to_string(i % 97));
      seen[t] = &AttributeName("共有").str();
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string* s : seen) EXPECT_EQ(s, &AttributeName("共有").str());
}

}  // namespace
}  // namespace cad
