// The inputs kept beside the fuzz target of the drawing reader (fuzz/regressions/):
// drawings that once ended a program with an abort or ran it out of memory. Each one
// now reads, or is refused with its place named; what reads writes back the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "common/files/drawing_file.h"
#include "common/files/native/drawing_json.h"
#include "fuzz/dxf_fuzz_input.h"
#include "tests/support/kept_fuzz_inputs.h"

namespace cad {
namespace {

namespace fs = std::filesystem;

std::string TextOf(const Drawing& drawing) {
  std::ostringstream out;
  writeDrawing(drawing, out);
  return out.str();
}

TEST(FuzzRegressions, EveryKeptDrawingReadsOrIsRefusedWithItsPlace) {
  std::string deepest = "entities[0]";
  for (int depth = 1; depth <= 256; ++depth) deepest += ".members[0]";
  // "" for a drawing that reads; else what the message says after the file's name.
  const std::map<std::string, std::string> expected = {
      {"arc_end_angle_1e308.json",
       "entities[0].endAngle: expected a number from -1e12 to 1e12, found 1e308"},
      {"blanks_then_word.json", "line 1, column 200001: syntax error: expected a value, found \"" +
                                    std::string(60, 'x') + "…\""},
      {"deep_groups.json", deepest + ".members: groups are nested deeper than 256 levels"},
      {"largest_handle_taken.json", ""},
      {"nan_attribute.json",
       "entities[0].attributes[0].value: expected a number, found the text \"NaN\""},
      {"nan_line_end.json", "entities[0].p2[0]: expected a number, found the text \"NaN\""},
      {"nested_lists.json", "line 1, column 1: expected an object at the top level, found a list"},
      {"number_1e400.json", "line 1, column 81: the number 1e400 is too large for this program"},
  };
  test::ForEachKeptFuzzInput(
      "drawing_reader", expected,
      [](const std::string& name, const fs::path& file, const std::string& outcome) {
        try {
          const Drawing d = readDrawingFile(file);
          EXPECT_EQ("", outcome) << name << " read";
          const std::string text = TextOf(d);
          std::istringstream again(text);
          EXPECT_EQ(text, TextOf(readDrawing(again, name))) << name;
        } catch (const DrawingFileError& e) {
          const std::string message = e.what();
          const std::size_t after = message.find(name + ": ");
          ASSERT_NE(std::string::npos, after) << message;
          EXPECT_EQ(outcome, message.substr(after + name.size() + 2)) << name;
        }
      });
}

// The DXF reader's kept inputs: each reads, and what it reads writes as DXF and reads
// back to the same drawing.
TEST(FuzzRegressions, EveryKeptDxfDrawingReadsAndWritesBack) {
  const std::map<std::string, std::string> expected = {
      {"group_without_handle.dxf", ""},  // a GROUP object whose handle code 5 became 4
  };
  test::ForEachKeptFuzzInput(
      "dxf_reader", expected,
      [](const std::string& name, const fs::path& file, const std::string&) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const Drawing d = readDxf(fuzz::dxfFuzzInput(bytes), name, [](const std::string&) {});
        const fs::path again = fs::temp_directory_path() / ("kept_" + name);
        writeDrawingFileAtomically(d, again);
        EXPECT_EQ(TextOf(d), TextOf(readDrawingFile(again, [](const std::string&) {}))) << name;
        fs::remove(again);
      });
}

// The SFC reader's kept inputs: each reads, and what it reads writes as SFC and reads
// back to the same drawing.
TEST(FuzzRegressions, EveryKeptSfcDrawingReadsAndWritesBack) {
  const std::map<std::string, std::string> expected = {
      // A header string ending in a CP932 character whose second byte is that of '\'.
      {"header_trail_backslash.sfc", ""},
  };
  test::ForEachKeptFuzzInput(
      "sfc_reader", expected,
      [](const std::string& name, const fs::path& file, const std::string&) {
        const Drawing d = readDrawingFile(file, [](const std::string&) {});
        const fs::path again = fs::temp_directory_path() / ("kept_" + name);
        writeDrawingFileAtomically(d, again);
        EXPECT_EQ(TextOf(d), TextOf(readDrawingFile(again, [](const std::string&) {}))) << name;
        fs::remove(again);
      });
}

// The fuzz target's inputs that move handles: every handle and pointer moves by the
// offset within 1..0x7FFFFFFF; the seed near the top reads, and a drawing read from it
// gives new entities handles above its own.
TEST(FuzzRegressions, DxfInputsMoveHandlesAcrossTheWholeRange) {
  EXPECT_EQ("  5\n11\n330\n7FFFFFFF\n 10\n5\n", fuzz::dxfFuzzInput(std::string("\xFF\x10\0\0\0", 5) +
                                                                      "  5\n1\n330\n7FFFFFEF\n 10\n5\n"));
  EXPECT_EQ("  5\n1\n", fuzz::dxfFuzzInput("  5\n1\n"));
  std::ifstream in(fs::path(SUITE_SOURCE_DIR) / "fuzz/seeds/dxf_reader/suite_r2013_handles_near_top.dxf",
                   std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Drawing d = readDxf(fuzz::dxfFuzzInput(bytes), "top.dxf", nullptr);
  EXPECT_GT(d.nextHandle(), static_cast<Handle>(0x7FFFF000));
  const Handle added = d.add({0, 0, Pen{}, Line{{0, 0}, {1, 1}}});
  const fs::path out = fs::temp_directory_path() / "top_again.dxf";
  writeDrawingFileAtomically(d, out);
  const Drawing back = readDrawingFile(out, [](const std::string&) {});
  EXPECT_TRUE(back.contains(added));
  fs::remove(out);
}

}  // namespace
}  // namespace cad
