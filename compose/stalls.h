// Where the logic solver stalls on a puzzle: the cells it cannot settle
// without a trial, and the hardest technique each part of the board needs.
#pragma once

#include <vector>

#include "logic/logic_solver.h"
#include "logic/step.h"
#include "model/board.h"
#include "model/board_geometry.h"

namespace compose {

// A part of the board: side-by-side white cells that each need more than
// the two simplest techniques (run combinations, the cross single), named
// by the hardest of them; row-major.
struct LogicPart {
  logic::Technique Need;
  std::vector<model::CellIndex> Cells;
};

struct StallReport {
  // The cells left open when the techniques without trials run out,
  // row-major; empty when they solve the puzzle.
  std::vector<model::CellIndex> Stalled;
  // Hardest need first, then by first cell. A cell's need is the hardest
  // technique of the steps that narrowed or placed it; the simplest
  // technique goes first everywhere, so a harder step falls only where
  // nothing simpler was left on the whole board. Stalled cells need Trial.
  std::vector<LogicPart> Parts;
};

// Solves b's clues by the techniques without trials; solver's trials are
// then at their default limit again. Precondition: b's clues have one
// solution (else the parts describe a board that no technique finishes);
// b.Rows and b.Cols are at most 126.
StallReport FindStalls(logic::LogicSolver& solver, const model::Board& b);

}  // namespace compose
