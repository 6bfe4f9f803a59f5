// Speed of the repair proposals on a 32 x 42 draft, the largest size
// "新規" lays out: a generated puzzle made ambiguous (a digit of its
// solution raised in both its runs' sums) and one made unsolvable (one sum
// raised). Each iteration proposes the whole list the window shows, or
// only the first repair, as tesuna-cli repair does. Release build only.
#include <benchmark/benchmark.h>

#include <memory>

#include "compose/repairs.h"
#include "generate/generator.h"
#include "solver/solver.h"

using namespace model;
using namespace compose;

namespace {

// The generated puzzle, and its drafts: 0 ambiguous, 1 unsolvable.
const Board& Draft(int which) {
  static std::unique_ptr<Board> drafts[2];
  if (drafts[which]) return *drafts[which];
  auto b = std::make_unique<Board>();
  generate::Generator generator;
  generate::GeneratorOptions options;
  options.Rows = 32;
  options.Cols = 42;
  generator.Generate(*b, options);
  solver::Solver exact;
  const solver::SolveResult solution = exact.Solve(*b);
  bool done = false;
  for (int r = 2; r <= b->Rows && !done; ++r) {
    for (int c = 2; c <= b->Cols && !done; ++c) {
      if (b->Cells[r][c].Kind != ckWhite) continue;
      int ar = r, ac = c, dr = r, dc = c;
      while (b->Cells[ar][ac].Kind == ckWhite) --ac;
      while (b->Cells[dr][dc].Kind == ckWhite) --dr;
      ++b->Cells[ar][ac].AcrossSum;
      if (which == 1) {
        done = true;
        break;
      }
      ++b->Cells[dr][dc].DownSum;
      if (solution.Digits[r][c] < 9 && exact.Solve(*b).Count == solver::SolutionCount::Several) {
        done = true;
        break;
      }
      --b->Cells[ar][ac].AcrossSum;
      --b->Cells[dr][dc].DownSum;
    }
  }
  drafts[which] = std::move(b);
  return *drafts[which];
}

// Arguments: the draft (0 ambiguous, 1 unsolvable), and the repairs of
// each kind asked for (1: the first only).
void BM_ProposeRepairs(benchmark::State& state) {
  const Board& draft = Draft(static_cast<int>(state.range(0)));
  solver::Solver exact;
  RepairOptions options;
  options.PerKind = static_cast<size_t>(state.range(1));
  size_t found = 0;
  for (auto _ : state) {
    const RepairResult result = ProposeRepairs(exact, draft, options);
    found = result.Repairs.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["repairs"] = static_cast<double>(found);
}

}  // namespace

BENCHMARK(BM_ProposeRepairs)
    ->Args({0, 4})
    ->Args({0, 1})
    ->Args({1, 4})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

BENCHMARK_MAIN();
