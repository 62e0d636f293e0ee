// Checks that texts appear in a transcript in a given order, for the session tests of
// every program.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cad::testing {

// The texts appear in the transcript in this order (each after the end of the one before).
inline void ExpectInOrder(const std::string& transcript, const std::vector<std::string>& texts) {
  std::size_t at = 0;
  for (const auto& text : texts) {
    const std::size_t found = transcript.find(text, at);
    ASSERT_NE(std::string::npos, found) << "missing or out of order: " << text << "\n"
                                        << transcript;
    at = found + text.size();
  }
}

}  // namespace cad::testing
