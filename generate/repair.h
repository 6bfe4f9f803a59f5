// Repairs of a filling where two solutions of its clues differ: a run
// through the loosest cell refilled with the leanest digits, or a cell
// turned black, group by group of cells that share no run.
#pragma once

#include <cstddef>
#include <vector>

#include "generate/fill.h"
#include "generate/window.h"
#include "model/board.h"
#include "solver/solver.h"

namespace generate {

// Turns at black with its mirror, which only shortens runs, so the digits
// left still repeat nowhere; the cells are noted in changes. False when the
// white cells fell apart in a way no blackening mends. label and queue are
// working memory. Precondition: at is inside b and b's kinds are symmetric.
bool Blacken(model::Board& b, Cell at, Changes& changes, std::vector<int>& label,
             std::vector<Cell>& queue);

// Counts its repairs over a whole generation (every other one blackens) and
// keeps its working memory between them.
class Repairer {
 public:
  // One repair where two solutions differ. The cell whose runs' sums allow
  // the most digit sets is where the freedom lives: a run through it is
  // filled anew with the leanest digits, whose sums have the fewest sets
  // (pushing single digits about only moves the ambiguity along). Every
  // other repair a cell that can turns black instead, which cuts the runs
  // apart. False when the board lost its shape or the run was cancelled.
  // Precondition: differences is not empty; its cells are inside b.
  bool Repair(model::Board& b, const std::vector<solver::CellDifference>& differences, Stream& s,
              Changes& changes);

  // Where the first solution found differs from the filling, the cells
  // fall into groups that share no run; each group alone turned to the
  // solution's digits is a solution too, so each is an ambiguity of its
  // own, and each is repaired from this one solve. When the first solution
  // is the filling, the second one's differences are the one group. False
  // as Repair. Precondition: result of b's clues, Several with differences.
  bool RepairEach(model::Board& b, const solver::SolveResult& result, Stream& s, Changes& changes);

  // Repairs each group of the cells in found that share no run with the
  // rest. False as Repair. Precondition: found's cells are inside b.
  bool RepairGroups(model::Board& b, const std::vector<solver::CellDifference>& found, Stream& s,
                    Changes& changes);

 private:
  // Sorts the cells in found (row-major) into groups that share no run:
  // group_[k] is the group of found[k]. Returns how many there are.
  int GroupByRuns(const model::Board& b, const std::vector<solver::CellDifference>& found);

  struct Loose {
    int Combos;
    size_t Index;
  };
  int mends_ = 0;
  std::vector<int> group_, foundAt_;
  std::vector<size_t> members_;
  std::vector<Loose> order_;
  std::vector<solver::CellDifference> found_, part_;
  std::vector<Cell> spot_;
  Refilled refilled_;
  std::vector<int> label_;
  std::vector<Cell> queue_;
};

}  // namespace generate
