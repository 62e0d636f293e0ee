// A 64-bit digest of an entity's whole value, for telling cheaply whether an entity is
// still the one a file held: equal entities have equal digests; a changed entity gets
// another one but for a chance of 2^-64.
#pragma once

#include <cstdint>

#include "common/drawing/entity.h"

namespace cad {

// Over the handle, layer, pen and every field of the shape (a group's members and
// attributes included), numbers by their bits (so 0 and -0 differ: no harm, the
// entity then only counts as changed).
std::uint64_t entityDigest(const Entity& entity);

}  // namespace cad
