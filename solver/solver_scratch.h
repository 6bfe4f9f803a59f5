// The solver's own working arrays: the runs and regions derived from a board
// as laid out, and the search state. Private to the solver's sources.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "model/board.h"
#include "solver/portfolio.h"
#include "solver/solver.h"

namespace solver {

constexpr int kMaxWhiteCells = model::kMaxBoardSize * model::kMaxBoardSize;
// Every searched run holds at least one cell and every cell lies in at most
// two runs.
constexpr int kMaxSearchRuns = 2 * kMaxWhiteCells;
constexpr int32_t kNoRun = -1;
// While laying out: covered by a clue whose run is faulty, so not searched.
constexpr int32_t kFaultyRun = -2;
constexpr uint16_t kDigits1To9 = 0x3FE;
// Facts beyond this many are not kept: a board with so many closed blocks
// is settled by its runs anyway.
constexpr int kMaxSumFacts = 4096;
// Runs and then facts share the revision queue: item RunCount + f is fact f.
constexpr int kMaxQueued = kMaxSearchRuns + kMaxSumFacts;

struct SearchCell {
  uint8_t Row, Col;
  int32_t Run[2];  // across, down; kNoRun when no clue covers the cell that way
};

struct SearchRun {
  uint8_t Length, Target;
  uint16_t Usable;  // the digits some filling of Length cells reaching Target uses
  int32_t Cells[model::kMaxRunLength];
};

// What the sums say about some cells whatever the digits: they add up to
// Total. The cells fall into one or two parts, each within one run, so the
// digits of a part are distinct.
struct SumFact {
  int16_t Total;
  uint8_t PartCount;
  uint8_t Length[2];
  int32_t Cells[2][model::kMaxRunLength];
};

// A run crossing the lines of one direction: the first and last line it
// covers.
struct FactCrossing {
  int32_t Run;
  int Low, High;
};

// The cells of a fact in order, then its total: what tells two facts apart.
constexpr int kFactKeyLength = 2 * model::kMaxRunLength + 1;
struct FactKey {
  uint8_t Length;
  int32_t Items[kFactKeyLength];
};

// Looking facts up by their keys, to keep each once: 2 slots a fact at most
// keep the probes short. A slot belongs to the search for facts whose
// stamp it carries, so that a board's search starts with none without
// clearing the table.
constexpr uint32_t kFactSlots = 2 * kMaxSumFacts;
struct FactSlot {
  uint32_t Stamp;
  int32_t Fact;
};

struct TrailEntry {
  int32_t Cell;
  uint16_t Mask;  // the candidates before the change
};

// One branching point: the cell, the digits not tried yet, and where the
// trail stood before the first of them.
struct Frame {
  int32_t Cell;
  uint16_t Open;  // the candidates when the frame was made
  uint16_t Rest;
  uint8_t Digit;  // the digit being tried, 0 before the first
  uint32_t TrailMark;
};

// What restarted passes learn in a region: sets of decisions (cell, digit)
// under which a pass found no solution but the region's first. A literal
// is cell * 16 + digit. Each nogood of two or more literals watches two
// that are not both decided: only a cell taking a watched digit wakes it.
// Sized once, on the first region that restarts, and kept.
struct Nogoods {
  std::vector<int32_t> Lits;
  std::vector<uint32_t> Start;  // nogood i is Lits[Start[i]] up to Lits[Start[i + 1]]
  // Watch slot 2i + k of nogood i: the position in Lits it watches, and the
  // next slot watching the same cell (-1 ends the list).
  std::vector<uint32_t> WatchAt;
  std::vector<int32_t> WatchNext;
  // Literals that no solution but the first takes from the root of the
  // search: taken out of each pass's start.
  std::vector<int32_t> RootUnits;
};

// The SAT member belongs to the search that started it: a copy of the
// scratch (a region searched on another thread) starts with one of its own,
// idle.
struct SatSide {
  SatSide() = default;
  SatSide(const SatSide&) {}
  SatSide& operator=(const SatSide&) { return *this; }
  std::atomic<bool> Settled{false};  // the member has the region's count
  SatMember Member;
};

struct SolverScratch {
  // Fresh memory from calloc is zero without being written, so a solver
  // made for one board touches only the pages that board uses: writing
  // the few MB of zeros cost a short-lived tesuna-cli more than its solve.
  static void* operator new(std::size_t size) {
    void* p = std::calloc(1, size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
  }
  static void operator delete(void* p) noexcept { std::free(p); }

  // Layout of the board being solved.
  int32_t CellAt[model::kGridSize][model::kGridSize];  // number of a white cell, -1 elsewhere
  SearchCell Cells[kMaxWhiteCells];                    // numbered row by row
  int32_t CellCount;
  uint8_t Given[kMaxWhiteCells];  // a digit every solution keeps, 0 for an open cell
  SearchRun Runs[kMaxSearchRuns];
  int32_t RunCount;
  // Cells grouped by region: region i holds RegionCells[RegionStart[i]] up to
  // RegionCells[RegionStart[i + 1]] (exclusive).
  int32_t RegionCells[kMaxWhiteCells];
  int32_t RegionStart[kMaxWhiteCells + 1];
  int32_t RegionCount;
  int32_t RegionOf[kMaxWhiteCells];
  // The facts of the sums that propagation uses; the facts of cell c are
  // FactOf[FactStart[c]] up to FactOf[FactStart[c + 1]] (exclusive).
  SumFact Facts[kMaxSumFacts];
  int32_t FactCount;
  int32_t FactStart[kMaxWhiteCells + 1];
  int32_t FactOf[2 * model::kMaxRunLength * kMaxSumFacts];
  bool UseSumFacts = true;
  // Finding facts works in these, kept from board to board: the generator
  // solves hundreds of small boards one after another, and allocating them
  // afresh cost a share of each such solve.
  FactKey FactKeys[kMaxSumFacts];
  FactSlot FactSlots[kFactSlots];
  uint32_t FactStamp;
  std::vector<int> LineTargets;                 // per line, the sums of the runs along it
  std::vector<uint8_t> LineOpen;                // per line, whether a cell of it is left uncovered
  std::vector<FactCrossing> Crossing;           // the runs crossing the lines
  std::vector<FactCrossing> CrossingSorted;     // the same by their last line
  std::vector<int> EndedBy;                     // per line h, how many of them end on h or before
  std::vector<int> GapCount;                    // per gap between lines, how many runs cross it
  std::vector<std::array<int32_t, 2>> GapRuns;  // and the first two of them
  std::vector<int32_t> FactPlaced;              // where the next fact of each cell goes
  bool CheckTotals = true;                      // see Solver::CheckClueTotals
  bool PlayCellsOnly = false;                   // see Solver::OnlyPlayCells
  // Nodes spent on a region after its first solution before the search for
  // a second one goes cell by cell instead (0: never).
  uint64_t CellwiseAfter = 2000;
  // Finding the facts is left until a region needs branching: most
  // composed puzzles are settled by their runs alone.
  bool FactsFound;
  int BoardRows, BoardCols;
  bool Seen[kMaxWhiteCells];
  bool RunSeen[kMaxSearchRuns];
  uint8_t Inside[kMaxSearchRuns];  // cells of a run within the block being checked
  // The white cells line by line, rows or columns, for the block checks.
  int32_t LineCells[kMaxWhiteCells];
  int32_t LineStart[model::kGridSize + 1];

  // Search state. Along one path a cell's candidates only shrink, at most
  // nine times, which bounds the trail.
  uint16_t Mask[kMaxWhiteCells];  // candidate digits, bit d = digit d
  TrailEntry Trail[9 * kMaxWhiteCells];
  uint32_t TrailSize;
  int32_t Queue[kMaxQueued];  // runs and facts waiting for revision, a ring
  uint32_t QueueHead, QueueSize;
  bool Queued[kMaxQueued];
  // Whether a cell of each run or fact was narrowed since its last
  // revision that succeeded, or it was queued from outside.
  bool Changed[kMaxQueued];
  // How often each run failed in revision: branching goes where failures are.
  uint32_t RunWeight[kMaxSearchRuns];
  // Per cell, 1 and the weights of its runs, kept up with them.
  uint64_t CellWeight[kMaxWhiteCells];
  // Bit i: the region's cell i (in RegionCells' order) has two or more
  // candidates. The trail clears and sets them as it decides cells and is
  // undone, so that branching reads the open cells alone, in order.
  uint64_t OpenBits[kMaxWhiteCells / 64 + 1];
  int32_t PlaceOf[kMaxWhiteCells];  // a cell's place in its region
  Frame Frames[kMaxWhiteCells];     // every frame on the path fixes a different cell
  int32_t Depth;
  uint8_t Phase[kMaxWhiteCells];  // the digit each cell last took: tried first again
  uint64_t Random;                // the search's generator, seeded per region
  bool Shuffle;                   // ties in branching go at random
  Nogoods Learnt;
  uint64_t LearnAfter = 100000;       // see Solver::LearnNogoodsAfter
  uint32_t NogoodCount;               // nogoods of the region in force; 0: none woken
  int32_t WatchHead[kMaxWhiteCells];  // first watch slot on each cell, -1: none
  uint32_t Woken;                     // trail entries below this have woken their nogoods

  // Stopping, and the portfolio's SAT member beside the search.
  const std::atomic<bool>* Cancel = nullptr;  // see Solver::SetCancel
  SearchMode Mode = SearchMode::Portfolio;
  // Threads for CaDiCaL solvers beyond one a region, shared by the
  // regions searched at once and taken by each that starts its members;
  // null: none.
  std::atomic<int>* SatSpare = nullptr;
  int32_t Region;                     // the region being searched
  uint64_t RegionNodes;               // digits it has tried so far
  uint64_t SatAfter;                  // RegionNodes at which the member starts; 0: never
  uint16_t RootMask[kMaxWhiteCells];  // the region's candidates before branching
  SatSide Sat;

  // Each region's answer: its first solution, and a second one when found.
  uint8_t First[kMaxWhiteCells];
  uint8_t Second[kMaxWhiteCells];
};

inline bool IsSingle(uint16_t mask) {
  return mask != 0 && (mask & (mask - 1)) == 0;
}

inline uint8_t DigitOf(uint16_t single) {
  return static_cast<uint8_t>(__builtin_ctz(single));
}

// Derives the runs of board's clues, numbers its white cells (with
// s.PlayCellsOnly, only those that take a digit) and reports the
// structural findings in row-major order. True when a finding makes the
// board unsolvable (an empty run, an impossible sum, a run too long).
// Precondition: board.Rows and board.Cols are at most 126.
bool LayOutBoard(const model::Board& board, SolverScratch& s, std::vector<Finding>& findings);

// Groups the laid-out cells into regions: cells joined through shared runs.
// Precondition: LayOutBoard has run on s.
void FindRegions(SolverScratch& s);

// Puts findings in row-major order of their cells, across before down, as
// SolveResult promises.
// Precondition: none.
void SortFindings(std::vector<Finding>& findings);

// Adds a SumTotalsDiffer finding for every region whose across sums and down
// sums add up to different totals, in order. True when there is one: no
// search can succeed then, and searching a large board to find that out can
// take hours. Regions with a cell that some direction leaves uncovered are
// not checked: that cell's digit counts in one total only.
// Precondition: FindRegions has run on s.
bool CheckSumTotals(SolverScratch& s, std::vector<Finding>& findings);

// Adds a BlockSumsDiffer finding for the first block of whole rows (then
// columns) whose runs held whole add up to a total that the runs crossing
// the block cannot give it, by the smallest and largest sums of distinct
// digits. True when there is one. Blocks with a cell that some direction
// leaves uncovered are not checked.
// Precondition: LayOutBoard has run on s for a board of rows x cols.
bool CheckBlockSums(SolverScratch& s, int rows, int cols, std::vector<Finding>& findings);

// Finds the facts of the sums for propagation, once per board (FactsFound): wherever the runs held
// whole by a block of whole rows (or columns) and the runs crossing it differ by the cells of one
// or two crossing runs, those cells' sum is fixed; the smaller side, the cells inside the block or
// outside, is kept. Only facts within one region are kept, as regions are searched apart. None when
// s.UseSumFacts is off.
// Precondition: FindRegions has run on s for a board of rows x cols.
void FindSumFacts(SolverScratch& s, int rows, int cols);

// Queues run (or fact, numbered after the runs) for revision unless it is
// kNoRun or already queued.
// Precondition: run < s.RunCount + s.FactCount.
void EnqueueRun(SolverScratch& s, int32_t run);

// Narrows a cell's candidates to mask on the trail and queues its runs.
// Precondition: mask is a subset of the cell's candidates.
void SetMask(SolverScratch& s, int32_t cell, uint16_t mask);

// Takes back every narrowing after the trail's size was mark.
// Precondition: mark <= s.TrailSize.
void UndoTo(SolverScratch& s, uint32_t mark);

// Revises the queued runs until none is left. False at a contradiction,
// with the queue emptied and the trail holding what was narrowed so far.
// Precondition: every queued run was laid out.
bool Propagate(SolverScratch& s);

// Whether the search must stop: the caller cancelled or the SAT member
// settled the region.
// Precondition: none.
inline bool Halted(const SolverScratch& s) {
  return s.Sat.Settled.load(std::memory_order_relaxed) ||
         (s.Cancel != nullptr && s.Cancel->load(std::memory_order_relaxed));
}

// Counts the solutions of a region up to two, trying at most nodeLimit
// digits in all (0: no limit; nodes counts them across calls). Leaves the
// region's solution in First and, with two, the second in Second.
// Precondition: FindRegions has run on s.
SolutionCount SolveRegion(SolverScratch& s, int32_t region, uint64_t& nodes, uint64_t nodeLimit);

}  // namespace solver
