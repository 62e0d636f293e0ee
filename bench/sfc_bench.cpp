// Writing and reading SFC files beside the native file, on the drawing of 1,000,000
// lines and fixed texts (bench/lines_and_texts.h), each step timed three times in this
// process and its median taken:
//  - the native floor: writing the drawing as the native file and opening that again;
//  - SFC: writing the drawing as an SFC file (two sub-drawings: the text layers have a
//    scale of their own) and reading it back; then saving what was read as SFC again
//    (every feature as the file had it), and whether that file is the same after its
//    header (the time stamp differs).
// Usage: sfc_bench [--entities N] [--keep DIR]
// Build it in a Release tree (see docs/sfc.md, "Speed").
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

template <class F>
double Seconds(F&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
  std::vector<double> nativeWrite, nativeRead, sfcWrite, sfcRead, sfcSave;
  bool same = true;
  for (int run = 0; run < 3; ++run) {
    nativeWrite.push_back(Seconds([&] { cad::writeDrawingFileAtomically(drawing, native); }));
    nativeRead.push_back(Seconds([&] { cad::readDrawingFile(native); }));
    sfcWrite.push_back(Seconds([&] { cad::writeDrawingFileAtomically(drawing, sfc); }));
    cad::Drawing read;
    sfcRead.push_back(Seconds([&] { read = cad::readDrawingFile(sfc); }));
    sfcSave.push_back(Seconds([&] { cad::writeDrawingFileAtomically(read, again); }));
    same = same && AfterHeader(sfc) == AfterHeader(again);
  }
  const double floor = Median(nativeWrite) + Median(nativeRead);
  const double sfcBoth = Median(sfcWrite) + Median(sfcRead);
  std::printf("%d entities (medians of three runs)\n", entities);
  std::printf("  %-44s %7.2f s  (%.1f MB)\n", "native file: write", Median(nativeWrite),
              static_cast<double>(fs::file_size(native)) / 1e6);
  std::printf("  %-44s %7.2f s\n", "native file: open", Median(nativeRead));
  std::printf("  %-44s %7.2f s\n", "native floor: write + open", floor);
  std::printf("  %-44s %7.2f s  (%.1f MB)\n", "SFC: write", Median(sfcWrite),
              static_cast<double>(fs::file_size(sfc)) / 1e6);
  std::printf("  %-44s %7.2f s\n", "SFC: read", Median(sfcRead));
  std::printf("  %-44s %7.2f s  (%.2fx the floor: %s)\n", "SFC: write + read", sfcBoth, sfcBoth / floor,
              sfcBoth <= 1.5 * floor ? "within 1.5x" : "NOT within 1.5x");
  std::printf("  %-44s %7.2f s  (%.2fx the floor)\n", "SFC: read + save again", Median(sfcRead) + Median(sfcSave),
              (Median(sfcRead) + Median(sfcSave)) / floor);
  std::printf("  saved again the same after the header: %s\n", same ? "yes" : "NO");
  if (keep.empty()) fs::remove_all(dir);
  return same && sfcBoth <= 1.5 * floor ? 0 : 1;
}
