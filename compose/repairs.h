// Repairs that make a draft's clues have one solution: the fewest changes,
// each a sum changed or a cell made black with the sums its cut runs then
// need, found by solving the board as each change would leave it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "model/board.h"

namespace solver {
class Solver;
}  // namespace solver

namespace compose {

struct CellChange {
  int Row, Col;
  model::TCell Before, After;  // only Kind, DownSum and AcrossSum differ
};

struct Repair {
  // One step or two, each a sum changed or a cell made black (its mirror
  // with it, when symmetric, and the clues heading the runs it cuts); the
  // cells they alter, row-major.
  int Steps = 1;
  std::vector<CellChange> Cells;
  // The one solution the repaired clues have, [row * kGridSize + col]; 0
  // off the white cells.
  std::vector<uint8_t> Answer;
};

enum class RepairOutcome : uint8_t {
  AlreadyUnique,  // nothing to repair
  Found,          // Repairs holds at least one
  NoneFound,      // no change of one or two steps was found to make it unique
  TooHard,        // the solver's node limit ran out on the draft itself
  Cancelled,
};

struct RepairOptions {
  // A blackened cell takes its half-turn partner along, as "対称" edits do.
  bool Symmetric = false;
  // Each kind (sum changed, cell blackened, two steps) stops at this many.
  size_t PerKind = 4;
  // Digits each solve may try: a change that leaves a board this hard to
  // settle is no proposal a composer wants.
  uint64_t NodeLimit = 100000;
  // Solves in all, so that a draft with no solutions on a large board ends.
  int SolveBudget = 3000;
  // Set from another thread to stop at the next solve.
  const std::atomic<bool>* Cancel = nullptr;
};

struct RepairResult {
  RepairOutcome Outcome = RepairOutcome::NoneFound;
  // The smallest first: fewest cells altered, then fewest steps. A sum
  // changed alters one cell, a digit of a solution changed two (the sums
  // of its runs, by the same amount), a blackening three or more.
  std::vector<Repair> Repairs;
};

// The repairs of b's clues as laid out (its runs are not read). With
// several solutions, the sums changed are those of the runs through cells
// where two solutions differ; those cells are given another digit in
// either solution, changing the two sums of its runs, or made black with
// their cut runs' sums taken from that solution, which then still meets
// them. With none, every run's sum is tried. A step and a blackening
// after it are tried only when nothing above does it: the step left
// several solutions, and the blackening goes where those differ.
// solver searches on its own (no SAT member, so that the same draft gets
// the same proposals under the node limit on any machine) and with
// options.Cancel during the call; it is left with no cancel and its
// default search after.
// Precondition: b.Rows and b.Cols at most 126.
RepairResult ProposeRepairs(solver::Solver& solver, const model::Board& b,
                            const RepairOptions& options);

// Gives the repair's cells their kinds and sums (no digits), and marks the
// layout changed. Precondition: repair comes from ProposeRepairs of b.
void ApplyRepair(model::Board& b, const Repair& repair);

// The changes in English, one per cell, joined by "; ", e.g.
// "3,4: across sum 12 to 14; 5,6: made black, down sum 7, across sum 9".
// Precondition: none.
std::string RepairText(const Repair& repair);

}  // namespace compose
