// Solving a board region by region and putting the answer together.
#include "solver/solver.h"

#include <algorithm>
#include <string>

#include "model/errors.h"
#include "solver/solver_scratch.h"

using namespace model;

namespace solver {

Solver::Solver() : scratch_(std::make_unique<SolverScratch>()) {}

Solver::~Solver() = default;

SolveResult Solver::Solve(const Board& board, uint64_t nodeLimit) {
  return SolveWith(board, nodeLimit, false);
}

SolveResult Solver::SolveKeeping(const Board& board, uint64_t nodeLimit) {
  return SolveWith(board, nodeLimit, true);
}

SolveResult Solver::SolveWith(const Board& board, uint64_t nodeLimit, bool keepDigits) {
  if (board.Rows > kMaxBoardSize || board.Cols > kMaxBoardSize) {
    throw RangeError(Fault::BoardTooLarge, {board.Rows, board.Cols});
  }
  SolverScratch& s = *scratch_;
  SolveResult result;
  if (LayOutBoard(board, s, result.Findings)) {
    result.Count = SolutionCount::None;
    return result;
  }
  for (int32_t cell = 0; cell < s.CellCount; ++cell) {
    const uint8_t digit = board.Cells[s.Cells[cell].Row][s.Cells[cell].Col].Digit;
    s.Given[cell] = keepDigits && digit <= 9 ? digit : 0;
  }
  FindRegions(s);
  if (s.CheckTotals && (CheckSumTotals(s, result.Findings) ||
                        CheckBlockSums(s, board.Rows, board.Cols, result.Findings))) {
    result.Count = SolutionCount::None;
    return result;
  }
  s.FactCount = 0;
  s.FactsFound = false;
  s.BoardRows = board.Rows;
  s.BoardCols = board.Cols;
  std::fill(s.FactStart, s.FactStart + s.CellCount + 1, 0);
  // Searches leave nothing queued; this clears what an earlier board left.
  std::fill(s.Queued, s.Queued + s.RunCount, false);

  bool none = false, unknown = false, several = false;
  std::vector<int32_t> differing;
  for (int32_t region = 0; region < s.RegionCount && !none; ++region) {
    if (s.Cancel != nullptr && s.Cancel->load(std::memory_order_relaxed)) {
      unknown = true;
      break;
    }
    switch (SolveRegion(s, region, result.Nodes, nodeLimit)) {
      case SolutionCount::None:
        none = true;
        break;
      case SolutionCount::Unknown:
        unknown = true;
        break;
      case SolutionCount::Several:
        several = true;
        for (int32_t i = s.RegionStart[region]; i < s.RegionStart[region + 1]; ++i) {
          const int32_t cell = s.RegionCells[i];
          if (s.First[cell] != s.Second[cell]) differing.push_back(cell);
        }
        break;
      case SolutionCount::One:
        break;
    }
  }
  result.Count = none      ? SolutionCount::None
                 : unknown ? SolutionCount::Unknown
                 : several ? SolutionCount::Several
                           : SolutionCount::One;
  if (result.Count == SolutionCount::One || result.Count == SolutionCount::Several) {
    for (int32_t cell = 0; cell < s.CellCount; ++cell) {
      result.Digits[s.Cells[cell].Row][s.Cells[cell].Col] = s.First[cell];
    }
  }
  if (result.Count == SolutionCount::Several) {
    // Cells are numbered row by row, so their order is the board's.
    std::sort(differing.begin(), differing.end());
    for (int32_t cell : differing) {
      const SearchCell& sc = s.Cells[cell];
      result.Differences.push_back(CellDifference{sc.Row, sc.Col, s.First[cell], s.Second[cell]});
    }
  }
  return result;
}

void Solver::UseSumFacts(bool on) {
  scratch_->UseSumFacts = on;
}

void Solver::AskCellwiseAfter(uint64_t nodes) {
  scratch_->CellwiseAfter = nodes;
}

void Solver::SetSearchMode(SearchMode mode) {
  scratch_->Mode = mode;
}

void Solver::SetCancel(const std::atomic<bool>* cancel) {
  scratch_->Cancel = cancel;
}

void Solver::CheckClueTotals(bool on) {
  scratch_->CheckTotals = on;
}

SolveResult SolveBoard(const Board& board, uint64_t nodeLimit) {
  Solver solver;
  return solver.Solve(board, nodeLimit);
}

}  // namespace solver
