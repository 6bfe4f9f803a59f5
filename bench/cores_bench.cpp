// The generator on several threads, in wall-clock time: a batch of puzzles
// as `tesuna-cli generate --count K --jobs N` makes it, and one large puzzle
// whose candidates go to N threads. The speed-up is the time of jobs 1 over
// that of jobs N; the puzzles are the same for every N. Release build only.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/hard_boards.h"
#include "generate/batch.h"
#include "generate/generator.h"
#include "solver/solver.h"

using namespace model;
using namespace generate;

namespace {

// Arguments: the size with the clue row and column, the puzzles, the
// threads, the grade (0 for any). With any grade a puzzle is settled by its
// first graded candidate, so the batch lasts at least as long as its
// slowest candidate, whose grading the idle threads help with; with a
// grade a puzzle's candidates are judged one after another.
void BM_Batch(benchmark::State& state) {
  GeneratorOptions options;
  options.Rows = options.Cols = static_cast<int>(state.range(0));
  const size_t count = static_cast<size_t>(state.range(1));
  const int jobs = static_cast<int>(state.range(2));
  options.Grade = static_cast<int>(state.range(3));
  int made = 0;
  for (auto _ : state) {
    ++options.Seed;
    GenerateBatch(options, count, jobs, [&made](size_t, Board&, const GenerateResult& r) {
      made += r.Outcome != GenerateOutcome::Failed;
      return true;
    });
  }
  state.counters["made"] = made;
}

// Arguments: the size, the seed, the threads its candidates go to.
void BM_OneLarge(benchmark::State& state) {
  Generator generator;
  auto board = std::make_unique<Board>();
  GeneratorOptions options;
  options.Rows = options.Cols = static_cast<int>(state.range(0));
  options.Seed = static_cast<uint64_t>(state.range(1));
  options.Jobs = static_cast<int>(state.range(2));
  for (auto _ : state) {
    const GenerateResult result = generator.Generate(*board, options);
    state.counters["attempts"] = result.Attempts;
    state.counters["grade"] = result.Grade;
  }
}

// One puzzle as the window makes it, on the machine's cores: with any grade
// its first graded candidate settles it, so the threads beyond the first
// mostly help that candidate's grading. Arguments: the size, the grade, the
// threads; each iteration makes the puzzles of seeds 1 to 4.
void BM_One(benchmark::State& state) {
  Generator generator;
  auto board = std::make_unique<Board>();
  GeneratorOptions options;
  options.Rows = options.Cols = static_cast<int>(state.range(0));
  options.Grade = static_cast<int>(state.range(1));
  options.Jobs = static_cast<int>(state.range(2));
  int attempts = 0;
  for (auto _ : state) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      options.Seed = seed;
      attempts += generator.Generate(*board, options).Attempts;
    }
  }
  state.counters["attempts"] = attempts;
}

// The exact solver without a node limit on a hard board with several large
// regions, those searched on threads of their own. Arguments: the class,
// size, black percent and seed of the board, the threads.
void BM_SolveRegions(benchmark::State& state) {
  auto board = std::make_unique<Board>();
  MakeHardBoard(*board, static_cast<HardClass>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2)), static_cast<uint32_t>(state.range(3)), nullptr);
  solver::Solver solver;
  solver.UseThreads(static_cast<int>(state.range(4)));
  solver::SolveResult result;
  for (auto _ : state) result = solver.Solve(*board);
  state.counters["nodes"] = static_cast<double>(result.Nodes);
  state.counters["count"] = static_cast<double>(result.Count);
}

void RegionArgs(benchmark::internal::Benchmark* b) {
  for (const HardCase& c : HardCases()) {
    // The boards whose regions settle without a limit in seconds, two or
    // more of them large.
    const bool chosen = (c.Kind == HardClass::Small && c.Size == 64 && c.BlackPercent == 25) ||
                        (c.Kind == HardClass::Even && c.Size == 32 && c.BlackPercent == 25) ||
                        (c.Kind == HardClass::Small && c.Size == 32 && c.BlackPercent == 25);
    if (!chosen) continue;
    for (const int jobs : {1, 2, 4}) {
      b->Args({static_cast<int>(c.Kind), c.Size, c.BlackPercent, static_cast<int>(c.Seed), jobs});
    }
  }
}

}  // namespace

BENCHMARK(BM_SolveRegions)
    ->Apply(RegionArgs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_Batch)
    ->ArgsProduct({{21}, {8}, {1, 2, 4, 8}, {0, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_One)
    ->ArgsProduct({{21}, {0, 3}, {1, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_OneLarge)
    ->ArgsProduct({{126}, {1, 2, 3}, {1, 4}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

BENCHMARK_MAIN();
