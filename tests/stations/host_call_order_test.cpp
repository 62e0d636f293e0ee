// The host calls and message boxes of 測点 in the order it makes them: the pick cycles
// (highlight renewed each cycle, element reading, continuity refusal, clothoid group
// reading) and the start of a run (loopend, paper scale, text size).
#include <gtest/gtest.h>

#include "common/host/host_errors.h"
#include "stations/alignment_picking.h"
#include "stations/run_command.h"
#include "stations/station_dialog.h"
#include "tests/stations/support/clothoid_drawing.h"
#include "tests/stations/support/recording_run.h"

namespace sokuten {
namespace {

TEST(HostCallOrder, PickCycles) {
  // Each touch answers one pick, and the lines after it answer that cycle's boxes in turn: #1
  // confirmed, go on; #4 confirmed, refusal acknowledged, go on; #2 confirmed, stop.
  testing::RecordingRun r(
      "touch #1\nyes\nyes\n"
      "touch #4\nyes\nok\nyes\n"
      "touch #2\nyes\nno\n");
  testing::AddLine(r.drawing, {0, 0}, {60000, 0});  // #1
  // A clothoid group with A 40, R 80 and L 20 whose 21-vertex polyline starts at #1's end, so it
  // joins the line.
  testing::AddClothoidGroup(                        // #2 holding #3
      r.drawing, testing::ClothoidRunPoints({60000, 0}, 0, 40, testing::MetreSamples(20)), 40, 80,
      20);
  testing::AddLine(r.drawing, {0, 5000}, {60000, 5000});  // #4, not joined
  cad::HostConnection host{r.doc, r.doc};

  const Alignment a = PickAlignment(host, r.user);

  // These boxes return the script's yes as 6, its no as 7 and its ok as 1.
  const std::string confirm = "box(4100, [] この図形でよいですか？) -> ";
  const std::string next = "box(4100, [] 次の図形を選択しますか？) -> ";
  // From the second cycle on, the selection is cleared and the alignment picked so far is
  // re-highlighted. The refused #4 leaves the prompt at the second element. A clothoid group is
  // read from its attributes, then from its head polyline's vertex count and its first, last and
  // middle vertex (10 of 0–20).
  EXPECT_EQ(testing::Lines({
                "getversion() -> 1000",
                "setmessage(1番目の要素を指示して下さい)",
                "selectall(false)",
                "gettouchprimitive() -> #1",
                confirm + "6",
                "getkind(#1) -> 1",
                "getline(#1)",
                next + "6",
                "setmessage(2番目の要素を指示して下さい)",
                "selectall(false)",
                "selectat(#1, true)",
                "gettouchprimitive() -> #4",
                confirm + "6",
                "getkind(#4) -> 1",
                "getline(#4)",
                "box(4096, [] 連続していない要素です) -> 1",
                next + "6",
                "setmessage(2番目の要素を指示して下さい)",
                "selectall(false)",
                "selectat(#1, true)",
                "gettouchprimitive() -> #2",
                confirm + "6",
                "getkind(#2) -> 1024",
                "getgroupattributecount(#2) -> 3",
                "getgroupattribute(#2, 0) -> A=\"40\"",
                "getgroupattribute(#2, 1) -> R=\"80\"",
                "getgroupattribute(#2, 2) -> L=\"20\"",
                "getgroupheadposition(#2) -> #3",
                "getkind(#3) -> 64",
                "getpolylinecount(#3) -> 21",
                "getpolylinepoint(#3, 0)",
                "getpolylinepoint(#3, 20)",
                "getpolylinepoint(#3, 10)",
                next + "7",
                "setmessage()",
                "selectall(false)",
            }),
            testing::Lines(r.calls));
  // Only #1 and #2 join the alignment, counted from 1, because #4 was refused.
  ASSERT_EQ(2, a.count());
  EXPECT_EQ(ElementKind::kLine, a[1].kind);
  EXPECT_FALSE(a[1].reversed);
  EXPECT_EQ(ElementKind::kClothoid, a[2].kind);
  EXPECT_FALSE(a[2].reversed);
  EXPECT_TRUE(a[2].turnsLeft);
}

TEST(HostCallOrder, RunStartsWithLoopendThenScaleAndTextSize) {
  testing::RecordingRun r;
  // GetScale then reports 500/1, and the text size set from it comes out at 1250.
  r.drawing.scaleA = 500;
  r.drawing.layers[0] = cad::Layer{"0", {}, 0, 1};
  const cad::Handle line = testing::AddLine(r.drawing, {0, 0}, {10000, 0});
  cad::ProgramExtras extras;
  SokutenRun run({r.doc, r.doc}, r.user, extras);
  BuildStationDialog(run);
  // The element is appended directly instead of picked, so no pick cycle comes before the calls
  // checked below.
  AlignmentElement e;
  e.kind = ElementKind::kLine;
  e.position = r.host.positionOf(line);
  e.x2 = 10000;
  e.length = 10000;
  run.alignment.append(e);

  // The run ends by throwing cad::EndProgram, and only the first six calls recorded before that
  // are checked.
  EXPECT_THROW(RunCommand(run), cad::EndProgram);

  // Guards the slice of the first six calls taken below.
  ASSERT_GE(r.calls.size(), 6u);
  EXPECT_EQ(testing::Lines({
                "loopend()",
                "getsysmodallayer() -> 0",
                "getlayerdata(0) -> \"0\"",
                "GetScale() -> 500/1",
                "setmodalscalabletextsize(1250, 1250, 0, 0)",
                "setmodalpencolor(0, 255, 0)",
            }),
            testing::Lines(std::vector<std::string>(r.calls.begin(), r.calls.begin() + 6)));
}

}  // namespace
}  // namespace sokuten
