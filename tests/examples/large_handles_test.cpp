// Every example session on its drawing with the handles spread over the whole range a
// file may hold (1 to 2,147,483,647): the same drawing comes out as with the small
// handles (apart from the handles themselves), and no program's time or memory grows
// with the value of a handle.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/files/drawing_file.h"
#include "common/files/native/drawing_json.h"

extern char** environ;

namespace cad {
namespace {

namespace fs = std::filesystem;

// Sanitizers make a run several times slower and larger; the fault this guards
// against took seconds and gigabytes.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSlack = 10;
#else
constexpr double kSlack = 1;
#endif
constexpr double kMostSeconds = 2 * kSlack;
constexpr double kMostMegabytes = 100 * kSlack;

const std::map<std::string, std::string> kPrograms{
    {"brenlow", BRENLOW_EXE},   {"pellick", PELLICK_EXE}, {"morvik", MORVIK_EXE},
    {"torvane", TORVANE_EXE},   {"quellin", QUELLIN_EXE}, {"sokuten", SOKUTEN_EXE},
    {"dunmark", DUNMARK_EXE},   {"alignment_import", ALIGNMENT_IMPORT_EXE},
};

struct Session {
  fs::path script;
  std::string program, drawing, hostVersion, options;
};

Session sessionOf(const fs::path& script) {
  Session s{script, "", "", "", ""};
  std::ifstream in(script);
  for (std::string line; std::getline(in, line);) {
    const auto header = [&](const char* name, std::string& into) {
      const std::string prefix = std::string("# ") + name + ": ";
      if (line.rfind(prefix, 0) == 0 && into.empty()) into = line.substr(prefix.size());
    };
    header("program", s.program);
    header("drawing", s.drawing);
    header("host version", s.hostVersion);
    header("options", s.options);
  }
  return s;
}

// The drawing with each entity's handle `map`ped, in the same order.
Drawing renumbered(const Drawing& d, const std::map<Handle, Handle>& map) {
  Drawing out;
  out.hostVersion = d.hostVersion;
  out.scaleA = d.scaleA;
  out.scaleB = d.scaleB;
  out.layers = d.layers;
  out.modal = d.modal;
  std::function<void(Handle, Handle)> copy = [&](Handle h, Handle parent) {
    Entity e = d.at(h);
    e.handle = map.at(h);
    std::vector<Handle> members;
    if (auto* group = std::get_if<Group>(&e.shape)) members = std::exchange(group->members, {});
    if (parent == 0) {
      out.add(e);
    } else {
      out.addToGroup(map.at(parent), e);
    }
    for (Handle m : members) copy(m, h);
  };
  for (Handle h : d.topLevel()) copy(h, 0);
  return out;
}

// The handles of a drawing spread evenly up to the largest a file may hold, in the
// same order; `map` tells where each went.
Drawing spread(const Drawing& small, std::map<Handle, Handle>& map) {
  const std::vector<Handle> all = small.allInOrder();
  Handle highest = 1;
  for (Handle h : all) highest = std::max(highest, h);
  const std::int64_t step = (std::int64_t{kLargestHandle} - 1) / highest;
  for (Handle h : all) {
    map[h] = static_cast<Handle>(1 + (std::int64_t{h} - 1) * step + (h == highest ? step - 1 : 0));
  }
  return renumbered(small, map);
}

// The script with every "#handle" of an action line moved as the drawing's were.
std::string spreadScript(const fs::path& script, const std::map<Handle, Handle>& map) {
  std::ifstream in(script);
  std::ostringstream out;
  const std::regex handle(R"((^|\s)#(\d+)\b)");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#", 0) == 0) {
      out << line << "\n";
      continue;
    }
    std::string moved;
    auto begin = std::sregex_iterator(line.begin(), line.end(), handle);
    std::size_t at = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
      moved += line.substr(at, static_cast<std::size_t>(it->position()) - at);
      const Handle h = std::stoi((*it)[2]);
      moved += (*it)[1].str() + "#" + std::to_string(map.count(h) != 0 ? map.at(h) : h);
      at = static_cast<std::size_t>(it->position() + it->length());
    }
    out << moved << line.substr(at) << "\n";
  }
  return out.str();
}

// The drawing as text with its handles renumbered in drawing order, so that two runs
// that differ only in handles give the same text.
std::string canonical(const Drawing& d) {
  std::map<Handle, Handle> order;
  for (Handle h : d.allInOrder()) order.emplace(h, static_cast<Handle>(order.size() + 1));
  std::ostringstream text;
  writeDrawing(renumbered(d, order), text);
  return text.str();
}

struct ProgramRun {
  int status = -1;
  double seconds = 0;
  double megabytes = 0;
};

ProgramRun runProgram(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  ProgramRun run;
  if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) return run;
  posix_spawn_file_actions_destroy(&quiet);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.megabytes = static_cast<double>(usage.ru_maxrss) / 1024;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

std::vector<std::string> commandOf(const Session& s, const fs::path& drawing, const fs::path& script,
                                   const fs::path& out) {
  std::vector<std::string> command{kPrograms.at(s.program), "--drawing", drawing.string(), "--script",
                                   script.string(), "--out", (out / "result.json").string()};
  if (!s.hostVersion.empty()) command.insert(command.end(), {"--host-version", s.hostVersion});
  std::istringstream words(std::regex_replace(s.options, std::regex(R"(\{out\})"), out.string()));
  for (std::string word; words >> word;) {
    // Inputs named from the source folder, as the examples' own runs name them.
    command.push_back(word.rfind("examples/", 0) == 0 ? (fs::path(SUITE_SOURCE_DIR) / word).string() : word);
  }
  return command;
}

TEST(LargeHandles, EveryExampleSessionGivesTheSameDrawingInTheSameTimeAndMemory) {
  const fs::path examples = fs::path(SUITE_SOURCE_DIR) / "examples";
  std::vector<fs::path> scripts;
  for (const auto& entry : fs::recursive_directory_iterator(examples)) {
    if (entry.path().extension() == ".session") scripts.push_back(entry.path());
  }
  std::sort(scripts.begin(), scripts.end());
  ASSERT_GE(scripts.size(), 20u);
  const fs::path work = fs::temp_directory_path() / ("large_handles_" + std::to_string(getpid()));
  for (const fs::path& script : scripts) {
    const Session s = sessionOf(script);
    SCOPED_TRACE(script.filename().string());
    ASSERT_EQ(1u, kPrograms.count(s.program)) << s.program;
    const fs::path small = work / script.stem() / "small";
    const fs::path large = work / script.stem() / "large";
    fs::create_directories(small);
    fs::create_directories(large);
    std::map<Handle, Handle> map;
    const Drawing drawing = readDrawingFile(script.parent_path() / s.drawing);
    writeDrawingFileAtomically(spread(drawing, map), large / "drawing.json");
    std::ofstream(large / "session.txt") << spreadScript(script, map);

    const ProgramRun smallRun = runProgram(commandOf(s, script.parent_path() / s.drawing, script, small));
    const ProgramRun largeRun = runProgram(commandOf(s, large / "drawing.json", large / "session.txt", large));
    ASSERT_EQ(0, smallRun.status);
    ASSERT_EQ(0, largeRun.status);
    EXPECT_LT(largeRun.seconds, kMostSeconds);
    EXPECT_LT(largeRun.megabytes, kMostMegabytes);
    EXPECT_EQ(canonical(readDrawingFile(small / "result.json")), canonical(readDrawingFile(large / "result.json")));
  }
  fs::remove_all(work);
}

}  // namespace
}  // namespace cad
