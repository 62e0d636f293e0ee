// Opening and saving large drawings, measured side by side in one run, each step in a
// process of its own so that its peak memory is its own (the driver stays small: a
// child's peak counts what the driver holds when it starts the child):
//  - a generated drawing of 1,000,000 lines and texts, written by the suite: a bare
//    nlohmann DOM parse of the file, then the suite opening and saving it (the time
//    and peak memory of both), whether the saved file is byte-identical, and its size
//    against the same drawing written compactly by Python's json;
//  - morvik end to end on a drawing of 32,767 bar groups: open, draw the schedule, save.
// Usage: drawing_file_bench [--entities N] [--groups N] [--keep DIR]
// Build it in a Release tree (see docs/drawing-format.md, "Benchmark").
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bar_group_drawing.h"
#include "bench/lines_and_texts.h"
#include "common/files/drawing_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Measured {
  double seconds = 0;
  double peakMegabytes = 0;
  int status = 0;
};

// Runs a command to its end; its wall time and its peak resident memory (which counts
// the few megabytes of this small driver the child starts from).
Measured Run(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    std::cerr << "cannot start " << command[0] << "\n";
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Measured m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (m.status != 0) {
    std::cerr << command[0] << " " << (command.size() > 1 ? command[1] : "") << " ended with "
              << m.status << "\n";
    std::exit(1);
  }
  return m;
}

double Megabytes(const fs::path& file) { return static_cast<double>(fs::file_size(file)) / 1e6; }

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Compares two files a block at a time.
bool SameBytes(const fs::path& a, const fs::path& b) {
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  std::vector<char> x(1 << 20);
  std::vector<char> y(1 << 20);
  for (;;) {
    first.read(x.data(), static_cast<std::streamsize>(x.size()));
    second.read(y.data(), static_cast<std::streamsize>(y.size()));
    if (first.gcount() != second.gcount()) return false;
    if (first.gcount() == 0) return true;
    if (!std::equal(x.begin(), x.begin() + first.gcount(), y.begin())) return false;
  }
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

// The steps that run in processes of their own.
int Child(const std::string& step, char** args) {
  if (step == "nlohmann") {
    const std::string text = ReadAll(args[0]);
    const nlohmann::json parsed = nlohmann::json::parse(text);
    return parsed.is_object() ? 0 : 1;
  }
  if (step == "open-save") {
    const cad::Drawing d = cad::readDrawingFile(args[0]);
    cad::writeDrawingFileAtomically(d, args[1]);
    return 0;
  }
  if (step == "lines-and-texts") {
    cad::writeDrawingFileAtomically(LinesAndTexts(std::stoi(args[0])), args[1]);
    return 0;
  }
  if (step == "bar-groups") {
    cad::writeDrawingFileAtomically(bench::MakeDrawing(std::stoi(args[0])), args[1]);
    return 0;
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--child") return Child(argv[2], argv + 3);
  int entities = 1000000;
  int groups = 32767;
  std::string keep;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--entities") entities = std::stoi(argv[i + 1]);
    if (option == "--groups") groups = std::stoi(argv[i + 1]);
    if (option == "--keep") keep = argv[i + 1];
  }
  const fs::path dir = keep.empty() ? fs::temp_directory_path() /
                                          ("drawing_file_bench_" + std::to_string(::getpid()))
                                    : fs::path(keep);
  fs::create_directories(dir);
  const std::string self = fs::read_symlink("/proc/self/exe");

  // The drawing of lines and texts.
  const fs::path input = dir / "lines_and_texts.json";
  const fs::path saved = dir / "saved_again.json";
  const fs::path compact = dir / "python_compact.json";
  Run({self, "--child", "lines-and-texts", std::to_string(entities), input});
  const double fileMb = Megabytes(input);
  const Measured nlohmann = Run({self, "--child", "nlohmann", input});
  const Measured suite = Run({self, "--child", "open-save", input, saved});
  const bool identical = SameBytes(input, saved);
  Run({"python3", "-c",
       "import json, sys\n"
       "with open(sys.argv[1], encoding='utf-8') as f: d = json.load(f)\n"
       "with open(sys.argv[2], 'w', encoding='utf-8') as f:\n"
       "    json.dump(d, f, ensure_ascii=False, separators=(',', ':'))\n",
       input, compact});
  const double compactMb = Megabytes(compact);

  // Morvik end to end.
  const fs::path bars = dir / "bar_groups.json";
  const fs::path script = dir / "schedule.session";
  const fs::path schedule = dir / "schedule.json";
  Run({self, "--child", "bar-groups", std::to_string(groups), bars});
  std::ofstream(script) << "click 実行\n"
                        << bench::SelectAll(groups)
                        << "click アルファベット順\nok\npoint 0,-1000\n";
  const Measured morvik =
      Run({MORVIK_EXE, "--drawing", bars, "--script", script, "--out", schedule});

  std::printf("Drawing of %d lines and texts, written by the suite: %.1f MB\n", entities, fileMb);
  std::printf("  %-40s %8s %12s\n", "", "time", "peak memory");
  std::printf("  %-40s %7.2f s %9.0f MB\n", "bare nlohmann DOM parse", nlohmann.seconds,
              nlohmann.peakMegabytes);
  std::printf("  %-40s %7.2f s %9.0f MB\n", "suite: open and save", suite.seconds,
              suite.peakMegabytes);
  std::printf("  open and save within the nlohmann time: %s (%.2fx)\n",
              Verdict(suite.seconds <= nlohmann.seconds), suite.seconds / nlohmann.seconds);
  std::printf("  peak memory within 2x the file: %s (%.2fx)\n",
              Verdict(suite.peakMegabytes <= 2 * fileMb), suite.peakMegabytes / fileMb);
  std::printf("  saved again byte-identical: %s\n", identical ? "yes" : "NO");
  std::printf(
      "  Python's compact json of the same drawing: %.1f MB; the suite's file is %.3fx "
      "(at most 1.2x: %s)\n",
      compactMb, fileMb / compactMb, Verdict(fileMb <= 1.2 * compactMb));
  std::printf(
      "Morvik on %d bar groups (%.1f MB), open, schedule, save: %.2f s, %.0f MB "
      "(under 2 s: %s, under 400 MB: %s)\n",
      groups, Megabytes(bars), morvik.seconds, morvik.peakMegabytes, Verdict(morvik.seconds < 2),
      Verdict(morvik.peakMegabytes < 400));
  if (keep.empty()) fs::remove_all(dir);
  return 0;
}
