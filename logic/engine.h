// The logic solver's working data: the runs of a board as laid out, the
// candidates of every cell, and which runs each technique must look at
// again. Private to the logic solver's sources.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "logic/step.h"

namespace solver {
class WorkShare;
}  // namespace solver

namespace logic {

struct LogicRun {
  uint8_t Length, Sum;
  RunRef Ref;
  int32_t Cells[9];
};

struct LogicCell {
  uint8_t Row, Col;
  int32_t Run[2];  // across, down; -1 for none
};

// Cells whose digits add up to Total in every solution. In a block of whole
// rows every cell is counted once by the across runs, all held whole, and
// once by the down runs, some of them sticking out: the across sums less
// the down runs held whole give the inside parts of the others, and the
// down runs touching the block less the across sums give their parts
// outside. The same holds for columns.
struct LogicBlock {
  BlockRef Ref;
  int32_t Total;
  uint8_t CellCount;
  // With no cells, Cells[0] is a cell of the block: its total is then 0 on
  // every board that has a solution.
  int32_t Cells[9];
};

struct Layout {
  std::vector<LogicCell> Cells;  // row by row
  std::vector<LogicRun> Runs;
  // Only the blocks with at most nine such cells: a person looks for a few
  // cells sticking out, not for the sum of half the board.
  std::vector<LogicBlock> Blocks;
};

// Finds the blocks of layout's cells and runs.
// Precondition: Cells and Runs are complete.
void AddBlocks(Layout& layout);

// The techniques that look at one run at a time, each with its own list of
// runs changed since it last found nothing there.
// RunCombinations, HiddenSingle, CombinationExclusion, LockedSubset and
// CombinationPlacement.
constexpr int kRunTechniques = 5;

// A set of run or cell numbers as bits, so that finding the next one to look
// at skips 64 clean ones at a time on a large board.
struct DirtyList {
  std::vector<uint64_t> Words;
  void Fill(size_t count) {
    Words.assign((count + 63) / 64, ~0ull);
    if (count % 64) Words.back() = (1ull << (count % 64)) - 1;
  }
  void Mark(size_t i) { Words[i >> 6] |= 1ull << (i & 63); }
  void Clear(size_t i) { Words[i >> 6] &= ~(1ull << (i & 63)); }
  // The first marked number from on; Words.size() * 64 when there is none.
  size_t Next(size_t from) const {
    size_t w = from >> 6;
    if (w >= Words.size()) return Words.size() * 64;
    uint64_t bits = Words[w] & (~0ull << (from & 63));
    while (bits == 0) {
      if (++w == Words.size()) return Words.size() * 64;
      bits = Words[w];
    }
    return w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
  }
};

struct State {
  std::vector<uint16_t> Cand;   // bit d = digit d
  std::vector<uint8_t> Placed;  // 1 once the cell's digit is placed
  DirtyList RunDirty[kRunTechniques];
  DirtyList CellDirty;      // for CrossSingle
  bool BlocksDirty = true;  // a cell changed since BlockSum last found nothing
  int OpenCount = 0;
  bool Contradiction = false;
  int32_t Where = -1;  // with Contradiction: a cell of the run, or the cell, where it was met
  // Assumptions the trial may still try in this solve: the solver's limit
  // (LogicSolver::LimitTrials) at the start.
  int TrialsLeft = 0;
  // Set by the solver for the trial: the threads that may help it try its
  // assumptions (none without), and the caller's cancel, read before each
  // assumption; Cancelled once it was seen.
  solver::WorkShare* Share = nullptr;
  const std::atomic<bool>* Cancel = nullptr;
  bool Cancelled = false;
  // The layout this state is of, when the solver holds it shared: the
  // trial then hands it to the helpers as it is. A copy made for every
  // trial was fresh memory to every helper, whose first assumption of each
  // trial began by fetching it from the solving thread's cache.
  std::shared_ptr<const Layout> Held;
};

// Candidates 1 to 9 everywhere, every run and cell to be looked at.
// Precondition: layout is complete.
State FreshState(const Layout& layout);

// Fixes cell to digit as a given (no step), marking its runs.
// Precondition: digit is 1 to 9.
void Give(const Layout& layout, State& state, int32_t cell, int digit);

// The next step of the simplest technique up to last that finds one. False
// when none does; state.Contradiction is then set when a technique met a
// run or cell that no digit can satisfy.
// Precondition: state came from FreshState on this layout.
bool FindStep(const Layout& layout, State& state, Technique last, Step& step);

// A BlockSum step on one of layout's blocks. False when there is none; the
// state's Contradiction is then set when a block's open cells cannot make
// up what its total leaves them.
// Precondition: state came from FreshState on this layout.
bool FindBlockSum(const Layout& layout, State& state, Step& step);

// Names run in step as the step's text reads it, with its digits in state.
// Precondition: step has fewer than two runs.
void AddRun(Step& step, const State& state, const LogicRun& run);

// Carries out a step found on this state.
// Precondition: step came from FindStep on state.
void ApplyStep(const Layout& layout, State& state, const Step& step);

}  // namespace logic
