// The generator's grading of a candidate: the logic solver's grade, and the
// cells where a candidate too hard for the asked grade is eased.
#pragma once

#include <vector>

#include "generate/layout.h"
#include "model/board.h"

namespace logic {
class LogicSolver;
}  // namespace logic

namespace generate {

struct Graded {
  int Grade = 0;  // 1 to 5, 6 for a puzzle the techniques do not solve
  // With 6, the cells left open; otherwise the cells of the steps harder
  // than the asked grade allows (none when it allows them all).
  std::vector<Cell> Spots;
  // Given up on the logic solver's cancel: no grade, no spots.
  bool Cancelled = false;
};

// Grades b's clues as the logic solver solves them from empty cells.
// Precondition: b's sums are derived from a filling; 0 <= asked <= 5.
Graded GradeCandidate(logic::LogicSolver& logic, const model::Board& b, int asked);

}  // namespace generate
