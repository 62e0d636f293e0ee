// The DXF benchmark: a drawing of 200,000 LINE and 20,000 TEXT entities (about 25 MB),
// loaded into the drawing and saved, beside dxflib's bare parse of the same file.
// Each step runs in a process of its own (bench/dxf_bench.sh), so that each reports
// its own peak memory:
//   dxf_bench make FILE          writes the file
//   dxf_bench dxflib FILE        dxflib parses it, every entity to a callback that counts
//   dxf_bench load FILE          reads it into the drawing
//   dxf_bench save FILE OUT      reads it and saves it as DXF again
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "common/files/drawing_file.h"
#include "common/files/dxf/dxf_tags.h"

namespace {

constexpr int kLines = 200000;
constexpr int kTexts = 20000;

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Processor time of the process so far (user and system), steadier than the clock on a
// shared machine.
double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Peak resident memory in megabytes of 10^6 bytes (as file sizes are given), to a tenth.
double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return std::round(static_cast<double>(usage.ru_maxrss) * 1024 / 1e5) / 10;  // kilobytes on Linux
}

// A file as another CAD program writes it: the tables and objects of an empty drawing,
// then plain LINE and TEXT entities on a few layers.
void make(const std::string& path, int lines) {
  cad::Drawing empty;
  empty.layers[1] = cad::Layer{"壁"};
  empty.layers[2] = cad::Layer{"D-MTR-TXT"};
  std::ostringstream blank;
  cad::writeDxf(empty, blank);
  const std::string text = blank.str();
  const std::string marker = "ENTITIES\n";
  const std::size_t at = text.find(marker) + marker.size();
  std::ofstream out(path, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(at));
  cad::dxf::TagWriter w(out);
  std::uint64_t handle = 0x100000;
  for (int i = 0; i < lines; ++i) {
    w.raw(0, "LINE");
    w.handle(5, handle++);
    w.raw(330, "1F");
    w.raw(100, "AcDbEntity");
    w.raw(8, i % 2 == 0 ? "0" : "壁");
    w.raw(100, "AcDbLine");
    const double x = (i % 1000) * 12.5, y = (i / 1000) * 7.25;
    w.real(10, x);
    w.real(20, y);
    w.real(30, 0);
    w.real(11, x + 10.125);
    w.real(21, y + 3.5);
    w.real(31, 0);
  }
  for (int i = 0; i < kTexts; ++i) {
    w.raw(0, "TEXT");
    w.handle(5, handle++);
    w.raw(330, "1F");
    w.raw(100, "AcDbEntity");
    w.raw(8, "D-MTR-TXT");
    w.raw(100, "AcDbText");
    w.real(10, (i % 100) * 50.0);
    w.real(20, (i / 100) * 10.0);
    w.real(30, 0);
    w.real(40, 2.5);
    w.text(1, i % 2 == 0 ? "鉄筋 D13 No." + std::to_string(i) : "TEXT " + std::to_string(i));
    w.raw(100, "AcDbText");
  }
  const std::size_t end = text.find("ENDSEC", at);
  out.write(text.data() + end - 4, static_cast<std::streamsize>(text.size() - (end - 4)));
}

struct Counter : DL_CreationAdapter {
  long entities = 0;
  void addLine(const DL_LineData&) override { ++entities; }
  void addText(const DL_TextData&) override { ++entities; }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc < 3 || (mode == "save" && argc < 4)) {
    std::cerr << "usage: dxf_bench make FILE [LINES], dxf_bench dxflib|load FILE, or dxf_bench save FILE OUT\n";
    return 2;
  }
  const std::string file = argv[2];
  const auto start = std::chrono::steady_clock::now();
  if (mode == "make") {
    make(file, argc > 3 ? std::stoi(argv[3]) : kLines);
    std::cout << "made " << file << "\n";
    return 0;
  }
  if (mode == "dxflib") {
    Counter counter;
    DL_Dxf dxf;
    if (!dxf.in(file, &counter)) return 1;
    std::cout << "dxflib parse: " << seconds(start) << " s (" << cpuSeconds() << " s CPU), " << counter.entities << " entities, peak "
              << peakMegabytes() << " MB\n";
    return 0;
  }
  const cad::Drawing drawing = cad::readDrawingFile(file);
  const double loaded = seconds(start);
  if (mode == "load") {
    std::cout << "load: " << loaded << " s (" << cpuSeconds() << " s CPU), " << drawing.size() << " entities, peak " << peakMegabytes()
              << " MB\n";
    return 0;
  }
  const auto saving = std::chrono::steady_clock::now();
  cad::writeDrawingFileAtomically(drawing, argv[3]);
  std::cout << "load " << loaded << " s, save " << seconds(saving) << " s, peak " << peakMegabytes()
            << " MB\n";
  return 0;
}
