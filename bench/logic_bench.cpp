// Speed and soundness of the logic solver over the published puzzles:
// grading all 999 janko puzzles in one process, every step checked against
// the exact solver, and a hint on a half-filled 31 x 46 position. Release
// build only.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/published_puzzles.h"
#include "logic/logic_solver.h"
#include "solver/solver.h"

using namespace model;
using namespace solver;
using namespace logic;

namespace {

using Puzzle = PublishedPuzzle;

const std::vector<Puzzle>& Janko() {
  return JankoPuzzles();
}

// The grade of every puzzle once per iteration; the counters are the grade
// histogram (grade0 = not solved by the techniques).
void BM_GradeJanko999(benchmark::State& state) {
  const std::vector<Puzzle>& puzzles = Janko();
  if (puzzles.empty()) {
    state.SkipWithError("the published puzzles are missing");
    return;
  }
  logic::LogicSolver logic;
  int histogram[6] = {};
  for (auto _ : state) {
    std::fill(histogram, histogram + 6, 0);
    for (const Puzzle& p : puzzles) ++histogram[logic.Solve(*p.board, false).Grade];
  }
  for (int g = 0; g <= 5; ++g) state.counters["grade" + std::to_string(g)] = histogram[g];
}
BENCHMARK(BM_GradeJanko999)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Not a speed figure: every placed digit must be the unique solution's and
// no removed digit may be it. The run fails on the first step that is not.
void BM_StepsAgreeWithSolution(benchmark::State& state) {
  const std::vector<Puzzle>& puzzles = Janko();
  if (puzzles.empty()) {
    state.SkipWithError("the published puzzles are missing");
    return;
  }
  logic::LogicSolver logic;
  Solver exact;
  int unique = 0, checkedSteps = 0;
  for (auto _ : state) {
    unique = checkedSteps = 0;
    for (const Puzzle& p : puzzles) {
      const SolveResult want = exact.Solve(*p.board);
      if (want.Count != SolutionCount::One) continue;
      ++unique;
      const logic::LogicResult got = logic.Solve(*p.board, false);
      for (const logic::Step& s : got.Steps) {
        const uint8_t d = want.Digits[s.Row][s.Col];
        if ((s.Placed && s.Placed != d) || (s.Removed & (1u << d))) {
          state.SkipWithError((p.name + ": a step at " + std::to_string(s.Row) + "," +
                               std::to_string(s.Col) + " by " + logic::EnglishName(s.Tech) +
                               " contradicts the solution")
                                  .c_str());
          return;
        }
        ++checkedSteps;
      }
    }
  }
  state.counters["unique"] = unique;
  state.counters["steps"] = checkedSteps;
}
BENCHMARK(BM_StepsAgreeWithSolution)->Unit(benchmark::kMillisecond)->Iterations(1);

// The largest janko puzzle with the first half of its white cells (row by
// row) filled from its solution.
void BM_HintOn31x46Position(benchmark::State& state) {
  const std::vector<Puzzle>& puzzles = Janko();
  const auto it = std::find_if(puzzles.begin(), puzzles.end(), [](const Puzzle& p) {
    return p.name.find("31x46") != std::string::npos;
  });
  if (it == puzzles.end()) {
    state.SkipWithError("the published puzzles are missing");
    return;
  }
  auto board = std::make_unique<Board>(*it->board);
  const SolveResult solution = SolveBoard(*board);
  int white = 0;
  for (int r = 1; r <= board->Rows; ++r) {
    for (int c = 1; c <= board->Cols; ++c) white += board->Cells[r][c].Kind == ckWhite;
  }
  int filled = 0;
  for (int r = 1; r <= board->Rows && filled < white / 2; ++r) {
    for (int c = 1; c <= board->Cols && filled < white / 2; ++c) {
      if (board->Cells[r][c].Kind != ckWhite) continue;
      board->Cells[r][c].Digit = solution.Digits[r][c];
      ++filled;
    }
  }
  logic::LogicSolver logic;
  for (auto _ : state) {
    const logic::Hint hint = logic.NextHint(*board);
    benchmark::DoNotOptimize(&hint);
  }
  const logic::Hint hint = logic.NextHint(*board);
  state.SetLabel(it->name + (hint.Kind == logic::HintKind::Step
                                 ? std::string(": ") + logic::EnglishName(hint.Next.Tech)
                                 : ": no step"));
}
BENCHMARK(BM_HintOn31x46Position)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
