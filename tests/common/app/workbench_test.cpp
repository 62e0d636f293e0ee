// The workbench: tools run one after another on one drawing, each kept run one step
// to undo and redo, a failed run leaving the drawing as it was; its script and its
// command line.
#include "common/app/workbench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/app/workbench_runner.h"
#include "common/app/workbench_script.h"
#include "common/files/drawing_file.h"
#include "common/files/native/drawing_json.h"
#include "common/host/interaction.h"
#include "common/user/scripted_user.h"
#include "common/user/session_script.h"

namespace cad {
namespace {

namespace fs = std::filesystem;

// "liner" draws a line from the origin to a picked point and lists it in --list;
// "circler" draws a circle of radius 5 at a picked point; "breaker" draws a line and
// then misuses the host.
void DrawLine(ProgramContext& context) {
  // The message is shown before the pick, and pickPoint takes the next "point x,y" script line. So
  // "point 10,20" draws a line from (0,0) to (10,20).
  HostConnection host = connectToHost(context.objects, context.user);
  host.app.setmessage("終点を指示して下さい");
  const Point p = pickPoint(host.doc);
  host.doc.addline(0, 0, p.x, p.y);
  // std::to_string prints doubles with six decimals, so point 1,2 gives "1.000000,2.000000\n".
  context.extras.setOutput("--list", std::to_string(p.x) + "," + std::to_string(p.y) + "\n");
}

void DrawCircle(ProgramContext& context) {
  HostConnection host = connectToHost(context.objects, context.user);
  const Point p = pickPoint(host.doc);
  host.doc.addcircle(p.x, p.y, 5);
}

// A line is added first, so the failure tests can check that a failed run's entities are taken
// away. Asking getkind for handle 9999 is what the command-line test sees as "stale position" with
// kExitHostFault.
void DrawThenFail(ProgramContext& context) {
  HostConnection host = connectToHost(context.objects, context.user);
  host.doc.addline(0, 0, 1, 1);
  host.doc.getkind(9999);
}

// Each entry holds the names and options, the function and the description. Only liner takes an
// option, and this order is the one the parser lists in its "there is no program" message.
std::vector<WorkbenchTool> Tools() {
  return {{{"liner", "線", {{"--list", "a file listing the point", true}}}, DrawLine, "線を描きます"},
          {{"circler", "円"}, DrawCircle, "円を描きます"},
          {{"breaker", "壊"}, DrawThenFail, "失敗します"}};
}

// Runs the named tool with a script of its answers.
Workbench::RunResult RunTool(Workbench& bench, const std::string& tool, const std::string& script,
                         std::map<std::string, std::string> options = {}) {
  // The script is the user's input and the console output goes unread. The user writes to the
  // workbench's transcript, and each option pair becomes an extras value as on the command line.
  std::istringstream input(script);
  std::ostringstream console;
  ScriptedUser user(input, "test", false, console, bench.transcript());
  ProgramExtras extras;
  for (const auto& [name, value] : options) extras.setValue(name, value);
  return bench.runTool(*findTool(Tools(), tool), user, extras);
}

std::string JsonOf(const Drawing& drawing) {
  std::ostringstream out;
  writeDrawing(drawing, out);
  return out.str();
}

std::vector<std::string> Kinds(const Drawing& drawing) {
  std::vector<std::string> kinds;
  for (Handle h : drawing.topLevel()) kinds.push_back(kindName(drawing.at(h).shape));
  return kinds;
}

// transcript is declared before bench because members are built in declaration order and bench is
// given its address. After SetUp, each test starts with no entities and nothing to undo.
class WorkbenchTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.open("", nullptr); }
  Transcript transcript;
  Workbench bench{Tools(), &transcript};
};

// Undoing both runs makes changed() false again, so it follows the undo position rather than
// counting runs.
TEST_F(WorkbenchTest, TwoToolsRunInTurnAndEachRunIsOneStepToUndoAndRedo) {
  EXPECT_FALSE(bench.changed());
  ASSERT_TRUE(RunTool(bench, "liner", "point 10,20\n").kept);
  ASSERT_TRUE(RunTool(bench, "circler", "point 30,40\n").kept);
  EXPECT_EQ((std::vector<std::string>{"line", "circle"}), Kinds(*bench.drawing()));
  EXPECT_TRUE(bench.changed());
  EXPECT_EQ("circler", bench.undoName());
  bench.undo();
  EXPECT_EQ((std::vector<std::string>{"line"}), Kinds(*bench.drawing()));
  EXPECT_EQ("liner", bench.undoName());
  EXPECT_EQ("circler", bench.redoName());
  bench.undo();
  EXPECT_TRUE(Kinds(*bench.drawing()).empty());
  EXPECT_FALSE(bench.changed());
  EXPECT_FALSE(bench.canUndo());
  bench.redo();
  bench.redo();
  EXPECT_EQ((std::vector<std::string>{"line", "circle"}), Kinds(*bench.drawing()));
  EXPECT_FALSE(bench.canRedo());
  // A new run after an undo drops what could have been redone.
  bench.undo();
  ASSERT_TRUE(RunTool(bench, "circler", "point 1,1\n").kept);
  EXPECT_FALSE(bench.canRedo());
  EXPECT_EQ("command: run liner", transcript.lines().front());
}

TEST_F(WorkbenchTest, AFailedRunLeavesTheDrawingAsItWas) {
  ASSERT_TRUE(RunTool(bench, "liner", "point 10,20\n").kept);
  const std::string before = JsonOf(*bench.drawing());
  struct Case {
    const char* tool;
    const char* script;
    int status;
  } cases[] = {{"breaker", "", kExitHostFault},
               {"circler", "select none\n", kExitScript},
               {"circler", "", kExitScript}};
  // breaker adds a line and then faults. "select none" answers a point pick wrongly, and an empty
  // script runs out of answers. After each, the JSON is unchanged and undoName is still liner, so
  // no step was added.
  for (const Case& c : cases) {
    const Workbench::RunResult result = RunTool(bench, c.tool, c.script);
    EXPECT_FALSE(result.kept) << c.tool;
    EXPECT_EQ(c.status, result.outcome.status) << c.tool;
    EXPECT_EQ(before, JsonOf(*bench.drawing())) << c.tool;
    EXPECT_EQ("liner", bench.undoName()) << c.tool;
  }
}

// The fourth argument is asked whether to keep the run. Answering false discards a run that ended
// with kExitOk, so its line is gone and there is nothing to undo.
TEST_F(WorkbenchTest, ARunTheUserDoesNotKeepLeavesTheDrawingAsItWas) {
  std::istringstream input("point 10,20\n");
  std::ostringstream console;
  ScriptedUser user(input, "test", false, console);
  ProgramExtras extras;
  const auto result = bench.runTool(*findTool(Tools(), "liner"), user, extras, [] { return false; });
  EXPECT_EQ(kExitOk, result.outcome.status);
  EXPECT_FALSE(result.kept);
  EXPECT_TRUE(bench.drawing()->topLevel().empty());
  EXPECT_FALSE(bench.canUndo());
}

// The files a run writes belong to its step: an undone run's are not written.
TEST_F(WorkbenchTest, TheFilesOfUndoneRunsAreNotKept) {
  RunTool(bench, "liner", "point 1,2\n", {{"--list", "a.csv"}});
  RunTool(bench, "liner", "point 3,4\n", {{"--list", "b.csv"}});
  RunTool(bench, "circler", "point 5,6\n");
  EXPECT_EQ((std::map<std::string, std::string>{{"a.csv", "1.000000,2.000000\n"},
                                                {"b.csv", "3.000000,4.000000\n"}}),
            bench.keptOutputs());
  // The two undos take back circler and the second liner, dropping b.csv. One redo brings that
  // liner and its file back.
  bench.undo();
  bench.undo();
  EXPECT_EQ((std::map<std::string, std::string>{{"a.csv", "1.000000,2.000000\n"}}),
            bench.keptOutputs());
  bench.redo();
  EXPECT_EQ(2u, bench.keptOutputs().size());
}

// The comment and blank line before any run make no command, so liner's line is 3. A run's session
// keeps every line up to the next command, blank lines and comments included.
TEST(WorkbenchScript, BlocksOfRunsAndTheirSessionLinesKeepTheirLineNumbers) {
  const auto commands = parseWorkbenchScript(
      "# two tools\n\nrun liner --list \"a b.csv\"\npoint 1,2\n\nrun circler\n# here\npoint 3,4\n"
      "undo\nredo\n",
      "s", Tools());
  ASSERT_EQ(4u, commands.size());
  EXPECT_EQ("liner", commands[0].program);
  EXPECT_EQ(3, commands[0].line);
  EXPECT_EQ("point 1,2\n\n", commands[0].session);
  EXPECT_EQ("run liner --list \"a b.csv\"", commandText(commands[0]));
  EXPECT_EQ(6, commands[1].line);
  EXPECT_EQ("# here\npoint 3,4\n", commands[1].session);
  EXPECT_EQ(WorkbenchCommand::Kind::Undo, commands[2].kind);
  EXPECT_EQ("redo", commandText(commands[3]));
}

// Each message starts with the script name and the faulting line. find(message) == 0 only requires
// it as a prefix.
TEST(WorkbenchScript, RefusesWhatIsNoCommandOrSessionLineWithItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"point 1,2\n", "s:1: a session line must follow a run line"},
      {"run\n", "s:1: run needs a program"},
      {"# x\nrun drawer\n", "s:2: there is no program drawer (the programs: liner, circler, breaker)"},
      {"run circler --list a\n", "s:1: circler has no option --list (its options: none)"},
      {"run liner --list\n", "s:1: --list needs a value"},
      {"run liner\npoint one\n", "s:2: expected a point x,y"},
      {"undo now\n", "s:1: undo takes no words after it"},
      {"run liner\nundo\npoint 1,2\n", "s:3: a session line must follow a run line"},
  };
  // ADD_FAILURE is reached only when a script parses without throwing.
  for (const auto& [script, message] : cases) {
    try {
      parseWorkbenchScript(script, "s", Tools());
      ADD_FAILURE() << script;
    } catch (const ScriptSyntaxError& e) {
      EXPECT_EQ(0u, std::string(e.what()).find(message)) << e.what();
    }
  }
}

class WorkbenchCommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("workbench_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    write("in.json", R"({"format": "civil-drawing", "version": 1, "entities": []})");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // "workbench" is put in front as the program name, and the argv pointers point into args, which
  // outlives the call. Whatever went to stderr is kept in errors_.
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), "workbench");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    ::testing::internal::CaptureStderr();
    const int status = runWorkbench(Tools(), static_cast<int>(argv.size()), argv.data());
    errors_ = ::testing::internal::GetCapturedStderr();
    return status;
  }
  fs::path dir_;
  std::string errors_;
};

// The final undo drops the second liner run. So out.json holds a line and a circle, a.csv is
// written, and b.csv never exists.
TEST_F(WorkbenchCommandLineTest, AScriptRunsToolsInTurnWithUndoAndSavesTheResultAndTheKeptFiles) {
  write("s.wb", "run liner --list " + path("a.csv") + "\npoint 10,20\n" +
                    "run circler\npoint 30,40\nrun liner --list " + path("b.csv") +
                    "\npoint 1,1\nundo\n");
  ASSERT_EQ(kExitOk, run({"--drawing", path("in.json"), "--script", path("s.wb"), "--out",
                          path("out.json"), "--transcript", path("t.txt")}))
      << errors_;
  EXPECT_EQ((std::vector<std::string>{"line", "circle"}), Kinds(readDrawingFile(dir_ / "out.json")));
  EXPECT_EQ("10.000000,20.000000\n", read("a.csv"));
  EXPECT_FALSE(fs::exists(dir_ / "b.csv"));
  // The transcript replays to the same drawing.
  ASSERT_EQ(kExitOk, run({"--drawing", path("in.json"), "--replay", path("t.txt"), "--out",
                          path("again.json")}))
      << errors_;
  // The two saved files are compared as text, so the replay must match byte for byte.
  EXPECT_EQ(read("out.json"), read("again.json"));
}

TEST_F(WorkbenchCommandLineTest, AFailingRunOrUndoStopsTheScriptWithItsLineAndSavesNothing) {
  const std::tuple<const char*, int, const char*> cases[] = {
      {"run liner\npoint 1,1\nrun circler\nselect none\n", kExitScript, "s.wb:4: waiting for a point pick"},
      {"run liner\npoint 1,1\nundo\nundo\n", kExitScript, "s.wb:4: there is no run to undo"},
      {"redo\n", kExitScript, "s.wb:1: there is no run to redo"},
      {"run breaker\n", kExitHostFault, "s.wb:1: breaker: stale position"},
      {"run liner\npoint 1,1\nrun nobody\n", kExitBadFile, "s.wb:3: there is no program nobody"},
  };
  for (const auto& [script, status, message] : cases) {
    write("s.wb", script);
    EXPECT_EQ(status, run({"--drawing", path("in.json"), "--script", path("s.wb"), "--out",
                           path("out.json")}))
        << script;
    EXPECT_NE(std::string::npos, errors_.find(message)) << errors_;
    EXPECT_FALSE(fs::exists(dir_ / "out.json")) << script;
  }
}

// The workbench saves as the programs do: an SFC result on the sheet asked, a sheet it
// does not know refused before anything runs.
TEST_F(WorkbenchCommandLineTest, AScriptSavesSfcOnTheSheetAsked) {
  // The A3 result's sheet feature carries the output's stem, road, and 420 by 297 millimetres. The
  // unknown sheet B4 exits with kExitUsage before anything is written.
  write("s.wb", "run liner\npoint 30000,20000\n");
  ASSERT_EQ(kExitOk, run({"--drawing", path("in.json"), "--script", path("s.wb"), "--out", path("road.sfc"),
                          "--sfc-sheet", "A3"}))
      << errors_;
  EXPECT_NE(std::string::npos, read("road.sfc").find(R"(drawing_sheet_feature(\'road\','3','1','420','297'))"));
  EXPECT_EQ(kExitUsage, run({"--drawing", path("in.json"), "--script", path("s.wb"), "--out", path("x.sfc"),
                             "--sfc-sheet", "B4"}));
  EXPECT_NE(std::string::npos, errors_.find("expected A0, A1, A2, A3, A4 or FREE:WxH (whole millimetres), found B4"))
      << errors_;
  EXPECT_FALSE(fs::exists(dir_ / "x.sfc"));
}

// A DXF drawing's texts are read in the encoding asked, as the programs read them.
TEST_F(WorkbenchCommandLineTest, ADxfDrawingIsReadInTheEncodingAsked) {
  // firstText reads the saved drawing's first entity as a FixedText. std::get throws if that
  // entity is another kind.
  const fs::path kana = fs::path(SUITE_SOURCE_DIR) / "tests/common/files/dxf/fixtures/jp_r12_kana_utf8like.dxf";
  write("s.wb", "run circler\npoint 1,1\n");
  const auto firstText = [&] {
    const Drawing d = readDrawingFile(dir_ / "out.json");
    return std::get<FixedText>(d.at(d.allInOrder().front()).shape).text;
  };
  // Without --dxf-encoding the texts are read as CP932 and stderr says so. With UTF-8 the same
  // bytes give another text, and an unknown encoding name exits with kExitUsage.
  ASSERT_EQ(kExitOk, run({"--drawing", kana.string(), "--script", path("s.wb"), "--out", path("out.json")}))
      << errors_;
  EXPECT_EQ("ﾅｶ", firstText());
  EXPECT_NE(std::string::npos, errors_.find("its texts are read as CP932")) << errors_;
  ASSERT_EQ(kExitOk, run({"--drawing", kana.string(), "--script", path("s.wb"), "--out", path("out.json"),
                          "--dxf-encoding", "UTF-8"}))
      << errors_;
  EXPECT_EQ("Ŷ", firstText());
  EXPECT_EQ(kExitUsage, run({"--drawing", kana.string(), "--script", path("s.wb"), "--out", path("out.json"),
                             "--dxf-encoding", "NO-SUCH-PAGE"}));
  EXPECT_NE(std::string::npos, errors_.find("unknown encoding \"NO-SUCH-PAGE\"")) << errors_;
}

// Lines left in a run's block after its program ended are named, as a program alone
// names them, and the script goes on with the next run.
TEST_F(WorkbenchCommandLineTest, LinesAProgramDidNotReadAreNamed) {
  write("s.wb", "run circler\npoint 1,1\npoint 2,2\nrun circler\npoint 3,3\n");
  ASSERT_EQ(kExitOk, run({"--drawing", path("in.json"), "--script", path("s.wb"), "--out",
                          path("out.json")}));
  EXPECT_NE(std::string::npos, errors_.find("warning: circler ended before "))
      << errors_;
  EXPECT_NE(std::string::npos, errors_.find("s.wb:3: point 2,2"))
      << errors_;
  EXPECT_EQ(2u, readDrawingFile(dir_ / "out.json").size());
}

}  // namespace
}  // namespace cad
