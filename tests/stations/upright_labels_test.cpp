// Upright labels (--upright-labels): which directions read upside down, the half turn
// that keeps a text's box, and the example sessions drawn with and without the option.
#include "stations/mark_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "common/drawing/text_box.h"
#include "common/files/drawing_file.h"
#include "stations/sokuten_program.h"
#include "tests/stations/support/drawn_marks.h"
#include "tests/support/scripted_session.h"

namespace sokuten {
namespace {

const std::filesystem::path kExamples =
    std::filesystem::path(SUITE_SOURCE_DIR) / "examples/stations";

// Read from the bottom or the right: directions beyond 90 up to 270 are upside down.
TEST(UprightLabels, WhichDirectionsReadUpsideDown) {
  const struct {
    double angle;
    bool upsideDown;
  } kCases[] = {{0, false},     {45, false},  {90, false},  {90.001, true},  {160, true},
                {180, true},    {270, true},  {270.001, false}, {359, false}, {-90, true},
                {-89.9, false}, {450, false}, {-180, true}, {630, true}};
  for (const auto& c : kCases) EXPECT_EQ(c.upsideDown, ReadsUpsideDown(c.angle)) << c.angle;
}

TEST(UprightLabels, AHalfTurnTakesTheOppositeOrigin) {
  const struct {
    TextPlacement given, turned;
  } kCases[] = {{{180, 3}, {360, 5}}, {{160, 8}, {340, 0}}, {{200, 2}, {380, 6}}, {{250, 4}, {430, 4}}};
  for (const auto& c : kCases) {
    const TextPlacement turned = HalfTurned(c.given);
    EXPECT_EQ(c.turned.angle, turned.angle);
    EXPECT_EQ(c.turned.origin, turned.origin);
  }
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

testing::DrawnMarks Marks(const char* session, bool upright) {
  cad::Drawing d = cad::readDrawingFile(kExamples / "alignment.json");
  const std::size_t before = d.topLevel().size();
  cad::ProgramExtras extras;
  if (upright) extras.setValue(kUprightLabelsOption, "");
  const auto run = cad::testing::RunScripted(kProgram, SokutenMain, &d,
                                             ReadFile(kExamples / session), &extras);
  EXPECT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  return testing::MarksAfter(d, before);
}

// The corners of a box, whichever corner a list starts at, within a hair.
void ExpectSameBox(const std::array<cad::Point, 4>& a, const std::array<cad::Point, 4>& b) {
  for (const cad::Point& p : a) {
    bool found = false;
    for (const cad::Point& q : b) {
      found = found || (std::fabs(p.x - q.x) < 1e-6 && std::fabs(p.y - q.y) < 1e-6);
    }
    EXPECT_TRUE(found) << p.x << ", " << p.y;
  }
}

// With the option, every text that read upside down is turned half a turn within the
// same box (still left of the walking direction at the same distance); every other
// text, circle, tick bar and leader is drawn exactly as without it.
TEST(UprightLabels, TheExamplesTurnTheirUpsideDownTextsInTheirOwnBoxes) {
  for (const char* session : {"station_type.session", "flag_type.session"}) {
    SCOPED_TRACE(session);
    const testing::DrawnMarks plain = Marks(session, false);
    const testing::DrawnMarks upright = Marks(session, true);
    EXPECT_EQ(plain.circles, upright.circles);
    EXPECT_EQ(plain.lines, upright.lines);
    ASSERT_EQ(plain.texts.size(), upright.texts.size());
    int turned = 0;
    for (std::size_t i = 0; i < plain.texts.size(); ++i) {
      const cad::ScalableText& p = plain.texts[i];
      const cad::ScalableText& u = upright.texts[i];
      SCOPED_TRACE(p.text);
      EXPECT_EQ(p.text, u.text);
      EXPECT_EQ(p.at, u.at);
      if (!ReadsUpsideDown(p.angle)) {
        EXPECT_EQ(p, u);
        continue;
      }
      ++turned;
      EXPECT_FALSE(ReadsUpsideDown(u.angle));
      EXPECT_EQ(p.angle + 180, u.angle);
      EXPECT_EQ(8 - p.origin, u.origin);
      const cad::TextMetrics metrics = cad::scalableTextMetrics(p);
      ExpectSameBox(cad::textBox(p.text, p.at, p.angle, p.origin, metrics),
                    cad::textBox(u.text, u.at, u.angle, u.origin, metrics));
    }
    // The alignment heads from east to 70° and back to 20°: some texts turn, some not.
    EXPECT_GT(turned, 0);
    EXPECT_LT(turned, static_cast<int>(plain.texts.size()));
  }
}

}  // namespace
}  // namespace sokuten
