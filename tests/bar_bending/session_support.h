// Helpers of Pellick's session tests: a small bent bar drawing, running a script
// against it, and reading groups, attributes and texts back out of the drawing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bar_bending/pellick_program.h"
#include "common/drawing/drawing.h"
#include "common/host/attribute_text.h"
#include "tests/support/scripted_session.h"
#include "tests/support/transcript_order.h"

namespace pellick::testing {

inline const cad::Pen kRedBar{{255, 0, 0}, 2, 0};
inline const cad::Pen kYellow{{255, 255, 0}, 2, 0};

// At s = 50: #1 a bar line (0,0)-(1000,0), #2 an R=140 bend to #3 a leg up to
// (1140,600), #4 a note text; #5 a second, straight bar line above; the standard
// layers 4500 and 6510 exist under their names.
inline cad::Drawing HookDrawing(const std::string& version = "1000") {
  cad::Drawing d;
  d.hostVersion = version;
  d.scaleA = 50;
  d.layers[0] = {"0", {}, 0, 1};
  d.layers[4500] = {"X-D-STR-DIM-1", {}, 50, 1};
  d.layers[6510] = {"D-MTR-TXT", {}, 50, 1};
  d.add({1, 0, kRedBar, cad::Line{{0, 0}, {1000, 0}}});
  d.add({2, 0, kRedBar, cad::Arc{{1000, 140}, 140, 270, 0}});
  d.add({3, 0, kRedBar, cad::Line{{1140, 140}, {1140, 600}}});
  d.add({4, 0, {}, cad::FixedText{"note", {500, 300}, 0, 0, {}}});
  d.add({5, 0, kRedBar, cad::Line{{0, 3000}, {500, 3000}}});
  return d;
}

// Creates the hooked bar from #1 #2 #3 (and the note #4, which is dropped): the first
// line's dimension is refused twice, the leg's taken at once; label at (2000, 0).
inline const std::string kCreateHook =
    "click データ作成\n"
    "select #1 #2 #3 #4\n"
    "click OK\n"
    "no \"この寸法線でよいですか？\"\n"
    "no \"この寸法線でよいですか？\"\n"
    "yes \"この寸法線でよいですか？\"\n"
    "yes \"この寸法線でよいですか？\"\n"
    "ok \"配置点(左下)を指定してください。\"\n"
    "point 2000,0\n"
    "yes \"この位置でよいですか？\"\n";

// Creates the straight bar #5 with its label at (0, 3500).
inline const std::string kCreateStraight =
    "click データ作成\n"
    "select #5\n"
    "click OK\n"
    "yes \"この寸法線でよいですか？\"\n"
    "ok \"配置点(左下)を指定してください。\"\n"
    "point 0,3500\n"
    "yes \"この位置でよいですか？\"\n";

inline const std::string kExit = "click 終了\n";

inline cad::testing::ScriptedRun RunPellick(cad::Drawing& d, const std::string& script) {
  return cad::testing::RunScripted(kProgram, PellickMain, &d, script);
}

// Top-level groups that carry attributes, in drawing order.
inline std::vector<cad::Handle> BarGroups(const cad::Drawing& d) {
  std::vector<cad::Handle> groups;
  for (cad::Handle h : d.topLevel()) {
    const auto* g = std::get_if<cad::Group>(&d.at(h).shape);
    if (g && !g->attributes.empty()) groups.push_back(h);
  }
  return groups;
}

inline const cad::Group& GroupAt(const cad::Drawing& d, cad::Handle h) {
  return std::get<cad::Group>(d.at(h).shape);
}

// The attributes of a group as "name=value text" lines.
inline std::vector<std::string> AttributeTexts(const cad::Drawing& d, cad::Handle h) {
  std::vector<std::string> out;
  for (const cad::Attribute& a : GroupAt(d, h).attributes) {
    out.push_back(a.name.str() + "=" + cad::attributeText(a.value));
  }
  return out;
}

// The members of a group whose shape is S.
template <class S>
std::vector<const cad::Entity*> MembersOf(const cad::Drawing& d, cad::Handle group) {
  std::vector<const cad::Entity*> out;
  for (cad::Handle h : GroupAt(d, group).members) {
    if (std::holds_alternative<S>(d.at(h).shape)) out.push_back(&d.at(h));
  }
  return out;
}

template <class S>
std::size_t TopLevelCount(const cad::Drawing& d) {
  std::size_t n = 0;
  for (cad::Handle h : d.topLevel()) n += std::holds_alternative<S>(d.at(h).shape) ? 1 : 0;
  return n;
}

using cad::testing::ExpectInOrder;

inline std::size_t Occurrences(const std::string& transcript, const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = transcript.find(text); at != std::string::npos;
       at = transcript.find(text, at + text.size())) {
    ++n;
  }
  return n;
}

}  // namespace pellick::testing
