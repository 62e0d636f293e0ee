// The typed values of a JSON file, read at their place in it: objects, lists, numbers
// within the drawing's bounds, integers in a range, texts, points, text sizes and pens.
// A value of the wrong kind is refused where it starts, its field named by its path:
// "entities[3].radius: expected a number, found the text "big"".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/drawing/entity.h"
#include "common/drawing/drawing_file_error.h"
#include "common/files/native/json_scanner.h"

namespace cad {

// A field given twice in one object: refused before anything read of the first value
// is acted on, so it is told apart from the other faults.
class DuplicateFieldError : public DrawingFileError {
 public:
  using DrawingFileError::DrawingFileError;
};

// Where in the file a value stands ("entities[3].members[0].p1"), kept as parts (keys
// must outlive it) and spelt out only for a message.
class FieldPath {
 public:
  void push(const char* key) { parts_.push_back({key, 0}); }
  void push(std::size_t index) { parts_.push_back({nullptr, index}); }
  void pop() { parts_.pop_back(); }
  std::string text() const;
  // The path of a field of the value here.
  std::string with(const std::string& key) const;

 private:
  struct Part {
    const char* key;  // nullptr: an item of a list
    std::size_t index;
  };
  std::vector<Part> parts_;
};

// Which fields of a pen a file gave; the others keep those of the default pen.
struct PenFields {
  bool color = false;
  bool width = false;
  bool style = false;
};

class JsonFieldReader {
 public:
  explicit JsonFieldReader(JsonScanner& in) : in_(in) {}

  JsonScanner& scanner() { return in_; }
  FieldPath& path() { return path_; }

  // Throws DrawingFileError "<source>: <path>: <message>".
  [[noreturn]] void fail(const std::string& path, const std::string& message) const;
  // A fault of the value here; at the top level, where there is no path to name, with
  // its line and column instead.
  [[noreturn]] void failHere(const std::string& message) const;
  [[noreturn]] void unknownField(const std::string& key) const {
    fail(path_.with(key), "unknown field");
  }
  // What stands where a value was wanted: "an object", "the text "..."", "the number 3.0".
  std::string found();

  // An object: `each(key)` reads the value of every field. `what` names what was wanted.
  // A field given twice is refused, as its second value would be read over the first.
  template <class Each>
  void object(const char* what, Each each);
  // The same for an object whose fields the caller knows by number: `seen.add(key)`
  // says false for a field seen already, without a digest of every name.
  template <class Seen, class Each>
  void object(const char* what, Seen& seen, Each each);
  // A list: `each(index)` reads every item, with the index on the path.
  template <class Each>
  void list(const char* what, Each each);
  // `read()` with `key` on the path.
  template <class Read>
  decltype(auto) at(const char* key, Read read);

  // A coordinate, size or angle (within the drawing's bounds), or any finite number.
  double number(bool bounded = true);
  std::int64_t integer(std::int64_t min, std::int64_t max);
  std::string text();
  bool boolean();
  Point point();
  void points(std::vector<Point>& out);
  // [w, h] or [w, h, e1, e2] into `out`; returns how many.
  int size(std::array<double, 4>& out);
  // The fields of a pen object given into `pen`.
  PenFields pen(Pen& pen);
  // [a, b], two 32-bit integers.
  void scale(std::int32_t& a, std::int32_t& b);

 private:
  // The fields of one object read so far, by a digest of their names: a name given
  // twice is refused, as the second value would otherwise be read over the first.
  class FieldsSeen {
   public:
    // False when a field of this name was seen already.
    bool add(std::string_view name);

   private:
    std::array<std::uint64_t, 16> first_{};
    std::size_t count_ = 0;
    std::vector<std::uint64_t> more_;
  };
  template <class Seen>
  std::string& key(Seen& seen) {
    readKey();
    if (!seen.add(key_)) givenTwice();
    in_.expect(':', "':' after a field name");
    return key_;
  }
  void readKey();
  [[noreturn]] void givenTwice() const;

  JsonScanner& in_;
  FieldPath path_;
  std::string key_;
};

// Whether a well-formed JSON number that does not fit a double is too small for one
// (it then reads as 0) rather than too large.
bool tooSmallToHold(std::string_view written);

template <class Each>
void JsonFieldReader::object(const char* what, Each each) {
  FieldsSeen seen;
  object(what, seen, each);
}

template <class Seen, class Each>
void JsonFieldReader::object(const char* what, Seen& seen, Each each) {
  if (in_.peek() != JsonKind::Object) {
    failHere(std::string("expected ") + what + ", found " + found());
  }
  in_.take('{');
  if (in_.take('}')) return;
  do {
    each(static_cast<const std::string&>(key(seen)));
  } while (in_.take(','));
  in_.expect('}', "',' or '}' after a field");
}

template <class Each>
void JsonFieldReader::list(const char* what, Each each) {
  if (in_.peek() != JsonKind::List)
    failHere(std::string("expected ") + what + ", found " + found());
  in_.take('[');
  if (in_.take(']')) return;
  std::size_t index = 0;
  do {
    path_.push(index);
    each(index++);
    path_.pop();
  } while (in_.take(','));
  in_.expect(']', "',' or ']' after an item of a list");
}

template <class Read>
decltype(auto) JsonFieldReader::at(const char* key, Read read) {
  path_.push(key);
  if constexpr (std::is_void_v<decltype(read())>) {
    read();
    path_.pop();
  } else {
    auto value = read();
    path_.pop();
    return value;
  }
}

}  // namespace cad
