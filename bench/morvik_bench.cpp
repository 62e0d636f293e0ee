// Morvik on generated drawings of 1,000, 10,000 and 32,767 bar groups with many equal
// keys, on the in-memory drawing host: the whole scripted run (collection, dialog,
// sort, drawing) in both orders, its parts, and the plain exchange loop for reference.
#include <benchmark/benchmark.h>

#include <sstream>

#include "bar_schedule/column_layout.h"
#include "bar_schedule/draw_schedule.h"
#include "bar_schedule/exchange_sort_reference.h"
#include "bar_schedule/morvik_program.h"
#include "bar_schedule/record_ordering.h"
#include "bar_schedule/run_command.h"
#include "bench/bar_group_drawing.h"
#include "common/app/session.h"
#include "common/host/drawing_host.h"
#include "common/user/scripted_user.h"

namespace {

using bench::kMarks;
using bench::kSeconds;
using bench::kSymbols;
using bench::MakeDrawing;
using bench::SelectAll;

// Clicks every detected mark in the order shown, scrolling the window of ten.
std::string ChooseEveryMark() {
  std::string script;
  // For marks one to ten the script clicks the button of that slot directly; from the eleventh on
  // it scrolls first and always clicks the tenth slot, so for i = 11 it scrolls VScroll1 to 2 and
  // clicks Command1(9).
  for (int i = 1; i <= kMarks; ++i) {
    if (i <= 10) {
      script += "click Command1(" + std::to_string(i - 1) + ")\n";
    } else {
      script += "scroll VScroll1 " + std::to_string(i - 9) + "\nclick Command1(9)\n";
    }
  }
  return script;
}

// The specified run picks every mark before clicking 指定順, while the alphabetical run picks none;
// both end by confirming with ok and placing the table at the point 0,-1000.
std::string RunScript(int n, bool specified) {
  return "click 実行\n" + SelectAll(n) + (specified ? ChooseEveryMark() + "click 指定順\n"
                                                      : std::string("click アルファベット順\n")) +
         "ok\npoint 0,-1000\n";
}

// The whole run as a user makes it, from "実行" to the drawn table.
void BM_WholeRun(benchmark::State& state) {
  // range(1) is 0 for the alphabetical order and 1 for the specified order, as the ArgNames below
  // name them.
  const int n = static_cast<int>(state.range(0));
  const bool specified = state.range(1) == 1;
  const cad::Drawing original = MakeDrawing(n);
  const std::string script = RunScript(n, specified);
  for (auto _ : state) {
    state.PauseTiming();
    // The run adds the table to the drawing, so each iteration starts from an untimed copy of the
    // original, with a fresh script stream that the session reads from the top again.
    cad::Drawing d = original;
    std::istringstream input(script);
    std::ostringstream console;
    cad::ScriptedUser user(input, "bench.session", false, console);
    state.ResumeTiming();
    const cad::SessionOutcome outcome = cad::runSession(morvik::kProgram, morvik::MorvikMain, &d, user);
    // A failed session would time only part of the run, so the benchmark is stopped with its error
    // instead.
    if (outcome.status != cad::kExitOk) state.SkipWithError(outcome.error.c_str());
    state.PauseTiming();
    benchmark::DoNotOptimize(d.size());
    d = cad::Drawing{};  // freed outside the timing
    state.ResumeTiming();
  }
}

// The records of the generated drawing, read once through the host.
std::vector<morvik::ScheduleRecord> Records(int n) {
  // The drawing, host and user live only for this collection; callers get their own copy of
  // run.records.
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
  // Positions run from 1 in reverse mark order, so the last mark, kMarks - 1, gets position 1;
  // mark i takes symbol i / 2 and second i % 2, so marks 2 and 3 share a symbol.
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
    // Selection reads the script stream, so each iteration builds a new stream and host while the
    // timing is paused.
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
    // Both orderings sort in place, so each iteration sorts an untimed copy of the same collected
    // records.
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
      // Building the keys stays inside the timing here, and each key is paired with its record's
      // index so the sorted pairs still point back into records.
      const std::vector<morvik::SpecifiedKey> keys = morvik::SpecifiedKeysOf(records, order, kMarks);
      std::vector<std::pair<morvik::SpecifiedKey, std::size_t>> items;
      for (std::size_t k = 0; k < keys.size(); ++k) items.push_back({keys[k], k});
      // The comparator takes the later element first, telling whether it must move ahead of the
      // earlier one.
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
  // The records are put in alphabetical order once, outside the loop, so only the drawing is
  // timed.
  std::vector<morvik::ScheduleRecord> records = Records(static_cast<int>(state.range(0)));
  morvik::OrderAlphabetically(records);
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration draws into a new drawing from MakeDrawing(0), with an empty script, so the
    // table never lands on one drawn before.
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

// ArgsProduct crosses the three sizes with both orders, giving six cases for the whole run.
BENCHMARK(BM_WholeRun)->ArgsProduct({kSizes, {0, 1}})->ArgNames({"groups", "specified"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Collect)->ArgsProduct({kSizes})->ArgNames({"groups"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->ArgsProduct({kSizes, {0, 1}})->ArgNames({"groups", "specified"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw)->ArgsProduct({kSizes})->ArgNames({"groups"})->Unit(benchmark::kMillisecond);
// The reference sort runs a single iteration per case, so its key building is timed exactly once.
BENCHMARK(BM_ReferenceExchangeSort)
    ->ArgsProduct({kSizes, {0, 1}})
    ->ArgNames({"groups", "specified"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

// Supplies main, which runs every benchmark registered above with each of its argument cases.
BENCHMARK_MAIN();
