// Speed and soundness of the logic solver over the published puzzles:
// grading all 999 janko puzzles in one process, every step checked against
// the exact solver, a hint on a half-filled 31 x 46 position, and the
// slowest first hint of any published puzzle. Release build only.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/published_puzzles.h"
#include "bench/thread_time.h"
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

// The half of a board's white cells first in reading order, filled with
// solution's digits.
void FillFirstHalf(Board& board, const uint8_t (&solution)[kGridSize][kGridSize]) {
  int white = 0;
  for (int r = 1; r <= board.Rows; ++r) {
    for (int c = 1; c <= board.Cols; ++c) white += board.Cells[r][c].Kind == ckWhite;
  }
  int filled = 0;
  for (int r = 1; r <= board.Rows && filled < white / 2; ++r) {
    for (int c = 1; c <= board.Cols && filled < white / 2; ++c) {
      if (board.Cells[r][c].Kind != ckWhite) continue;
      board.Cells[r][c].Digit = solution[r][c];
      ++filled;
    }
  }
}

// A hint on every published puzzle, janko and large, from its empty board
// and from its half-filled one: the window asks for a hint on its own
// thread only while that stays under 10 ms, so the slowest is the figure
// that matters. The counters are that hint's milliseconds and its board's
// cells; the label names the puzzle and the position.
void BM_SlowestPublishedHint(benchmark::State& state) {
  const std::vector<Puzzle> large = LoadPublishedFolder("large");
  const std::vector<Puzzle>& janko = Janko();
  if (janko.empty() || large.empty()) {
    state.SkipWithError("the published puzzles are missing");
    return;
  }
  struct Position {
    const Puzzle* puzzle;
    bool half;
    std::unique_ptr<Board> board;
  };
  std::vector<Position> positions;
  for (const std::vector<Puzzle>* folder : {&janko, &large}) {
    for (const Puzzle& p : *folder) {
      positions.push_back({&p, false, std::make_unique<Board>(*p.board)});
      const SolveResult solution = SolveBoard(*p.board);
      if (solution.Count != SolutionCount::One) continue;
      auto half = std::make_unique<Board>(*p.board);
      FillFirstHalf(*half, solution.Digits);
      positions.push_back({&p, true, std::move(half)});
    }
  }
  logic::LogicSolver logic;
  double slowest = 0;
  size_t slowestAt = 0;
  for (auto _ : state) {
    slowest = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
      const double start = ThreadSeconds();
      const logic::Hint hint = logic.NextHint(*positions[i].board);
      benchmark::DoNotOptimize(&hint);
      const double took = ThreadSeconds() - start;
      if (took > slowest) slowest = took, slowestAt = i;
    }
  }
  const Position& worst = positions[slowestAt];
  state.counters["slowest_ms"] = slowest * 1000;
  state.counters["cells"] = worst.board->Rows * worst.board->Cols;
  state.SetLabel(worst.puzzle->name + (worst.half ? ", half filled" : ", empty"));
}
BENCHMARK(BM_SlowestPublishedHint)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
