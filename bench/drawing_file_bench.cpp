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

#if SUITE_BENCH_SIMDJSON
#include <simdjson.h>
#endif

#include "bench/bar_group_drawing.h"
#include "bench/lines_and_texts.h"
#include "common/files/drawing_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Measured {
  double seconds = 0;     // wall
  double cpuSeconds = 0;  // user and system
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
  m.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  m.peakMegabytes = static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;  // kilobytes on Linux; MB as files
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

#if SUITE_BENCH_SIMDJSON
// Visits every value of a document, reading every number as a double: the least any
// reader of the file has to do, by the fastest JSON parser at hand.
double SumNumbers(simdjson::ondemand::value value) {
  double sum = 0;
  switch (value.type().value()) {
    case simdjson::ondemand::json_type::object:
      for (auto field : value.get_object()) sum += SumNumbers(field.value().value());
      break;
    case simdjson::ondemand::json_type::array:
      for (auto item : value.get_array()) sum += SumNumbers(item.value());
      break;
    case simdjson::ondemand::json_type::number: sum += value.get_double().value(); break;
    case simdjson::ondemand::json_type::string: sum += static_cast<double>(value.get_string().value().size()); break;
    default: break;
  }
  return sum;
}
#endif

// The steps that run in processes of their own.
int Child(const std::string& step, char** args) {
#if SUITE_BENCH_SIMDJSON
  if (step == "simdjson") {
    const simdjson::padded_string text = simdjson::padded_string::load(args[0]).value();
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document document = parser.iterate(text).value();
    const double sum = SumNumbers(document.get_value().value());
    return sum == 0.5 ? 3 : 0;  // uses the sum, so that the walk is not left out
  }
#endif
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

// Runs each command `runs` times, taking turns, and gives each one's medians.
std::vector<Measured> Medians(const std::vector<std::vector<std::string>>& commands, int runs) {
  std::vector<std::vector<Measured>> all(commands.size());
  for (int r = 0; r < runs; ++r) {
    for (std::size_t c = 0; c < commands.size(); ++c) all[c].push_back(Run(commands[c]));
  }
  std::vector<Measured> medians;
  for (auto& runsOf : all) {
    const auto median = [&](double Measured::*field) {
      std::vector<double> values;
      for (const Measured& m : runsOf) values.push_back(m.*field);
      std::sort(values.begin(), values.end());
      return values[values.size() / 2];
    };
    Measured m;
    m.seconds = median(&Measured::seconds);
    m.cpuSeconds = median(&Measured::cpuSeconds);
    m.peakMegabytes = median(&Measured::peakMegabytes);
    medians.push_back(m);
  }
  return medians;
}

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--child") return Child(argv[2], argv + 3);
  int entities = 1000000;
  int groups = 327670;
  int runs = 3;
  std::string keep;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--entities") entities = std::stoi(argv[i + 1]);
    if (option == "--groups") groups = std::stoi(argv[i + 1]);
    if (option == "--runs") runs = std::max(1, std::stoi(argv[i + 1]));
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
  std::vector<std::vector<std::string>> steps{{self, "--child", "open-save", input, saved},
                                              {self, "--child", "nlohmann", input}};
#if SUITE_BENCH_SIMDJSON
  steps.push_back({self, "--child", "simdjson", input});
#endif
  const std::vector<Measured> measured = Medians(steps, runs);
  const Measured& suite = measured[0];
  const Measured& nlohmann = measured[1];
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
      Medians({{MORVIK_EXE, "--drawing", bars, "--script", script, "--out", schedule}}, runs)[0];

  std::printf("Drawing of %d lines and texts, written by the suite: %.1f MB (medians of %d runs)\n",
              entities, fileMb, runs);
  std::printf("  %-40s %9s %9s %12s\n", "", "cpu", "wall", "peak memory");
  const auto row = [](const char* what, const Measured& m) {
    std::printf("  %-40s %7.2f s %7.2f s %9.0f MB\n", what, m.cpuSeconds, m.seconds, m.peakMegabytes);
  };
  row("suite: open and save", suite);
  row("bare nlohmann DOM parse", nlohmann);
#if SUITE_BENCH_SIMDJSON
  const Measured& simdjson = measured[2];
  row("simdjson On Demand walk of every value", simdjson);
  std::printf("  open and save within 0.7x the simdjson walk (cpu): %s (%.2fx)\n",
              Verdict(suite.cpuSeconds <= 0.7 * simdjson.cpuSeconds), suite.cpuSeconds / simdjson.cpuSeconds);
#endif
  std::printf("  open and save within the nlohmann time (cpu): %s (%.2fx)\n",
              Verdict(suite.cpuSeconds <= nlohmann.cpuSeconds), suite.cpuSeconds / nlohmann.cpuSeconds);
  std::printf("  peak memory within 2x the file: %s (%.2fx)\n",
              Verdict(suite.peakMegabytes <= 2 * fileMb), suite.peakMegabytes / fileMb);
  std::printf("  saved again byte-identical: %s\n", identical ? "yes" : "NO");
  std::printf(
      "  Python's compact json of the same drawing: %.1f MB; the suite's file is %.3fx "
      "(at most 1.2x: %s)\n",
      compactMb, fileMb / compactMb, Verdict(fileMb <= 1.2 * compactMb));
  const double scheduleMb = Megabytes(schedule);
  std::printf(
      "Morvik on %d bar groups (%.1f MB in, %.1f MB out), open, schedule, save: %.2f s cpu, %.2f s wall, "
      "%.0f MB (under 4 s cpu: %s; peak under 1.5x the output file: %s, %.2fx)\n",
      groups, Megabytes(bars), scheduleMb, morvik.cpuSeconds, morvik.seconds, morvik.peakMegabytes,
      Verdict(morvik.cpuSeconds < 4), Verdict(morvik.peakMegabytes < 1.5 * scheduleMb),
      morvik.peakMegabytes / scheduleMb);
  if (keep.empty()) fs::remove_all(dir);
  return 0;
}
