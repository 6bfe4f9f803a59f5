// Speed of the solver: the 999 published janko puzzles (total, median and
// slowest, in one process), the six large published ones, and generated
// boards of 32 x 42 and 126 x 126. Release build only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/board_generator.h"
#include "bench/published_puzzles.h"
#include "solver/solve_report.h"
#include "solver/solver.h"

using namespace model;
using namespace solver;

namespace {

using Puzzle = PublishedPuzzle;

const std::vector<Puzzle>& Janko() {
  return JankoPuzzles();
}

const std::vector<Puzzle>& Large() {
  static const std::vector<Puzzle> puzzles = LoadPublishedFolder("large");
  return puzzles;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Every janko puzzle once per iteration. Each puzzle's time is its fastest
// over the iterations, so that another process taking the machine for a
// moment does not name a slowest puzzle; the slowest one's name is the label.
void BM_Janko999(benchmark::State& state) {
  const std::vector<Puzzle>& puzzles = Janko();
  if (puzzles.empty()) {
    state.SkipWithError("the published puzzles are missing");
    return;
  }
  Solver solver;
  std::vector<double> times(puzzles.size(), 1e9);
  int several = 0;
  for (auto _ : state) {
    several = 0;
    for (size_t i = 0; i < puzzles.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      const SolveResult result = solver.Solve(*puzzles[i].board);
      times[i] = std::min(times[i], Milliseconds(std::chrono::steady_clock::now() - start));
      several += result.Count == SolutionCount::Several;
    }
  }
  const size_t slowest =
      static_cast<size_t>(std::max_element(times.begin(), times.end()) - times.begin());
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  state.counters["median_ms"] = sorted[sorted.size() / 2];
  state.counters["slowest_ms"] = times[slowest];
  state.counters["several"] = several;
  double widest = 0;  // the largest puzzles, 31 x 46
  for (size_t i = 0; i < puzzles.size(); ++i) {
    if (puzzles[i].name.find("31x46") != std::string::npos) widest = std::max(widest, times[i]);
  }
  state.counters["31x46_ms"] = widest;
  state.SetLabel("slowest " + puzzles[slowest].name);
}
BENCHMARK(BM_Janko999)->Unit(benchmark::kMillisecond);

void SolveOne(benchmark::State& state, const Board& board, uint64_t limit,
              const std::string& name) {
  Solver solver;
  SolveResult result;
  for (auto _ : state) {
    result = solver.Solve(board, limit);
    benchmark::DoNotOptimize(result.Count);
  }
  state.counters["nodes"] = static_cast<double>(result.Nodes);
  state.SetLabel(name + "solutions " + CountText(result.Count));
}

void BM_Large(benchmark::State& state) {
  const std::vector<Puzzle>& puzzles = Large();
  const size_t i = static_cast<size_t>(state.range(0));
  if (i >= puzzles.size()) {
    state.SkipWithError("the published puzzles are missing");
    return;
  }
  SolveOne(state, *puzzles[i].board, 0, puzzles[i].name + ": ");
}

// The six large puzzles by their place in name order: 15x15, 20x20, 30x30,
// big, book, huge.
BENCHMARK(BM_Large)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_Generated(benchmark::State& state) {
  BoardRecipe recipe;
  recipe.Rows = static_cast<int>(state.range(0));
  recipe.Cols = static_cast<int>(state.range(1));
  recipe.Seed = static_cast<uint32_t>(state.range(2));
  recipe.LeanFill = state.range(3) != 0;
  auto board = std::make_unique<Board>();
  GenerateBoard(*board, recipe);
  // Evenly filled boards can run away; their answer is then unknown.
  SolveOne(state, *board, recipe.LeanFill ? 0 : 100000, "");
}

// rows, columns, seed, lean fill
BENCHMARK(BM_Generated)
    ->Args({32, 42, 1, 1})
    ->Args({32, 42, 2, 1})
    ->Args({32, 42, 3, 1})
    ->Args({126, 126, 1, 1})
    ->Args({126, 126, 2, 1})
    ->Args({126, 126, 3, 1})
    ->Args({32, 42, 1, 0})
    ->Args({126, 126, 1, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
