// The name of a group's attribute.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace cad {

// A drawing holds millions of attributes under a few dozen names ("本数", "鉄筋径",
// ...), so each distinct name is kept once for the whole process and an attribute
// holds a pointer to it: 8 bytes where a string takes 32, and equal names are one
// pointer. Kept names are never let go; a process meets few.
class AttributeName {
 public:
  AttributeName();
  AttributeName(std::string_view name);
  AttributeName(const std::string& name) : AttributeName(std::string_view(name)) {}
  AttributeName(const char* name) : AttributeName(std::string_view(name)) {}

  const std::string& str() const noexcept { return *name_; }
  operator const std::string&() const noexcept { return *name_; }
  bool empty() const noexcept { return name_->empty(); }

  friend bool operator==(const AttributeName& a, const AttributeName& b) noexcept {
    return a.name_ == b.name_;
  }
  friend bool operator==(const AttributeName& a, const std::string& b) noexcept { return *a.name_ == b; }
  friend bool operator==(const AttributeName& a, std::string_view b) noexcept { return *a.name_ == b; }
  friend bool operator==(const AttributeName& a, const char* b) noexcept { return *a.name_ == b; }
  friend std::ostream& operator<<(std::ostream& out, const AttributeName& name);

 private:
  const std::string* name_;
};

}  // namespace cad
