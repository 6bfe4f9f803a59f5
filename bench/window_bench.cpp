// Speed of the exact solver on the small solves the generator makes by the
// hundred: windows of 12 x 12 open cells cut from filled 21 x 21 boards,
// every cell around them kept (Solver::SolveKeeping with the generator's
// node limit and settings). Most of such a solve is the first narrowing of its open
// cells, the rest a short search. Release build only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/board_generator.h"
#include "generate/window.h"
#include "solver/solver.h"

using namespace model;

namespace {

constexpr int kWindow = 12, kWindowStep = 6;  // as the generator lays its windows
constexpr uint64_t kNodeLimit = 20000;

std::vector<int> Starts(int last) {
  std::vector<int> at;
  for (int s = 2;; s += kWindowStep) {
    at.push_back(s);
    if (s + kWindow - 1 >= last) break;
  }
  return at;
}

// Argument: the share of black cells of the boards' layouts.
void BM_WindowSolves(benchmark::State& state) {
  std::vector<std::unique_ptr<Board>> crops;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    Board board;
    BoardRecipe recipe;
    recipe.Rows = recipe.Cols = 21;
    recipe.Seed = seed;
    recipe.BlackPercent = static_cast<int>(state.range(0));
    GenerateBoard(board, recipe);
    for (int r : Starts(board.Rows)) {
      for (int c : Starts(board.Cols)) {
        const generate::Window w{r, std::min<int>(r + kWindow - 1, board.Rows), c,
                                 std::min<int>(c + kWindow - 1, board.Cols)};
        crops.push_back(std::make_unique<Board>());
        generate::CropAround(board, w, *crops.back());
      }
    }
  }
  // Set up as the generator's own solver.
  solver::Solver solver;
  solver.CheckClueTotals(false);
  solver.SetSearchMode(solver::SearchMode::Own);
  uint64_t nodes = 0;
  int several = 0;
  for (auto _ : state) {
    nodes = 0;
    several = 0;
    for (const auto& crop : crops) {
      const solver::SolveResult result = solver.SolveKeeping(*crop, kNodeLimit);
      nodes += result.Nodes;
      several += result.Count == solver::SolutionCount::Several;
    }
  }
  state.counters["solves"] = static_cast<double>(crops.size());
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["several"] = several;
  state.counters["us_per_solve"] = benchmark::Counter(
      static_cast<double>(crops.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
      benchmark::Counter::kIs1000);
}
BENCHMARK(BM_WindowSolves)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
