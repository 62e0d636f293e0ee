/*
 * Splits a feature's parameter text into tokens, reads them into typed values by the feature's
 * ParamSpec table, and writes values back as text. Tokens are views into the caller's text, so
 * that text must outlive them. A hatching feature inserts a variable run of hatch-line parameters
 * at kHatchLinesAt, counted by its second token. paramsOfFeature rebuilds that same layout from
 * the values for writing. Every error is a FeatureFault naming the parameter, or empty for the
 * whole feature.
 */
#include "common/files/sfc/sfc_params.h"

#include "common/files/sfc/sfc_numbers.h"
#include "common/text/excerpt.h"

namespace cad::sfc {

namespace {

// A parameter's text quoted in a message.
std::string quoted(std::string_view text) { return "\"" + excerpt(text) + "\""; }

// Strips blanks only; a leading '+' is left for parseReal and parseInteger to handle.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The items of a list '(a,b,...)'.
std::vector<std::string_view> listItems(std::string_view text, const char* param) {
  text = trimmed(text);
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') {
    throw FeatureFault(param, "expected a list (v1,v2,...), found " + quoted(text));
  }
  text = trimmed(text.substr(1, text.size() - 2));
  std::vector<std::string_view> items;
  // "()" is an empty list. Items are split on every comma, so "(1,,2)" has an empty middle item,
  // which the number readers then reject. Blanks inside items are trimmed by those readers.
  if (text.empty()) return items;
  for (;;) {
    const std::size_t comma = text.find(',');
    items.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return items;
}

double realOf(std::string_view text, const char* param) {
  if (auto value = parseReal(text)) return *value;
  throw FeatureFault(param, "expected a number, found " + quoted(text));
}

std::int64_t integerOf(std::string_view text, const char* param) {
  if (auto value = parseInteger(text)) return *value;
  throw FeatureFault(param, "expected a whole number, found " + quoted(text));
}

Value readValue(const Token& token, const ParamSpec& spec, Cp932& cp932, ReadNotes& notes) {
  // Quoting with \' marks a string, so such a token is refused for any non-string parameter.
  if (spec.type != ParamType::kString && token.string) {
    throw FeatureFault(spec.name, "expected a number, found the string " + quoted(token.text));
  }
  switch (spec.type) {
    case ParamType::kInt:
      return integerOf(token.text, spec.name);
    case ParamType::kReal:
    case ParamType::kAngle:
      return realOf(token.text, spec.name);
    case ParamType::kString: {
      std::string_view bytes = token.text;
      // An over-long string is cut on a CP932 character boundary and noted by parameter name, and
      // reading goes on.
      if (bytes.size() > kMaxStringBytes) {
        bytes = cutCp932(bytes, kMaxStringBytes);
        notes.cutStrings.push_back(spec.name);
      }
      try {
        return cp932.decode(bytes);
      } catch (const ConversionError& e) {
        // The failing byte is reported counting from 1.
        throw FeatureFault(spec.name, "the string is not CP932 text (byte " +
                                          std::to_string(e.offset + 1) + ")");
      }
    }
    case ParamType::kRealList: {
      std::vector<double> values;
      for (std::string_view item : listItems(token.text, spec.name)) values.push_back(realOf(item, spec.name));
      return values;
    }
    case ParamType::kIntList: {
      std::vector<std::int64_t> values;
      for (std::string_view item : listItems(token.text, spec.name)) {
        values.push_back(integerOf(item, spec.name));
      }
      return values;
    }
    case ParamType::kHatchLine: {
      const std::vector<std::string_view> items = listItems(token.text, spec.name);
      // Exactly seven items are required. The first three are read as integers but stored as
      // doubles alongside the four reals.
      if (items.size() != 7) {
        throw FeatureFault(spec.name, "expected seven numbers (colour,type,width,x,y,spacing,angle), found " +
                                          quoted(token.text));
      }
      std::vector<double> values;
      for (std::size_t k = 0; k < items.size(); ++k) {
        values.push_back(k < 3 ? static_cast<double>(integerOf(items[k], spec.name))
                               : realOf(items[k], spec.name));
      }
      return values;
    }
  }
  // Reached only if spec.type holds none of the enumerators above.
  return std::int64_t{0};
}

void appendString(std::string_view utf8, const char* param, Cp932& cp932, std::string& out) {
  if (utf8.find_first_of("\r\n") != std::string_view::npos) {
    throw FeatureFault(param, "the text " + quoted(utf8) + " has a line break, which an SFC string cannot hold");
  }
  std::string bytes;
  try {
    bytes = cp932.encode(utf8);
  } catch (const ConversionError& e) {
    // Extends past UTF-8 continuation bytes (10xxxxxx) so the message quotes the whole character
    // at the failing offset.
    std::size_t at = e.offset;
    std::size_t length = 1;
    while (at + length < utf8.size() && (static_cast<unsigned char>(utf8[at + length]) & 0xC0) == 0x80) {
      ++length;
    }
    throw FeatureFault(param, "the text " + quoted(utf8) + " has \"" + std::string(utf8.substr(at, length)) +
                                  "\", a character that CP932 cannot hold");
  }
  // The limit applies to the encoded CP932 bytes, not to characters.
  if (bytes.size() > kMaxStringBytes) {
    throw FeatureFault(param, "the text " + quoted(utf8) + " is " + std::to_string(bytes.size()) +
                                  " bytes long in CP932, more than the 256 an SFC string holds");
  }
  // Steps by CP932 characters so that a trail byte 0x5C is not taken for a backslash. Only a real
  // \' is refused, because splitParams would end the string there.
  for (std::size_t i = 0; i < bytes.size(); i += cp932CharacterLength(bytes, i)) {
    if (bytes[i] == '\\' && i + 1 < bytes.size() && bytes[i + 1] == '\'') {
      throw FeatureFault(param, "the text " + quoted(utf8) +
                                    " holds \\', which ends an SFC string and cannot stand in one");
    }
  }
  // Strings are wrapped in \' … \', while every other type goes in single quotes.
  out += "\\'";
  out += bytes;
  out += "\\'";
}

void appendValue(const Value& value, const ParamSpec& spec, Cp932& cp932, std::string& out) {
  switch (spec.type) {
    case ParamType::kInt:
      out += '\'';
      appendInteger(out, std::get<std::int64_t>(value));
      out += '\'';
      return;
    case ParamType::kReal:
      out += '\'';
      appendReal(out, std::get<double>(value));
      out += '\'';
      return;
    case ParamType::kAngle:
      out += '\'';
      appendAngle(out, std::get<double>(value));
      out += '\'';
      return;
    case ParamType::kString:
      appendString(std::get<std::string>(value), spec.name, cp932, out);
      return;
    case ParamType::kRealList: {
      out += "'(";
      const auto& list = std::get<std::vector<double>>(value);
      for (std::size_t k = 0; k < list.size(); ++k) {
        if (k != 0) out += ',';
        appendReal(out, list[k]);
      }
      out += ")'";
      return;
    }
    case ParamType::kIntList: {
      out += "'(";
      const auto& list = std::get<std::vector<std::int64_t>>(value);
      for (std::size_t k = 0; k < list.size(); ++k) {
        if (k != 0) out += ',';
        appendInteger(out, list[k]);
      }
      out += ")'";
      return;
    }
    case ParamType::kHatchLine: {
      out += "'(";
      const auto& list = std::get<std::vector<double>>(value);
      for (std::size_t k = 0; k < list.size(); ++k) {
        if (k != 0) out += ',';
        if (k < 3) {
          // Colour, type and width are written as integers, x, y and spacing as reals, and the
          // angle in angle form, matching the seven-item read.
          appendInteger(out, static_cast<std::int64_t>(list[k]));
        } else if (k < 6) {
          appendReal(out, list[k]);
        } else {
          appendAngle(out, list[k]);
        }
      }
      out += ")'";
      return;
    }
  }
}

}  // namespace

void splitParams(std::string_view text, std::vector<Token>& tokens) {
  tokens.clear();
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    if (text[i] == '\\' && i + 1 < n && text[i + 1] == '\'') {
      std::size_t j = i + 2;
      while (j < n && !(text[j] == '\\' && j + 1 < n && text[j + 1] == '\'')) {
        // Steps by CP932 characters so that a trail byte 0x5C followed by ' is not taken as the
        // closing \'.
        j += cp932CharacterLength(text, j);
      }
      if (j >= n) throw FeatureFault("", "a string that \\' opens is not closed");
      tokens.push_back({text.substr(i + 2, j - i - 2), true});
      i = j + 2;
    } else if (text[i] == '\'') {
      // ' (0x27) is never the second byte of a CP932 character: the next one closes it.
      const std::size_t j = text.find('\'', i + 1);
      if (j == std::string_view::npos) throw FeatureFault("", "a parameter that ' opens is not closed");
      tokens.push_back({text.substr(i + 1, j - i - 1), false});
      i = j + 1;
    } else {
      // Commas, brackets and any other characters between parameters are skipped.
      i += cp932CharacterLength(text, i);
    }
  }
}

std::vector<ParamSpec> paramsOfFeature(const Feature& feature) {
  const std::span<const ParamSpec> fixed = paramsOf(feature.kind);
  std::vector<ParamSpec> specs(fixed.begin(), fixed.end());
  if (feature.kind == FeatureKind::kFillAreaStyleHatching) {
    // The values beyond the fixed table are taken as hatch lines and placed at kHatchLinesAt,
    // mirroring readValues.
    const std::size_t lines = feature.values.size() > fixed.size() ? feature.values.size() - fixed.size() : 0;
    specs.insert(specs.begin() + kHatchLinesAt, lines, kHatchLineSpec);
  }
  return specs;
}

void readValues(const std::vector<Token>& tokens, Cp932& cp932, Feature& feature, ReadNotes& notes) {
  const std::span<const ParamSpec> fixed = paramsOf(feature.kind);
  std::size_t expected = fixed.size();
  std::size_t hatchLines = 0;
  if (feature.kind == FeatureKind::kFillAreaStyleHatching && tokens.size() > 1) {
    // The count of hatch lines decides the count of parameters.
    const std::int64_t n = tokens[1].string ? -1 : parseInteger(tokens[1].text).value_or(-1);
    if (n >= 0 && static_cast<std::uint64_t>(n) <= tokens.size()) {
      hatchLines = static_cast<std::size_t>(n);
      expected += hatchLines;
    }
  }
  // Both too many and too few tokens fail, with both counts in the message.
  if (tokens.size() != expected) {
    throw FeatureFault("", "has " + std::to_string(tokens.size()) + " parameters where it takes " +
                               std::to_string(expected));
  }
  feature.values.clear();
  feature.values.reserve(expected);
  std::size_t token = 0;
  for (std::size_t k = 0; k < fixed.size(); ++k) {
    // The hatch-line values go just before the fixed parameter at kHatchLinesAt, giving the order
    // that paramsOfFeature and appendParams expect.
    if (feature.kind == FeatureKind::kFillAreaStyleHatching && k == kHatchLinesAt) {
      for (std::size_t line = 0; line < hatchLines; ++line) {
        feature.values.push_back(readValue(tokens[token++], kHatchLineSpec, cp932, notes));
      }
    }
    feature.values.push_back(readValue(tokens[token++], fixed[k], cp932, notes));
  }
}

void appendParams(const Feature& feature, Cp932& cp932, std::string& out) {
  const std::span<const ParamSpec> fixed = paramsOf(feature.kind);
  // Values are indexed straight into the fixed table, so a non-hatching feature must hold no more
  // values than its table has.
  if (feature.kind != FeatureKind::kFillAreaStyleHatching) {
    for (std::size_t k = 0; k < feature.values.size(); ++k) {
      if (k != 0) out += ',';
      appendValue(feature.values[k], fixed[k], cp932, out);
    }
    return;
  }
  const std::vector<ParamSpec> specs = paramsOfFeature(feature);
  for (std::size_t k = 0; k < feature.values.size(); ++k) {
    if (k != 0) out += ',';
    appendValue(feature.values[k], specs[k], cp932, out);
  }
}

}  // namespace cad::sfc
