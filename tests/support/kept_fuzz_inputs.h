// The inputs kept beside a fuzz target (fuzz/regressions/<target>/), each with the
// outcome a test expects of it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace cad::test {

// Calls `check(name, path, outcome)` for every input kept for `target`, with the
// outcome `outcomes` gives for it. An input the table does not name, or a name of the
// table without its input, fails the test.
inline void ForEachKeptFuzzInput(
    const std::string& target, const std::map<std::string, std::string>& outcomes,
    const std::function<void(const std::string&, const std::filesystem::path&, const std::string&)>&
        check) {
  std::size_t seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(SUITE_SOURCE_DIR) / "fuzz/regressions" / target)) {
    const std::string name = entry.path().filename();
    const auto it = outcomes.find(name);
    if (it == outcomes.end()) {
      ADD_FAILURE() << name << " is kept without the outcome it must have";
      continue;
    }
    ++seen;
    check(name, entry.path(), it->second);
  }
  EXPECT_EQ(outcomes.size(), seen) << "inputs named but not kept for " << target;
}

}  // namespace cad::test
