// Morvik on generated drawings of 1,000, 10,000 and 32,767 bar groups with many equal
// keys, on the in-memory drawing host: the whole scripted run (collection, dialog,
// sort, drawing) in both orders, its parts, and the plain exchange loop for reference.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>

#include "bar_schedule/column_layout.h"
#include "bar_schedule/draw_schedule.h"
#include "bar_schedule/exchange_sort_reference.h"
#include "bar_schedule/morvik_program.h"
#include "bar_schedule/record_ordering.h"
#include "bar_schedule/run_command.h"
#include "common/app/session.h"
#include "common/host/drawing_host.h"
#include "common/user/scripted_user.h"

namespace {

const char* const kSymbols[] = {"S", "F", "H", "B", "K", "W", "C", "D", "E", "G", "T", "U"};
const char* const kSeconds[] = {"", "R"};
const char* const kDiameters[] = {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32"};
constexpr int kMarks = 24;  // 12 symbols × 2 second symbols

// n bar groups in shuffled order, side by side in a row; keys repeat often: 24 marks,
// numbers 1..20 and 0..2.
cad::Drawing MakeDrawing(int n) {
  cad::Drawing d;
  d.scaleA = 50;
  d.layers[6000] = cad::Layer{"D-MTR"};
  d.layers[6010] = cad::Layer{"D-MTR-FRAM"};
  d.layers[6510] = cad::Layer{"D-MTR-TXT"};
  std::mt19937 random(12345);
  for (int k = 0; k < n; ++k) {
    std::vector<cad::Attribute> attributes = {
        {"種別記号", std::string(kSymbols[random() % 12])},
        {"種別数字1", static_cast<std::int16_t>(1 + random() % 20)},
        {"種別数字2", static_cast<std::int16_t>(random() % 3)},
        {"本数", static_cast<std::int16_t>(1 + random() % 40)},
        {"鉄筋径", std::string(kDiameters[random() % 8])},
        {"長さ", static_cast<std::int16_t>(10 * (50 + random() % 900))},
        {"平均長", random() % 4 == 0},
        {"種別記号2", std::string(kSeconds[random() % 2])},
        {"圧接個数", static_cast<std::int16_t>(random() % 3)}};
    const cad::Handle group = d.add({0, 0, {}, cad::Group{{}, std::move(attributes)}});
    d.addToGroup(group, {0, 0, {}, cad::Line{{10.0 * k, 0}, {10.0 * k + 5, 0}}});
  }
  return d;
}

std::string SelectAll(int n) {
  return "select window -10,-10 " + std::to_string(10 * n + 10) + ",10\n";
}

// Clicks every detected mark in the order shown, scrolling the window of ten.
std::string ChooseEveryMark() {
  std::string script;
  for (int i = 1; i <= kMarks; ++i) {
    if (i <= 10) {
      script += "click Command1(" + std::to_string(i - 1) + ")\n";
    } else {
      script += "scroll VScroll1 " + std::to_string(i - 9) + "\nclick Command1(9)\n";
    }
  }
  return script;
}

std::string RunScript(int n, bool specified) {
  return "click 実行\n" + SelectAll(n) + (specified ? ChooseEveryMark() + "click 指定順\n"
                                                      : std::string("click アルファベット順\n")) +
         "ok\npoint 0,-1000\n";
}

// The whole run as a user makes it, from "実行" to the drawn table.
void BM_WholeRun(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool specified = state.range(1) == 1;
  const cad::Drawing original = MakeDrawing(n);
  const std::string script = RunScript(n, specified);
  for (auto _ : state) {
    state.PauseTiming();
    cad::Drawing d = original;
    std::istringstream input(script);
    std::ostringstream console;
    cad::ScriptedUser user(input, "bench.session", false, console);
    state.ResumeTiming();
    const cad::SessionOutcome outcome = cad::RunSession(morvik::kProgram, morvik::MorvikMain, &d, user);
    if (outcome.status != cad::kExitOk) state.SkipWithError(outcome.error.c_str());
    state.PauseTiming();
    benchmark::DoNotOptimize(d.size());
    d = cad::Drawing{};  // freed outside the timing
    state.ResumeTiming();
  }
}

// The records of the generated drawing, read once through the host.
std::vector<morvik::ScheduleRecord> Records(int n) {
  cad::Drawing d = MakeDrawing(n);
  std::istringstream input(SelectAll(n));
  std::ostringstream console;
  cad::ScriptedUser user(input, "bench.session", false, console);
  cad::DrawingHost host(d, user);
  morvik::MorvikRun run(cad::HostConnection{host, host}, user);
  morvik::CollectRecords(run);
  return run.records;
}

std::vector<morvik::DrawingOrderEntry> ReversedOrder() {
  std::vector<morvik::DrawingOrderEntry> order;
  for (int i = kMarks - 1; i >= 0; --i) {
    order.push_back({std::string(kSymbols[i / 2]) + kSeconds[i % 2], static_cast<std::int16_t>(order.size() + 1)});
  }
  return order;
}

void BM_Collect(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const cad::Drawing original = MakeDrawing(n);
  for (auto _ : state) {
    state.PauseTiming();
    cad::Drawing d = original;
    std::istringstream input(SelectAll(n));
    std::ostringstream console;
    cad::ScriptedUser user(input, "bench.session", false, console);
    cad::DrawingHost host(d, user);
    morvik::MorvikRun run(cad::HostConnection{host, host}, user);
    state.ResumeTiming();
    morvik::CollectRecords(run);
    benchmark::DoNotOptimize(run.records.size());
  }
}

void BM_Sort(benchmark::State& state) {
  const std::vector<morvik::ScheduleRecord> records = Records(static_cast<int>(state.range(0)));
  const std::vector<morvik::DrawingOrderEntry> order = ReversedOrder();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<morvik::ScheduleRecord> sorted = records;
    state.ResumeTiming();
    if (state.range(1) == 1) {
      morvik::OrderBySpecifiedOrder(sorted, order, kMarks);
    } else {
      morvik::OrderAlphabetically(sorted);
    }
    benchmark::DoNotOptimize(sorted.data());
  }
}

// The plain exchange loop over the records' text keys (UTF-16, computed once), the
// reference the fast sort is measured against.
void BM_ReferenceExchangeSort(benchmark::State& state) {
  const std::vector<morvik::ScheduleRecord> records = Records(static_cast<int>(state.range(0)));
  const std::vector<morvik::DrawingOrderEntry> order = ReversedOrder();
  for (auto _ : state) {
    if (state.range(1) == 1) {
      const std::vector<morvik::SpecifiedKey> keys = morvik::SpecifiedKeysOf(records, order, kMarks);
      std::vector<std::pair<morvik::SpecifiedKey, std::size_t>> items;
      for (std::size_t k = 0; k < keys.size(); ++k) items.push_back({keys[k], k});
      morvik::ExchangeSortReference(items, [](const auto& later, const auto& earlier) {
        return morvik::ComesFirst(later.first, earlier.first);
      });
      benchmark::DoNotOptimize(items.data());
    } else {
      std::vector<std::pair<morvik::AlphabeticalKey, std::size_t>> items;
      for (std::size_t k = 0; k < records.size(); ++k) items.push_back({morvik::AlphabeticalKeyOf(records[k]), k});
      morvik::ExchangeSortReference(items, [](const auto& later, const auto& earlier) {
        return morvik::ComesFirst(later.first, earlier.first);
      });
      benchmark::DoNotOptimize(items.data());
    }
  }
}

void BM_Draw(benchmark::State& state) {
  std::vector<morvik::ScheduleRecord> records = Records(static_cast<int>(state.range(0)));
  morvik::OrderAlphabetically(records);
  for (auto _ : state) {
    state.PauseTiming();
    cad::Drawing d = MakeDrawing(0);
    std::istringstream input;
    std::ostringstream console;
    cad::ScriptedUser user(input, "bench.session", false, console);
    cad::DrawingHost host(d, user);
    state.ResumeTiming();
    morvik::DrawSchedule(host, morvik::BuildColumnLayout(50, 0), 0, records, true, "アルファベット順");
    state.PauseTiming();
    benchmark::DoNotOptimize(d.size());
    d = cad::Drawing{};
    state.ResumeTiming();
  }
}

const std::vector<std::int64_t> kSizes = {1000, 10000, 32767};

BENCHMARK(BM_WholeRun)->ArgsProduct({kSizes, {0, 1}})->ArgNames({"groups", "specified"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Collect)->ArgsProduct({kSizes})->ArgNames({"groups"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->ArgsProduct({kSizes, {0, 1}})->ArgNames({"groups", "specified"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw)->ArgsProduct({kSizes})->ArgNames({"groups"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceExchangeSort)
    ->ArgsProduct({kSizes, {0, 1}})
    ->ArgNames({"groups", "specified"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
