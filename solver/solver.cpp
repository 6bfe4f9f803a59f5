// Solving a board region by region and putting the answer together.
#include "solver/solver.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/errors.h"
#include "solver/in_order.h"
#include "solver/solver_scratch.h"

using namespace model;

namespace solver {

int DefaultSatThreads() {
  return std::max(1, std::min(4, MachineCores() / 2));
}

Solver::Solver() : scratch_(std::make_unique<SolverScratch>()), satThreads_(DefaultSatThreads()) {
  scratch_->SatSpare = &satSpare_;
}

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
  std::vector<SolutionCount> counts;
  SolveRegions(result.Nodes, nodeLimit, counts);
  for (int32_t region = 0; region < static_cast<int32_t>(counts.size()); ++region) {
    switch (counts[static_cast<size_t>(region)]) {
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

namespace {

// What a region searched on another thread gives back: its count, the
// digits tried, and its solutions' digits in the order of its cells.
struct RegionAnswer {
  SolutionCount Count = SolutionCount::Unknown;
  uint64_t Nodes = 0;
  std::vector<uint8_t> First, Second;
};

}  // namespace

void Solver::SolveRegions(uint64_t& nodes, uint64_t nodeLimit, std::vector<SolutionCount>& counts) {
  SolverScratch& s = *scratch_;
  satSpare_.store(satThreads_ - 1, std::memory_order_relaxed);
  counts.assign(static_cast<size_t>(s.RegionCount), SolutionCount::Unknown);
  std::vector<int32_t> large;
  for (int32_t region = 0; region < s.RegionCount; ++region) {
    if (s.RegionStart[region + 1] - s.RegionStart[region] >= threadedCells_) {
      large.push_back(region);
    }
  }
  // With a node limit the regions share one budget in their order, which
  // threads would share out differently: a limited solve stays on one.
  if (threads_ <= 1 || nodeLimit != 0 || large.size() < 2) {
    for (int32_t region = 0; region < s.RegionCount; ++region) {
      if (s.Cancel != nullptr && s.Cancel->load(std::memory_order_relaxed)) break;  // Unknown
      counts[static_cast<size_t>(region)] = SolveRegion(s, region, nodes, nodeLimit);
      if (counts[static_cast<size_t>(region)] == SolutionCount::None) break;
    }
    return;
  }
  // Each thread copies the scratch as it stands before any region is
  // searched, which the calling thread leaves alone until they are done.
  std::mutex mutex;
  std::vector<std::unique_ptr<SolverScratch>> idle;

  std::vector<RegionAnswer> answers(large.size());
  RunInOrder<RegionAnswer>(
      large.size(), threads_,
      [&](size_t i, const std::atomic<bool>&) {
        std::unique_ptr<SolverScratch> copy;
        {
          std::lock_guard<std::mutex> lock(mutex);
          if (!idle.empty()) {
            copy = std::move(idle.back());
            idle.pop_back();
          }
        }
        if (!copy) copy = std::make_unique<SolverScratch>(s);
        const int32_t region = large[i];
        RegionAnswer answer;
        answer.Count = SolveRegion(*copy, region, answer.Nodes, 0);
        for (int32_t k = s.RegionStart[region]; k < s.RegionStart[region + 1]; ++k) {
          answer.First.push_back(copy->First[copy->RegionCells[k]]);
          answer.Second.push_back(copy->Second[copy->RegionCells[k]]);
        }
        std::lock_guard<std::mutex> lock(mutex);
        idle.push_back(std::move(copy));
        return answer;
      },
      [&](size_t i, RegionAnswer& answer) {
        answers[i] = std::move(answer);
        return true;
      });
  for (size_t i = 0; i < large.size(); ++i) {
    const int32_t region = large[i];
    counts[static_cast<size_t>(region)] = answers[i].Count;
    nodes += answers[i].Nodes;
    for (int32_t k = s.RegionStart[region]; k < s.RegionStart[region + 1]; ++k) {
      const size_t at = static_cast<size_t>(k - s.RegionStart[region]);
      s.First[s.RegionCells[k]] = answers[i].First[at];
      s.Second[s.RegionCells[k]] = answers[i].Second[at];
    }
  }
  for (int32_t region = 0; region < s.RegionCount; ++region) {
    if (s.RegionStart[region + 1] - s.RegionStart[region] >= threadedCells_) continue;
    if (s.Cancel != nullptr && s.Cancel->load(std::memory_order_relaxed)) break;  // Unknown
    counts[static_cast<size_t>(region)] = SolveRegion(s, region, nodes, 0);
  }
}

void Solver::UseThreads(int jobs, int minCells) {
  threads_ = std::max(1, jobs);
  threadedCells_ = std::max(1, minCells);
}

void Solver::UseSatThreads(int threads) {
  satThreads_ = std::max(1, threads);
}

void Solver::UseSumFacts(bool on) {
  scratch_->UseSumFacts = on;
}

void Solver::AskCellwiseAfter(uint64_t nodes) {
  scratch_->CellwiseAfter = nodes;
}

void Solver::LearnNogoodsAfter(uint64_t nodes) {
  scratch_->LearnAfter = nodes;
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

void Solver::OnlyPlayCells(bool on) {
  scratch_->PlayCellsOnly = on;
}

SolveResult SolveBoard(const Board& board, uint64_t nodeLimit) {
  Solver solver;
  return solver.Solve(board, nodeLimit);
}

}  // namespace solver
