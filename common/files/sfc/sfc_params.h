// A feature's parameters as text: split the way the reference reader splits them,
// read into values by the feature's table, and written back.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/sfc/sfc_features.h"
#include "common/files/sfc/sfc_strings.h"

namespace cad::sfc {

// A fault of one feature: the parameter it concerns (empty for the whole feature) and
// what is wrong, e.g. {"radius", "must be greater than 0, found -5"}.
class FeatureFault : public std::runtime_error {
 public:
  FeatureFault(std::string parameter, const std::string& what)
      : std::runtime_error(what), param(std::move(parameter)) {}
  std::string param;
};

// One parameter as written: the text between its quotes, and whether they were the
// string quotes \' and \'.
struct Token {
  std::string_view text;
  bool string = false;
};

// Splits the text after a feature's name: each \'...\' is one string (CP932-aware, so
// that a trail byte 0x5C is no backslash), each '...' one other parameter; commas,
// brackets and anything else outside quotes are passed over. Throws FeatureFault for a
// quote that is never closed.
void splitParams(std::string_view text, std::vector<Token>& tokens);

// What reading a feature's values met that the reader gets past: a string longer than
// 256 bytes is cut to them (as the reference reader does).
struct ReadNotes {
  std::vector<std::string> cutStrings;  // the names of the parameters cut
};

// Reads the tokens as the values of a feature of `kind` (its kind set in `feature`):
// exactly as many as its table has, each of its type; strings decoded from CP932.
// Throws FeatureFault naming the parameter.
void readValues(const std::vector<Token>& tokens, Cp932& cp932, Feature& feature, ReadNotes& notes);

// Appends the feature's parameters as written between its brackets. Strings are
// encoded in CP932; throws FeatureFault for a string CP932 cannot hold, one longer than
// 256 bytes, or one holding \' or a line break.
void appendParams(const Feature& feature, Cp932& cp932, std::string& out);

// The parameters of the feature in order, with the hatch lines of a hatching feature
// in their place.
std::vector<ParamSpec> paramsOfFeature(const Feature& feature);

}  // namespace cad::sfc
