#include "common/drawing/attribute_name.h"

#include <array>
#include <cstddef>
#include <functional>
#include <mutex>
#include <ostream>
#include <unordered_set>

namespace cad {
namespace {

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};

// Every name kept so far; a set of nodes, so a kept string never moves.
struct KeptNames {
  std::mutex mutex;
  std::unordered_set<std::string, NameHash, std::equal_to<>> names;
};

// Never destroyed: a name in a static object may be used after any destructor has run.
KeptNames& keptNames() {
  static KeptNames* const kept = new KeptNames;
  return *kept;
}

const std::string* keep(std::string_view name) {
  KeptNames& kept = keptNames();
  const std::lock_guard lock(kept.mutex);
  auto it = kept.names.find(name);
  if (it == kept.names.end()) it = kept.names.emplace(name).first;
  return &*it;
}

}  // namespace

AttributeName::AttributeName() {
  static const std::string* const empty = keep({});
  name_ = empty;
}

AttributeName::AttributeName(std::string_view name) {
  // A reader meets the same few names over and over: each thread remembers the names
  // it kept last, by hash, and takes the lock only for one it has not.
  thread_local std::array<const std::string*, 64> recent{};
  const std::string*& remembered = recent[NameHash{}(name) % recent.size()];
  if (remembered == nullptr || *remembered != name) remembered = keep(name);
  name_ = remembered;
}

std::ostream& operator<<(std::ostream& out, const AttributeName& name) { return out << *name.name_; }

}  // namespace cad
