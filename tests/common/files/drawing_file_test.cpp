// Drawing files on disk: atomic writing never leaves a half-written target or a
// temporary file behind.
#include "common/files/drawing_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/files/native/drawing_json.h"
#include "tests/support/sample_drawing.h"

namespace cad {
namespace {

namespace fs = std::filesystem;

// The folder is named by process id and test name so that concurrent runs stay apart. It is
// emptied before each test and removed after it.
class DrawingFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() /
              ("files_tests_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The names in the test's folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder_))
      out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  static std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Returns the DrawingFileError message, or "" when nothing is thrown. Other exceptions pass
  // through.
  static std::string errorOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const DrawingFileError& e) {
      return e.what();
    }
    return "";
  }

  fs::path folder_;
};

std::string textOf(const Drawing& drawing) {
  std::ostringstream out;
  writeDrawing(drawing, out);
  return out.str();
}

// The target starts with longer content, so any leftover tail would make the comparison fail. Only
// out.json may remain afterwards.
TEST_F(DrawingFile, WritesReadsAndReplaces) {
  const fs::path target = folder_ / "out.json";
  std::ofstream(target) << "an older and longer content than the new one will be, many times over";
  const Drawing drawing = test::sampleDrawing();
  writeDrawingFileAtomically(drawing, target);
  EXPECT_EQ(contentOf(target), textOf(drawing));
  EXPECT_EQ(textOf(readDrawingFile(target)), textOf(drawing));
  EXPECT_EQ(names(), std::vector<std::string>{"out.json"});
}

TEST_F(DrawingFile, WritesTextExactly) {
  const fs::path target = folder_ / "picture.svg";
  writeTextFileAtomically("<svg>図</svg>\n", target);
  EXPECT_EQ(contentOf(target), "<svg>図</svg>\n");
  EXPECT_EQ(names(), std::vector<std::string>{"picture.svg"});
}

// The message names the target and the system's reason, and nothing is left in the folder.
TEST_F(DrawingFile, MissingFolderFailsAndCreatesNothing) {
  const fs::path target = folder_ / "missing" / "out.json";
  const std::string message =
      errorOf([&] { writeDrawingFileAtomically(test::sampleDrawing(), target); });
  EXPECT_EQ(message,
            target.string() + ": cannot create a file in its folder: No such file or directory");
  EXPECT_TRUE(names().empty());
}

// The target is a directory with an entry inside, so replacing it fails. The 17 extra characters
// are ": cannot replace:". The directory survives and no temporary file is left.
TEST_F(DrawingFile, FailedRenameRemovesTheTemporaryAndKeepsTheTarget) {
  const fs::path target = folder_ / "out.json";
  fs::create_directories(target / "inside");
  const std::string message = errorOf([&] { writeTextFileAtomically("new", target); });
  EXPECT_EQ(message.substr(0, target.string().size() + 17), target.string() + ": cannot replace:");
  EXPECT_EQ(names(), std::vector<std::string>{"out.json"});
  EXPECT_TRUE(fs::is_directory(target / "inside"));
}

// A text byte that is not valid UTF-8 fails the write and names entity #1. The target keeps "old"
// and no other file appears.
TEST_F(DrawingFile, UnwritableDrawingLeavesTheTargetAlone) {
  const fs::path target = folder_ / "out.json";
  std::ofstream(target) << "old";
  Drawing drawing;
  drawing.add({0, 0, Pen{}, FixedText{"bad \xff byte", {0, 0}, 0, 0, {}}});
  const std::string message = errorOf([&] { writeDrawingFileAtomically(drawing, target); });
  EXPECT_EQ(message,
            target.string() + ": the drawing cannot be written: entity #1: text is not valid UTF-8");
  EXPECT_EQ(contentOf(target), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"out.json"});
}

// Read errors start with the path: a missing file gives the system's reason, and a zero scale
// divisor gives its JSON place, scale[1].
TEST_F(DrawingFile, ReadingNamesTheFile) {
  const fs::path missing = folder_ / "none.json";
  EXPECT_EQ(errorOf([&] { readDrawingFile(missing); }),
            missing.string() + ": cannot be opened: No such file or directory");
  const fs::path broken = folder_ / "broken.json";
  std::ofstream(broken)
      << "{\n\"format\": \"civil-drawing\",\n\"version\": 1,\n\"scale\": [1, 0]\n}\n";
  EXPECT_EQ(errorOf([&] { readDrawingFile(broken); }),
            broken.string() + ": scale[1]: the scale's divisor must not be 0");
}

}  // namespace
}  // namespace cad
