/*
 * Folds an entity's handle, layer, pen, shape kind and every shape field into a 64-bit FNV-1a
 * value: Digest takes words, numbers, points, strings and point lists, addFields walks a shape's
 * field table, and addGroup covers a group's members and attributes.
 */
#include "common/drawing/entity_digest.h"

#include <bit>
#include <string>
#include <vector>

#include "common/drawing/shape_fields.h"

namespace cad {

namespace {

// FNV-1a over the bytes given, word by word: quick, and spread enough for this use.
class Digest {
 public:
  // A word enters as eight bytes, lowest first, each XORed in and then multiplied by the FNV
  // prime.
  void add(std::uint64_t word) {
    for (int i = 0; i < 8; ++i) {
      value_ ^= (word >> (8 * i)) & 0xFF;
      value_ *= 0x100000001B3ULL;
    }
  }
  void add(double number) { add(std::bit_cast<std::uint64_t>(number)); }
  // Sign-extended, so -1 adds the same word as its 64-bit form, all ones.
  void add(int number) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(number))); }
  void add(const Point& p) {
    add(p.x);
    add(p.y);
  }
  void add(const std::string& text) {
    // The length goes in first, so "ab" then "c" and "a" then "bc" give different digests.
    add(static_cast<std::uint64_t>(text.size()));
    for (unsigned char c : text) {
      value_ ^= c;
      value_ *= 0x100000001B3ULL;
    }
  }
  void add(const std::vector<Point>& points) {
    add(static_cast<std::uint64_t>(points.size()));
    for (const Point& p : points) add(p);
  }
  void add(const TextSize& size) {
    add(size.width);
    add(size.height);
    add(size.extra1);
    add(size.extra2);
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

template <class S>
void addFields(Digest& digest, const S& shape) {
  for (const shape_fields::Field<S>& field : shape_fields::Table<S>::fields) {
    std::visit(Overloaded{[&](const shape_fields::IntField<S>& f) { digest.add(shape.*(f.member)); },
                          [&](const auto& member) { digest.add(shape.*member); }},
               field.member);
  }
}

void addGroup(Digest& digest, const Group& group) {
  digest.add(static_cast<std::uint64_t>(group.members.size()));
  for (Handle member : group.members) digest.add(static_cast<int>(member));
  digest.add(static_cast<std::uint64_t>(group.attributes.size()));
  for (const Attribute& attribute : group.attributes) {
    digest.add(attribute.name);
    // The alternative's index goes in before the value, so an int16 5 and an int32 5, both added
    // as int 5, still differ.
    digest.add(static_cast<std::uint64_t>(attribute.value.index()));
    std::visit(Overloaded{[&](const std::string& text) { digest.add(text); },
                          [&](bool flag) { digest.add(static_cast<int>(flag)); },
                          [&](double number) { digest.add(number); },
                          [&](auto whole) { digest.add(static_cast<int>(whole)); }},
               attribute.value);
  }
}

}  // namespace

std::uint64_t entityDigest(const Entity& entity) {
  Digest digest;
  digest.add(static_cast<int>(entity.handle));
  digest.add(entity.layer);
  // Each colour byte and pen code is promoted to int and so takes the sign-extending overload.
  digest.add(entity.pen.color.red);
  digest.add(entity.pen.color.green);
  digest.add(entity.pen.color.blue);
  digest.add(entity.pen.width);
  digest.add(entity.pen.style);
  // The kind index keeps a FixedText and a ScalableText with equal fields apart.
  digest.add(static_cast<std::uint64_t>(entity.shape.index()));
  std::visit(Overloaded{[&](const Group& group) { addGroup(digest, group); },
                        [&](const auto& shape) { addFields(digest, shape); }},
             entity.shape);
  return digest.value();
}

}  // namespace cad
