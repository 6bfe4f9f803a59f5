// Whether a board as laid out has no solution, exactly one or several: the
// structural faults of its clues, the solution when it is the only one, and
// the cells where two solutions differ when it is not.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/board.h"

namespace solver {

enum class SolutionCount : uint8_t {
  None,     // no assignment meets every clue
  One,      // exactly one
  Several,  // at least two were found
  Unknown,  // the node limit ran out first, or the solve was cancelled
};

// Who searches a region that propagation leaves open.
enum class SearchMode : uint8_t {
  // Our search alone: the same path, nodes and answer every time and on
  // every machine, as the generator needs.
  Own,
  // Our search, joined by CaDiCaL on a thread of its own once the region
  // has taken many nodes; the first to settle it answers and the other is
  // stopped. Counts are exact either way, but with a node limit a region
  // may be settled or not by how quick the other thread was.
  Portfolio,
  // CaDiCaL alone, without a node limit: for comparing the two.
  SatOnly,
};

enum class FindingKind : uint8_t {
  EmptyRun,        // the cell after the clue is not white (unsolvable)
  ImpossibleSum,   // no Length distinct digits add up to Sum (unsolvable)
  RunTooLong,      // more than 9 white cells follow the clue (unsolvable)
  ClueFormsNoRun,  // an across sum in the last column or a down sum in the last row
  NoAcrossRun,     // a white cell that no across clue covers: any digit its down run allows
  NoDownRun,       // the same, down
  // The across sums of a connected region, every cell of it covered both
  // ways, add up to another total than its down sums: both count the same
  // digits (unsolvable). Row, Col name the region's first cell.
  SumTotalsDiffer,
  // The across sums within a block of whole rows add up to a total that the
  // down runs entering the block cannot give its cells, or the same with
  // columns and down sums (unsolvable). Across: a block of rows. Row or Col
  // is its first row or column, Last its last; the other coordinate is 0.
  BlockSumsDiffer,
};

struct Finding {
  FindingKind Kind;
  bool Across;       // direction of the clue, or of the missing run
  uint8_t Row, Col;  // the clue cell, or the white cell for NoAcrossRun and NoDownRun
  uint8_t Sum;       // the clue (0 for NoAcrossRun and NoDownRun)
  uint8_t Length;    // white cells after the clue, up to the next non-white cell
  // With SumTotalsDiffer: the region's totals of its across and down sums.
  // With BlockSumsDiffer: AcrossTotal is the total of the runs the block
  // holds whole (across for rows, down for columns), Low and High bound what
  // the runs across them can add up to within the block.
  int32_t AcrossTotal = 0, DownTotal = 0;
  int32_t Low = 0, High = 0;
  uint8_t Last = 0;
};

// A cell whose digit differs between the two solutions found.
struct CellDifference {
  uint8_t Row, Col;
  uint8_t First, Second;
};

struct SolveResult {
  SolutionCount Count = SolutionCount::Unknown;
  // In row-major order of their cells, across before down.
  std::vector<Finding> Findings;
  // With Count One: the digit of every white cell, [row][col]; 0 elsewhere.
  // With Several: the first of the two solutions found. Otherwise all 0.
  uint8_t Digits[model::kGridSize][model::kGridSize] = {};
  // With Count Several: every cell where the two solutions differ, row-major;
  // First is the digit in Digits.
  std::vector<CellDifference> Differences;
  uint64_t Nodes = 0;  // digits tried while branching, over all regions
};

struct SolverScratch;

// Owns the fixed arrays the search works in (a few MB, sized for 126 x 126),
// so that solving many boards allocates once; the search itself allocates
// nothing.
// The CaDiCaL solvers a portfolio runs unless told otherwise: half the
// machine's cores, at most 4. One on every core left our own search
// sharing its core whenever anything else ran: even 64 x 64 at 25 % black
// took 3.6 to 4.4 s beside 14 of them on a machine with some load, 2.3 s
// beside 3 to 7, and the extra seeds settled no board sooner.
// Precondition: none.
int DefaultSatThreads();

class Solver {
 public:
  Solver();
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // Counts the solutions of board up to two. Reads only Rows, Cols and each
  // board cell's Kind, DownSum and AcrossSum: the runs, links, digits and
  // undo stack may be stale (a board being edited) and are left untouched.
  // nodeLimit 0 means no limit; otherwise the search stops with Unknown
  // after that many digits tried. Composed puzzles need few or none, but a
  // large board of middling sums with many near solutions can take very
  // long: an interactive caller should pass a limit (100,000 nodes take a
  // few tenths of a second).
  // Precondition: board.Rows and board.Cols are at most 126, else RangeError.
  SolveResult Solve(const model::Board& board, uint64_t nodeLimit = 0);

  // As Solve, but counts only the solutions that keep the digits already in
  // board's white cells (0: open): a digit there is a given.
  // Precondition: as Solve; each digit is 0 to 9.
  SolveResult SolveKeeping(const model::Board& board, uint64_t nodeLimit = 0);

  // Whether propagation also uses what the sums of closed blocks of rows or
  // columns fix (on unless turned off): they never change an answer, and
  // turning them off shows that.
  // Precondition: none.
  void UseSumFacts(bool on);

  // Nodes a region's search may spend, once it has a first solution, before
  // it asks cell by cell for a second (2000 unless set; 0: never). Either
  // way the answer is the same, which setting it shows.
  // Precondition: none.
  void AskCellwiseAfter(uint64_t nodes);

  // Nodes a region's search may spend before its restarts learn nogoods,
  // the decisions under which a pass found nothing new, which every later
  // pass then steers clear of (100,000 unless set; 0: from the first
  // restart; UINT64_MAX: never). They cut the long searches of large lean
  // boards short, but change the path: a region settled sooner, every
  // published puzzle among them, keeps the one it always had.
  // Precondition: none.
  void LearnNogoodsAfter(uint64_t nodes);

  // Who searches (Portfolio unless set).
  // Precondition: none.
  void SetSearchMode(SearchMode mode);

  // A flag another thread may set to stop the solve under way, which then
  // returns Unknown within a few milliseconds, its threads joined; null:
  // none. It is read until changed, so it must outlive the solves.
  // Precondition: none.
  void SetCancel(const std::atomic<bool>* cancel);

  // Whether a solve first checks the totals of the clues of each region and
  // of each block of whole rows or columns (on unless turned off). They
  // find clues that no digits meet, which clues added up from digits always
  // do, and on a large board they cost more than the search.
  // Precondition: none.
  void CheckClueTotals(bool on);

  // Whether only the cells that take a digit in play (model::IsPlayCell)
  // count as cells (off unless turned on): a white cell of the clue row or
  // column then stands for no cell, so a clue before it forms an empty run.
  // Off, the solver answers for the clues as drawn.
  // Precondition: none.
  void OnlyPlayCells(bool on);

  // Threads a solve without a node limit may search large independent
  // regions on (1 unless set): the answer is the same, only Nodes may
  // count regions a single thread would have left after one with no
  // solution. Each thread works in a copy of the scratch (a few MB), so
  // only boards with two regions of at least minCells cells use them;
  // smaller ones settle in less time than the copy takes.
  // Precondition: jobs >= 1, minCells >= 1.
  void UseThreads(int jobs, int minCells = 200);

  // CaDiCaL solvers the portfolio runs at once on a region it joins, each
  // on a thread of its own with another seed (DefaultSatThreads() unless
  // set); regions searched on threads of their own share them out. Only
  // regions our search has not settled quickly start any.
  // Precondition: threads >= 1.
  void UseSatThreads(int threads);

 private:
  SolveResult SolveWith(const model::Board& board, uint64_t nodeLimit, bool keepDigits);
  // Solves the regions of the laid-out board in s, the large ones on
  // threads when that pays; Region's answers in order.
  void SolveRegions(uint64_t& nodes, uint64_t nodeLimit, std::vector<SolutionCount>& counts);

  std::unique_ptr<SolverScratch> scratch_;
  int threads_ = 1;
  int threadedCells_ = 200;
  int satThreads_;
  std::atomic<int> satSpare_{0};  // see SolverScratch::SatSpare
};

// Solve with scratch memory of its own, for a single board.
// Precondition: as Solver::Solve.
SolveResult SolveBoard(const model::Board& board, uint64_t nodeLimit = 0);

}  // namespace solver
