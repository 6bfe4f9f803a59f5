// Running the techniques over a board: its layout from the clues, the check
// of a position's digits, the whole solve and the next hint.
#include "logic/logic_solver.h"

#include <algorithm>
#include <string>

#include "logic/engine.h"
#include "model/errors.h"
#include "solver/digit_sets.h"
#include "solver/solver.h"
#include "solver/solver_scratch.h"

using namespace model;
using namespace solver;

namespace logic {

namespace {

// An edited board can be slow for the exact solver; a position is checked
// against its solution only when it is found within this many nodes.
constexpr uint64_t kCheckNodeLimit = 100000;

void CheckSize(const Board& board) {
  if (board.Rows > kMaxBoardSize || board.Cols > kMaxBoardSize) {
    throw RangeError(Fault::BoardTooLarge, {board.Rows, board.Cols});
  }
}

// The runs as the exact solver lays them out, so both agree on what a clue
// covers; false when a structural fault leaves the clues unsolvable.
bool BuildLayout(const Board& board, SolverScratch& s, Layout& out) {
  std::vector<Finding> findings;
  if (LayOutBoard(board, s, findings)) return false;
  out.Cells.resize(static_cast<size_t>(s.CellCount));
  for (int32_t i = 0; i < s.CellCount; ++i) {
    const SearchCell& c = s.Cells[i];
    out.Cells[i] = LogicCell{c.Row, c.Col, {c.Run[0], c.Run[1]}};
  }
  out.Runs.resize(static_cast<size_t>(s.RunCount));
  for (int32_t i = 0; i < s.RunCount; ++i) {
    const SearchRun& sr = s.Runs[i];
    LogicRun& run = out.Runs[i];
    run.Length = sr.Length;
    run.Sum = sr.Target;
    std::copy(sr.Cells, sr.Cells + sr.Length, run.Cells);
    const SearchCell& first = s.Cells[sr.Cells[0]];
    const bool across = first.Run[0] == i;
    run.Ref =
        RunRef{static_cast<uint8_t>(first.Row - (across ? 0 : 1)),
               static_cast<uint8_t>(first.Col - (across ? 1 : 0)), across, sr.Target, sr.Length};
  }
  AddBlocks(out);
  return true;
}

uint8_t DigitAt(const Board& board, const LogicCell& cell) {
  return board.Cells[cell.Row][cell.Col].Digit;
}

// The digits of board's cells that break a rule of one of their runs: a
// repeat, or placed digits that no combination of the run holds together
// (which blames every digit of that run: the rules cannot say which one).
std::vector<uint8_t> RuleBreaks(const Board& board, const Layout& l) {
  std::vector<uint8_t> broken(l.Cells.size(), 0);
  for (size_t cell = 0; cell < l.Cells.size(); ++cell) {
    broken[cell] = DigitAt(board, l.Cells[cell]) > 9;
  }
  for (const LogicRun& run : l.Runs) {
    uint16_t placed = 0, repeated = 0;
    for (int i = 0; i < run.Length; ++i) {
      const int d = DigitAt(board, l.Cells[run.Cells[i]]);
      if (d < 1 || d > 9) continue;
      repeated |= static_cast<uint16_t>(placed & (1u << d));
      placed |= static_cast<uint16_t>(1u << d);
    }
    bool fits = false;
    const DigitCombos combos = CombosOf(run.Length, run.Sum);
    for (const uint16_t* c = combos.begin; c != combos.end && !fits; ++c) {
      fits = (*c & placed) == placed;
    }
    for (int i = 0; i < run.Length; ++i) {
      const int d = DigitAt(board, l.Cells[run.Cells[i]]);
      if (d < 1 || d > 9) continue;
      if (!fits || (repeated & (1u << d))) broken[run.Cells[i]] = 1;
    }
  }
  return broken;
}

// Whether the caller's cancel is set, noted in s.
bool CancelSeen(State& s) {
  if (s.Cancel != nullptr && s.Cancel->load(std::memory_order_relaxed)) s.Cancelled = true;
  return s.Cancelled;
}

}  // namespace

LogicSolver::LogicSolver()
    : scratch_(std::make_unique<SolverScratch>()), exact_(std::make_unique<Solver>()) {
  // A step or hint may name only a cell the player can fill, and a digit
  // is checked against a solution of those cells alone.
  scratch_->PlayCellsOnly = true;
  exact_->OnlyPlayCells(true);
}

LogicSolver::~LogicSolver() = default;

namespace {

// The wrong digits of a position (row-major) and the state that starts
// from the others.
std::vector<WrongDigit> StartFromPosition(const Board& board, const Layout& l, Solver& exact,
                                          State& s) {
  const std::vector<uint8_t> broken = RuleBreaks(board, l);
  bool anyDigit = false;
  for (const LogicCell& c : l.Cells) anyDigit |= DigitAt(board, c) != 0;
  std::vector<WrongDigit> wrong;
  if (!anyDigit) return wrong;
  const SolveResult exactResult = exact.Solve(board, kCheckNodeLimit);
  const bool unique = exactResult.Count == SolutionCount::One;
  for (size_t cell = 0; cell < l.Cells.size(); ++cell) {
    const LogicCell& c = l.Cells[cell];
    const uint8_t d = DigitAt(board, c);
    if (d == 0) continue;
    // With a unique solution a digit that agrees with it is right, even in
    // a run whose other digits break the rules.
    const bool isWrong = unique ? exactResult.Digits[c.Row][c.Col] != d : broken[cell] != 0;
    if (isWrong) {
      wrong.push_back(WrongDigit{
          c.Row, c.Col, d, broken[cell] ? DigitFault::BreaksRule : DigitFault::NotTheSolution});
    } else {
      Give(l, s, static_cast<int32_t>(cell), d);
    }
  }
  return wrong;
}

}  // namespace

State LogicSolver::Start(const std::shared_ptr<const Layout>& l) const {
  State s = FreshState(*l);
  s.Held = l;
  s.TrialsLeft = trialLimit_;
  s.Share = share_;
  s.Cancel = cancel_;
  return s;
}

LogicResult LogicSolver::Solve(const Board& board, bool fromPosition) {
  CheckSize(board);
  LogicResult result;
  const std::shared_ptr<Layout> layout = std::make_shared<Layout>();
  const Layout& l = *layout;
  if (!BuildLayout(board, *scratch_, *layout)) {
    result.Outcome = LogicOutcome::Faulty;
    return result;
  }
  State s = Start(layout);
  if (fromPosition) result.Wrong = StartFromPosition(board, l, *exact_, s);
  Step step;
  while (!CancelSeen(s) && FindStep(l, s, Technique::Trial, step)) {
    ApplyStep(l, s, step);
    result.Steps.push_back(step);
    ++result.Counts[static_cast<int>(step.Tech)];
  }
  result.Cancelled = s.Cancelled;
  result.Outcome = s.Cancelled        ? LogicOutcome::Stuck
                   : s.Contradiction  ? LogicOutcome::Contradiction
                   : s.OpenCount == 0 ? LogicOutcome::Solved
                                      : LogicOutcome::Stuck;
  for (size_t cell = 0; cell < l.Cells.size(); ++cell) {
    if (s.Placed[cell]) {
      result.Digits[l.Cells[cell].Row][l.Cells[cell].Col] =
          static_cast<uint8_t>(__builtin_ctz(s.Cand[cell]));
    }
  }
  if (result.Outcome == LogicOutcome::Solved && !fromPosition)
    result.Grade = GradeOf(result.Counts);
  return result;
}

Hint LogicSolver::NextHint(const Board& board) {
  CheckSize(board);
  Hint hint;
  const std::shared_ptr<Layout> layout = std::make_shared<Layout>();
  const Layout& l = *layout;
  if (!BuildLayout(board, *scratch_, *layout)) return hint;
  State s = Start(layout);
  const std::vector<WrongDigit> wrong = StartFromPosition(board, l, *exact_, s);
  if (!wrong.empty()) {
    hint.Kind = HintKind::Wrong;
    hint.Digit = wrong[0];
    return hint;
  }
  if (s.OpenCount == 0) {
    hint.Kind = HintKind::Solved;
    return hint;
  }
  Step step;
  while (!CancelSeen(s) && FindStep(l, s, Technique::Trial, step)) {
    if (step.Tech != Technique::RunCombinations) {
      hint.Kind = HintKind::Step;
      hint.Next = step;
      return hint;
    }
    ApplyStep(l, s, step);
  }
  return hint;
}

LogicResult SolveLogically(const Board& board, bool fromPosition) {
  LogicSolver solver;
  return solver.Solve(board, fromPosition);
}

Hint HintFor(const Board& board) {
  LogicSolver solver;
  return solver.NextHint(board);
}

}  // namespace logic
