// The entities' records kept compressed: each read back as it was added, in any order,
// across blocks, a record larger than a block included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/dxf/dxf_entity_texts.h"

namespace cad::dxf {
namespace {

TEST(DxfEntityTexts, EachTextIsReadBackAsItWasAddedInAnyOrder) {
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) {
    texts.push_back("  0\nLINE\n  5\n" + std::to_string(1000 + i) + "\n 10\n" + std::to_string(i * 0.5) + "\n");
  }
  texts.insert(texts.begin() + 1500, std::string(200000, 'x') + "end");  // larger than a block
  texts.insert(texts.begin() + 10, std::string());
  EntityTexts kept;
  std::vector<std::uint64_t> at;
  for (const std::string& t : texts) at.push_back(kept.add(t));
  // Read while still being added to (the reader checks records as it goes) ...
  EntityTexts::Reader reader;
  EXPECT_EQ(texts[2999], kept.text(at[2999], static_cast<std::uint32_t>(texts[2999].size()), reader));
  kept.finish();
  EXPECT_LT(kept.keptBytes(), 50000u);  // the large record is one letter 200,000 times
  // ... and once finished: forwards, backwards and jumping between blocks.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ASSERT_EQ(texts[i], kept.text(at[i], static_cast<std::uint32_t>(texts[i].size()), reader)) << i;
  }
  for (std::size_t i = texts.size(); i-- > 0;) {
    ASSERT_EQ(texts[i], kept.text(at[i], static_cast<std::uint32_t>(texts[i].size()), reader)) << i;
  }
  // Read out of order, the reader keeps its blocks: a text read stays valid.
  const std::string_view first = kept.text(at[0], static_cast<std::uint32_t>(texts[0].size()), reader);
  for (std::size_t i = 0; i < texts.size(); i += 997) {
    const std::size_t j = texts.size() - 1 - i;
    EXPECT_EQ(texts[j], kept.text(at[j], static_cast<std::uint32_t>(texts[j].size()), reader)) << j;
    EXPECT_EQ(texts[i], kept.text(at[i], static_cast<std::uint32_t>(texts[i].size()), reader)) << i;
  }
  EXPECT_EQ(texts[0], first);
}

}  // namespace
}  // namespace cad::dxf
