// Grading a candidate, with where it is too hard.
#include "generate/grading.h"

#include "logic/logic_solver.h"

using namespace model;
using namespace logic;

namespace generate {

Graded GradeCandidate(LogicSolver& logic, const Board& b, int asked) {
  const LogicResult result = logic.Solve(b, false);
  Graded graded;
  if (result.Cancelled) {
    graded.Cancelled = true;
    return graded;
  }
  if (result.Outcome != LogicOutcome::Solved) {
    for (int r = 2; r <= b.Rows; ++r) {
      for (int c = 2; c <= b.Cols; ++c) {
        if (IsWhite(b, r, c) && result.Digits[r][c] == 0) {
          graded.Spots.push_back(Cell{static_cast<uint8_t>(r), static_cast<uint8_t>(c)});
        }
      }
    }
    graded.Grade = 6;
    return graded;
  }
  // The steps past it are where a puzzle too hard for the grade is eased.
  const Technique allowed = HardestFreelyUsed(asked);
  for (const Step& s : result.Steps) {
    if (s.Tech > allowed) graded.Spots.push_back(Cell{s.Row, s.Col});
  }
  graded.Grade = result.Grade;
  return graded;
}

}  // namespace generate
