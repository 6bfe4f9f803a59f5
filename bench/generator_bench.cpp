// Speed of the generator: one graded, unique puzzle per iteration, a new
// seed each time, so the median is over many different puzzles. The
// counters give the share of black cells and of runs by length over all
// the puzzles made, and how often the asked grade was met; the layouts
// alone are measured the same way, before the repairs turn cells black.
// Release build only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/thread_time.h"
#include "generate/generator.h"
#include "generate/layout.h"

using namespace model;
using namespace solver;
using namespace generate;

namespace {

// Arguments: the size with the clue row and column, and the grade (0: any).
void BM_Generate(benchmark::State& state) {
  generate::Generator generator;
  auto board = std::make_unique<Board>();
  generate::GeneratorOptions options;
  options.Rows = options.Cols = static_cast<int>(state.range(0));
  options.Grade = static_cast<int>(state.range(1));
  generate::LayoutStats total;
  int met = 0, puzzles = 0, grades = 0;
  // Each puzzle's own time: the time per iteration is a mean, which one
  // slow seed drags far from the typical puzzle.
  std::vector<double> seconds;
  for (auto _ : state) {
    ++options.Seed;
    const double start = ThreadSeconds();
    const generate::GenerateResult result = generator.Generate(*board, options);
    seconds.push_back(ThreadSeconds() - start);
    state.PauseTiming();
    if (result.Outcome != generate::GenerateOutcome::Failed) {
      const generate::LayoutStats s = generate::StatsOf(*board);
      total.InnerCells += s.InnerCells;
      total.BlackCells += s.BlackCells;
      for (int k = 0; k < 5; ++k) total.Runs[k] += s.Runs[k];
      ++puzzles;
      grades += result.Grade;
      met += result.Outcome == generate::GenerateOutcome::Done;
    }
    state.ResumeTiming();
  }
  if (puzzles == 0) return;
  const double runs = total.RunCount();
  state.counters["black"] = static_cast<double>(total.BlackCells) / total.InnerCells;
  for (int k = 0; k < 5; ++k) {
    state.counters[k == 4 ? "runs6+" : "runs" + std::to_string(k + 2)] = total.Runs[k] / runs;
  }
  state.counters["met"] = static_cast<double>(met) / puzzles;
  state.counters["grade"] = static_cast<double>(grades) / puzzles;
  std::sort(seconds.begin(), seconds.end());
  state.counters["puzzle_median_ms"] = 1e3 * seconds[seconds.size() / 2];
}

// Argument: the size with the clue row and column. A new seed each layout.
void BM_LayOut(benchmark::State& state) {
  auto board = std::make_unique<Board>();
  const int size = static_cast<int>(state.range(0));
  generate::Random random(1);
  std::vector<int> label;
  std::vector<generate::Cell> queue;
  generate::LayoutStats total;
  for (auto _ : state) {
    const bool laid = generate::LayOutBlackCells(*board, size, size, generate::LayoutAim{}, random,
                                                 nullptr, label, queue);
    state.PauseTiming();
    if (laid) {
      const generate::LayoutStats s = generate::StatsOf(*board);
      total.InnerCells += s.InnerCells;
      total.BlackCells += s.BlackCells;
      for (int k = 0; k < 5; ++k) total.Runs[k] += s.Runs[k];
    }
    state.ResumeTiming();
  }
  if (total.InnerCells == 0) return;
  const double runs = total.RunCount();
  state.counters["black"] = static_cast<double>(total.BlackCells) / total.InnerCells;
  for (int k = 0; k < 5; ++k) {
    state.counters[k == 4 ? "runs6+" : "runs" + std::to_string(k + 2)] = total.Runs[k] / runs;
  }
}

}  // namespace

BENCHMARK(BM_LayOut)->Arg(13)->Arg(21)->Arg(31)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_LayOut)->Arg(126)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Generate)
    ->ArgsProduct({{13}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Generate)
    ->Args({21, 0})
    ->Args({21, 1})
    ->Args({21, 3})
    ->Args({31, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Generate)->Args({126, 0})->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
