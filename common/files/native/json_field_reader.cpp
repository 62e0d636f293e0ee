#include "common/files/native/json_field_reader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "common/drawing/number_bounds.h"
#include "common/text/excerpt.h"

namespace cad {

namespace {

constexpr std::int64_t kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

std::string FieldPath::text() const {
  std::string out;
  for (const Part& p : parts_) {
    if (p.key != nullptr) {
      if (!out.empty()) out += '.';
      out += p.key;
    } else {
      out += "[" + std::to_string(p.index) + "]";
    }
  }
  return out;
}

std::string FieldPath::with(const std::string& key) const {
  const std::string base = text();
  return base.empty() ? key : base + "." + key;
}

void JsonFieldReader::fail(const std::string& path, const std::string& message) const {
  throw DrawingFileError(in_.sourceName() + ": " + (path.empty() ? "" : path + ": ") + message);
}

void JsonFieldReader::failHere(const std::string& message) const {
  const std::string path = path_.text();
  if (path.empty()) in_.errorAtToken(message);
  fail(path, message);
}

std::string JsonFieldReader::found() {
  switch (in_.peek()) {
    case JsonKind::Object: return "an object";
    case JsonKind::List: return "a list";
    case JsonKind::Text: {
      std::string t;
      in_.text(t);
      return "the text \"" + excerpt(t) + "\"";
    }
    case JsonKind::Number: return "the number " + excerpt(in_.number());
    case JsonKind::True:
    case JsonKind::False: return in_.boolean() ? "true" : "false";
    case JsonKind::Null:
      in_.syntaxError("null stands for no value, and every field here needs one");
    default: in_.syntaxError("expected a value");
  }
}

bool JsonFieldReader::FieldsSeen::add(std::string_view name) {
  // Eight bytes at a time, each mixed in by a multiply and a shift: field names are
  // short, and this runs for many fields of a file.
  std::uint64_t digest = 0x9E3779B97F4A7C15ULL ^ name.size();
  for (std::size_t at = 0; at < name.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, name.data() + at, std::min<std::size_t>(8, name.size() - at));
    digest = (digest ^ word) * 0xFF51AFD7ED558CCDULL;
    digest ^= digest >> 32;
  }
  const auto firstEnd = first_.begin() + static_cast<std::ptrdiff_t>(std::min(count_, first_.size()));
  if (std::find(first_.begin(), firstEnd, digest) != firstEnd ||
      std::find(more_.begin(), more_.end(), digest) != more_.end()) {
    return false;
  }
  if (count_ < first_.size()) {
    first_[count_] = digest;
  } else {
    more_.push_back(digest);
  }
  ++count_;
  return true;
}

void JsonFieldReader::readKey() {
  if (in_.peek() != JsonKind::Text) in_.syntaxError("expected a field name in quotes");
  in_.text(key_);
}

void JsonFieldReader::givenTwice() const {
  throw DuplicateFieldError(in_.sourceName() + ": " + in_.tokenPlace() + ": the field \"" + excerpt(key_) +
                            "\" is given twice in one object");
}

// The order of magnitude of the first non-zero digit tells the two apart.
bool tooSmallToHold(std::string_view written) {
  std::size_t i = written[0] == '-' ? 1 : 0;
  long first = -1;  // the place of the first non-zero digit among all digits
  long beforePoint = -1;
  long place = 0;
  for (; i < written.size() && written[i] != 'e' && written[i] != 'E'; ++i) {
    if (written[i] == '.') {
      beforePoint = place;
      continue;
    }
    if (first < 0 && written[i] != '0') first = place;
    ++place;
  }
  if (beforePoint < 0) beforePoint = place;
  long exponent = 0;
  if (i < written.size()) {
    const std::string_view e = written.substr(i + 1);
    for (char c : e.substr(e[0] == '-' || e[0] == '+' ? 1 : 0)) {
      exponent = std::min(exponent * 10 + (c - '0'), 100000L);
    }
    if (e[0] == '-') exponent = -exponent;
  }
  return first < 0 || beforePoint - 1 - first + exponent < 0;
}

namespace {

// A number written with at most 15 digits and no exponent ("2631042.15", "-0.5"): its
// digits as a whole number and the count after the point. Both that whole number and
// the power of ten are exact in a double, so one division gives the correctly rounded
// value, the same as from_chars; anything else goes to from_chars.
bool plainDecimal(std::string_view written, double& value) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t i = written[0] == '-' ? 1 : 0;
  std::uint64_t digits = 0;
  int count = 0;
  int afterPoint = -1;
  for (; i < written.size(); ++i) {
    const char c = written[i];
    if (c == '.') {
      afterPoint = 0;
      continue;
    }
    if (c < '0' || c > '9' || ++count > 15) return false;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    if (afterPoint >= 0) ++afterPoint;
  }
  const double whole = static_cast<double>(digits);
  value = afterPoint > 0 ? whole / kPowersOfTen[afterPoint] : whole;
  if (written[0] == '-') value = -value;
  return true;
}

}  // namespace

double JsonFieldReader::number(bool bounded) {
  if (in_.peek() != JsonKind::Number) failHere("expected a number, found " + found());
  const std::string_view written = in_.number();
  double value = 0;
  if (plainDecimal(written, value)) {
    if (bounded && !withinDrawingBounds(value)) {
      failHere("expected a number from -1e12 to 1e12, found " + excerpt(written));
    }
    return value;
  }
  const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (!tooSmallToHold(written)) {
      in_.errorAtToken("the number " + excerpt(written) + " is too large for this program");
    }
    value = written[0] == '-' ? -0.0 : 0.0;
  }
  if (bounded && !withinDrawingBounds(value)) {
    failHere("expected a number from -1e12 to 1e12, found " + excerpt(written));
  }
  return value;
}

std::int64_t JsonFieldReader::integer(std::int64_t min, std::int64_t max) {
  if (in_.peek() != JsonKind::Number) failHere("expected an integer, found " + found());
  const std::string_view written = in_.number();
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), value);
  // The scanner took a well-formed number: digits stop short of its end only at a
  // fraction or an exponent.
  if (end != written.data() + written.size()) {
    failHere("expected an integer, found the number " + excerpt(written));
  }
  if (error != std::errc{} || value < min || value > max) {
    failHere("expected an integer from " + std::to_string(min) + " to " + std::to_string(max) +
             ", found " + excerpt(written));
  }
  return value;
}

std::string JsonFieldReader::text() {
  if (in_.peek() != JsonKind::Text) failHere("expected a text, found " + found());
  std::string out;
  in_.text(out);
  return out;
}

bool JsonFieldReader::boolean() {
  const JsonKind kind = in_.peek();
  if (kind != JsonKind::True && kind != JsonKind::False) {
    failHere("expected true or false, found " + found());
  }
  return in_.boolean();
}

// Lists of a fixed length read every item before the count is checked, so that the
// message names the list, not its extra item.
Point JsonFieldReader::point() {
  Point p;
  int count = 0;
  list("a point [x, y]", [&](std::size_t index) {
    const double v = number();
    if (index == 0) p.x = v;
    if (index == 1) p.y = v;
    ++count;
  });
  if (count != 2) failHere("expected a point [x, y], found a list");
  return p;
}

void JsonFieldReader::points(std::vector<Point>& out) {
  out.clear();
  list("a list", [&](std::size_t) { out.push_back(point()); });
}

int JsonFieldReader::size(std::array<double, 4>& out) {
  const char* what = "a text size [width, height] or [width, height, extra1, extra2]";
  int count = 0;
  list(what, [&](std::size_t index) {
    const double v = number();
    if (index < 4) out[index] = v;
    ++count;
  });
  if (count != 2 && count != 4) failHere(std::string("expected ") + what + ", found a list");
  return count;
}

namespace {

// A pen exactly as the writer writes it, e.g. {"color": [0,255,255], "width": 1,
// "style": 0}: most of an entity's bytes, so read at once. Any other form (other
// order or spacing, a field left out, a number out of range or written otherwise) is
// told by the general path, which reads it or names its fault.
class WrittenPen {
 public:
  explicit WrittenPen(std::string_view text) : text_(text) {}

  // The length of the pen at the start of the text, or 0 if it is not in that form.
  std::size_t read(Pen& pen) {
    std::int64_t red = 0, green = 0, blue = 0, width = 0, style = 0;
    const bool whole = literal("{\"color\": [") && integer(red, 0, 255) && literal(",") &&
                       integer(green, 0, 255) && literal(",") && integer(blue, 0, 255) &&
                       literal("], \"width\": ") && integer(width, kInt16Min, kInt16Max) &&
                       literal(", \"style\": ") && integer(style, kInt16Min, kInt16Max) && literal("}");
    if (!whole) return 0;
    pen = Pen{colorOf(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue)),
              static_cast<std::int16_t>(width), static_cast<std::int16_t>(style)};
    return at_;
  }

 private:
  bool literal(std::string_view expected) {
    if (text_.substr(at_, expected.size()) != expected) return false;
    at_ += expected.size();
    return true;
  }
  // A JSON integer of at most five digits (no leading zero) within [min, max].
  bool integer(std::int64_t& value, std::int64_t min, std::int64_t max) {
    const bool negative = at_ < text_.size() && text_[at_] == '-';
    std::size_t i = at_ + (negative ? 1 : 0);
    const std::size_t first = i;
    std::int64_t magnitude = 0;
    while (i < text_.size() && i - first < 6 && text_[i] >= '0' && text_[i] <= '9') {
      magnitude = magnitude * 10 + (text_[i] - '0');
      ++i;
    }
    const std::size_t digits = i - first;
    if (digits == 0 || digits > 5 || (digits > 1 && text_[first] == '0')) return false;
    if (i < text_.size() && (text_[i] == '.' || text_[i] == 'e' || text_[i] == 'E')) return false;
    value = negative ? -magnitude : magnitude;
    if (value < min || value > max || (negative && magnitude == 0)) return false;
    at_ = i;
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The longest pen in the written form, with room to spare.
constexpr std::size_t kLongestWrittenPen = 96;

}  // namespace

PenFields JsonFieldReader::pen(Pen& pen) {
  if (const std::size_t length = WrittenPen(in_.lookahead(kLongestWrittenPen)).read(pen)) {
    in_.skip(length);
    return PenFields{true, true, true};
  }
  PenFields given;
  // A pen's three fields, told apart by their names; any other is refused below.
  struct PenSeen {
    unsigned seen = 0;
    bool add(std::string_view name) {
      const unsigned bit = name == "color" ? 1u : name == "width" ? 2u : name == "style" ? 4u : 0u;
      if ((seen & bit) != 0) return false;
      seen |= bit;
      return true;
    }
  } seen;
  object("an object", seen, [&](const std::string& name) {
    if (name == "color") {
      at("color", [&] {
        int count = 0;
        list("a colour [red, green, blue]", [&](std::size_t index) {
          const auto c = static_cast<std::uint8_t>(integer(0, 255));
          if (index == 0) pen.color.red = c;
          if (index == 1) pen.color.green = c;
          if (index == 2) pen.color.blue = c;
          ++count;
        });
        if (count != 3) failHere("expected a colour [red, green, blue], found a list");
      });
      given.color = true;
    } else if (name == "width") {
      pen.width = static_cast<std::int16_t>(at("width", [&] { return integer(kInt16Min, kInt16Max); }));
      given.width = true;
    } else if (name == "style") {
      pen.style = static_cast<std::int16_t>(at("style", [&] { return integer(kInt16Min, kInt16Max); }));
      given.style = true;
    } else {
      unknownField(name);
    }
  });
  return given;
}

void JsonFieldReader::scale(std::int32_t& a, std::int32_t& b) {
  int count = 0;
  list("a scale pair [a, b]", [&](std::size_t index) {
    const auto v = static_cast<std::int32_t>(integer(kInt32Min, kInt32Max));
    if (index == 0) a = v;
    if (index == 1) b = v;
    ++count;
  });
  if (count != 2) failHere("expected a scale pair [a, b]");
}

}  // namespace cad
