// Making a filling's clues have one solution: rectangles broken without a
// solver, a large board settled window by window, then whole-board solves
// and a repair where each shows a second solution.
#pragma once

#include <cstdint>
#include <vector>

#include "generate/fill.h"
#include "generate/rectangles.h"
#include "generate/repair.h"
#include "generate/window.h"
#include "model/board.h"

namespace solver {
class Solver;
}  // namespace solver
namespace logic {
class LogicSolver;
}  // namespace logic

namespace generate {

// One generation's repairs to uniqueness. The windows of a board and which
// of them still need a look are kept from call to call: a board is laid out
// at one size throughout.
class UniqueMaker {
 public:
  // nodeLimit: digits an exact solve of the whole board may try, 0 for a
  // limit that grows with the board. The solvers and crop are borrowed.
  // Precondition: exact does not check clue totals (the fillings set them).
  UniqueMaker(solver::Solver& exact, logic::LogicSolver& logic, model::Board& crop,
              uint64_t nodeLimit);

  // Repairs b's filling until the clues have one solution, first the
  // swappable rectangles whose top left corner lies in r0..r1, c0..c1 (the
  // cells that changed since the board was last unique, or all), then
  // whatever the whole board's solves show; the sums are derived from the
  // digits. False when the rounds run out, the board lost its shape or the
  // run was cancelled. Precondition: b's white cells hold digits that
  // repeat in no run, and b keeps its size from call to call.
  bool MakeUnique(model::Board& b, int r0, int r1, int c0, int c1, Stream& s);

  // Refills or blackens where the cells in spots lie, group by group, and
  // makes the board unique again. False as MakeUnique.
  // Precondition: as MakeUnique, and spots lie inside b.
  bool Ease(model::Board& b, const std::vector<Cell>& spots, Stream& s);

 private:
  bool Windowed(const model::Board& b) const;
  void PlanWindows(const model::Board& b);
  void MarkWindows(const Window& box);
  void FoundInWindow(const model::Board& b, const Window& w, const CropShift& at,
                     const solver::SolveResult& result);
  bool SettleWindows(model::Board& b, Window box, Stream& s);
  bool LeftOpen(const model::Board& b, std::vector<Cell>& spots);

  solver::Solver& exact_;
  logic::LogicSolver& logic_;
  model::Board& crop_;  // a window's surroundings, see CropAround
  uint64_t nodeLimit_;
  RectangleBreaker rectangles_;
  Repairer repairer_;
  std::vector<Window> windows_;
  std::vector<bool> dirty_;
  std::vector<solver::CellDifference> found_;  // working memory of one repair
  std::vector<Cell> open_;
};

}  // namespace generate
