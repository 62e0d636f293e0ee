// A drawing, a fake user and the host over them, with helpers that put entities
// straight into the drawing (as a loaded file would).
#pragma once

#include <gtest/gtest.h>

#include "common/host/drawing_host.h"
#include "fake_user.h"

namespace cad::host_test {

class HostTest : public ::testing::Test {
 protected:
  Drawing drawing;
  FakeUser user;
  DrawingHost host{drawing, user};

  Handle put(Shape shape) { return drawing.add(Entity{0, 0, {}, std::move(shape)}); }
  Handle putLine(Point a, Point b) { return put(Line{a, b}); }
  Handle putMember(Handle group, Shape shape) {
    return drawing.addToGroup(group, Entity{0, 0, {}, std::move(shape)});
  }
  // The handles a position walk visits, from `first` through `next` until 0.
  template <class Next>
  std::vector<Handle> walk(Position first, Next next) {
    std::vector<Handle> seen;
    for (Position p = first; p != 0; p = next(p)) seen.push_back(host.handleAt(p));
    return seen;
  }
};

}  // namespace cad::host_test
