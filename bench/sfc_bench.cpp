// Writing and reading SFC files beside the native file, on the drawing of 1,000,000
// lines and fixed texts (bench/lines_and_texts.h), each step timed five times in this
// process, turn about, and its median taken, in wall time and in the process's own CPU
// time (user and system, which other work on a shared machine disturbs less):
//  - the native floor: writing the drawing as the native file and opening that again;
//  - SFC: writing the drawing as an SFC file (two sub-drawings: the text layers have a
//    scale of their own) and reading it back; then saving what was read as SFC again
//    (every feature as the file had it), and whether that file is the same after its
//    header (the time stamp differs).
// Usage: sfc_bench [--entities N] [--keep DIR]
// Build it in a Release tree (see docs/sfc.md, "Speed"). Each write is to a temporary
// file flushed to disk and renamed, as the programs write.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/lines_and_texts.h"
#include "common/files/drawing_file.h"

namespace {

namespace fs = std::filesystem;

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The wall and CPU seconds of each run of a step.
struct Times {
  std::vector<double> wall, cpu;
};

template <class F>
void Time(Times& times, F&& step) {
  const double cpu = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  step();
  times.wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  times.cpu.push_back(CpuSeconds() - cpu);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string AfterHeader(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  return all.substr(all.find("DATA;"));
}

}  // namespace

int main(int argc, char** argv) {
  int entities = 1000000;
  std::string keep;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--entities") entities = std::stoi(argv[i + 1]);
    if (option == "--keep") keep = argv[i + 1];
  }
  const fs::path dir = keep.empty() ? fs::temp_directory_path() / ("sfc_bench_" + std::to_string(::getpid()))
                                    : fs::path(keep);
  fs::create_directories(dir);
  const fs::path native = dir / "lines_and_texts.json";
  const fs::path sfc = dir / "lines_and_texts.sfc";
  const fs::path again = dir / "saved_again.sfc";

  const cad::Drawing drawing = LinesAndTexts(entities);
  Times nativeWrite, nativeRead, sfcWrite, sfcRead, sfcSave;
  bool same = true;
  for (int run = 0; run < 5; ++run) {
    Time(nativeWrite, [&] { cad::writeDrawingFileAtomically(drawing, native); });
    Time(nativeRead, [&] { cad::readDrawingFile(native); });
    Time(sfcWrite, [&] { cad::writeDrawingFileAtomically(drawing, sfc); });
    cad::Drawing read;
    Time(sfcRead, [&] { read = cad::readDrawingFile(sfc); });
    Time(sfcSave, [&] { cad::writeDrawingFileAtomically(read, again); });
    same = same && AfterHeader(sfc) == AfterHeader(again);
  }
  const auto sum = [](const Times& a, const Times& b, bool cpu) {
    return cpu ? Median(a.cpu) + Median(b.cpu) : Median(a.wall) + Median(b.wall);
  };
  std::printf("%d entities (medians of five runs)          wall time          CPU time\n", entities);
  const auto row = [](const char* what, const Times& t) {
    std::printf("  %-40s %7.2f s          %7.2f s\n", what, Median(t.wall), Median(t.cpu));
  };
  std::printf("  native file %.1f MB, SFC file %.1f MB\n", static_cast<double>(fs::file_size(native)) / 1e6,
              static_cast<double>(fs::file_size(sfc)) / 1e6);
  row("native file: write", nativeWrite);
  row("native file: open", nativeRead);
  row("SFC: write", sfcWrite);
  row("SFC: read", sfcRead);
  row("SFC: save again what was read", sfcSave);
  bool within = true;
  for (bool cpu : {false, true}) {
    const double floor = sum(nativeWrite, nativeRead, cpu);
    const double both = sum(sfcWrite, sfcRead, cpu);
    within = within && both <= 1.5 * floor;
    std::printf("  %-9s native floor (write + open) %.2f s; SFC write + read %.2f s = %.2fx (%s); "
                "SFC read + save again %.2f s = %.2fx\n",
                cpu ? "CPU time:" : "wall time:", floor, both, both / floor, both <= 1.5 * floor ? "within 1.5x" : "NOT within 1.5x",
                sum(sfcRead, sfcSave, cpu), sum(sfcRead, sfcSave, cpu) / floor);
  }
  std::printf("  saved again the same after the header: %s\n", same ? "yes" : "NO");
  if (keep.empty()) fs::remove_all(dir);
  return same && within ? 0 : 1;
}
