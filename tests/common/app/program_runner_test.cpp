// The shared command line: what is saved, what is refused, and the exit status.
#include "common/app/program_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>

#include "common/files/drawing_file.h"
#include "common/host/interaction.h"

namespace cad {
namespace {

namespace fs = std::filesystem;

// The runner's options for this program: "--list" names an output file that is written with the
// drawing and named in the run's last line, "--label" takes a value, and "--no-label" is a switch
// that takes none.
const ProgramInfo kInfo{"tester", "テスト", {{"--list", "a list of the point", true},
                                               {"--label", "a text for the list", false},
                                               {"--no-label", "the list without a label", false, true}}};

// Asks for a point and draws a line to it from the origin, labelled with the host version.
void DrawToPoint(ProgramContext& context) {
  // When no --drawing is given, the test for that case expects the run to end with a message box
  // and kExitProgramEnded rather than reach the drawing steps below.
  HostConnection host = connectToHost(context.objects, context.user);
  // This prompt is what the transcript records as "prompt: 終点を指示して下さい", before the picked point.
  host.app.setmessage("終点を指示して下さい");
  // A script line "point 30,40" answers this, and the transcript then records "point (30, 40)".
  const Point p = pickPoint(host.doc);
  host.doc.addline(0, 0, p.x, p.y);
  // The text is the host version, so "--host-version 901" shows up as the text "901". The drawing
  // gains two top-level entities in this order: the line, then the text.
  host.doc.addfixedtext(host.app.getversion(), p.x, p.y, 0, 0);
  // "--no-label" wins over "--label". Without either, the label is "point". With "--label 終点" and
  // the point 30,40, the list reads "終点,30.000000", because std::to_string prints six decimals.
  const std::string label =
      context.extras.given("--no-label") ? "" : context.extras.value("--label").value_or("point");
  // The text is only handed to the runner here. The output tests show it reaches the file only
  // when the whole run succeeds.
  context.extras.setOutput("--list", label + "," + std::to_string(p.x) + "\n");
}

// Each test gets its own temporary folder, named from the random seed and the test's name, so
// tests that run side by side or again do not share files.
class ProgramRunnerTest : public ::testing::Test {
 protected:
  // Every test starts with in.json, a valid drawing with no entities, which the runner reads as
  // the host's drawing.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("runner_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clearing first removes anything an earlier run with the same seed left behind, which would
    // otherwise fool the exists checks.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    write("in.json", R"({"format": "civil-drawing", "version": 1, "entities": []})");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Gives the full path as a string, as the command line wants it, for a name inside the test's
  // folder.
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  void write(const std::string& name, const std::string& text) const {
    // Binary mode writes the text byte for byte, so the comparisons with read are exact.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Checks only this folder, so a file the runner refused to write leaves nothing here.
  bool exists(const std::string& name) const { return fs::exists(dir_ / name); }

  // Runs the program with these arguments; keeps what it wrote on standard error.
  int run(std::vector<std::string> args) {
    // The program name goes first because runProgram reads argv as a real main would, with
    // argument 0 the program's own name.
    args.insert(args.begin(), "tester");
    std::vector<const char*> argv;
    // The pointers point into args, which lives until run returns, so argv stays valid for the
    // whole call.
    for (const auto& a : args) argv.push_back(a.c_str());
    ::testing::internal::CaptureStderr();
    const int status = runProgram(kInfo, body_, static_cast<int>(argv.size()), argv.data());
    // Tests compare errors_ in full, so whatever the runner writes to standard error is kept
    // whole.
    errors_ = ::testing::internal::GetCapturedStderr();
    return status;
  }

  fs::path dir_;
  std::string errors_;
  // Tests that need a different program body replace this, as the unexpected-failure test does.
  ProgramBody body_ = DrawToPoint;
};

// One line is drawn from a script, and every output kind is written. The input file must come back
// unchanged.
TEST_F(ProgramRunnerTest, SavesTheDrawingItsPictureAndTranscriptAndLeavesTheInputAlone) {
  write("s.session", "# draw one line\npoint 30,40\n");
  const std::string before = read("in.json");
  ASSERT_EQ(kExitOk, run({"--drawing", path("in.json"), "--script", path("s.session"), "--out",
                          path("out.json"), "--svg", path("out.svg"), "--transcript",
                          path("t.txt"), "--host-version", "901"}))
      << errors_;
  EXPECT_EQ(before, read("in.json"));
  const Drawing out = readDrawingFile(dir_ / "out.json");
  ASSERT_EQ(2u, out.topLevel().size());
  EXPECT_EQ((Point{30, 40}), std::get<Line>(out.at(out.topLevel()[0]).shape).p2);
  EXPECT_EQ("901", std::get<FixedText>(out.at(out.topLevel()[1]).shape).text);
  EXPECT_NE(std::string::npos, read("out.svg").find("<svg"));
  EXPECT_EQ("prompt: 終点を指示して下さい\npoint (30, 40)\n", read("t.txt"));
}

// A person at the terminal asks what lies near a point and what an entity is, between
// the answers; the run ends with a line saying what was saved where.
TEST_F(ProgramRunnerTest, OnTheTerminalListAndShowAnswerAndTheLastLineTellsWhatWasSaved) {
  // Entity 7 lies on layer 10, named "鉄筋". Entity 8 has no layer, so it is listed as layer 0. The
  // two lines are 50 apart, so the point 50,1 lies 1 from #7 and 49 from #8.
  write("in.json", R"({"format": "civil-drawing", "version": 1,
    "layers": [{"number": 10, "name": "鉄筋"}],
    "entities": [{"handle": 7, "kind": "line", "layer": 10, "p1": [0, 0], "p2": [100, 0]},
                 {"handle": 8, "kind": "line", "p1": [0, 50], "p2": [100, 50]}]})");
  // Each case runs the same typed answers. The first case asks for three outputs, the second for
  // none, and each gives the last line the run must end with.
  struct Case {
    std::vector<std::string> outputs;
    std::string lastLine;
  };
  const Case cases[] = {
      {{"--out", "out.json", "--svg", "out.svg", "--list", "list.csv"},
       "done: saved " + path("out.json") + ", " + path("out.svg") + ", " + path("list.csv")},
      {{}, "done: nothing was saved (no --out)"},
  };
  for (const Case& c : cases) {
    // In order, the typed answers list near a point with the default reach, list within 100, show
    // an entity, ask for a missing handle, try a show without the "#", and finally answer the
    // point prompt that ends the run.
    std::istringstream typed("list 50,1\nlist 50,1 100\nshow #7\nshow #99\nshow 7\npoint 30,40\n");
    // Standard input is pointed at the typed text so the runner reads it as if a person were
    // typing.
    std::streambuf* keyboard = std::cin.rdbuf(typed.rdbuf());
    std::vector<std::string> args{"--drawing", path("in.json")};
    // Outputs come in pairs of flag and file name, and each name is turned into a path in the
    // test's folder.
    for (std::size_t i = 0; i < c.outputs.size(); i += 2) {
      args.push_back(c.outputs[i]);
      args.push_back(path(c.outputs[i + 1]));
    }
    ::testing::internal::CaptureStdout();
    const int status = run(args);
    const std::string shown = ::testing::internal::GetCapturedStdout();
    // Standard input is restored before the assertion below, so a failing case does not leave
    // std::cin on a stream that is about to be destroyed.
    std::cin.rdbuf(keyboard);
    ASSERT_EQ(kExitOk, status) << errors_;
    // Within a fiftieth of the drawing: only #7; within 100 both, nearest first.
    EXPECT_NE(std::string::npos,
              shown.find("> #7 line, layer 10 \"鉄筋\": 0,0 to 100,0 (distance 1)\n> "));
    // With a reach of 100, both lines qualify, and they are listed nearest first: #7 at distance
    // 1, then #8 at 49.
    EXPECT_NE(std::string::npos,
              shown.find("> #7 line, layer 10 \"鉄筋\": 0,0 to 100,0 (distance 1)\n"
                         "#8 line, layer 0: 0,50 to 100,50 (distance 49)\n"));
    // "show #7" prints the entity and then its pen on a second, indented line.
    EXPECT_NE(std::string::npos,
              shown.find("> #7 line, layer 10 \"鉄筋\": 0,0 to 100,0\n  pen: colour 255,255,255, width 1, style 0\n"));
    EXPECT_NE(std::string::npos, shown.find("> the drawing has no #99\n"));
    // "show 7" lacks the "#" and is refused with a hint, and the session goes on.
    EXPECT_NE(std::string::npos, shown.find("> not accepted: write show #HANDLE, as in show #12\n"));
    // The last line, after the prompt of the answer that ended the run (typed answers
    // are not echoed here as a terminal shows them).
    EXPECT_EQ("> " + c.lastLine + "\n", shown.substr(shown.rfind('\n', shown.size() - 2) + 1));
  }
}

// A transcript, of a window session say, is played again by the answers it records.
TEST_F(ProgramRunnerTest, ReplaysTheAnswersOfATranscript) {
  // The first run writes the transcript that the second run plays back.
  write("s.session", "point 30,40\n");
  ASSERT_EQ(kExitOk, run({"--drawing", path("in.json"), "--script", path("s.session"),
                          "--transcript", path("t.txt")}));
  // The replayed run is given a new transcript, and it must match the first one exactly, so a
  // replay gives the same answers to the same prompts.
  ASSERT_EQ(kExitOk, run({"--drawing", path("in.json"), "--replay", path("t.txt"), "--out",
                          path("out.json"), "--transcript", path("again.txt")}))
      << errors_;
  EXPECT_EQ(read("t.txt"), read("again.txt"));
  const Drawing out = readDrawingFile(dir_ / "out.json");
  EXPECT_EQ((Point{30, 40}), std::get<Line>(out.at(out.topLevel()[0]).shape).p2);
}

// The window goes with neither a script nor a replay, and needs a display (or Qt's
// offscreen platform); without one the program says so instead of failing in Qt.
TEST_F(ProgramRunnerTest, TheWindowIsRefusedWhereItCannotOpen) {
  write("s.session", "point 30,40\n");
  // The window cannot be combined with a script, so the runner refuses with a usage error before
  // opening anything.
  EXPECT_EQ(kExitUsage, run({"--window", "--script", path("s.session")}));
  EXPECT_NE(std::string::npos, errors_.find("excludes")) << errors_;
  // DISPLAY is saved first so it can be set again once this check is done.
  const char* display = std::getenv("DISPLAY");
  const std::string kept = display ? display : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("QT_QPA_PLATFORM");
  // With no display variables and no Qt platform set, the runner refuses the window with a message
  // naming "--window" and writes no output.
  EXPECT_EQ(kExitUsage, run({"--window", "--drawing", path("in.json"), "--out", path("out.json")}));
  if (display) setenv("DISPLAY", kept.c_str(), 1);
  EXPECT_NE(std::string::npos, errors_.find("tester: --window: ")) << errors_;
  EXPECT_FALSE(exists("out.json"));
}

TEST_F(ProgramRunnerTest, WithoutADrawingTheHostIsMissing) {
  // The script answers the message box with "ok" and quotes the box's own text, which the
  // transcript then records together with the title and the button.
  write("s.session", "ok \"CADがインストールされていません。終了します。\"\n");
  // Without --drawing, the message box ends the program, which gives kExitProgramEnded rather than
  // a failure.
  EXPECT_EQ(kExitProgramEnded, run({"--script", path("s.session"), "--transcript", path("t.txt")}));
  EXPECT_EQ("message box [テスト] CADがインストールされていません。終了します。 (OK) -> OK\n",
            read("t.txt"));
}

// Each failure names its file and line or field, and nothing is saved.
TEST_F(ProgramRunnerTest, FailuresNameTheirPlaceAndSaveNothing) {
  // The drawing is cut off in the middle of the entities array, so it cannot be read.
  write("bad.json", "{\"format\": \"civil-drawing\",\n \"version\": 1,\n \"entities\": [\n");
  write("bad.session", "point 1,2\npoint one,two\n");
  write("misfit.session", "select none\n");
  write("short.session", "# nothing\n");
  write("good.session", "point 1,2\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"--drawing", path("bad.json"), "--script", path("good.session")}, kExitBadFile, "bad.json"},
      {{"--drawing", path("in.json"), "--script", path("bad.session")}, kExitBadFile,
       "bad.session:2"},
      {{"--drawing", path("in.json"), "--script", path("misfit.session")}, kExitScript,
       "misfit.session:1"},
      {{"--drawing", path("in.json"), "--script", path("short.session")}, kExitScript,
       "short.session:2"},
      {{"--drawing", path("in.json"), "--script", path("good.session"), "--out", path("in.json")},
       kExitUsage, "--overwrite-input"},
  };
  const std::string before = read("in.json");
  for (auto& c : cases) {
    c.args.insert(c.args.end(), {"--svg", path("out.svg")});
    // The usage case already has --out set to the input file, so only the other cases get
    // out.json. That keeps the clash with the input as the cause of the refusal.
    if (c.status != kExitUsage) c.args.insert(c.args.end(), {"--out", path("out.json")});
    EXPECT_EQ(c.status, run(c.args)) << c.message << ": " << errors_;
    EXPECT_NE(std::string::npos, errors_.find(c.message)) << errors_;
    EXPECT_FALSE(exists("out.json")) << c.message;
    EXPECT_FALSE(exists("out.svg")) << c.message;
    // In every failure case, the input drawing must come back unchanged.
    EXPECT_EQ(before, read("in.json")) << c.message;
  }
}

// A drawing or script that is missing, unreadable or a folder is a bad file: status 3,
// for both alike, with the file named.
TEST_F(ProgramRunnerTest, InputsThatCannotBeReadAreBadFiles) {
  write("good.session", "point 1,2\n");
  // 1e308 is a valid JSON number but outside the range the reader accepts for an angle, so the
  // error names the field's path.
  write("huge.json", R"({"format": "civil-drawing", "version": 1, "entities": [
    {"kind": "arc", "centre": [0, 0], "radius": 1, "startAngle": 0, "endAngle": 1e308}]})");
  // A folder given as a drawing or as a script must be reported as a folder, not as a file that
  // cannot be opened.
  fs::create_directory(dir_ / "folder");
  const std::string drawing = path("in.json");
  const std::string script = path("good.session");
  const struct {
    std::string drawing, script, message;
  } cases[] = {
      {path("missing.json"), script, "missing.json: cannot be opened"},
      {path("folder"), script, "folder: is a folder"},
      {"/proc/self/mem", script, "/proc/self/mem: "},
      {path("huge.json"), script, "huge.json: entities[0].endAngle: expected a number from"},
      {drawing, path("missing.session"), "missing.session: cannot open the script"},
      {drawing, path("folder"), "folder: is a folder"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kExitBadFile,
              run({"--drawing", c.drawing, "--script", c.script, "--out", path("out.json")}))
        << c.message << ": " << errors_;
    EXPECT_NE(std::string::npos, errors_.find(c.message)) << errors_;
    // Exactly one newline means the whole failure is told in a single line.
    EXPECT_EQ(1, std::count(errors_.begin(), errors_.end(), '\n')) << errors_;
    EXPECT_FALSE(exists("out.json")) << c.message;
  }
}

// A failure nobody expected ends the run with one line on standard error and status 6;
// no output is written, the transcript is kept.
TEST_F(ProgramRunnerTest, UnexpectedFailuresEndTheRunWithoutSaving) {
  write("s.session", "point 30,40\n");
  const struct {
    std::function<void()> fail;
    std::string message;
  } cases[] = {
      {[] { throw std::out_of_range("value out of range\nsecond line"); },
       "tester: unexpected failure: value out of range\\nsecond line; nothing was saved\n"},
      {[] { throw std::bad_alloc(); }, "tester: out of memory; nothing was saved\n"},
      {[] { throw 42; }, "tester: unexpected failure; nothing was saved\n"},
  };
  for (const auto& c : cases) {
    // The lambda captures the case by reference. The cases array outlives the loop, so the
    // reference stays valid for each run.
    body_ = [&c](ProgramContext& context) {
      DrawToPoint(context);
      c.fail();
    };
    EXPECT_EQ(kExitUnexpected, run({"--drawing", path("in.json"), "--script", path("s.session"),
                                    "--out", path("out.json"), "--svg", path("out.svg"), "--list",
                                    path("list.csv"), "--transcript", path("t.txt")}));
    EXPECT_EQ(c.message, errors_);
    EXPECT_FALSE(exists("out.json"));
    EXPECT_FALSE(exists("out.svg"));
    EXPECT_FALSE(exists("list.csv"));
    // The transcript is kept even though nothing else was saved. It still ends with the point
    // answered before the throw.
    EXPECT_EQ("prompt: 終点を指示して下さい\npoint (30, 40)\n", read("t.txt"));
  }
}

TEST_F(ProgramRunnerTest, WritesTheProgramsOwnOutputsWithTheDrawing) {
  write("s.session", "point 30,40\n");
  ASSERT_EQ(kExitOk, run({"--drawing", path("in.json"), "--script", path("s.session"), "--out",
                          path("out.json"), "--list", path("list.csv"), "--label", "終点"}))
      << errors_;
  // The label comes from "--label", and std::to_string prints 30 as "30.000000".
  EXPECT_EQ("終点,30.000000\n", read("list.csv"));
  EXPECT_TRUE(exists("out.json"));
}

// A switch takes no value: given anywhere it is set, and a word after it is no value of
// its own but a stray argument.
TEST_F(ProgramRunnerTest, AProgramsSwitchTakesNoValue) {
  write("s.session", "point 30,40\n");
  // The switch is accepted wherever it stands, here before --script, and it empties the label.
  ASSERT_EQ(kExitOk, run({"--drawing", path("in.json"), "--no-label", "--script", path("s.session"),
                          "--list", path("list.csv")}))
      << errors_;
  EXPECT_EQ(",30.000000\n", read("list.csv"));
  // "yes" after the switch is not taken as the switch's value. It is a stray argument, so the run
  // is refused and list2.csv is never written.
  EXPECT_EQ(kExitUsage, run({"--drawing", path("in.json"), "--no-label", "yes", "--script",
                             path("s.session"), "--list", path("list2.csv")}));
  EXPECT_FALSE(exists("list2.csv"));
}

// One output that cannot be written leaves every other output unwritten and old files
// untouched; the transcript alone is kept.
TEST_F(ProgramRunnerTest, OutputsAreWrittenAllOrNothing) {
  write("s.session", "point 30,40\n");
  // An old out.json is written first to show that a failed run leaves it untouched.
  write("out.json", "old");
  const int status = run({"--drawing", path("in.json"), "--script", path("s.session"), "--out",
                          path("out.json"), "--list", path("list.csv"), "--svg",
                          path("missing/out.svg"), "--transcript", path("t.txt")});
  EXPECT_EQ(kExitBadFile, status);
  EXPECT_NE(std::string::npos, errors_.find("missing/out.svg")) << errors_;
  EXPECT_EQ("old", read("out.json"));
  EXPECT_FALSE(exists("list.csv"));
  EXPECT_TRUE(exists("t.txt"));
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_)) left.insert(entry.path().filename());
  // Apart from the transcript, the folder holds exactly what was there before, so no partly
  // written file or temporary file is left behind.
  EXPECT_EQ((std::set<std::string>{"in.json", "s.session", "out.json", "t.txt"}), left);
}

TEST_F(ProgramRunnerTest, WarnsAboutActionsTheProgramNeverTook) {
  write("s.session", "point 1,2\nyes\n");
  EXPECT_EQ(kExitOk, run({"--drawing", path("in.json"), "--script", path("s.session")}));
  // The unused answer is named by file and line as a warning, and the run still succeeds.
  EXPECT_NE(std::string::npos, errors_.find("s.session:2: yes")) << errors_;
}

}  // namespace
}  // namespace cad

namespace cad {
namespace {

// A DXF drawing of another program: a line the model holds, an INSERT it carries, and
// a text that CP932 cannot hold.
constexpr const char* kUserDxf =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1027\n0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n5\n20\n2\nB\n0\nENDBLK\n5\n21\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n5\n30\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
    "0\nINSERT\n5\n31\n8\n0\n2\nB\n10\n5\n20\n5\n"
    "0\nTEXT\n5\n32\n8\n0\n10\n0\n20\n0\n40\n1\n1\n𠮷\n"
    "0\nENDSEC\n0\nEOF\n";

// A DXF file in and a DXF file out go through the same options as the native format, and the input
// file is not changed.
TEST_F(ProgramRunnerTest, DxfInAndOutThroughTheSameCommandLine) {
  write("in.dxf", kUserDxf);
  write("s.session", "point 30,40\n");
  ASSERT_EQ(kExitOk, run({"--drawing", path("in.dxf"), "--script", path("s.session"), "--out",
                          path("out.dxf")}))
      << errors_;
  EXPECT_EQ(kUserDxf, read("in.dxf"));
  EXPECT_EQ("", errors_);
  const Drawing out = readDrawingFile(dir_ / "out.dxf");
  // The line read from the DXF file keeps its handle: DXF handle "30" is hexadecimal, so it is
  // 0x30 here.
  EXPECT_EQ((Line{{0, 0}, {1, 1}}), std::get<Line>(out.at(0x30).shape));
  // The drawn line is at index 2 of the top level, after the entities the model took from the
  // file.
  EXPECT_EQ((Point{30, 40}), std::get<Line>(out.at(out.topLevel()[2]).shape).p2);
  // The INSERT is written back out with its own handle, 31. The group code is padded to three
  // characters, as in "  5".
  EXPECT_NE(std::string::npos, read("out.dxf").find("INSERT\n  5\n31\n"));
}

// Saving to the native format drops the INSERT and its block, so the runner warns about both by
// count before saving, and the save still goes ahead.
TEST_F(ProgramRunnerTest, SavingWhatTheFormatCannotKeepIsToldBeforehand) {
  write("in.dxf", kUserDxf);
  write("s.session", "point 30,40\n");
  ASSERT_EQ(kExitOk, run({"--drawing", path("in.dxf"), "--script", path("s.session"), "--out",
                          path("out.json")}));
  EXPECT_EQ("tester: warning: " + path("out.json") +
                ": the native drawing file does not keep what the DXF drawing held beyond the "
                "suite's entities: INSERT entities: 1, block definitions: 1; save as .dxf to keep them\n",
            errors_);
  EXPECT_TRUE(exists("out.json"));
}

// With "--dxf-version 2000" the text must be encoded in CP932, which cannot hold "𠮷". The whole
// save fails, and neither out.dxf nor out.svg is written.
TEST_F(ProgramRunnerTest, AnR2000SaveOfATextCp932CannotHoldFailsWithNothingWritten) {
  write("in.dxf", kUserDxf);
  write("s.session", "point 30,40\n");
  EXPECT_EQ(kExitBadFile, run({"--drawing", path("in.dxf"), "--script", path("s.session"), "--out",
                               path("out.dxf"), "--svg", path("out.svg"), "--dxf-version", "2000"}));
  EXPECT_EQ("tester: " + path("out.dxf") +
                ": the fixedText with handle 32: the text \"𠮷\" has \"𠮷\", which code page CP932 "
                "cannot hold\n",
            errors_);
  EXPECT_FALSE(exists("out.dxf"));
  EXPECT_FALSE(exists("out.svg"));
  EXPECT_EQ(kUserDxf, read("in.dxf"));
}

// The SFC writer also needs CP932. The error names the line in the SFC text, the feature and the
// entity handle, and nothing is written.
TEST_F(ProgramRunnerTest, AnSfcSaveOfATextCp932CannotHoldFailsWithNothingWritten) {
  write("in.json", R"({"format": "civil-drawing", "version": 1, "entities": [
      {"handle": 7, "kind": "fixedText", "text": "𠮷野家", "at": [0, 0]}]})");
  write("s.session", "point 30,40\n");
  EXPECT_EQ(kExitBadFile, run({"--drawing", path("in.json"), "--script", path("s.session"), "--out",
                               path("out.sfc"), "--svg", path("out.svg")}));
  EXPECT_EQ("tester: " + path("out.sfc") +
                ": line 37: text_string_feature (entity 7): str: the text \"𠮷野家\" has \"𠮷\", a character that "
                "CP932 cannot hold\n",
            errors_);
  EXPECT_FALSE(exists("out.sfc"));
  EXPECT_FALSE(exists("out.svg"));
}

TEST_F(ProgramRunnerTest, AnSfcDrawingInAndOutOnTheSheetAsked) {
  write("s.session", "point 30000,20000\n");
  // "--sfc-sheet A3" asks for an A3 sheet, which is written as 420 by 297 in the sheet feature.
  ASSERT_EQ(kExitOk, run({"--drawing", path("in.json"), "--script", path("s.session"), "--out", path("one.sfc"),
                          "--sfc-sheet", "A3"}))
      << errors_;
  EXPECT_NE(std::string::npos, read("one.sfc").find(R"(drawing_sheet_feature(\'one\','3','1','420','297'))"));
  // Read back by its content, whatever its name, and written again on the sheet it has.
  fs::copy_file(dir_ / "one.sfc", dir_ / "one.drawing");
  write("t.session", "point 10,10\n");
  ASSERT_EQ(kExitOk, run({"--drawing", path("one.drawing"), "--script", path("t.session"), "--out", path("two.sfc")}))
      << errors_;
  const Drawing two = readDrawingFile(path("two.sfc"));
  // Each run adds a line and its text, so reading the first SFC file and drawing again gives four
  // entities.
  ASSERT_EQ(4u, two.topLevel().size());  // the line and its text, twice
  EXPECT_EQ((Line{{0, 0}, {10, 10}}), std::get<Line>(two.at(two.topLevel()[2]).shape));
  // With no --sfc-sheet given, the second file keeps the sheet that was read from the first.
  EXPECT_NE(std::string::npos, read("two.sfc").find(R"(drawing_sheet_feature(\'one\','3','1','420','297'))"));
  // Sheet names outside A0 to A4 and FREE:WxH are refused as a usage error.
  EXPECT_EQ(kExitUsage, run({"--drawing", path("in.json"), "--script", path("s.session"), "--out", path("x.sfc"),
                             "--sfc-sheet", "B4"}));
  EXPECT_NE(std::string::npos, errors_.find("expected A0, A1, A2, A3, A4 or FREE:WxH (whole millimetres), found B4"))
      << errors_;
}

}  // namespace
}  // namespace cad
